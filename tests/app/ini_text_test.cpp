#include "app/ini_text.h"

#include <QSettings>
#include <gmock/gmock.h>

#include "tests/support/temp_folder.h"

namespace kestrune::test {
namespace {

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

    const QByteArray text = written.Text();
    folder.Write("ours.ini", text.toStdString());
    QSettings qt(QString::fromStdString((folder / "ours.ini").native()), QSettings::IniFormat);
    for (const auto& [key, value] : kValues) {
        EXPECT_EQ(qt.value(key), value) << key.toStdString();
    }
    EXPECT_EQ(qt.status(), QSettings::NoError);
    EXPECT_EQ(IniText(text).Text(), text);
}

TEST(IniText, KeepsWhatItDoesNotKnowAsItStands) {
    const QByteArray text = "[General]\nfirst=1\n\n[A]\nlist=a, \"b,c\" ,d\nodd=@Rect(1 2 3 4)\nwide=%U00E9\n";
    IniText ini(text);
    EXPECT_EQ(ini.Value("A/list"), QStringList({"a", "b,c", "d"}));
    ini.SetValue("B/new", 5);
    EXPECT_EQ(ini.Text(), text + "\n[B]\nnew=5\n");
}

TEST(IniText, PassesOverLinesThatMeanNothing) {
    using namespace std::string_literals;
    const IniText ini(QByteArray::fromStdString(
        "\xEF\xBB\xBF; note\n\xFF\0[x\n=\nno value\r\n [CMN] \r  MAXLOG = 5 \nV=@Variant(\\0\\0)"s));
    EXPECT_EQ(ini.Value("CMN/MAXLOG"), QString("5"));
    EXPECT_TRUE(ini.Contains("CMN/V"));
    EXPECT_FALSE(ini.Value("CMN/V").isValid());
    EXPECT_EQ(ini.Text(), "[CMN]\nMAXLOG= 5\nV=@Variant(\\0\\0)\n");
}

TEST(IniText, RemovesAKeyOrAWholeGroup) {
    IniText ini("[A]\nx=1\nx2=2\n[A%2Fb]\nc=3\n[AB]\nd=4\n");
    ini.Remove("A/x");
    EXPECT_EQ(ini.Text(), "[A]\nb\\c=3\nx2=2\n\n[AB]\nd=4\n");
    ini.Remove("A");
    EXPECT_EQ(ini.Text(), "[AB]\nd=4\n");
    ini.Remove("");
    EXPECT_EQ(ini.Text(), "");
}

}  // namespace
}  // namespace kestrune::test
