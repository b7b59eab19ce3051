#pragma once

#include <array>

#include "engine/extension/port_dll.h"
#include "engine/port/service_loop.h"

namespace kestrune {

/// Loads the port's extension and checks its interface type. Nothing, with the reason logged, when it cannot be used.
std::optional<CPortDll> LoadPortExtension(const PortSettings& settings, const Reporter& log);

/// Tells an extension of every event of one connection and carries out its requests.
class ExtensionBehaviour final : public Behaviour {
public:
    ExtensionBehaviour(ServiceLoop& loop, const CPortDll& dll) : loop_(loop), dll_(dll) {}

    void OnStart() override;
    void OnTimer(int timer) override;
    void OnReceived(std::span<std::uint8_t> data) override;
    void OnQueued(const QueueItem& item) override;
    void OnEnd() override;

private:
    DllEventBlock Event(std::uint32_t code) const { return EventAfter(answer_, code); }
    DllEventBlock Event(std::uint32_t code, std::span<std::uint8_t> data) const;

    // Each is false when the extension has reported an error, which ends the connection.
    bool Call(const DllEventBlock& event);
    bool CallWithEditorData();
    bool Succeeded(std::int32_t result);

    void Deliver(const DllEventBlock& event);
    void CarryOutRequests();
    void CarryOut(std::uint32_t request);
    void StartTimer();

    ServiceLoop& loop_;
    const CPortDll& dll_;
    DllActionBlock answer_{};
    std::array<bool, ServiceLoop::kTimerCount> oneShot_{};

    /// The bytes last lent to the extension. Its answer may point into them.
    Bytes lent_;
};

}  // namespace kestrune
