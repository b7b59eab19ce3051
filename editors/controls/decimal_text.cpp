/*
 * Reads leading integers in 64 bits and then fits them into 32.
 */
#include "editors/controls/decimal_text.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>

namespace kestrune {
namespace {

long long LeadingInteger(std::string_view text) {
    return std::strtoll(std::string(text).c_str(), nullptr, 10);
}

}  // namespace

std::int32_t DecimalValue(std::string_view text) {
    using Limits = std::numeric_limits<std::int32_t>;
    // `strtoll` stops at the ends of its own range, so even a longer number is clamped to the
    // right side.
    return static_cast<std::int32_t>(std::clamp<long long>(LeadingInteger(text), Limits::min(), Limits::max()));
}

std::uint32_t UnsignedDecimalValue(std::string_view text) {
    constexpr long long kLargest = std::numeric_limits<std::uint32_t>::max();
    const long long value = LeadingInteger(text);
    // The cast wraps negative values: "-1" becomes 4294967295 and "-4294967295" becomes 1.
    // Anything beyond either bound gives the largest value.
    return static_cast<std::uint32_t>(value < -kLargest || value > kLargest ? kLargest : value);
}

}  // namespace kestrune
