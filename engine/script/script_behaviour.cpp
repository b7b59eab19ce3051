#include "engine/script/script_behaviour.h"

#include "engine/script/lua_module_list.h"
#include "engine/script/lua_values.h"
#include "engine/script/script_functions.h"
#include "engine/script/script_interrupt.h"

namespace kestrune {
namespace {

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
    // Lua lets another thread set the hook, and so ours is set once the port has stopped, whatever the script set.
    stopGuard_.emplace(loop_.Port().Stop, [this] { InterruptAfterStop(context_); });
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
        MakeInterruptible(state, context_);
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
    BeginCall(state, context_);
    const auto run = [](lua_State* inside) {
        (*static_cast<Work*>(lua_touserdata(inside, 1)))(inside);
        return 0;
    };
    return Check(lua_cpcall(state, run, &work), failure);
}

bool ScriptBehaviour::Check(int status, MessageId failure) {
    if (status != 0 && IsExitUnwinding(state_.get(), -1)) {
        // The program is ending, and the port has stopped: the connection ends as after a Stop.
        lua_settop(state_.get(), 0);
    } else if (status != 0) {
        ReportScriptError(failure, ToText(state_.get(), -1));
        lua_settop(state_.get(), 0);
    }
    return status == 0;
}

template <typename Push>
void ScriptBehaviour::CallEvent(const char* function, MessageId failure, Push pushArgument) {
    const bool endedBefore = loop_.Ending().has_value();
    const bool returned = Protect(failure, [&](lua_State* state) {
        lua_getglobal(state, function);
        const int functionIndex = lua_gettop(state);
        pushArgument(state);
        lua_call(state, lua_gettop(state) - functionIndex, 1);
    });
    if (!returned || !context_.DisconnectFlag || endedBefore) {
        return;
    }
    if (loop_.Ending() == LoopEnd::Failed) {
        // A send beyond the bound has ended the connection in this same event, but it is the disconnect that leaves
        // the loop, as it would without the bound.
        loop_.Log().Message(MessageId::Interrupted);
    } else {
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
