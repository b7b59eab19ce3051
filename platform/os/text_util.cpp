#include "platform/os/text_util.h"

#include <charconv>

namespace kestrune {

std::uint32_t HexTextToUInt(std::string_view text) {
    std::uint32_t value = 0;
    for (const char& character : text) {
        std::uint32_t digit = 0;
        if (std::from_chars(&character, &character + 1, digit, 16).ec != std::errc{}) {
            return 0;
        }
        value = value * 16 + digit;
    }
    return value;
}

std::string LfToCrLf(std::string_view text) {
    std::string result;
    for (const char character : text) {
        if (character == '\n') {
            result += '\r';
        }
        result += character;
    }
    return result;
}

}  // namespace kestrune
