#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/os/bytes.h"

namespace kestrune {

// Single characters in Shift-JIS, JIS, EUC and UTF-8. Nothing here keeps state, so any thread may call it.

enum class ByteClass {
    NotText = -1,
    Ascii = 0,  ///< Printable ASCII.
    Kana = 1,   ///< A half-width katakana; in EUC, the byte that announces one.
    Lead = 2,   ///< The first of two bytes.
};

constexpr std::uint8_t kEucKanaPrefix = 0x8E;
constexpr std::string_view kJisRunStart = "\x1B$B";
constexpr std::string_view kJisRunEnd = "\x1B(B";
constexpr std::size_t kJisEscapeLength = 3;
constexpr std::size_t kLongestUtf8Sequence = 8;

constexpr ByteClass SjisByteClass(std::uint8_t byte) {
    if (byte >= 0xA1 && byte <= 0xDF) {
        return ByteClass::Kana;
    }
    if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xEF)) {
        return ByteClass::Lead;
    }
    return IsPrintable(byte) ? ByteClass::Ascii : ByteClass::NotText;
}

constexpr ByteClass EucByteClass(std::uint8_t byte) {
    if (byte == kEucKanaPrefix) {
        return ByteClass::Kana;
    }
    if (byte >= 0xA1 && byte <= 0xFE) {
        return ByteClass::Lead;
    }
    return IsPrintable(byte) ? ByteClass::Ascii : ByteClass::NotText;
}

/// -1 for a control character, 0 for printable ASCII, 1 for a continuation byte, and otherwise the length of the
/// sequence that the byte claims to begin.
int Utf8SeqLen(std::uint8_t byte);

struct BytePair {
    std::uint8_t First = 0;
    std::uint8_t Second = 0;

    std::string Text() const { return {static_cast<char>(First), static_cast<char>(Second)}; }

    bool operator==(const BytePair&) const = default;
};

// Pure arithmetic: a pair outside JIS X 0208 gives whatever the formula yields.
BytePair SjisToJis(BytePair sjis);
BytePair JisToSjis(BytePair jis);
BytePair SjisToEuc(BytePair sjis);
BytePair EucToSjis(BytePair euc);

/// The full-width form of a half-width katakana, which JIS lacks. `kana` must be of the class `Kana`.
BytePair HalfKanaToJis(std::uint8_t kana);

/// Code page 932 holds each of its extension characters, such as 髙 and Ⅰ, twice: from lead byte 0xFA on, where JIS
/// has no rows, and in a row that JIS has, rows 89 to 92 for the kanji. Gives that second Shift-JIS form of an
/// extension, or nothing for a character that has none, such as those for one's own use from lead byte 0xF0 on.
std::optional<std::string_view> TwinInJisRows(std::string_view extension);

/// One character of one or two bytes; empty when code page 932 has no such character.
std::string SjisToUtf8(std::string_view character);

/// One sequence, up to its first NUL. What is malformed, or not in code page 932, becomes '?'.
std::string Utf8ToSjis(ByteView sequence);

}  // namespace kestrune
