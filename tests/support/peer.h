#pragma once

#include <string>
#include <string_view>

#include "platform/os/descriptor.h"
#include "platform/os/ipv4_address.h"
#include "tests/support/eventually.h"

namespace kestrune::test {

// The other end of a conversation, on loopback and on plain blocking sockets. A call that cannot be done within
// `kPatienceSeconds` throws.

/// A port that nothing has bound, for TCP or UDP, and that the system will not hand to anyone else for a while.
int FreePort();

class TcpPeer {
public:
    /// Keeps trying while nobody listens yet.
    static TcpPeer Connect(int port);

    explicit TcpPeer(Descriptor socket) : socket_(std::move(socket)) {}

    /// False when the connection broke first.
    bool Send(std::string_view bytes);

    /// Fewer bytes when the connection ends first.
    std::string Read(std::size_t count);
    std::string ReadToEnd();

    void ShutDownWriting();
    void Close() { socket_.Close(); }
    void Reset();

    int LocalPort() const;
    int RemotePort() const;
    int SocketNumber() const { return socket_.Number(); }

private:
    Descriptor socket_;
};

class TcpListener {
public:
    /// Port 0 lets the system choose.
    explicit TcpListener(int port = 0, int backlog = 16);

    int Port() const;
    int SocketNumber() const { return socket_.Number(); }
    TcpPeer Accept();

private:
    Descriptor socket_;
};

/// It may send to all, as a peer on the port's network may.
class UdpPeer {
public:
    explicit UdpPeer(Endpoint local = {kLoopbackAddress, 0});

    int Port() const;
    void Join(Ipv4Address group);
    void SendTo(const Endpoint& destination, std::string_view datagram);
    void SendTo(int port, std::string_view datagram) { SendTo({kLoopbackAddress, port}, datagram); }
    std::string Receive();

    /// Where the last datagram came from.
    const Endpoint& Source() const { return source_; }

private:
    Descriptor socket_;
    Endpoint source_;
};

}  // namespace kestrune::test
