#include "engine/script/script_behaviour.h"

#include <atomic>

#include "engine/script/lua_module_list.h"
#include "engine/script/lua_values.h"
#include "engine/script/script_functions.h"

namespace kestrune {
namespace {

constexpr int kInstructionsBetweenChecks = 200;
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

void InterruptIfOverdue(lua_State* state, lua_Debug* /*where*/) {
    ScriptContext& context = *runningScript;
    if (!context.Loop.Port().Stop.IsSet()) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    context.RunningSinceStop = context.RunningSinceStop.value_or(now);
    if (now - *context.RunningSinceStop >= kGraceAfterStop) {
        // From now on every instruction fails, or a loop around a `pcall` would swallow the error and carry on.
        lua_sethook(state, InterruptIfOverdue, LUA_MASKCOUNT, 1);
        DropMessageHandlers(state);
        luaL_where(state, 0);
        lua_pushstring(state, "interrupted: still running a second after the port was stopped");
        lua_concat(state, 2);
        lua_error(state);
    }
}

/// Returns count too: a loop that sleeps in a library function takes very few instructions.
void WatchForStop(lua_State* state, int instructionsBetweenChecks = kInstructionsBetweenChecks) {
    lua_sethook(state, InterruptIfOverdue, LUA_MASKCOUNT | LUA_MASKRET, instructionsBetweenChecks);
}

void RegisterModuleFunctions(lua_State* state, const CLuaModuleList& modules) {
    for (const CLuaModule& module : modules.Modules()) {
        for (const LuaModuleFunc& function : module.Functions) {
            if (function.Address) {
                lua_register(state, function.Name.c_str(), function.Address);
            }
        }
    }
}

}  // namespace

ScriptBehaviour::ScriptBehaviour(ServiceLoop& loop, const CLuaModuleList& modules)
    : loop_(loop),
      modules_(modules),
      sendPushed_(loop.Port().Names.MakeScriptSendEventName(), ResetMode::Auto),
      context_{loop},
      state_(nullptr, lua_close) {}

void ScriptBehaviour::OnStart() {
    const Bytes script = loop_.Port().Host.GetScriptBytes(loop_.Port().Port);
    if (script.empty()) {
        loop_.Log().Message(MessageId::ScriptInformation, GetMessageText(MessageId::ScriptEmpty));
        loop_.End(LoopEnd::Failed);
        return;
    }
    if (!Load(TextUpToNul(script))) {
        state_.reset();
        return;
    }
    // Lua lets another thread set the hook, and so ours is set back once the port has stopped, whatever the script set.
    // It looks at every instruction, or a script that keeps setting its own would always be first.
    stopGuard_.emplace(loop_.Port().Stop, [state = state_.get()] {
        if (lua_gethook(state) != InterruptIfOverdue) {
            WatchForStop(state, 1);
        }
    });
    if (Check(lua_pcall(state_.get(), 0, 0, 0), MessageId::ScriptRunError)) {
        CallEvent("OnConnected", MessageId::OnConnectedError);
    }
}

bool ScriptBehaviour::Load(std::string_view script) {
    state_.reset(luaL_newstate());
    if (!state_) {
        ReportScriptError(MessageId::ScriptLoadError, "not enough memory");
        return false;
    }
    const auto prepare = [this](lua_State* state) {
        context_.AttachTo(state);
        luaL_openlibs(state);
        lua_getglobal(state, "xpcall");
        libraryXpcall.store(lua_tocfunction(state, -1), std::memory_order_relaxed);
        lua_pop(state, 1);
        RegisterScriptFunctions(state);
        RegisterModuleFunctions(state, modules_);
    };
    return Protect(MessageId::ScriptLoadError, prepare) &&
           Check(luaL_loadbuffer(state_.get(), script.data(), script.size(), nullptr), MessageId::ScriptLoadError);
}

void ScriptBehaviour::OnOwnEvent() {
    CallEvent("OnSendPush", MessageId::OnSendPushError);
}

void ScriptBehaviour::OnTimer(int timer) {
    if (context_.TimerOneShot[timer]) {
        loop_.Timer(timer).StopIntervalTimer();
    }
    CallEvent("OnTimer", MessageId::OnTimerError, [timer](lua_State* state) { lua_pushinteger(state, timer); });
}

void ScriptBehaviour::OnReceived(std::span<std::uint8_t> data) {
    CallEvent("OnReceive", MessageId::OnReceiveError, [data](lua_State* state) { PushByteTable(state, data); });
}

void ScriptBehaviour::OnQueued(const QueueItem& item) {
    loop_.Send(item.Data);
}

void ScriptBehaviour::OnEnd() {
    if (state_) {
        CallEvent("OnDisConnected", MessageId::OnDisConnectedError);
        stopGuard_.reset();
        // Closed now, because a finalizer can still call the built-in functions.
        state_.reset();
    }
}

template <typename Work>
bool ScriptBehaviour::Protect(MessageId failure, Work work) {
    lua_State* state = state_.get();
    runningScript = &context_;
    context_.RunningSinceStop.reset();
    // A hook that the script has set for itself is left in place until the port stops.
    if (!lua_gethook(state) || loop_.Port().Stop.IsSet()) {
        WatchForStop(state);
    }
    const auto run = [](lua_State* inside) {
        (*static_cast<Work*>(lua_touserdata(inside, 1)))(inside);
        return 0;
    };
    return Check(lua_cpcall(state, run, &work), failure);
}

bool ScriptBehaviour::Check(int status, MessageId failure) {
    if (status != 0) {
        ReportScriptError(failure, ToText(state_.get(), -1));
        lua_settop(state_.get(), 0);
    }
    return status == 0;
}

template <typename Push>
void ScriptBehaviour::CallEvent(const char* function, MessageId failure, Push pushArgument) {
    const bool returned = Protect(failure, [&](lua_State* state) {
        lua_getglobal(state, function);
        const int functionIndex = lua_gettop(state);
        pushArgument(state);
        lua_call(state, lua_gettop(state) - functionIndex, 1);
    });
    if (returned && context_.DisconnectFlag) {
        loop_.End(LoopEnd::Orderly, MessageId::Interrupted);
    }
}

void ScriptBehaviour::CallEvent(const char* function, MessageId failure) {
    CallEvent(function, failure, [](lua_State* /*state*/) {});
}

void ScriptBehaviour::ReportScriptError(MessageId failure, std::string_view detail) {
    loop_.Log().Message(MessageId::ScriptWarning, GetMessageText(failure));
    loop_.Log().Message(MessageId::ScriptErrorDetail, detail);
    loop_.End(LoopEnd::Failed);
}

}  // namespace kestrune
