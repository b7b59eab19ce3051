#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>

#include "platform/os/bytes.h"
#include "platform/os/files.h"

namespace kestrune {

using SymbolNames = std::set<std::string, std::less<>>;

/// Gives `size` bytes of a file from `offset` on; nothing when they cannot be read. It is asked only for parts that lie
/// wholly inside the file.
using ReadFilePart = std::function<std::optional<Bytes>(std::uint64_t offset, std::size_t size)>;

/// The functions that a shared object's dynamic symbol table defines. Only the file's header and the tables that it
/// points to are read, so a large file that is no library costs no more than a small one. None when the file is
/// anything but a complete shared object of this machine's word size.
SymbolNames ExportedFunctions(std::uint64_t fileSize, const ReadFilePart& readPart);

/// The same, for the bytes of a whole file.
SymbolNames ExportedFunctions(ByteView file);

/// The same, for a regular file; none when it cannot be read.
SymbolNames ExportedFunctionsOfFile(const Path& path);

}  // namespace kestrune
