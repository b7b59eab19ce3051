#pragma once

#include <set>
#include <string>

#include "platform/os/bytes.h"

namespace kestrune {

using SymbolNames = std::set<std::string, std::less<>>;

/// The functions that a shared object's dynamic symbol table defines, read from the bytes of its file. None when the
/// file is anything but a complete shared object of this machine's word size.
SymbolNames ExportedFunctions(ByteView file);

}  // namespace kestrune
