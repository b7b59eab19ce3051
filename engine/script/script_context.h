#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <mutex>
#include <unordered_map>

#include "engine/port/service_loop.h"

struct lua_State;

namespace kestrune {

/// What the script asked of `debug.sethook` for one Lua thread. Lua gives a thread one hook, and the program keeps its
/// own there, so that a script can neither see nor remove it: ours calls the script's as Lua's debug library would.
struct ScriptHook {
    int Mask = 0;  ///< `LUA_MASKCALL`, `LUA_MASKRET`, `LUA_MASKLINE`, `LUA_MASKCOUNT`
    int Count = 0;
    int CountLeft = 0;  ///< Instructions until the script's next count event.
    int Period = 0;     ///< The count that Lua runs on the thread now.
};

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

    /// By Lua thread, for the threads that have one; only the connection's thread uses them.
    std::unordered_map<const lua_State*, ScriptHook> Hooks;

    /// Set by `os.exit`, which has asked the program to end: no more of the running call may run.
    bool Exiting = false;
};

}  // namespace kestrune
