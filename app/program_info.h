#pragma once

#include <string>

namespace kestrune {

/// The name of the program file, without folder and extension. It names the settings file and the about box.
std::string ApplicationName();

}  // namespace kestrune
