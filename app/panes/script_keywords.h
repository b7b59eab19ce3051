#pragma once

namespace kestrune {

class CLuaColorizer;
class CLuaModuleList;

/// Gives the colouriser its three sets: Lua's reserved words, the built-in functions and the modules' functions.
/// Call it once the modules are loaded and before the script panes are made.
void FillScriptKeywords(CLuaColorizer& colorizer, const CLuaModuleList& modules);

}  // namespace kestrune
