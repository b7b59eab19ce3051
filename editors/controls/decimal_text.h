#pragma once

#include <cstdint>
#include <string_view>

namespace kestrune {

/// The integer that the text begins with, after blanks and a sign; 0 when there is none. A number beyond the type's
/// range gives the nearest end of the range.
std::int32_t DecimalValue(std::string_view text);

/// The same without a sign in the result: a minus negates in unsigned arithmetic, so that "-1" is the largest value.
std::uint32_t UnsignedDecimalValue(std::string_view text);

}  // namespace kestrune
