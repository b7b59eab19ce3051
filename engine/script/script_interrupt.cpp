#include "engine/script/script_interrupt.h"

#include <algorithm>
#include <atomic>

#include <lua.hpp>

#include "engine/script/script_context.h"

namespace kestrune {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kInstructionsBetweenChecks = 200;
/// Returns count too: a loop that sleeps in a library function takes very few instructions, and code that runs again
/// after a call that returns late is stopped at once.
constexpr int kHookMask = LUA_MASKCOUNT | LUA_MASKRET;
constexpr std::chrono::seconds kGraceAfterStop(1);

/// For the hook, which runs too often to look in the registry. A thread serves one connection.
thread_local ScriptContext* runningScript = nullptr;

/// Lua's own `xpcall`, the same function in every state. The first value of its frame is the message handler.
std::atomic<lua_CFunction> libraryXpcall = nullptr;

int PassMessageOn(lua_State* /*state*/) {
    return 1;
}

/// Lua runs a message handler with hooks off when the error came from a hook, so a handler that never returned could
/// not be interrupted in its turn: the error that interrupts passes them by.
void DropMessageHandlers(lua_State* state) {
    lua_Debug frame;
    for (int level = 0; lua_getstack(state, level, &frame); ++level) {
        lua_getinfo(state, "f", &frame);
        const bool isXpcall = lua_tocfunction(state, -1) == libraryXpcall.load(std::memory_order_relaxed);
        lua_pop(state, 1);
        if (isXpcall) {
            lua_pushcfunction(state, PassMessageOn);
            lua_setlocal(state, &frame, 1);
        }
    }
}

/// When the Stop was first seen, by the hook or by the thread that watches for it.
Clock::time_point StopSeen(ScriptContext& context) {
    Clock::time_point seen{};
    const Clock::time_point now = Clock::now();
    return context.StopSeen.compare_exchange_strong(seen, now) ? now : seen;
}

void InterruptIfOverdue(lua_State* state, lua_Debug* /*where*/) {
    ScriptContext& context = *runningScript;
    if (!context.Loop.Port().Stop.IsSet()) {
        return;
    }
    // A call that began before the Stop has its second from the Stop on, however long it then waited outside Lua.
    if (Clock::now() - std::max(StopSeen(context), context.CallBegan) >= kGraceAfterStop) {
        // From now on every instruction fails, or a loop around a `pcall` would swallow the error and carry on.
        lua_sethook(state, InterruptIfOverdue, LUA_MASKCOUNT, 1);
        DropMessageHandlers(state);
        luaL_where(state, 0);
        lua_pushstring(state, "interrupted: still running a second after the port was stopped");
        lua_concat(state, 2);
        lua_error(state);
    }
}

/// After the Stop the hook looks at every instruction, or a script that keeps setting its own would always be first.
void WatchAfterStop(lua_State* thread) {
    if (lua_gethook(thread) != InterruptIfOverdue) {
        lua_sethook(thread, InterruptIfOverdue, kHookMask, 1);
    }
}

void RunsNow(ScriptContext& context, lua_State* thread) {
    {
        const std::lock_guard lock(context.RunningLock);
        context.Running = thread;
    }
    // Looked at after the change, so that a Stop is either seen here or finds this thread.
    if (context.Loop.Port().Stop.IsSet()) {
        WatchAfterStop(thread);
    }
}

ScriptContext& ContextOf(lua_State* state) {
    return *static_cast<ScriptContext*>(lua_touserdata(state, lua_upvalueindex(1)));
}

enum class CoroutineStatus { Running, Suspended, Normal, Dead };
constexpr const char* kStatusNames[] = {"running", "suspended", "normal", "dead"};

CoroutineStatus StatusOf(lua_State* state, lua_State* thread) {
    if (thread == state) {
        return CoroutineStatus::Running;
    }
    if (lua_status(thread) == LUA_YIELD) {
        return CoroutineStatus::Suspended;
    }
    if (lua_status(thread) != 0) {
        return CoroutineStatus::Dead;
    }
    if (lua_Debug frame; lua_getstack(thread, 0, &frame) > 0) {
        return CoroutineStatus::Normal;
    }
    return lua_gettop(thread) == 0 ? CoroutineStatus::Dead : CoroutineStatus::Suspended;
}

/// Resumes the thread with the `count` values on top of the stack, as the library does, while the context names it
/// as the one that runs. The number of values that it yielded or returned, which are then on the stack; or -1 with
/// the error there.
int Resume(lua_State* state, lua_State* thread, int count) {
    if (!lua_checkstack(thread, count)) {
        luaL_error(state, "too many arguments to resume");
    }
    if (const CoroutineStatus status = StatusOf(state, thread); status != CoroutineStatus::Suspended) {
        lua_pushfstring(state, "cannot resume %s coroutine", kStatusNames[static_cast<int>(status)]);
        return -1;
    }
    ScriptContext& context = ContextOf(state);
    lua_xmove(state, thread, count);
    lua_setlevel(state, thread);
    RunsNow(context, thread);
    const int status = lua_resume(thread, count);
    RunsNow(context, state);
    if (status != 0 && status != LUA_YIELD) {
        lua_xmove(thread, state, 1);
        return -1;
    }
    const int results = lua_gettop(thread);
    if (!lua_checkstack(state, results + 1)) {
        luaL_error(state, "too many results to resume");
    }
    lua_xmove(thread, state, results);
    return results;
}

int ResumeCoroutine(lua_State* state) {
    lua_State* const thread = lua_tothread(state, 1);
    luaL_argcheck(state, thread, 1, "coroutine expected");
    const int results = Resume(state, thread, lua_gettop(state) - 1);
    lua_pushboolean(state, results >= 0);
    lua_insert(state, results >= 0 ? -(results + 1) : -2);
    return results >= 0 ? results + 1 : 2;
}

int CallWrapped(lua_State* state) {
    const int results = Resume(state, lua_tothread(state, lua_upvalueindex(2)), lua_gettop(state));
    if (results < 0) {
        if (lua_isstring(state, -1)) {
            luaL_where(state, 1);
            lua_insert(state, -2);
            lua_concat(state, 2);
        }
        lua_error(state);
    }
    return results;
}

int WrapCoroutine(lua_State* state) {
    luaL_argcheck(state, lua_isfunction(state, 1) && !lua_iscfunction(state, 1), 1, "Lua function expected");
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_State* const thread = lua_newthread(state);
    lua_pushvalue(state, 1);
    lua_xmove(state, thread, 1);
    lua_pushcclosure(state, CallWrapped, 2);
    return 1;
}

constexpr luaL_Reg kCoroutineFunctions[] = {{"resume", ResumeCoroutine}, {"wrap", WrapCoroutine}};

}  // namespace

void MakeInterruptible(lua_State* state, ScriptContext& context) {
    lua_getglobal(state, "xpcall");
    libraryXpcall.store(lua_tocfunction(state, -1), std::memory_order_relaxed);
    lua_getglobal(state, "coroutine");
    for (const luaL_Reg& function : kCoroutineFunctions) {
        lua_pushlightuserdata(state, &context);
        lua_pushcclosure(state, function.func, 1);
        lua_setfield(state, -2, function.name);
    }
    lua_pop(state, 2);
    const std::lock_guard lock(context.RunningLock);
    context.Running = state;
}

void BeginCall(lua_State* state, ScriptContext& context) {
    runningScript = &context;
    context.CallBegan = Clock::now();
    // A hook that the script has set for itself is left in place until the port stops.
    if (!lua_gethook(state) || context.Loop.Port().Stop.IsSet()) {
        lua_sethook(state, InterruptIfOverdue, kHookMask, kInstructionsBetweenChecks);
    }
}

void InterruptAfterStop(ScriptContext& context) {
    StopSeen(context);
    const std::lock_guard lock(context.RunningLock);
    WatchAfterStop(context.Running);
}

}  // namespace kestrune
