#include "engine/script/script_context.h"

#include <lua.hpp>

namespace kestrune {
namespace {

constexpr char kRegistryKey[] = "KestruneDataReg";

}  // namespace

ScriptContext& ScriptContext::Of(lua_State* state) {
    lua_getfield(state, LUA_REGISTRYINDEX, kRegistryKey);
    if (!lua_islightuserdata(state, -1)) {
        luaL_error(state, "%s is missing from the registry", kRegistryKey);
    }
    auto* context = static_cast<ScriptContext*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return *context;
}

void ScriptContext::AttachTo(lua_State* state) {
    lua_pushlightuserdata(state, this);
    lua_setfield(state, LUA_REGISTRYINDEX, kRegistryKey);
}

}  // namespace kestrune
