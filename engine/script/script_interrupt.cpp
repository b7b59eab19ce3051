#include "engine/script/script_interrupt.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <string_view>

#include <lua.hpp>

#include "engine/script/script_context.h"
#include "platform/os/event_wait.h"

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

/// The error value with which `os.exit` unwinds the script. Not a script error, so it is never logged.
const char kExitUnwinding = 0;

void ProgramHook(lua_State* state, lua_Debug* where);

/// Raises `message`, or the exit value when there is none, so that no Lua code of the call runs any more.
[[noreturn]] void EndTheCall(lua_State* state, const char* message) {
    // From now on every instruction fails, or a loop around a `pcall` would swallow the error and carry on.
    lua_sethook(state, ProgramHook, LUA_MASKCOUNT, 1);
    DropMessageHandlers(state);
    if (message) {
        luaL_where(state, 0);
        lua_pushstring(state, message);
        lua_concat(state, 2);
    } else {
        lua_pushlightuserdata(state, const_cast<char*>(&kExitUnwinding));
    }
    lua_error(state);
    std::abort();  // lua_error does not return.
}

void InterruptIfOverdue(lua_State* state, ScriptContext& context) {
    if (context.Exiting) {
        EndTheCall(state, nullptr);
    }
    if (!context.Loop.Port().Stop.IsSet()) {
        return;
    }
    // A call that began before the Stop has its second from the Stop on, however long it then waited outside Lua.
    if (Clock::now() - std::max(StopSeen(context), context.CallBegan) >= kGraceAfterStop) {
        EndTheCall(state, "interrupted: still running a second after the port was stopped");
    }
}

/// Where the script's hook functions are kept, by thread, as Lua's debug library keeps them.
const char kScriptHookFunctions = 0;

void PushScriptHookFunctions(lua_State* state) {
    lua_pushlightuserdata(state, const_cast<char*>(&kScriptHookFunctions));
    lua_rawget(state, LUA_REGISTRYINDEX);
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        lua_newtable(state);
        lua_pushlightuserdata(state, const_cast<char*>(&kScriptHookFunctions));
        lua_pushvalue(state, -2);
        lua_rawset(state, LUA_REGISTRYINDEX);
    }
}

/// Only the threads whose hook the script has set, or that were made by one with a hook, have a record, so that a
/// script that makes coroutine after coroutine does not fill the memory. The others have ours alone, which `none`
/// then describes.
ScriptHook& HookOf(ScriptContext& context, const lua_State* thread, ScriptHook& none) {
    const auto found = context.Hooks.find(thread);
    return found == context.Hooks.end() ? none : found->second;
}

constexpr ScriptHook kNoScriptHook{.Period = kInstructionsBetweenChecks};

/// Our checks come at least this often; the script's count event comes exactly when it asked.
void Arm(lua_State* thread, ScriptHook& hook) {
    hook.Period =
        hook.Mask & LUA_MASKCOUNT ? std::min(kInstructionsBetweenChecks, hook.CountLeft) : kInstructionsBetweenChecks;
    lua_sethook(thread, ProgramHook, kHookMask | (hook.Mask & ~LUA_MASKCOUNT), hook.Period);
}

bool IsArmed(lua_State* thread, const ScriptHook& hook) {
    return lua_gethook(thread) == ProgramHook && lua_gethookcount(thread) == hook.Period &&
           lua_gethookmask(thread) == (kHookMask | (hook.Mask & ~LUA_MASKCOUNT));
}

/// As Lua's debug library calls a hook: with the event's name, and the line for a line event.
void CallScriptHook(lua_State* thread, const lua_Debug& where) {
    constexpr const char* kEventNames[] = {"call", "return", "line", "count", "tail return"};
    PushScriptHookFunctions(thread);
    lua_pushlightuserdata(thread, thread);
    lua_rawget(thread, -2);
    if (lua_isfunction(thread, -1)) {
        lua_pushstring(thread, kEventNames[where.event]);
        if (where.currentline >= 0) {
            lua_pushinteger(thread, where.currentline);
        } else {
            lua_pushnil(thread);
        }
        lua_call(thread, 2, 0);
    }
    lua_pop(thread, 2);
}

void ProgramHook(lua_State* state, lua_Debug* where) {
    ScriptContext& context = *runningScript;
    if (where->event != LUA_HOOKCALL && where->event != LUA_HOOKLINE) {
        InterruptIfOverdue(state, context);
    }
    ScriptHook none = kNoScriptHook;
    ScriptHook& hook = HookOf(context, state, none);
    bool scriptsTurn = false;
    switch (where->event) {
        case LUA_HOOKCOUNT:
            if (hook.Mask & LUA_MASKCOUNT) {
                hook.CountLeft -= hook.Period;
                if (hook.CountLeft <= 0) {
                    hook.CountLeft = hook.Count;
                    scriptsTurn = true;
                }
            }
            Arm(state, hook);
            break;
        case LUA_HOOKCALL:
            scriptsTurn = hook.Mask & LUA_MASKCALL;
            break;
        case LUA_HOOKRET:
        case LUA_HOOKTAILRET:
            scriptsTurn = hook.Mask & LUA_MASKRET;
            break;
        case LUA_HOOKLINE:
            scriptsTurn = hook.Mask & LUA_MASKLINE;
            break;
        default:
            break;
    }
    if (scriptsTurn) {
        CallScriptHook(state, *where);
    }
}

/// After the Stop: a hook that is not ours can only have come from a module, and ours comes back.
void WatchAfterStop(lua_State* thread) {
    if (lua_gethook(thread) != ProgramHook) {
        lua_sethook(thread, ProgramHook, kHookMask, 1);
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

/// A new thread takes its maker's mask and count, as in Lua, but no hook function: that is kept by thread. Its address
/// may be that of a thread that has been collected.
void InheritHook(lua_State* state, lua_State* thread) {
    ScriptContext& context = ContextOf(state);
    if (const auto maker = context.Hooks.find(state);
        maker != context.Hooks.end() && (maker->second.Mask != 0 || maker->second.Count != 0)) {
        ScriptHook& made = context.Hooks[thread] = maker->second;
        made.CountLeft = made.Count;
        Arm(thread, made);
    } else {
        context.Hooks.erase(thread);
    }
    PushScriptHookFunctions(state);
    lua_pushlightuserdata(state, thread);
    lua_pushnil(state);
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

int CreateCoroutine(lua_State* state) {
    lua_State* const thread = lua_newthread(state);
    luaL_argcheck(state, lua_isfunction(state, 1) && !lua_iscfunction(state, 1), 1, "Lua function expected");
    InheritHook(state, thread);
    lua_pushvalue(state, 1);
    lua_xmove(state, thread, 1);
    return 1;
}

int WrapCoroutine(lua_State* state) {
    luaL_argcheck(state, lua_isfunction(state, 1) && !lua_iscfunction(state, 1), 1, "Lua function expected");
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_State* const thread = lua_newthread(state);
    InheritHook(state, thread);
    lua_pushvalue(state, 1);
    lua_xmove(state, thread, 1);
    lua_pushcclosure(state, CallWrapped, 2);
    return 1;
}

/// The thread that a debug function is asked about, and where its other arguments begin, as in Lua.
lua_State* ThreadArgument(lua_State* state, int& firstOther) {
    if (lua_isthread(state, 1)) {
        firstOther = 2;
        return lua_tothread(state, 1);
    }
    firstOther = 1;
    return state;
}

struct MaskLetter {
    char Letter;
    int Bit;
};
constexpr MaskLetter kMaskLetters[] = {{'c', LUA_MASKCALL}, {'r', LUA_MASKRET}, {'l', LUA_MASKLINE}};

int SetHook(lua_State* state) {
    int first = 0;
    lua_State* const thread = ThreadArgument(state, first);
    int mask = 0;
    int count = 0;
    if (lua_isnoneornil(state, first)) {
        lua_settop(state, first);
    } else {
        const std::string_view events = luaL_checkstring(state, first + 1);
        luaL_checktype(state, first, LUA_TFUNCTION);
        count = luaL_optint(state, first + 2, 0);
        for (const auto& [letter, bit] : kMaskLetters) {
            mask |= events.find(letter) != std::string_view::npos ? bit : 0;
        }
        mask |= count > 0 ? LUA_MASKCOUNT : 0;
    }
    PushScriptHookFunctions(state);
    lua_pushlightuserdata(state, thread);
    lua_pushvalue(state, first);
    lua_rawset(state, -3);
    lua_pop(state, 1);
    ScriptContext& context = ContextOf(state);
    if (mask == 0 && count == 0) {
        context.Hooks.erase(thread);
        ScriptHook none = kNoScriptHook;
        Arm(thread, none);
    } else {
        ScriptHook& hook = context.Hooks[thread] = {.Mask = mask, .Count = count, .CountLeft = count};
        Arm(thread, hook);
    }
    return 0;
}

void PushMask(lua_State* state, int mask) {
    std::string letters;
    for (const auto& [letter, bit] : kMaskLetters) {
        if (mask & bit) {
            letters += letter;
        }
    }
    lua_pushstring(state, letters.c_str());
}

int GetHook(lua_State* state) {
    int first = 0;
    lua_State* const thread = ThreadArgument(state, first);
    if (lua_gethook(thread) && lua_gethook(thread) != ProgramHook) {
        lua_pushliteral(state, "external hook");
        PushMask(state, lua_gethookmask(thread));
        lua_pushinteger(state, lua_gethookcount(thread));
        return 3;
    }
    PushScriptHookFunctions(state);
    lua_pushlightuserdata(state, thread);
    lua_rawget(state, -2);
    lua_remove(state, -2);
    ScriptHook none = kNoScriptHook;
    const ScriptHook& hook = HookOf(ContextOf(state), thread, none);
    PushMask(state, hook.Mask);
    lua_pushinteger(state, hook.Count);
    return 3;
}

/// Ends the program as closing its window does, never from this thread: the window stops the ports, and this call and
/// whatever would run after it in the script are ended then. The connection ends as a Stop ends it.
int Exit(lua_State* state) {
    const int status = luaL_optint(state, 1, EXIT_SUCCESS);
    ScriptContext& context = ContextOf(state);
    PortThreadParam& port = context.Loop.Port();
    port.Host.Exit(status);
    if (EventWait untilStop({&port.Stop}); untilStop.CreationError() == 0) {
        untilStop.Wait(std::nullopt);
    }
    context.Exiting = true;
    EndTheCall(state, nullptr);
}

struct Replacement {
    const char* Library;
    luaL_Reg Function;
};
constexpr Replacement kReplacements[] = {
    {"coroutine", {"create", CreateCoroutine}},
    {"coroutine", {"resume", ResumeCoroutine}},
    {"coroutine", {"wrap", WrapCoroutine}},
    {"debug", {"sethook", SetHook}},
    {"debug", {"gethook", GetHook}},
    {"os", {"exit", Exit}},
};

}  // namespace

void MakeInterruptible(lua_State* state, ScriptContext& context) {
    lua_getglobal(state, "xpcall");
    libraryXpcall.store(lua_tocfunction(state, -1), std::memory_order_relaxed);
    lua_pop(state, 1);
    for (const auto& [library, function] : kReplacements) {
        lua_getglobal(state, library);
        lua_pushlightuserdata(state, &context);
        lua_pushcclosure(state, function.func, 1);
        lua_setfield(state, -2, function.name);
        lua_pop(state, 1);
    }
    ScriptHook none = kNoScriptHook;
    Arm(state, none);
    const std::lock_guard lock(context.RunningLock);
    context.Running = state;
}

void BeginCall(lua_State* state, ScriptContext& context) {
    runningScript = &context;
    context.CallBegan = Clock::now();
    // `os.exit` has ended the call before, and the window has stopped the port since: the end goes on as after a Stop.
    context.Exiting = false;
    // Only after an interruption, which leaves its mark, so that the script's count goes on across calls as in Lua.
    ScriptHook none = kNoScriptHook;
    if (ScriptHook& hook = HookOf(context, state, none); !IsArmed(state, hook)) {
        Arm(state, hook);
    }
}

bool IsExitUnwinding(lua_State* state, int index) {
    return lua_touserdata(state, index) == &kExitUnwinding;
}

void InterruptAfterStop(ScriptContext& context) {
    StopSeen(context);
    const std::lock_guard lock(context.RunningLock);
    WatchAfterStop(context.Running);
}

}  // namespace kestrune
