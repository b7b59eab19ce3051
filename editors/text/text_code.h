#pragma once

#include <cstdint>

namespace kestrune {

/// The character code in which bytes are shown or entered as text. A stored setting may hold any other number.
enum class TextCode : std::int32_t { Ascii = 0, ShiftJis = 1, Jis = 2, Euc = 3, Utf8 = 4 };

}  // namespace kestrune
