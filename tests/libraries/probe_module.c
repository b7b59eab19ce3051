/* A script module for the tests. It also names two functions that it does not have, one of them without an end. */
#include <string.h>

#include <lauxlib.h>

#include "kestrune/extension.h"

KESTRUNE_EXPORT int Twice(lua_State* state) {
    lua_pushnumber(state, 2 * luaL_checknumber(state, 1));
    return 1;
}

KESTRUNE_EXPORT int BitOff(lua_State* state) {
    lua_pushstring(state, "the module's");
    return 1;
}

int32_t GetModuleName(char* name, int32_t size, int32_t index) {
    static const char* const names[] = {"Twice", "BitOff", "abort"};
    if (index < 3) {
        strcpy(name, names[index]);
    } else {
        memset(name, 'x', size);
    }
    return index > 3;
}
