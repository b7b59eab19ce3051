#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/os/files.h"
#include "platform/os/library_symbols.h"

namespace kestrune {

/// A loaded shared object, which is unloaded with the last use of its file.
class SharedLibrary {
public:
    /// Loads the file only if it is seen to define the function, so that no code of any other file ever runs.
    static std::optional<SharedLibrary> Open(const Path& path, std::string_view entryPoint);

    /// Null unless the library itself defines the function; the libraries that it uses do not count.
    template <typename Function>
    Function* Find(const std::string& name) const {
        return reinterpret_cast<Function*>(Address(name));
    }

private:
    SharedLibrary(void* handle, SymbolNames functions);

    void* Address(const std::string& name) const;

    std::unique_ptr<void, int (*)(void*)> handle_;
    SymbolNames functions_;
};

/// The files of a folder that are named like libraries (*.so, *.dll), in name order. Nothing when the folder cannot
/// be read.
std::optional<std::vector<Path>> FindLibraries(const Path& folder);

}  // namespace kestrune
