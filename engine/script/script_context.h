#pragma once

#include <array>
#include <chrono>
#include <optional>

#include "engine/port/service_loop.h"

struct lua_State;

namespace kestrune {

/// What the functions that a script calls know of its connection. They find it in the registry of the Lua state.
struct ScriptContext {
    /// Raises a Lua error if the script has tampered with the registry.
    static ScriptContext& Of(lua_State* state);
    void AttachTo(lua_State* state);

    ServiceLoop& Loop;
    std::array<bool, ServiceLoop::kTimerCount> TimerOneShot{};
    bool DisconnectFlag = false;

    /// When the running call into the script was first seen to go on after the port's Stop.
    std::optional<std::chrono::steady_clock::time_point> RunningSinceStop;
};

}  // namespace kestrune
