#pragma once

#include <string>

namespace kestrune {

/// What a new or cleared script pane holds, in code page 932: the five event functions, each logging its name.
std::string DefaultLuaScript();

}  // namespace kestrune
