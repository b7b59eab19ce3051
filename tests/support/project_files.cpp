/*
 * Finds files under KESTRUNE_SOURCE_DIR; value() throws when one cannot be read.
 */
#include "tests/support/project_files.h"

namespace kestrune::test {

Path ProjectPath(const Path& name) {
    return KESTRUNE_SOURCE_DIR / name;
}

std::string ReadProjectFile(const Path& name) {
    return std::string(AsText(ReadFileToArray(ProjectPath(name)).value()));
}

}  // namespace kestrune::test
