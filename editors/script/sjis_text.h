#pragma once

#include <cstdint>
#include <string_view>

namespace kestrune {

// How the script editor cuts a line into characters. A column is a byte index, and a lead byte with the byte after it
// is one character two columns wide.

constexpr bool IsSjisLeadByte(std::uint8_t byte) {
    return (byte >= 0x80 && byte <= 0x9F) || byte >= 0xE0;
}

/// The digits and letters of code page 932, half-width katakana among them, whatever the locale is.
constexpr bool IsWordByte(std::uint8_t byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
           (byte >= 0xA6 && byte <= 0xDF);
}

constexpr bool IsSpaceByte(std::uint8_t byte) {
    return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

constexpr int Length(std::string_view line) {
    return static_cast<int>(line.size());
}

/// The character that starts at `column`. A lead byte that ends the line stands alone.
constexpr std::string_view CharacterAt(std::string_view line, int column) {
    return line.substr(column, IsSjisLeadByte(line[column]) ? 2 : 1);
}

/// Whether `column` falls between a lead byte and its trail byte.
constexpr bool EndsInsideDoubleByte(std::string_view line, int column) {
    // A trail byte can look like a lead byte, so the pairs are counted from the last byte that surely ends a character.
    int start = column;
    while (start > 0 && IsSjisLeadByte(line[start - 1])) {
        --start;
    }
    return column < Length(line) && (column - start) % 2 == 1;
}

/// The start of the character that covers `column`.
constexpr int CharacterStart(std::string_view line, int column) {
    return EndsInsideDoubleByte(line, column) ? column - 1 : column;
}

}  // namespace kestrune
