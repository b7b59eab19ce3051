#pragma once

#include "engine/port/reporter.h"
#include "platform/os/socket.h"

namespace kestrune {

/// A connection's socket as its service loop sees it: all that differs between TCP and UDP.
class Transport {
public:
    virtual ~Transport() = default;

    virtual const Socket& TheSocket() const = 0;

    /// The last step of setting up. False, with the reason logged, when the connection cannot go on.
    virtual bool Prepare(const Reporter& /*log*/) { return true; }

    virtual SendResult Send(ByteView bytes) = 0;
    virtual ReceiveResult Receive(std::span<std::uint8_t> buffer) = 0;

    /// True for a failed receive that is logged but does not end the connection.
    virtual bool Forgives(SocketError /*error*/) const { return false; }

    /// True once nothing more can arrive or leave.
    virtual bool IsBroken() const { return false; }

    /// Of all the bytes that the system took, those that have reached the peer as far as it can tell.
    virtual std::uint64_t BytesTaken() const = 0;

    /// True while the system still holds bytes that it took. The socket then becomes writable when they have left.
    virtual bool AwaitUnsentBytes() { return false; }

    /// Lets the system send at once what it holds back to send with more, and tells whether bytes that it took are
    /// still unsent, for want of room at the peer.
    virtual bool LeavesBytesUnsent() { return false; }

    /// From now on the close resets the connection, and drops what the system still holds.
    virtual void ResetOnClose() {}
};

}  // namespace kestrune
