#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/os/bytes.h"
#include "platform/os/socket.h"

namespace kestrune {

/// A UDP socket. "Port unreachable" fails a later receive with `kConnectionReset`, and never a send.
///
/// Linux gives a socket that is bound to one address nothing that was sent to a group or to all. Such a socket keeps
/// its binding, and hears those through receive-only sockets beside it, on the interface of its address.
class UdpSocket : public Socket {
public:
    SocketError Open();

    /// Bound to one address, it also hears the broadcasts to its port that arrive on that address's interface.
    SocketError Bind(const Endpoint& local);

    /// On the interface that holds the given address, or that the system picks for any address.
    SocketError JoinGroup(Ipv4Address group, Ipv4Address interface);

    /// Takes the whole datagram or nothing. While the link has no room for it, it tries again a few times, for some
    /// 130 ms in all, before it fails with `kNoBufferSpace`.
    SendResult SendTo(ByteView datagram, const Endpoint& destination);

    /// A datagram longer than the buffer is lost and fails with `kMessageTooLong`.
    ReceiveResult Receive(std::span<std::uint8_t> buffer);

private:
    /// Adds a receive-only socket bound to this socket's port at the address, on this socket's interface. A group
    /// is joined first.
    SocketError Listen(Ipv4Address address, std::optional<Ipv4Address> group = std::nullopt);

    ReceiveResult ReceiveHere(std::span<std::uint8_t> buffer);

    /// Empties the system's queue of ICMP errors; true when one of them was "port unreachable".
    bool TakePortUnreachable();

    int failedSends_ = 0;    ///< Since that queue was last emptied.
    std::string interface_;  ///< The name of the bound address's; empty for any address.
    std::vector<UdpSocket> listeners_;
    std::size_t nextReader_ = 0;  ///< 0 for this socket, n for listener n - 1.
};

}  // namespace kestrune
