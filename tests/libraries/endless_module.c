/* A script module whose list of names never ends: it names its one function again and again, or, with COUNTING, a
 * new name each time, which only the first of them has. */
#include <stdio.h>

#include <lua.h>

#include "kestrune/extension.h"

KESTRUNE_EXPORT int Again(lua_State* state) {
    lua_pushliteral(state, "again");
    return 1;
}

int32_t GetModuleName(char* name, int32_t size, int32_t index) {
#ifdef COUNTING
    if (index > 0) {
        snprintf(name, (size_t)size, "Again%d", (int)index);
        return 0;
    }
#else
    (void)index;
#endif
    snprintf(name, (size_t)size, "Again");
    return 0;
}
