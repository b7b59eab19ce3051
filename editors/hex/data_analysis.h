#pragma once

#include <string>

#include "editors/hex/hex_cursor.h"
#include "platform/os/bytes.h"

namespace kestrune {

/// The most bytes that one number takes.
constexpr int kAnalyzedBytes = 8;

/// Lists what the bytes from the caret on mean as numbers of each size and byte order, in lines that end in CR LF.
std::string AnalyzeData(ByteIndex position, ByteView fromCaret);

}  // namespace kestrune
