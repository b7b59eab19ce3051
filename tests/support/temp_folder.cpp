/*
 * Keeps a test's files in a folder of its own, and finds out through /proc whether a process has a
 * file open.
 */
#include "tests/support/temp_folder.h"

#include <cstdlib>
#include <fstream>

namespace kestrune::test {

TempFolder::TempFolder() {
    std::string name = std::filesystem::temp_directory_path() / "kestrune-test-XXXXXX";
    // mkdtemp writes the chosen letters over the six X in `name` itself.
    if (!mkdtemp(name.data())) {
        throw std::system_error(errno, std::generic_category(), name);
    }
    root_ = std::filesystem::canonical(name);
}

TempFolder::~TempFolder() {
    // With an error code, remove_all reports a failure here instead of throwing from the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

Path TempFolder::Write(const Path& name, std::string_view content) const {
    Path path = root_ / name;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so it is closed, and the content written out, before the path is
    // returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string TempFolder::Read(const Path& name) const {
    return std::string(AsText(ReadFileToArray(root_ / name).value_or(Bytes())));
}

bool HoldsFile(const Path& file, pid_t process) {
    std::error_code error;
    // The links in /proc name resolved paths, so the wanted one is resolved as well.
    const Path wanted = std::filesystem::weakly_canonical(file, error);
    for (const auto& descriptor :
         std::filesystem::directory_iterator("/proc/" + std::to_string(process) + "/fd", error)) {
        if (std::filesystem::read_symlink(descriptor.path(), error) == wanted) {
            return true;
        }
    }
    return false;
}

}  // namespace kestrune::test
