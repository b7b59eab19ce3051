#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <vector>

#include "platform/os/named_event.h"
#include "platform/os/socket.h"
#include "platform/os/socket_error.h"
#include "platform/os/wake_up.h"

namespace kestrune {

/// What a wait wants of its socket, and what it found. A broken socket ends the wait whatever was wanted.
struct Readiness {
    bool Readable = false;
    bool Writable = false;
    bool Broken = false;
};

/// One thread's wait for any of a list of events and at most one socket. Of several that are ready, the first in the
/// list wins.
class EventWait {
public:
    /// Holds the socket's place in the list.
    static constexpr const NamedEvent* kSocket = nullptr;

    enum class Outcome { Event, Socket, TimedOut, Failed };

    struct Result {
        EventWait::Outcome Outcome;
        const NamedEvent* Event = nullptr;
        Readiness Socket;
        SocketError Error = 0;
    };

    using Timeout = std::optional<std::chrono::milliseconds>;

    /// The events must outlive the wait.
    explicit EventWait(std::vector<const NamedEvent*> sources);
    EventWait(const EventWait&) = delete;
    EventWait& operator=(const EventWait&) = delete;
    ~EventWait();

    /// Why the wait cannot be used; 0 when it can.
    SocketError CreationError() const { return creationError_; }

    Result Wait(int socket, Readiness wanted, Timeout timeout = std::nullopt);
    Result Wait(const Socket& socket, Readiness wanted, Timeout timeout = std::nullopt);

    /// What `Wait` would give for a readable socket, without asking the system whether it is.
    Result AssumeReadable() const;

    /// Waits for the events alone.
    Result Wait(Timeout timeout) { return Wait(-1, {}, timeout); }

private:
    friend class NamedEvent;

    /// `receiveOnly` counts as the socket when it is readable.
    Result Wait(int socket, int receiveOnly, Readiness wanted, Timeout timeout);
    void Wake();
    bool AnyEventIsSet() const;
    std::optional<Result> FirstReady(short socketEvents) const;

    std::vector<const NamedEvent*> sources_;
    WakeUp wakeUp_;
    SocketError creationError_ = wakeUp_ ? 0 : LastSocketError();
    std::atomic<bool> sleeping_ = false;
};

}  // namespace kestrune
