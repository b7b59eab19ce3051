/* A script module that adds Checksum(bytes): the sum of a table of bytes, in its low 8 bits. */
#include <kestrune/extension.h>
#include <stdio.h>

#include <lauxlib.h>

static const char* const functions[] = {"Checksum"};

KESTRUNE_EXPORT int Checksum(lua_State* state) {
    unsigned sum = 0;
    luaL_checktype(state, 1, LUA_TTABLE);
    for (int i = 1;; ++i) {
        lua_rawgeti(state, 1, i);
        if (!lua_isnumber(state, -1)) {
            break;
        }
        sum += (unsigned)lua_tointeger(state, -1);
        lua_pop(state, 1);
    }
    lua_pushinteger(state, sum & 0xFF);
    return 1;
}

int32_t GetModuleName(char* name, int32_t size, int32_t index) {
    if (index < 0 || index >= (int32_t)(sizeof functions / sizeof functions[0])) {
        return 1;
    }
    snprintf(name, (size_t)size, "%s", functions[index]);
    return 0;
}
