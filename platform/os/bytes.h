#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kestrune {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline ByteView AsBytes(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

inline std::string_view AsText(ByteView bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline Bytes CopyBytes(ByteView bytes) {
    return {bytes.begin(), bytes.end()};
}

inline Bytes CopyBytes(std::string_view text) {
    return CopyBytes(AsBytes(text));
}

/// The bytes before the first NUL, or all of them when there is none.
inline std::string_view TextUpToNul(ByteView bytes) {
    const std::string_view text = AsText(bytes);
    return text.substr(0, text.find('\0'));
}

constexpr bool IsPrintable(std::uint8_t byte) {
    return byte >= 0x20 && byte <= 0x7E;
}

constexpr std::uint16_t Swap16(std::uint16_t value) {
    return __builtin_bswap16(value);
}

constexpr std::uint32_t Swap32(std::uint32_t value) {
    return __builtin_bswap32(value);
}

constexpr std::uint64_t Swap64(std::uint64_t value) {
    return __builtin_bswap64(value);
}

}  // namespace kestrune
