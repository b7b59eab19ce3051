#pragma once

#include "engine/port/connection.h"

namespace kestrune {

/// What a connection does with its events: the port's automatic actions, a script or an extension. The service loop
/// calls it on the connection's thread, and it acts through that loop.
class Behaviour {
public:
    virtual ~Behaviour() = default;

    /// An event of the behaviour's own to wait for, after all the others.
    virtual const NamedEvent* OwnEvent() const { return nullptr; }
    virtual void OnOwnEvent() {}

    virtual void OnStart() = 0;
    virtual void OnTimer(int timer) = 0;

    /// The bytes are already in the log, and the behaviour may write over them.
    virtual void OnReceived(std::span<std::uint8_t> data) = 0;

    /// An item has come to the front of the queue, and nothing is waiting before it.
    virtual void OnQueued(const QueueItem& item) = 0;

    /// The last call, made however the connection ends and even without `OnStart`. The socket is still open.
    virtual void OnEnd() {}
};

}  // namespace kestrune
