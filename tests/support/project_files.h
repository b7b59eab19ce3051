#pragma once

#include <string>

#include "platform/os/files.h"

namespace kestrune::test {

/// A file or folder of the source tree, such as an example.
Path ProjectPath(const Path& name);
std::string ReadProjectFile(const Path& name);

}  // namespace kestrune::test
