#pragma once

#include <string>

namespace kestrune {

/// The name of the program file, without folder and extension. It names the settings file and the about box.
std::string ApplicationName();

std::string ProgramVersion();

/// The address that the build was given, or else the `file:` address of the help.html beside the program file.
std::string SupportPageAddress();

}  // namespace kestrune
