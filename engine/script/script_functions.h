#pragma once

#include <span>

struct lua_State;

namespace kestrune {

struct ScriptFunction {
    const char* Name;
    int (*Call)(lua_State*);
};

/// The functions that every script has. No argument makes one of them raise an error: it returns a code, returns
/// nothing or logs a warning.
std::span<const ScriptFunction> BuiltInScriptFunctions();

/// Makes them globals of a state, to which a `ScriptContext` must be attached before any of them is called.
void RegisterScriptFunctions(lua_State* state);

}  // namespace kestrune
