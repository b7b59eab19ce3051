#include "platform/os/shared_library.h"

#include <dlfcn.h>

namespace kestrune {

SharedLibrary::SharedLibrary(void* handle, SymbolNames functions)
    : handle_(handle, dlclose), functions_(std::move(functions)) {}

std::optional<SharedLibrary> SharedLibrary::Open(const Path& path, std::string_view entryPoint) {
    SymbolNames functions = ExportedFunctionsOfFile(path);
    if (!functions.contains(entryPoint)) {
        return std::nullopt;
    }
    // A name without a slash would be searched for among the system's libraries.
    void* handle = dlopen((Path(".") / path).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        return std::nullopt;
    }
    return SharedLibrary(handle, std::move(functions));
}

void* SharedLibrary::Address(const std::string& name) const {
    return functions_.contains(name) ? dlsym(handle_.get(), name.c_str()) : nullptr;
}

std::optional<std::vector<Path>> FindLibraries(const Path& folder) {
    std::error_code error;
    std::filesystem::directory_iterator entry(folder, error);
    if (error) {
        return std::nullopt;
    }
    std::vector<Path> libraries;
    for (; entry != end(entry); entry.increment(error)) {
        const Path extension = entry->path().extension();
        if ((extension == ".so" || extension == ".dll") && entry->is_regular_file(error)) {
            libraries.push_back(entry->path());
        }
    }
    std::ranges::sort(libraries);
    return libraries;
}

}  // namespace kestrune
