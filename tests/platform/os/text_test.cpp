/*
 * Checks the conversions between UTF-8 and code page 932, the reading of hexadecimal text and the
 * line ends, by fixed pairs of input and result.
 */
#include <gtest/gtest.h>

#include "platform/os/cp932.h"
#include "platform/os/text_util.h"

namespace kestrune::test {
namespace {

TEST(Cp932, ConvertsBothWaysAndMarksWhatItCannot) {
    EXPECT_EQ(Utf8ToCp932("ｶ表\\~①"), "\xB6\x95\x5C\\~\x87\x40");
    EXPECT_EQ(Cp932ToUtf8("\xB6\x95\x5C\\~\x87\x40"), "ｶ表\\~①");
    EXPECT_EQ(Utf8ToCp932("a😀한b\xFF"), "a??b?");
    EXPECT_EQ(Utf8ToCp932("é表\xC3(€\xE3\x81"), "?\x95\x5C?(??");
    EXPECT_EQ(Cp932ToUtf8("\x82 a\x82"), "? a?");
}

TEST(TextUtil, HexTextIsAllOrNothing) {
    // "1aF" is 256 + 160 + 15 = 431. A bad character anywhere gives 0, while a ninth digit pushes
    // the first one out of the 32 bits.
    const std::pair<const char*, std::uint32_t> cases[] = {{"1aF", 431}, {"", 0},    {"12 ", 0},
                                                           {"-1", 0},    {"0x1", 0}, {"123456789", 0x23456789}};
    for (const auto& [text, value] : cases) {
        EXPECT_EQ(HexTextToUInt(text), value) << text;
    }
}

TEST(TextUtil, EveryLineFeedGetsACarriageReturn) {
    // A line feed that already has its carriage return gets a second one.
    EXPECT_EQ(LfToCrLf("\na\r\n"), "\r\na\r\r\n");
}

}  // namespace
}  // namespace kestrune::test
