#pragma once

#include <netinet/in.h>

#include <optional>

#include "platform/os/descriptor.h"
#include "platform/os/ipv4_address.h"
#include "platform/os/socket_error.h"

namespace kestrune {

/// How a send went: the bytes that the system took, which may be none, or the error.
struct SendResult {
    std::size_t Count = 0;
    SocketError Error = 0;
};

enum class ReceiveStatus { Data, Nothing, Closed, Failed };

struct ReceiveResult {
    ReceiveStatus Status;
    std::size_t Count = 0;
    SocketError Error = 0;           ///< Why it failed or was closed; 0 for an orderly close.
    std::optional<Endpoint> Source;  ///< Of a datagram.
};

/// What TCP and UDP sockets share. A socket never blocks, is not inherited by child processes, and belongs to one
/// thread at a time. A port outside 0 to 65535 fails any call with `kInvalidArgument`.
class Socket {
public:
    int Number() const { return descriptor_.Number(); }

    /// Readable while a socket that receives for this one has a datagram; -1 when none does. A wait for this socket
    /// to be readable watches it too.
    int ReceiveOnlyNumber() const { return receiveOnly_.Number(); }

    template <typename Value>
    SocketError SetOption(int level, int name, const Value& value) {
        return ErrorOf(setsockopt(Number(), level, name, &value, sizeof value));
    }

    SocketError Bind(const Endpoint& local);

    /// Zeros when the system does not tell.
    Endpoint LocalEndpoint() const;

    bool HasUnreadBytes() const;

    /// True when a receive has something to tell: bytes, or that the peer has closed its side.
    bool IsReadable() const;

protected:
    Socket() = default;
    explicit Socket(Descriptor descriptor) : descriptor_(std::move(descriptor)) {}

    SocketError Create(int type);
    void SetReceiveOnly(Descriptor descriptor) { receiveOnly_ = std::move(descriptor); }

    /// The answer to one of the `ioctl` questions about the socket's queues.
    int QueuedBytes(unsigned long query) const;

    static SocketError ErrorOf(int result) { return result == 0 ? 0 : LastSocketError(); }
    static std::optional<sockaddr_in> ToSystem(const Endpoint& endpoint);
    static Endpoint FromSystem(const sockaddr_in& address);
    static sockaddr* Generic(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }

private:
    Descriptor descriptor_;
    Descriptor receiveOnly_;
};

}  // namespace kestrune
