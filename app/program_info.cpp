#include "app/program_info.h"

#include "platform/os/files.h"

namespace kestrune {

std::string ApplicationName() {
    return GetProgramPath().stem();
}

}  // namespace kestrune
