#pragma once

#include "platform/os/bytes.h"
#include "platform/os/socket.h"

namespace kestrune {

/// A TCP socket, listening or connected.
class TcpSocket : public Socket {
public:
    struct Accepted;

    TcpSocket() = default;

    /// A socket that is to be bound may take a port whose last connections still linger.
    SocketError Open(bool toBeBound);

    /// The socket becomes writable when the attempt is over; `FinishConnect` then tells how it went.
    SocketError StartConnect(const Endpoint& remote);
    SocketError FinishConnect();

    SocketError Listen(int backlog);

    /// The error is `kWouldBlock` when nobody is waiting, or no longer.
    Accepted Accept();

    SendResult Send(ByteView bytes);

    /// The close, orderly or not, is reported only after every byte that came before it.
    ReceiveResult Receive(std::span<std::uint8_t> buffer);

    /// True once the connection has been reset or has timed out. What had arrived by then can still be read.
    bool IsBroken() const;

    /// Bytes that `Send` has taken and that have not left the machine yet.
    bool HasUnsentBytes() const;

    /// Of all the bytes that `Send` has taken, those that the peer has acknowledged.
    std::uint64_t BytesTaken() const;

    /// From now on the socket counts as writable only while it has no unsent bytes.
    void WatchUnsentBytes();

    /// From now on a few bytes leave at once, without waiting for the peer to acknowledge what went before.
    void SendWithoutDelay();

    /// The close then resets the connection at once, and what the system still holds is dropped.
    void ResetOnClose();

private:
    explicit TcpSocket(Descriptor descriptor) : Socket(std::move(descriptor)) {}

    /// The system tells of a broken connection only once. A send may have been the one to hear it.
    SocketError closeError_ = 0;

    std::uint64_t sent_ = 0;
};

struct TcpSocket::Accepted {
    TcpSocket Socket;
    Endpoint Peer;
    SocketError Error = 0;
};

}  // namespace kestrune
