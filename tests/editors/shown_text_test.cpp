#include "editors/text/shown_text.h"

#include <gtest/gtest.h>

namespace kestrune::test {
namespace {

using namespace std::string_literals;

constexpr TextCode kCodes[] = {TextCode::Ascii, TextCode::ShiftJis, TextCode::Jis, TextCode::Euc, TextCode::Utf8};

/// One change of the text box: `removed` characters from `Position` on give way to `Added`.
struct Edit {
    qsizetype Position = 0;
    qsizetype Removed = 0;
    QString Added;
};

/// The data after the edits, told to the shown text as the text box tells them.
std::string EditedData(const std::string& data, TextCode code, const std::vector<Edit>& edits, TextCode writtenIn,
                       std::string_view lineEnd = "\r\n") {
    ShownText shown(CopyBytes(data), code);
    EXPECT_FALSE(shown.ErrorOffset()) << data;
    QString text = shown.Text();
    for (const Edit& edit : edits) {
        text.replace(edit.Position, edit.Removed, edit.Added);
        shown.Replace(edit.Position, edit.Added, text.size());
    }
    return std::string(AsText(shown.ToData(text, writtenIn, lineEnd)));
}

/// What a text box can show one character for each: no control character but LF and TAB.
bool IsShowable(const QString& text) {
    return std::ranges::none_of(text, [](QChar character) {
        return character.category() == QChar::Other_Control && character != '\n' && character != '\t';
    });
}

/// The line ends that the data holds, outside JIS runs, counted as CR LF and as lone LF.
std::pair<int, int> LineEnds(std::string_view data, TextCode code) {
    int crLf = 0;
    int lf = 0;
    bool inRun = false;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (code == TextCode::Jis && data.substr(i).starts_with(inRun ? "\x1B(B" : "\x1B$B")) {
            inRun = !inRun;
            i += 2;
        } else if (!inRun && data[i] == '\n') {
            ++(i > 0 && data[i - 1] == '\r' ? crLf : lf);
        }
    }
    return {crLf, lf};
}

/// Data that reads as text shows nothing that a box would take for two characters, shows each of its line ends as a
/// line break, comes back byte for byte in the line end that it has, and in the other one reads as the same text.
void ExpectUntouchedRoundTrip(const std::string& data, TextCode code, int& shown) {
    const ShownText text(CopyBytes(data), code);
    if (text.ErrorOffset()) {
        return;
    }
    ++shown;
    ASSERT_TRUE(IsShowable(text.Text())) << static_cast<int>(code) << ' ' << testing::PrintToString(data);
    const auto [crLf, lf] = LineEnds(data, code);
    ASSERT_EQ(text.Text().count('\n'), crLf + lf) << static_cast<int>(code) << ' ' << testing::PrintToString(data);
    int unchanged = 0;
    for (const std::string_view lineEnd : {"\r\n", "\n"}) {
        const Bytes back = text.ToData(text.Text(), code, lineEnd);
        unchanged += AsText(back) == data ? 1 : 0;
        // A CR that shows as braille right before a line break joins the LF that is written after it.
        if (AsText(back) != data && !text.Text().contains(QString::fromUtf8("⠍\n"))) {
            ASSERT_EQ(ShownText(back, code).Text(), text.Text())
                << static_cast<int>(code) << ' ' << testing::PrintToString(data);
        }
    }
    const int expected = crLf > 0 && lf > 0 ? 0 : (crLf + lf > 0 ? 1 : 2);
    ASSERT_EQ(unchanged, expected) << static_cast<int>(code) << ' ' << testing::PrintToString(data);
}

TEST(ShownText, EveryByteAndEveryPairLeftAloneComesBackAsItWas) {
    const struct {
        TextCode Code;
        std::string Before;
        std::string After;
        int Shown;  ///< How many of the 65,792 inputs read as text.
    } frames[] = {
        {TextCode::Ascii, "", "", 9507},
        {TextCode::ShiftJis, "", "", 41121},
        {TextCode::Jis, "", "", 9507},
        {TextCode::Jis, "\x1B$B", "\x1B(B", 65792},
        {TextCode::Euc, "", "", 33827},
        {TextCode::Utf8, "", "", 20803},
        // A reply that ends in a checksum and a line end: no pair may take the CR of it.
        {TextCode::ShiftJis, "a", "\r\n", 50781},
        {TextCode::Jis, "a", "\r\n", 9507},
        {TextCode::Jis, "\x1B$B", "\x1B(B\r\n", 65792},
        {TextCode::Euc, "a", "\r\n", 43137},
        {TextCode::Utf8, "a", "\r\n", 31915},
        // Whatever follows a start byte up to its length never stops the reading.
        {TextCode::Utf8, "a\xE3", "\n", 65792},
    };
    for (const auto& [code, before, after, expected] : frames) {
        int shown = 0;
        for (int first = 0; first < 256; ++first) {
            const std::string one(1, static_cast<char>(first));
            ExpectUntouchedRoundTrip(before + one + after, code, shown);
            for (int second = 0; second < 256; ++second) {
                ExpectUntouchedRoundTrip(before + one + static_cast<char>(second) + after, code, shown);
            }
        }
        EXPECT_EQ(shown, expected) << static_cast<int>(code) << ' ' << before;
    }
}

TEST(ShownText, APairTakesOnlyTheBytesThatCanStandInIt) {
    const struct {
        TextCode Code;
        std::string Data;
        const char* Shown;
    } cases[] = {
        // A byte that begins a character but has no byte of it after it, before a line end.
        {TextCode::ShiftJis, "a\x82\r\nb", "a⢂\nb"},
        {TextCode::Utf8, "a\xC3\r\nb", "a⣃\nb"},
        {TextCode::Utf8, "A\xE3\x81\r\nB", "A⣣⢁\nB"},
        {TextCode::Euc, "A\xB0\r\nB", "A⢰\nB"},
        {TextCode::Euc, "A\xA1\r\nB", "A⢡\nB"},
        {TextCode::ShiftJis, "A\x82\nB", "A⢂\nB"},
        {TextCode::Utf8, "A\xC2\nB", "A⣂\nB"},
        {TextCode::Utf8,
         "A\xF0\x9F\x98"
         "A",
         "A⣰⢟⢘A"},
        // Pairs outside the code's ranges are no characters.
        {TextCode::Euc,
         "A\xA1"
         "AB",
         "A⢡AB"},
        {TextCode::Euc, "A\xA1\nB", "A⢡\nB"},
        {TextCode::Euc,
         "A\x8E"
         "1",
         "A⢎1"},
        {TextCode::Jis, "\x1B$B$\n$\"\x1B(B", "⠤⠊あ"},
        {TextCode::Jis, "\x1B$B$\x1B(B!", "⠤!"},
        // Lead bytes from 0xF0 on take a trail as the others do; a byte that cannot stand anywhere is braille.
        {TextCode::ShiftJis,
         "A\xFC\x4C"
         "B",
         "A⣼LB"},
        {TextCode::ShiftJis, "\xFC\xFC", "⣼⣼"},
        {TextCode::ShiftJis, "\xFB\x30", "⣻0"},
        {TextCode::ShiftJis, "\xFA\x20", "⣺ "},
        {TextCode::ShiftJis, "\xF9\x7F", "⣹⡿"},
        {TextCode::ShiftJis, "\xFA\x40", "ⅰ"},
        {TextCode::ShiftJis, "\xEF\x40", "⣯@"},
        {TextCode::ShiftJis, "\x81\x7F", "⢁⡿"},
        {TextCode::ShiftJis, "\x82\0"s, "⢂⠀"},
        {TextCode::ShiftJis, "\x82\r", "⢂⠍"},
        {TextCode::Utf8, "\xE3\x41\xE3", "⣣A⣣"},
    };
    for (const auto& [code, data, expected] : cases) {
        const ShownText text(CopyBytes(data), code);
        EXPECT_EQ(text.Text(), QString::fromUtf8(expected)) << testing::PrintToString(data);
        EXPECT_EQ(AsText(text.ToData(text.Text(), code, LineEnds(data, code).second > 0 ? "\n" : "\r\n")), data)
            << testing::PrintToString(data);
    }
}

TEST(ShownText, EveryCharacterOfUtf8LeftAloneComesBackAsItWas) {
    int shown = 0;
    const auto tryCodePoint = [&](char32_t codePoint) {
        ExpectUntouchedRoundTrip("a" + QString::fromUcs4(&codePoint, 1).toStdString() + "\r\n", TextCode::Utf8, shown);
    };
    for (char32_t codePoint = 0x80; codePoint < 0x10000; ++codePoint) {
        if (codePoint < 0xD800 || codePoint > 0xDFFF) {
            tryCodePoint(codePoint);
        }
    }
    for (char32_t codePoint = 0xE0000; codePoint < 0xE0080; ++codePoint) {
        tryCodePoint(codePoint);
    }
    EXPECT_EQ(shown, 0x10000 - 0x80 - 0x800 + 0x80);
}

TEST(ShownText, AnEditChangesTheBytesOfWhatWasEditedAndNoOthers) {
    const QString twin = QString::fromUtf8("≒");
    const struct {
        TextCode Code;
        std::string Data;
        std::vector<Edit> Edits;
        std::string Expected;
    } cases[] = {
        // Code page 932's twins: one left alone keeps its bytes, and a typed one takes the form that Unicode maps to.
        {TextCode::ShiftJis, "\x87\x90\x41", {{1, 0, "x"}}, "\x87\x90x\x41"},
        {TextCode::ShiftJis, "\x87\x90\x41", {{0, 0, twin}}, "\x81\xE0\x87\x90\x41"},
        {TextCode::ShiftJis,
         "\xED\x40\xFA\x4A\xFA\x5C",
         {{1, 0, "a"}, {3, 1, ""}},
         "\xED\x40"
         "a\xFA\x4A"},
        {TextCode::ShiftJis, "\x85\x40\x87\x54", {{2, 0, "z"}}, "\x85\x40z\x87\x54"},
        {TextCode::ShiftJis, "\x85\x40", {{0, 1, ""}}, "@"},
        {TextCode::ShiftJis, "a\x82\r\r\nb", {{5, 0, "c"}}, "a\x82\r\r\nbc"},
        // Characters that code page 932 maps one way, and those that it lacks.
        {TextCode::Utf8, "¥‾〜−¢", {{2, 0, "x"}}, "¥‾x〜−¢"},
        {TextCode::Utf8, "a\U000E0001\U000E007F", {{1, 0, "b"}}, "ab\U000E0001\U000E007F"},
        {TextCode::Utf8, "a\xC3\r\r\nb", {{0, 1, "A"}}, "A\xC3\r\r\nb"},
        {TextCode::Utf8, "é", {{2, 0, QString::fromUtf8("¥⣿")}}, "é\\?"},
        // EUC's prefix of a katakana before a NUL, and an undefined pair beside an edit.
        {TextCode::Euc,
         "A\x8E\x00"
         "BC"s,
         {{5, 0, "x"}},
         "A\x8E\x00"
         "BCx"s},
        {TextCode::Euc, "\xA9\xA1\xA4\xA2", {{2, 1, QString::fromUtf8("い")}}, "\xA9\xA1\xA4\xA4"},
        // JIS runs: an undefined pair, a run that the data leaves open, and a character taken out of one.
        {TextCode::Jis, "\x1B$B)!$\"\x1B(B", {{2, 0, "x"}}, "\x1B$B)!\x1B(Bx\x1B$B$\"\x1B(B"},
        {TextCode::Jis, "\x1B$B$\"\x1B(B\x1B$B$$", {{1, 0, QString::fromUtf8("う")}}, "\x1B$B$\"$&$$"},
        {TextCode::Jis, "a\x1B$B$\"$$\x1B(Bb", {{2, 1, ""}}, "a\x1B$B$\"\x1B(Bb"},
        {TextCode::Jis, "\x1B$B$\"", {{0, 1, ""}}, ""},
        // In ASCII every byte of what is typed is written as it is.
        {TextCode::Ascii, "A", {{1, 0, QString::fromUtf8("引@")}}, "A\x88\xF8@"},
        {TextCode::Ascii, "A", {{0, 1, QString::fromUtf8("引き")}}, "\x88\xF8\x82\xAB"},
    };
    for (const auto& [code, data, edits, expected] : cases) {
        EXPECT_EQ(EditedData(data, code, {}, code), data);
        EXPECT_EQ(EditedData(data, code, edits, code), expected) << testing::PrintToString(data);
    }
}

TEST(ShownText, ABoxThatReportsMoreThanItChangedLosesNothing) {
    const std::string data = "\x87\x90\x85\x40\r\n\xED\x40";
    ShownText shown(CopyBytes(data), TextCode::ShiftJis);
    QString text = shown.Text();
    shown.Replace(0, text, text.size());
    text.insert(3, 'x');
    shown.Replace(1, QStringView(text).sliced(1, 4), text.size());
    EXPECT_EQ(AsText(shown.ToData(text, TextCode::ShiftJis, "\n")), "\x87\x90\x85@x\n\xED\x40");
    // A text that the edits do not explain is taken as typed, and converted whole.
    EXPECT_EQ(AsText(shown.ToData(text + 'y', TextCode::ShiftJis, "\n")), "\x81\xE0?@x\n\xFA\x5Cy");
}

TEST(ShownText, WhatIsTypedOrPastedIsTextAndOnlyTheBytesFromTheDataStayBytes) {
    const QString braille = QString::fromUtf8("⣿⠁");
    const struct {
        TextCode Code;
        std::string Data;
        std::vector<Edit> Edits;
        TextCode WrittenIn;
        std::string Expected;
    } cases[] = {
        {TextCode::ShiftJis, "", {{0, 0, braille}}, TextCode::ShiftJis, "??"},
        {TextCode::ShiftJis, "A\n", {{2, 0, QString::fromUtf8("X⠓⠑⠇⠇⠕⠀⠍⠊Y")}}, TextCode::ShiftJis, "A\r\nX????????Y"},
        {TextCode::Jis, "\x1B$B$\"", {{1, 0, braille}}, TextCode::Jis, "\x1B$B$\"\x1B(B??"},
        {TextCode::Euc, "\xA4\xA2", {{0, 0, braille}}, TextCode::Utf8, "??あ"},
        // A pattern copied from the data is typed text too, while what is left of the data's bytes keeps them.
        {TextCode::ShiftJis, "\x85\x40", {{2, 0, QString::fromUtf8("⢅")}}, TextCode::ShiftJis, "\x85\x40?"},
        {TextCode::ShiftJis, "\x85\x40z", {{1, 1, ""}}, TextCode::ShiftJis, "\x85z"},
        {TextCode::Utf8, "a\xC3(b", {{2, 0, "z"}}, TextCode::Utf8, "a\xC3z(b"},
        {TextCode::Jis, "\x1B$B)!$\"\x1B(B", {{0, 1, ""}}, TextCode::Jis, "!\x1B$B$\"\x1B(B"},
    };
    for (const auto& [code, data, edits, writtenIn, expected] : cases) {
        const std::string written = EditedData(data, code, edits, writtenIn);
        EXPECT_EQ(written, expected) << testing::PrintToString(data);
        EXPECT_FALSE(ShownText(CopyBytes(written), writtenIn).ErrorOffset()) << testing::PrintToString(written);
    }
}

TEST(ShownText, EveryLineEndIsTheOneChosen) {
    const struct {
        TextCode Code;
        std::string Data;
        std::vector<Edit> Edits;
        std::string_view LineEnd;
        std::string Expected;
    } cases[] = {
        {TextCode::ShiftJis, "a\r\nb", {}, "\n", "a\nb"},
        {TextCode::ShiftJis, "a\r\nb", {{3, 0, "\n"}}, "\n", "a\nb\n"},
        {TextCode::ShiftJis, "a\nb\r\nc", {{5, 0, "\n"}}, "\r\n", "a\r\nb\r\nc\r\n"},
        {TextCode::ShiftJis, "a\nb", {}, "\r\n", "a\r\nb"},
        {TextCode::Utf8, "\n\xC3(\n", {}, "\r\n", "\r\n\xC3(\r\n"},
        // Escape sequences around a line end stay as they were.
        {TextCode::Jis, "\x1B$B$\"\x1B(B\r\n\x1B$B$$\x1B(B", {}, "\n", "\x1B$B$\"\x1B(B\n\x1B$B$$\x1B(B"},
        {TextCode::Jis, "a\x1B$B\x1B(B\n", {}, "\r\n", "a\x1B$B\x1B(B\r\n"},
    };
    for (const auto& [code, data, edits, lineEnd, expected] : cases) {
        EXPECT_EQ(EditedData(data, code, edits, code, lineEnd), expected) << testing::PrintToString(data);
    }
}

TEST(ShownText, AnotherCodeConvertsTheCharactersAndKeepsTheBytesThatAreNone) {
    const struct {
        TextCode From;
        std::string Data;
        TextCode To;
        std::string Expected;
    } cases[] = {
        {TextCode::ShiftJis, "\x87\x90\x85\x40\r\n\xB1", TextCode::Utf8, "≒\x85\x40\nｱ"},
        {TextCode::Utf8, "〜\xC3(", TextCode::ShiftJis, "\x81\x60\xC3("},
        {TextCode::Euc, "\xA4\xA2\x8E\xB1", TextCode::Jis, "\x1B$B$\"%\"\x1B(B"},
        {TextCode::Jis, "\x1B$B$\"", TextCode::Euc, "\xA4\xA2"},
    };
    for (const auto& [from, data, to, expected] : cases) {
        EXPECT_EQ(EditedData(data, from, {}, to, "\n"), expected) << testing::PrintToString(data);
    }
}

}  // namespace
}  // namespace kestrune::test
