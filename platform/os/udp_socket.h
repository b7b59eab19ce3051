#pragma once

#include "platform/os/bytes.h"
#include "platform/os/socket.h"

namespace kestrune {

/// A UDP socket. "Port unreachable" fails a later receive with `kConnectionReset`, and never a send.
class UdpSocket : public Socket {
public:
    SocketError Open();

    /// Binds to one local address in such a way that the group's datagrams arrive as well.
    SocketError BindForGroup(const Endpoint& local, Ipv4Address group);
    SocketError JoinGroup(Ipv4Address group, Ipv4Address interface);

    /// Takes the whole datagram or nothing. While the link has no room for it, it tries again a few times, for some
    /// 130 ms in all, before it fails with `kNoBufferSpace`.
    SendResult SendTo(ByteView datagram, const Endpoint& destination);

    /// A datagram longer than the buffer is lost and fails with `kMessageTooLong`.
    ReceiveResult Receive(std::span<std::uint8_t> buffer);

private:
    /// Empties the system's queue of ICMP errors; true when one of them was "port unreachable".
    bool TakePortUnreachable();

    int failedSends_ = 0;  ///< Since that queue was last emptied.
};

}  // namespace kestrune
