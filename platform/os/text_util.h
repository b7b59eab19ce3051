#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kestrune {

/// The last eight digits of a hexadecimal number; 0 when the text is empty or holds any other character.
std::uint32_t HexTextToUInt(std::string_view text);

/// Puts a CR before every LF, also before one that already follows a CR.
std::string LfToCrLf(std::string_view text);

}  // namespace kestrune
