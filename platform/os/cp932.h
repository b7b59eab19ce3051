#pragma once

#include <string>
#include <string_view>

namespace kestrune {

/// A character that code page 932 lacks, and a byte that is not UTF-8, becomes '?'. Any thread may call it.
std::string Utf8ToCp932(std::string_view utf8);

/// A byte that begins no character of code page 932 becomes '?'. Any thread may call it.
std::string Cp932ToUtf8(std::string_view cp932);

}  // namespace kestrune
