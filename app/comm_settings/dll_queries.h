#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/bytes.h"

namespace kestrune {

// What the settings dialog asks of a port extension. Each function loads the library and frees it again. Names and
// texts are code page 932.

struct DllInfo {
    std::string FileName;
    std::optional<std::uint32_t> Type;
    std::string Comment1;
    std::string Comment2;
    bool HasSettings = false;
};

/// Whatever the extension is able to answer; nothing when it does not load.
std::optional<DllInfo> DescribeDll(const std::string& fileName);

/// The extensions in the program's folder that tell their type, whichever it is, and both comments. `HasSettings` is
/// not asked for. Nothing when the folder cannot be read.
std::optional<std::vector<DllInfo>> FindExtensionDlls();

/// Runs the extension's own settings dialog on the private data, which stay as they are unless it answers with new
/// ones.
void RunDllSettings(const std::string& fileName, Bytes& privateData);

/// 0x00000100; empty when the extension did not tell.
std::string TypeText(const DllInfo& info);

}  // namespace kestrune
