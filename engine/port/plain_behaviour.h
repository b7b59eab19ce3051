#pragma once

#include "engine/port/service_loop.h"

namespace kestrune {

/// The automatic actions of the settings: periodic send, receive time-out and the two disconnects. Replies are the
/// dispatcher's, since they may go to other connections.
class PlainBehaviour final : public Behaviour {
public:
    explicit PlainBehaviour(ServiceLoop& loop) : loop_(loop), settings_(loop.Port().Settings) {}

    void OnStart() override;
    void OnTimer(int timer) override;
    void OnReceived(std::span<std::uint8_t> data) override;
    void OnQueued(const QueueItem& item) override;

private:
    ServiceLoop& loop_;
    const PortSettings& settings_;
};

}  // namespace kestrune
