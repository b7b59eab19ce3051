/*
 * Gives tests the far end of TCP and UDP conversations on blocking sockets. All of them come from
 * NewSocket or are accepted from one that did, so their time-outs turn an endless wait into an
 * error. Most failures go through Require, which throws with errno, while a broken connection is
 * an ordinary result for Send and Read. FreePort is built from the listener and the peer
 * themselves.
 */
#include "tests/support/peer.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <bit>
#include <chrono>
#include <system_error>
#include <thread>

namespace kestrune::test {
namespace {

// A socket address with its length, which getsockname and recvfrom also write to. Ports change to
// network byte order on the way in and back on the way out, while address bits are copied
// unchanged.
struct Address {
    Address() = default;
    explicit Address(const Endpoint& endpoint)
        : Raw{AF_INET, htons(endpoint.Port), std::bit_cast<in_addr>(endpoint.Address)} {}

    sockaddr* Generic() { return reinterpret_cast<sockaddr*>(&Raw); }
    Endpoint AsEndpoint() const { return {std::bit_cast<Ipv4Address>(Raw.sin_addr), ntohs(Raw.sin_port)}; }

    sockaddr_in Raw{};
    socklen_t Size = sizeof Raw;
};

// Reads errno, so no other call may come between the one that failed and this.
void Require(bool done, const char* what) {
    if (!done) {
        throw std::system_error(errno, std::generic_category(), what);
    }
}

template <typename Value>
void SetOption(const Descriptor& socket, int level, int name, const Value& value) {
    Require(setsockopt(socket.Number(), level, name, &value, sizeof value) == 0, "setsockopt");
}

/// Accepted sockets inherit the time-outs.
Descriptor NewSocket(int type) {
    Descriptor made(socket(AF_INET, type | SOCK_CLOEXEC, 0));
    SetOption(made, SOL_SOCKET, SO_RCVTIMEO, timeval{kPatienceSeconds, 0});
    SetOption(made, SOL_SOCKET, SO_SNDTIMEO, timeval{kPatienceSeconds, 0});
    return made;
}

bool Bind(const Descriptor& socket, const Endpoint& local) {
    Address address(local);
    return bind(socket.Number(), address.Generic(), address.Size) == 0;
}

// getpeername has the same signature as getsockname, so passing it as `end` asks for the remote
// port instead.
int PortOf(const Descriptor& socket, decltype(getsockname)* end = getsockname) {
    Address address;
    end(socket.Number(), address.Generic(), &address.Size);
    return address.AsEndpoint().Port;
}

}  // namespace

int FreePort() {
    while (true) {
        // A connection that lingers on the port keeps the system from choosing it for another test, while a socket
        // with SO_REUSEADDR may still bind it.
        TcpListener listener;
        const int port = listener.Port();
        TcpPeer client = TcpPeer::Connect(port);
        // The accepted side closes first, and the side that does so keeps the connection in
        // TIME_WAIT. That side is the one on `port`. Reading to the end makes the client wait for
        // this close before it closes itself.
        listener.Accept().Close();
        client.ReadToEnd();
        // UDP ports are counted apart from TCP ports, so the number is tried there too. The
        // probing socket is gone at once, and a taken number starts the search again.
        if (Bind(NewSocket(SOCK_DGRAM), {kAnyAddress, port})) {
            return port;
        }
    }
}

TcpPeer TcpPeer::Connect(int port) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kPatienceSeconds);
    while (true) {
        // Each attempt needs a new socket, since the state of one whose connect failed is not
        // specified.
        Descriptor socket = NewSocket(SOCK_STREAM);
        Address address({kLoopbackAddress, port});
        if (connect(socket.Number(), address.Generic(), address.Size) == 0) {
            return TcpPeer(std::move(socket));
        }
        // Only a refusal is tried again. Any other error, or a refusal after the deadline, throws.
        Require(errno == ECONNREFUSED && std::chrono::steady_clock::now() < deadline, "connect");
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool TcpPeer::Send(std::string_view bytes) {
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a broken connection an error instead of a SIGPIPE that would end the
        // test program. The system may take only part of the bytes, so the loop sends the rest.
        const ssize_t count = TEMP_FAILURE_RETRY(send(socket_.Number(), bytes.data(), bytes.size(), MSG_NOSIGNAL));
        if (count < 0) {
            return false;
        }
        bytes.remove_prefix(count);
    }
    return true;
}

std::string TcpPeer::Read(std::size_t count) {
    std::string bytes;
    while (bytes.size() < count) {
        char chunk[1 << 16];
        // Never asks for more than is missing, so later bytes stay for the next Read. For a count
        // of 100000 the first call asks for 65536 bytes, and if all come, the second for 34464.
        const std::size_t wanted = std::min(sizeof chunk, count - bytes.size());
        const ssize_t got = TEMP_FAILURE_RETRY(recv(socket_.Number(), chunk, wanted, 0));
        // A time-out shows as EAGAIN and throws. The end of the stream, or a reset, returns what
        // has come so far.
        Require(got >= 0 || errno != EAGAIN, "nothing came to read");
        if (got <= 0) {
            break;
        }
        bytes.append(chunk, got);
    }
    return bytes;
}

std::string TcpPeer::ReadToEnd() {
    return Read(SIZE_MAX);
}

void TcpPeer::ShutDownWriting() {
    shutdown(socket_.Number(), SHUT_WR);
}

void TcpPeer::Reset() {
    // Lingering for zero seconds makes the close send a reset instead of an orderly end.
    SetOption(socket_, SOL_SOCKET, SO_LINGER, linger{1, 0});
    Close();
}

int TcpPeer::LocalPort() const {
    return PortOf(socket_);
}

int TcpPeer::RemotePort() const {
    return PortOf(socket_, getpeername);
}

TcpListener::TcpListener(int port, int backlog) : socket_(NewSocket(SOCK_STREAM)) {
    // Must come before the bind, and lets a port from FreePort be bound while its old connection
    // lingers.
    SetOption(socket_, SOL_SOCKET, SO_REUSEADDR, 1);
    Require(Bind(socket_, {kLoopbackAddress, port}) && listen(socket_.Number(), backlog) == 0, "listen");
}

int TcpListener::Port() const {
    return PortOf(socket_);
}

TcpPeer TcpListener::Accept() {
    Descriptor accepted(TEMP_FAILURE_RETRY(accept4(socket_.Number(), nullptr, nullptr, SOCK_CLOEXEC)));
    Require(static_cast<bool>(accepted), "accept");
    return TcpPeer(std::move(accepted));
}

UdpPeer::UdpPeer(Endpoint local) : socket_(NewSocket(SOCK_DGRAM)) {
    SetOption(socket_, SOL_SOCKET, SO_BROADCAST, 1);
    Require(Bind(socket_, local), "bind");
}

int UdpPeer::Port() const {
    return PortOf(socket_);
}

void UdpPeer::Join(Ipv4Address group) {
    SetOption(socket_, IPPROTO_IP, IP_ADD_MEMBERSHIP, ip_mreq{std::bit_cast<in_addr>(group), {}});
}

void UdpPeer::SendTo(const Endpoint& destination, std::string_view datagram) {
    Address address(destination);
    Require(sendto(socket_.Number(), datagram.data(), datagram.size(), 0, address.Generic(), address.Size) >= 0,
            "sendto");
}

std::string UdpPeer::Receive() {
    // Larger than any UDP payload over IPv4, so no datagram is cut. An empty datagram gives an
    // empty string, not an error.
    char datagram[1 << 16];
    Address source;
    const ssize_t count =
        TEMP_FAILURE_RETRY(recvfrom(socket_.Number(), datagram, sizeof datagram, 0, source.Generic(), &source.Size));
    Require(count >= 0, "no datagram came");
    source_ = source.AsEndpoint();
    return {datagram, static_cast<std::size_t>(count)};
}

}  // namespace kestrune::test
