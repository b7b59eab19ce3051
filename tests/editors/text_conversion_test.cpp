/*
 * Checks the conversion between Shift JIS text and data in several codes. The first tests sweep
 * whole code ranges and take the C library's iconv as a second opinion, so that a wrong table
 * entry shows without a list of expected values. The later ones pin down in tables what iconv does
 * not settle: characters with two codes, bytes that form no character, and line ends. Text holds
 * CR LF, while data gets the line end that is handed to TextToData.
 */
#include "editors/text/text_conversion.h"

#include <iconv.h>

#include <gtest/gtest.h>

#include "editors/text/character_codes.h"

namespace kestrune::test {
namespace {

using namespace std::string_literals;

/// Empty when the C library refuses the text.
std::string Iconv(const char* from, const char* to, std::string text) {
    // iconv_open takes the target first, the reverse of this function's own order.
    iconv_t converter = iconv_open(to, from);
    std::string result(64, '\0');
    char* in = text.data();
    char* out = result.data();
    std::size_t inLeft = text.size();
    std::size_t outLeft = result.size();
    const bool converted = iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    // Without input, iconv writes what brings the output back to its initial state. ISO-2022-JP
    // needs this: its closing ESC ( B comes from here, and TextToData ends its JIS runs with the
    // same bytes.
    iconv(converter, nullptr, nullptr, &out, &outLeft);
    iconv_close(converter);
    return converted ? result.substr(0, result.size() - outLeft) : "";
}

// Writes the text, then reads the expected data back, so both directions must agree on one
// spelling. ErrorOffset is an optional, so a stop at offset 0 fails the last check too.
void ExpectBothWays(const std::string& sjis, TextCode code, const std::string& encoded) {
    EXPECT_EQ(AsText(TextToData(sjis, code, "\r\n")), encoded);
    const DecodedText decoded = DataToText(AsBytes(encoded), code);
    EXPECT_EQ(decoded.Text, sjis);
    EXPECT_FALSE(decoded.ErrorOffset);
}

// Tries 94 x 94 = 8836 pairs and passes over those that iconv refuses. The count at the end is
// needed because a pair passed over fails nothing by itself.
TEST(TextConversion, AgreesWithIconvOnAllOfJisX0208) {
    int characters = 0;
    for (std::uint8_t row = 0xA1; row <= 0xFE; ++row) {
        for (std::uint8_t cell = 0xA1; cell <= 0xFE; ++cell) {
            const std::string euc = BytePair{row, cell}.Text();
            if (const std::string sjis = Iconv("EUC-JP", "SHIFT_JIS", euc); !sjis.empty()) {
                ++characters;
                ExpectBothWays(sjis, TextCode::ShiftJis, sjis);
                ExpectBothWays(sjis, TextCode::Euc, euc);
                ExpectBothWays(sjis, TextCode::Jis, Iconv("EUC-JP", "ISO-2022-JP", euc));
                // Code page 932 and SHIFT_JIS give a few signs different Unicode values, among
                // them the wave dash at 81 60. The converter is held to the code page.
                ExpectBothWays(sjis, TextCode::Utf8, Iconv("CP932", "UTF-8", sjis));
            }
        }
    }
    EXPECT_EQ(characters, 6879);
}

// ISO-2022-JP has no half-width katakana, so JIS data carries the full-width ones. They are
// gathered in code order, A1 to DF, and compared at the end as one string of 63 characters.
TEST(TextConversion, AgreesWithIconvOnTheHalfWidthKatakana) {
    std::string widened;
    for (std::uint8_t byte = 0xA1; byte <= 0xDF; ++byte) {
        const std::string kana(1, static_cast<char>(byte));
        ExpectBothWays(kana, TextCode::ShiftJis, kana);
        ExpectBothWays(kana, TextCode::Euc, Iconv("CP932", "EUC-JP", kana));
        ExpectBothWays(kana, TextCode::Utf8, Iconv("CP932", "UTF-8", kana));
        widened += Iconv("ISO-2022-JP", "UTF-8", std::string(AsText(TextToData(kana, TextCode::Jis, ""))));
    }
    EXPECT_EQ(
        widened,
        "。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨ"
        "ラリルレロワン゛゜");
}

TEST(TextConversion, EveryExtensionCharacterComesBackFromEveryCode) {
    int characters = 0;
    for (int lead = 0xFA; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const std::string extension =
                BytePair{static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail)}.Text();
            const std::string character = Iconv("CP932", "UTF-8", extension);
            if (character.empty()) {
                // Unassigned pairs are passed over. 188 trail bytes under FA, 188 under FB and 12
                // under FC (40 to 4B) make the 388 counted below.
                continue;
            }
            ++characters;
            for (const TextCode code : {TextCode::ShiftJis, TextCode::Jis, TextCode::Euc, TextCode::Utf8}) {
                // The letter behind the character shows that reading is still in step and, in JIS,
                // that the run of pairs was closed.
                const DecodedText decoded = DataToText(TextToData(extension + "a", code, ""), code);
                // Compared as UTF-8, since the text may come back with the bytes of the twin,
                // which are another code for the same character.
                EXPECT_EQ(Iconv("CP932", "UTF-8", decoded.Text), character + "a") << static_cast<int>(code);
                EXPECT_FALSE(decoded.ErrorOffset) << static_cast<int>(code);
            }
        }
    }
    EXPECT_EQ(characters, 388);
}

TEST(TextConversion, AnExtensionIsWrittenAsItsTwinOrElseAsItsBytes) {
    const struct {
        TextCode Code;
        std::string Text;
        std::string Data;
    } cases[] = {
        // Ⅰ, ￢, ㈱, №, ℡ and ∵ have their twins outside rows 89 to 92; 髙 has its twin there.
        {TextCode::Euc, "\xFA\x4A\xFA\x54\xFA\x58\xFA\x59\xFA\x5A\xFA\x5B",
         "\xAD\xB5\xA2\xCC\xAD\xEA\xAD\xE2\xAD\xE4\xA2\xE8"},
        {TextCode::Jis, "\xFA\x4A\xFB\xFC", "\x1B$B-5|b\x1B(B"},
        // Code page 932's characters for one's own use have no twin.
        {TextCode::Jis, "\x82\xA0\xF0\x40\x82\xA0", "\x1B$B$\"\x1B(B\xF0\x40\x1B$B$\"\x1B(B"},
        {TextCode::Euc, "\xF9\xFC", "\xF9\xFC"},
    };
    for (const auto& [code, text, data] : cases) {
        EXPECT_EQ(AsText(TextToData(text, code, "\n")), data) << testing::PrintToString(text);
    }
    EXPECT_EQ(AsText(ComposedToData("\xFB\xFC", TextCode::Euc)), "\xFC\xE2");
    // A composed character comes without the escape sequences of a JIS run: 2D 35 is the EUC pair
    // AD B5 from the table above with its high bits cleared.
    EXPECT_EQ(AsText(ComposedToData("\xFA\x4A", TextCode::Jis)), "-5");
    EXPECT_EQ(AsText(ComposedToData("\xF0\x40", TextCode::Euc)), "\xF0\x40");
}

TEST(TextConversion, ReadingStopsAtTheFirstByteThatIsNotText) {
    const struct {
        TextCode Code;
        // Data with a zero byte needs the s suffix, since a plain literal would end there.
        // Literals set side by side keep a following B out of the hex escape.
        std::string Data;
        std::string Text;
        // Counts bytes of Data, not of Text: ESC $ B and one pair take 3 + 2 bytes, so a lone byte
        // after them stops the reading at 5. It is left out where reading gets to the end, even if
        // a character without a Shift JIS code, such as the emoji, was dropped on the way.
        std::optional<std::size_t> Stop;
    } cases[] = {
        {TextCode::Ascii, "A\nB\r\n\t", "A\r\nB\r\n\t"},
        {TextCode::Ascii, "AB\rC", "AB", 2},
        {TextCode::Ascii, "A\r", "A", 1},
        {TextCode::Ascii, "A\xB1", "A", 1},
        {TextCode::ShiftJis, "A\0"s, "A", 1},
        {TextCode::ShiftJis, "A\x82", "A", 1},
        {TextCode::Jis, "\x1B$B$\"", "\x82\xA0"},
        {TextCode::Jis, "\x1B$B$\"$", "\x82\xA0", 5},
        {TextCode::Jis, "a\x1B(J", "a", 1},
        {TextCode::Jis, "a\x1B(B", "a", 1},
        {TextCode::Euc, "\n\x8E", "\r\n", 1},
        {TextCode::Euc, "\xA4\xA2\xA4", "\x82\xA0", 2},
        {TextCode::Utf8, "a\x81", "a", 1},
        {TextCode::Utf8, "a\xE3\x81", "a", 1},
        {TextCode::Utf8, "😀\n", "\r\n"},
        {TextCode{5}, "\x01", ""},
        // A byte that a pair could not take is read by itself, and stops the reading only where no byte before it
        // claims it by length.
        {TextCode::ShiftJis,
         "A\xFC\x4C"
         "B",
         "AB"},
        {TextCode::ShiftJis, "A\xFC", "A", 1},
        {TextCode::ShiftJis, "A\xFD", "A", 1},
        {TextCode::ShiftJis, "\x82\0\x82\0"s, ""},
        {TextCode::ShiftJis, "\x82\0\0"s, "", 2},
        {TextCode::Euc, "A\xA1\r\nB", "A\r\nB"},
        {TextCode::Euc, "\xA1\x8E\xA1", "\xA1"},
        {TextCode::Utf8,
         "A\x80"
         "B",
         "A", 1},
        {TextCode::Utf8, "A\xE3\0"s, "A", 2},
        {TextCode::Utf8, "A\xE3\n", "A\r\n"},
        {TextCode::Utf8, "\xE3\x41\xE3", "A"},
        // Written with either line end, what read as text still does.
        {TextCode::Utf8, "a\xF0\0\n"s, "a\r\n"},
        {TextCode::Jis, "\x1B$B\0\x1B(B\n"s, "\r\n"},
        {TextCode::Ascii, "\r\r\n", "", 0},
    };
    for (const auto& [code, data, text, stop] : cases) {
        const DecodedText decoded = DataToText(AsBytes(data), code);
        EXPECT_EQ(decoded.Text, text) << data;
        EXPECT_EQ(decoded.ErrorOffset, stop) << data;
    }
}

// The pair CR LF is replaced, while a lone CR stays. In JIS, the half-width B1 is widened and
// joins the run before it, and a run is closed before a line end or an ASCII letter.
TEST(TextConversion, WritingReplacesLineEndsAndClosesJisRuns) {
    const struct {
        TextCode Code;
        std::string Text;
        std::string Data;
    } cases[] = {
        {TextCode::Ascii, "a\r\n\r\x82\r\n", "a\n\r\x82\n"},
        {TextCode::Jis, "a\x82\xA0\xB1\r\nb\x82\xA0z", "a\x1B$B$\"%\"\x1B(B\nb\x1B$B$\"\x1B(Bz"},
        {TextCode::Euc, "\x82\xA0\x82", "\xA4\xA2\x82"},
        {TextCode::Utf8, "\xFB\xFC\x8B\xB4\xFF", "髙橋\xFF"},
        {TextCode::ShiftJis, "\xFA\x81\r\n", "\xFA\x81\n"},
        {TextCode::Ascii, "A\x88\xF8@\x88\xF8\x82\xAB\xF9\x40", "A\x88\xF8@\x88\xF8\x82\xAB\xF9\x40"},
        {TextCode{-1}, "abc", ""},
    };
    for (const auto& [code, text, data] : cases) {
        EXPECT_EQ(AsText(TextToData(text, code, "\n")), data);
    }
}

}  // namespace
}  // namespace kestrune::test
