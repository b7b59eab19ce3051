/*
 * Compares IniText with QSettings on the same INI texts, in both directions. Typed values are
 * written by one side and read by the other, while raw texts are read by both, saved unchanged and
 * saved after one change. To compare whole files, each side's reading is turned into a map from
 * key to value. The remaining tests state the exact text expected after values of unknown kind are
 * kept and after keys or groups are removed.
 */
#include "app/ini_text.h"

#include <QSettings>
#include <gmock/gmock.h>

#include "tests/support/temp_folder.h"

namespace kestrune::test {
namespace {

// Returns 260 bytes: the values 0 to 255, then NUL, '1', 0x7F and 'a'. The tail puts a digit or
// hex letter right behind a byte that needs an escape, where a careless writer would let the two
// run together. The literal is split for the same reason, as "\01" would be one character in C++
// too, and the length is given because of the NUL.
QByteArray EveryByte() {
    QByteArray bytes;
    for (int byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    return bytes + QByteArray(
                       "\0"
                       "1\x7F"
                       "a",
                       4);
}

/// Values that take every escape, quote and prefix of the format, under keys that need escaping too.
const std::pair<QString, QVariant> kValues[] = {
    {"CMN/MAXLOG", 77},
    {"CMN/PATH", QString("/logs/gr\u00FCn, \"old\"")},
    {"CMN/FILE", QString("@記録, é ")},
    {"CMN/EMPTY", QString()},
    {"CMN/SIGNS", QString(" ;=\\\t\r\n\a\b\f\v\x01\x1F\x7F 𝄞 ")},
    {"CMN/NUL", QString::fromUtf16(u"\0"
                                   "1\0"
                                   "a\0"
                                   "8",
                                   6)},
    {"CMN/AT", QString("@ByteArray(x)")},
    {"CMN/BYTES", EveryByte()},
    {"CMN/NOBYTES", QByteArray()},
    {"ProfUIS227/Placement", QByteArray("\x01\xD9\xD0\xCB\0\x03\0\0\0\0\0\0", 12)},
    {"ProfUIS227/na me%é/x", 1},
    {"top", QString("level")},
};

/// Qt's own INI format is the measure: what it writes is read as it meant, and what is written it reads back.
TEST(IniText, ReadsWhatQtsIniFormatWritesAndWritesWhatItReads) {
    const TempFolder folder;
    const QString byQt = QString::fromStdString((folder / "qt.ini").native());
    {
        // The inner block matters: QSettings writes its file at the latest when it is destroyed,
        // so the file is complete before IniText reads it.
        QSettings qt(byQt, QSettings::IniFormat);
        for (const auto& [key, value] : kValues) {
            qt.setValue(key, value);
        }
    }
    const IniText read(QByteArray::fromStdString(folder.Read("qt.ini")));
    IniText written;
    for (const auto& [key, value] : kValues) {
        EXPECT_EQ(read.Value(key), value) << key.toStdString();
        written.SetValue(key, value);
    }

    // Now the other way round: the text built by IniText goes to a file that Qt reads.
    const QByteArray text = written.Text();
    folder.Write("ours.ini", text.toStdString());
    QSettings qt(QString::fromStdString((folder / "ours.ini").native()), QSettings::IniFormat);
    for (const auto& [key, value] : kValues) {
        EXPECT_EQ(qt.value(key), value) << key.toStdString();
    }
    // Qt would note a line that it cannot parse here, even if the values asked for were right.
    EXPECT_EQ(qt.status(), QSettings::NoError);
    // Reading its own output and writing it again must change nothing, so repeated saves cannot
    // drift.
    EXPECT_EQ(IniText(text).Text(), text);
}

TEST(IniText, KeepsWhatItDoesNotKnowAsItStands) {
    // The stray blanks around the quoted item, the @Rect value and the percent sign have to come
    // back character for character, although the list is properly split when it is asked for.
    const QByteArray text = "[General]\nfirst=1\n\n[A]\nlist=a, \"b,c\" ,d\nodd=@Rect(1 2 3 4)\nwide=%U00E9\n";
    IniText ini(text);
    EXPECT_EQ(ini.Value("A/list"), QStringList({"a", "b,c", "d"}));
    ini.SetValue("B/new", 5);
    // A new group goes to the end after a blank line, and the text before it is untouched.
    EXPECT_EQ(ini.Text(), text + "\n[B]\nnew=5\n");
}

using namespace std::string_literals;

/// Files as people and other programs leave them: comments, continued and quoted lines, escapes in keys, group names
/// that the format treats apart, and files that end in the middle of a value.
const std::string kFiles[] = {
    "[CMN]\nMAXLOG=500 ; a note\nFILE=PRE ;c\nPATH=\"x;y\" ;z\nE=p\"q;r\"s;t\nLOGFONT=1;2\n",
    "[CMN]\nFILE=AB\\\nCD\nPATH=\"a\nb\"\nE=x\\\r\n  y\r\nD=\"c\r\nd\" , e\n",
    "[%General]\nk=1\n[General]\ny=2\n[%general]\nz=3\n[GENERAL]\nw=4\n[%25General]\nu=5\n[%47eneral]\nv=6\n",
    "top=1\n; note\n  ;indented=1\n#hash=1\nA=x#y\n[CMN]\nMAXLOG=1\n[cmn]\nq=1\n[CMN]\nmaxlog=2\nMAXLOG=3\n",
    "\xEF\xBB\xBF; note\n\xFF\0[x\n=\nno value\r\n [CMN] \r  MAXLOG = 5 \nV=@Variant(\\0\\0)\n\v=1\nK\v = 2\n"s,
    "[CMN]\nA=\nB= \t\nC=\"\"\n=empty\n[]\nw=4\n[e]\n=6\n",
    "[CMN]\nA=\\x41\\101\\n\\t\\\"\\z\\?\\'\\\\\nB=\\x4g\\x\nC=  a \\x20  \nD=a \\0 \nF=\"  a  \"  \nG=a  \" b \"  \n",
    "[CMN]\nL=a, \"b,c\" ,d\nM=a,\nN=,\nO=\" x \" , y ,\n",
    "[CMN]\nB=@ByteArray(\\0\\xff)\nS=@String(x)\nI=@Invalid()\nA=@@x\nR=@Rect(1 2 3 4)\nZ=@Size(5 6)\nP=@Point(7 8)\n"
    "Q=@Rect(1 2)\nO=@Rect(1 2) 3 4)\nN=@Rect(1 2 3 4))\nU=@Unknown(1)\nT=@ByteArray(x\nV=@Variant(\\0\\0\\0\\x2)\n"
    "W=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\nX=@DateTime(x)\n",
    "[e]\n% F=8\n%+F=9\n%U0x1F=13\n%U 0FF=14\n%1=19\n%=20\n%%41=21\n%4g=22\nq%U\xC2\xA0"
    "FFF=8\na\\b=1\n\\c=2\n%U00e9=10\n"
    "%F x=11\n%U+0x1=12\n%Ux123=15\n",
    "[a;b]\nx=1\n[ t ]\nr=2\n[s]x\nq=1\n[x\ny=1\n[c\"d]\ny=2\n\"\nz=3\n[e]]\nw=4\n[f]=g\nh=5\n\"K=1\"=2\n",
    "[CMN]\nA=\xC3\xA9\nB=\xC3\"\"\xA9\nC=\xEF\xBB\xBFx\nD=x\xC3\nE=\xFF\n",
    "\xEF\xBB\xBF\xEF\xBB\xBF  k=1\n[CMN]\nL=@ByteArray(x),@@y\nM=@@a,b\n[e]\nx/=1\n/y=2\n",
    "[CMN]\nFILE=a  \\",
    "[CMN]\nFILE=a  \\\r",
    "[CMN]\nFILE=\"a  \\",
    "[CMN]\nFILE=\"a\nb",
    "[CMN]\nFILE=ab\\\r\n",
    "[CMN]\nFILE=x\nk\"=3\nPATH=y\n",
};

/// Every key that Qt's own class finds, and what it reads for it.
QMap<QString, QVariant> ReadByQt(const TempFolder& folder, const std::string& text) {
    // The text is written as it stands, under one name that each call overwrites.
    const Path file = folder.Write("settings.ini", text);
    const QSettings qt(QString::fromStdString(file.native()), QSettings::IniFormat);
    QMap<QString, QVariant> read;
    for (const QString& key : qt.allKeys()) {
        read.insert(key, key.isEmpty() ? QVariant() : qt.value(key));  // Qt would complain of the empty key
    }
    return read;
}

/// Keys that Qt lists but whose value it cannot be asked for, as "a/" or "/a", read as nothing.
QMap<QString, QVariant> ReadByUs(const IniText& ini) {
    QMap<QString, QVariant> read;
    for (const QString& key : ini.Keys()) {
        // QSettings tidies the slashes of a key that it is asked for, so "e//y" would be looked up
        // as "e/y" and the listed key missed. Both readers therefore have to treat such keys
        // alike.
        const bool reachable = !key.isEmpty() && !key.startsWith('/') && !key.endsWith('/') && !key.contains("//");
        read.insert(key, reachable ? ini.Value(key) : QVariant());
    }
    return read;
}

// Works on a copy, so the caller's map keeps the key.
QMap<QString, QVariant> Without(QMap<QString, QVariant> read, const QString& key) {
    read.remove(key);
    return read;
}

// Makes a text fit for a failure message: line breaks, control characters and bytes beyond ASCII
// appear as percent codes, a line feed as %0A, while the characters that matter in the format stay
// legible.
std::string Shown(const std::string& text) {
    return QByteArray::fromStdString(text).toPercentEncoding(" =;\"[]\\").toStdString();
}

TEST(IniText, ReadsEveryLineAsQtsIniFormatReadsIt) {
    const TempFolder folder;
    for (const std::string& text : kFiles) {
        const QMap<QString, QVariant> byQt = ReadByQt(folder, text);
        const QMap<QString, QVariant> byUs = ReadByUs(IniText(QByteArray::fromStdString(text)));
        // The loop below walks through Qt's keys and would not notice one that IniText alone
        // reports, so the key lists are compared first.
        EXPECT_EQ(byUs.keys(), byQt.keys()) << Shown(text);
        for (auto [key, value] : byQt.asKeyValueRange()) {
            EXPECT_EQ(byUs.value(key), value) << Shown(text) << " at " << key.toStdString();
        }
    }
}

TEST(IniText, ASavedChangeLeavesEveryOtherKeyAsQtReadItBefore) {
    const TempFolder folder;
    for (const std::string& text : kFiles) {
        const QMap<QString, QVariant> before = ReadByQt(folder, text);
        IniText ini(QByteArray::fromStdString(text));
        // Saving without a change must already be harmless, even for files with odd lines or a
        // value that is cut off.
        EXPECT_EQ(ReadByQt(folder, ini.Text().toStdString()), before) << Shown(text);

        // The texts hold this key once, several times or not at all. Where one ends inside a
        // value, as in "FILE=a  \", the added line must not be swallowed as the continuation of
        // that value.
        ini.SetValue("CMN/MAXLOG", 77);
        const QMap<QString, QVariant> after = ReadByQt(folder, ini.Text().toStdString());
        EXPECT_EQ(Without(after, "CMN/MAXLOG"), Without(before, "CMN/MAXLOG")) << Shown(text);
        // The number comes back as text, since an INI file does not record that it was an integer.
        EXPECT_EQ(after.value("CMN/MAXLOG"), QString("77")) << Shown(text);
    }
}

TEST(IniText, RemovesAKeyOrAWholeGroup) {
    // %2F is an escaped slash, so the second group is "A/b" and its key is "A/b/c". It lies inside
    // A, whereas AB merely begins with the same letter.
    IniText ini("[A]\nx=1\nx2=2\n[A%2Fb]\nc=3\n[AB]\nd=4\n");
    ini.Remove("A/x");
    // x2 survives because a name must match as a whole, not by its beginning. The text now shows
    // A/b/c in section A, where a backslash stands for the slash.
    EXPECT_EQ(ini.Text(), "[A]\nb\\c=3\nx2=2\n\n[AB]\nd=4\n");
    // Takes A/x2 and A/b/c with it but leaves AB/d.
    ini.Remove("A");
    EXPECT_EQ(ini.Text(), "[AB]\nd=4\n");
    ini.Remove("");
    EXPECT_EQ(ini.Text(), "");
}

}  // namespace
}  // namespace kestrune::test
