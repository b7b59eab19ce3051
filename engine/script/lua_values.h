#pragma once

#include <cstdint>
#include <optional>

#include <lua.hpp>

#include "platform/os/bytes.h"

namespace kestrune {

/// The integer part of a number, or of a string that reads as one; 0 for any other value. A number that is not finite
/// or does not fit gives the lowest integer: as a byte that is 0, as a flag it is on.
std::int64_t ToInteger(lua_State* state, int index);

/// The bytes of a string, or of a number's text, up to the first zero byte; none for any other value.
std::string_view ToText(lua_State* state, int index);

/// The low bytes of a table's entries 1, 2, 3 ... up to the first that is no number.
Bytes ToByteList(lua_State* state, int index);

/// The bytes of a table or a string; nothing for any other value.
std::optional<Bytes> ToData(lua_State* state, int index);

/// Pushes a table of the bytes, each as the number that it is in the type `Number`.
template <typename Number = std::uint8_t>
void PushByteTable(lua_State* state, ByteView bytes) {
    lua_createtable(state, static_cast<int>(bytes.size()), 0);
    int key = 0;
    for (const std::uint8_t byte : bytes) {
        lua_pushnumber(state, static_cast<Number>(byte));
        lua_rawseti(state, -2, ++key);
    }
}

}  // namespace kestrune
