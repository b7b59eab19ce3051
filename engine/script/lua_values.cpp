#include "engine/script/lua_values.h"

#include <cmath>

namespace kestrune {

std::int64_t ToInteger(lua_State* state, int index) {
    const lua_Number number = lua_tonumber(state, index);
    return std::abs(number) < 0x1p63 ? static_cast<std::int64_t>(number) : INT64_MIN;
}

std::string_view ToText(lua_State* state, int index) {
    const char* text = lua_tostring(state, index);
    return text ? text : "";
}

Bytes ToByteList(lua_State* state, int index) {
    Bytes bytes;
    for (bool more = true; more; lua_pop(state, 1)) {
        lua_rawgeti(state, index, static_cast<int>(bytes.size()) + 1);
        more = lua_isnumber(state, -1);
        if (more) {
            bytes.push_back(static_cast<std::uint8_t>(ToInteger(state, -1)));
        }
    }
    return bytes;
}

std::optional<Bytes> ToData(lua_State* state, int index) {
    if (lua_istable(state, index)) {
        return ToByteList(state, index);
    }
    if (lua_isstring(state, index)) {
        return CopyBytes(ToText(state, index));
    }
    return std::nullopt;
}

}  // namespace kestrune
