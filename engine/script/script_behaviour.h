#pragma once

#include <memory>
#include <optional>

#include "engine/script/script_context.h"
#include "engine/script/stop_guard.h"

namespace kestrune {

class CLuaModuleList;

/// Gives one connection a Lua state of its own, runs the port's script in it, and turns every event into a call of one
/// of the script's five event functions. An error in the script is logged and ends the connection.
class ScriptBehaviour final : public Behaviour {
public:
    ScriptBehaviour(ServiceLoop& loop, const CLuaModuleList& modules);

    const NamedEvent* OwnEvent() const override { return &sendPushed_; }
    void OnOwnEvent() override;

    void OnStart() override;
    void OnTimer(int timer) override;
    void OnReceived(std::span<std::uint8_t> data) override;
    void OnQueued(const QueueItem& item) override;
    void OnEnd() override;

private:
    bool Load(std::string_view script);

    /// Runs `work` on the state in protected mode. False when it raised an error, which is then logged as `failure`.
    template <typename Work>
    bool Protect(MessageId failure, Work work);

    /// `pushArgument` pushes the one argument, if there is one.
    template <typename Push>
    void CallEvent(const char* function, MessageId failure, Push pushArgument);
    void CallEvent(const char* function, MessageId failure);

    /// Takes the status of a protected call, with its error on top of the stack.
    bool Check(int status, MessageId failure);
    void ReportScriptError(MessageId failure, std::string_view detail);

    ServiceLoop& loop_;
    const CLuaModuleList& modules_;
    const NamedEvent sendPushed_;
    ScriptContext context_;
    std::unique_ptr<lua_State, void (*)(lua_State*)> state_;
    std::optional<StopGuard> stopGuard_;  ///< While the state is open and may run.
};

}  // namespace kestrune
