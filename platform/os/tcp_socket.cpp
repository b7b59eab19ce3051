#include "platform/os/tcp_socket.h"

#include <linux/sockios.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <cerrno>

namespace kestrune {
namespace {

/// With these, `accept` speaks of a connection that has already died, and not of the listener.
constexpr int kNothingToAccept[] = {EAGAIN,      EINTR,     ECONNABORTED, EPROTO, EPERM,
                                    ENETUNREACH, EHOSTDOWN, EHOSTUNREACH, ENONET, ENETDOWN};

}  // namespace

SocketError TcpSocket::Open(bool toBeBound) {
    const SocketError error = Create(SOCK_STREAM);
    return error == 0 && toBeBound ? SetOption(SOL_SOCKET, SO_REUSEADDR, 1) : error;
}

SocketError TcpSocket::StartConnect(const Endpoint& remote) {
    std::optional<sockaddr_in> address = ToSystem(remote);
    if (!address) {
        return kInvalidArgument;
    }
    const bool systemPicksPort = LocalEndpoint().Port == 0;
    if (connect(Number(), Generic(*address), sizeof *address) != 0 && errno != EINPROGRESS) {
        return LastSocketError();
    }
    // Given the very port that it calls, because nobody listens there, the socket connects to itself. It has to go
    // without lingering, or it would keep the server from starting.
    if (systemPicksPort && LocalEndpoint() == remote) {
        ResetOnClose();
        return ErrorFromErrno(ECONNREFUSED);
    }
    return 0;
}

SocketError TcpSocket::FinishConnect() {
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(Number(), SOL_SOCKET, SO_ERROR, &error, &size) != 0) {
        return LastSocketError();
    }
    // A quick peer may have accepted, sent and reset by now. That was a connection, and its bytes are there to read.
    if (error == ECONNRESET || error == EPIPE) {
        closeError_ = error == ECONNRESET ? kConnectionReset : 0;
        return 0;
    }
    return ErrorFromErrno(error);
}

SocketError TcpSocket::Listen(int backlog) {
    return ErrorOf(listen(Number(), backlog));
}

TcpSocket::Accepted TcpSocket::Accept() {
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    Descriptor accepted(accept4(Number(), Generic(peer), &size, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!accepted) {
        return {.Error = std::ranges::count(kNothingToAccept, errno) > 0 ? kWouldBlock : LastSocketError()};
    }
    return {TcpSocket(std::move(accepted)), FromSystem(peer)};
}

SendResult TcpSocket::Send(ByteView bytes) {
    const ssize_t count = send(Number(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (count >= 0) {
        sent_ += static_cast<std::size_t>(count);
        return {.Count = static_cast<std::size_t>(count)};
    }
    if (errno == EAGAIN) {
        return {};
    }
    // A broken pipe follows an orderly close, or a break that has been told already.
    if (errno != EPIPE) {
        closeError_ = LastSocketError();
    }
    return {.Error = closeError_ != 0 ? closeError_ : LastSocketError()};
}

ReceiveResult TcpSocket::Receive(std::span<std::uint8_t> buffer) {
    using enum ReceiveStatus;
    const ssize_t count = recv(Number(), buffer.data(), buffer.size(), 0);
    if (count > 0) {
        return {.Status = Data, .Count = static_cast<std::size_t>(count)};
    }
    if (count == 0) {
        return {.Status = Closed, .Error = closeError_};
    }
    switch (errno) {
        case EAGAIN:
            return {.Status = Nothing};
        case ECONNRESET:
        case ECONNABORTED:
        case EPIPE:
        case ETIMEDOUT:
        case EHOSTUNREACH:
        case ENETUNREACH:
            closeError_ = LastSocketError();
            return {.Status = Closed, .Error = closeError_};
        default:
            return {.Status = Failed, .Error = LastSocketError()};
    }
}

bool TcpSocket::IsBroken() const {
    tcp_info info{};
    socklen_t size = sizeof info;
    getsockopt(Number(), IPPROTO_TCP, TCP_INFO, &info, &size);
    return info.tcpi_state == TCP_CLOSE;
}

bool TcpSocket::HasUnsentBytes() const {
    return QueuedBytes(SIOCOUTQNSD) > 0;
}

std::uint64_t TcpSocket::BytesTaken() const {
    return sent_ - QueuedBytes(SIOCOUTQ);
}

void TcpSocket::WatchUnsentBytes() {
    SetOption(IPPROTO_TCP, TCP_NOTSENT_LOWAT, 1);
}

void TcpSocket::SendWithoutDelay() {
    SetOption(IPPROTO_TCP, TCP_NODELAY, 1);
}

void TcpSocket::ResetOnClose() {
    SetOption(SOL_SOCKET, SO_LINGER, linger{.l_onoff = 1, .l_linger = 0});
}

}  // namespace kestrune
