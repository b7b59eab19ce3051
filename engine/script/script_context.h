#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>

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

    /// When the running call into the script began, and when the port's Stop was first seen (zero until then): the call
    /// may go on for a second after the later of the two.
    std::chrono::steady_clock::time_point CallBegan;
    std::atomic<std::chrono::steady_clock::time_point> StopSeen{};

    /// The thread whose Lua code runs: the state's own, or a coroutine. Changed under the lock, since the thread that
    /// interrupts the script after a Stop reaches it from outside.
    std::mutex RunningLock;
    lua_State* Running = nullptr;
};

}  // namespace kestrune
