#pragma once

#include <cstdint>

namespace kestrune {

/// Signed and wide, so that a step beyond either end of the data can be computed first and clamped afterwards.
using ByteIndex = std::int64_t;

constexpr int kBytesPerRow = 16;

/// The bytes from `Begin` up to, but not including, `End`.
struct ByteRange {
    ByteIndex Begin = 0;
    ByteIndex End = 0;

    ByteIndex Length() const { return End - Begin; }
    bool IsEmpty() const { return End <= Begin; }
    bool Contains(ByteIndex index) const { return index >= Begin && index < End; }

    bool operator==(const ByteRange&) const = default;
};

enum class HexColumn { Hex, Text };

/// A place for the caret.
struct HexPosition {
    ByteIndex Index = 0;  ///< The size of the data stands for the place where bytes are appended.
    int Nibble = 0;       ///< 1 on the second digit of a byte.
    HexColumn Column = HexColumn::Hex;

    bool operator==(const HexPosition&) const = default;
};

/// Where the user is working in a hex editor.
struct HexCursor {
    HexPosition Caret;
    ByteRange Selection;
    bool InsertMode = true;
};

}  // namespace kestrune
