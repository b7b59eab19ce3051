#include "platform/os/socket.h"

#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <bit>
#include <utility>

namespace kestrune {

SocketError Socket::Create(int type) {
    descriptor_ = Descriptor(socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    return descriptor_ ? 0 : LastSocketError();
}

SocketError Socket::Bind(const Endpoint& local) {
    std::optional<sockaddr_in> address = ToSystem(local);
    return address ? ErrorOf(bind(Number(), Generic(*address), sizeof *address)) : kInvalidArgument;
}

Endpoint Socket::LocalEndpoint() const {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    getsockname(Number(), Generic(address), &size);
    return FromSystem(address);
}

bool Socket::HasUnreadBytes() const {
    return QueuedBytes(SIOCINQ) > 0;
}

bool Socket::IsReadable() const {
    pollfd watched[] = {{Number(), POLLIN, 0}, {ReceiveOnlyNumber(), POLLIN, 0}};
    poll(watched, std::size(watched), 0);
    return ((watched[0].revents | watched[1].revents) & POLLIN) != 0;
}

int Socket::QueuedBytes(unsigned long query) const {
    int count = 0;
    ioctl(Number(), query, &count);
    return count;
}

std::optional<sockaddr_in> Socket::ToSystem(const Endpoint& endpoint) {
    if (!std::in_range<std::uint16_t>(endpoint.Port)) {
        return std::nullopt;
    }
    return sockaddr_in{
        .sin_family = AF_INET, .sin_port = htons(endpoint.Port), .sin_addr = std::bit_cast<in_addr>(endpoint.Address)};
}

Endpoint Socket::FromSystem(const sockaddr_in& address) {
    return {std::bit_cast<Ipv4Address>(address.sin_addr), ntohs(address.sin_port)};
}

}  // namespace kestrune
