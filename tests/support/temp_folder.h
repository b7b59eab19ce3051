#pragma once

#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/os/files.h"

namespace kestrune::test {

/// A fresh folder that goes away with everything in it.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();

    const Path& Root() const { return root_; }
    Path operator/(const Path& name) const { return root_ / name; }

    /// Makes the file, and the folders that lead to it.
    Path Write(const Path& name, std::string_view content) const;

    /// Empty when there is no such file.
    std::string Read(const Path& name) const;

private:
    Path root_;
};

/// Whether the process has the file open.
bool HoldsFile(const Path& file, pid_t process = getpid());

/// Makes a folder the current directory for as long as it lives.
class CurrentDirectory {
public:
    explicit CurrentDirectory(const Path& folder) { std::filesystem::current_path(folder); }
    ~CurrentDirectory() { std::filesystem::current_path(previous_); }

private:
    Path previous_ = std::filesystem::current_path();
};

}  // namespace kestrune::test
