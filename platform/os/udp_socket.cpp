#include "platform/os/udp_socket.h"

#include <ifaddrs.h>
#include <linux/errqueue.h>
#include <sys/epoll.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace kestrune {
namespace {

/// An interface of this machine as a socket bound to one of its addresses sees it.
struct Interface {
    std::string Name;
    std::optional<Ipv4Address> Broadcast;
};

std::uint32_t Word(Ipv4Address address) {
    return std::bit_cast<std::uint32_t>(address);
}

Ipv4Address AddressIn(const sockaddr& address) {
    sockaddr_in inet{};
    std::memcpy(&inet, &address, sizeof inet);
    return std::bit_cast<Ipv4Address>(inet.sin_addr);
}

/// The one that has the address, or else the first whose range holds it: nobody has 127.0.0.2, yet it is local.
std::optional<Interface> InterfaceOf(Ipv4Address address) {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) {
        return std::nullopt;
    }
    const std::unique_ptr<ifaddrs, decltype(&freeifaddrs)> owner(first, freeifaddrs);
    std::optional<Interface> found;
    for (const ifaddrs* entry = first; entry != nullptr; entry = entry->ifa_next) {
        if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET || entry->ifa_netmask == nullptr) {
            continue;
        }
        const bool exact = AddressIn(*entry->ifa_addr) == address;
        const bool inRange =
            ((Word(AddressIn(*entry->ifa_addr)) ^ Word(address)) & Word(AddressIn(*entry->ifa_netmask))) == 0;
        if (!exact && (!inRange || found)) {
            continue;
        }
        found = Interface{entry->ifa_name, std::nullopt};
        // The system takes the network's own broadcast address for one wherever the network has room for it, on
        // loopback as elsewhere, and whatever the interface reports: an address added without one reports itself.
        const std::uint32_t hostBits = ~Word(AddressIn(*entry->ifa_netmask));
        if (std::popcount(hostBits) > 1) {
            found->Broadcast = std::bit_cast<Ipv4Address>(Word(AddressIn(*entry->ifa_addr)) | hostBits);
        }
        if (exact) {
            break;
        }
    }
    return found;
}

}  // namespace

SocketError UdpSocket::Open() {
    if (const SocketError error = Create(SOCK_DGRAM)) {
        return error;
    }
    // Otherwise the socket would hear every group that any program of the machine has joined.
    SetOption(IPPROTO_IP, IP_MULTICAST_ALL, 0);
    return SetOption(IPPROTO_IP, IP_RECVERR, 1);
}

SocketError UdpSocket::Bind(const Endpoint& local) {
    if (const SocketError error = Socket::Bind(local)) {
        return error;
    }
    const std::optional<Interface> home = local.Address == kAnyAddress ? std::nullopt : InterfaceOf(local.Address);
    if (!home) {
        return 0;
    }
    interface_ = home->Name;
    if (const SocketError error = Listen(kBroadcastAddress)) {
        return error;
    }
    const std::optional<Ipv4Address> subnet = home->Broadcast;
    return subnet && *subnet != kBroadcastAddress && *subnet != local.Address ? Listen(*subnet) : 0;
}

SocketError UdpSocket::JoinGroup(Ipv4Address group, Ipv4Address interface) {
    if (!listeners_.empty()) {
        return Listen(group, group);
    }
    return SetOption(IPPROTO_IP, IP_ADD_MEMBERSHIP,
                     ip_mreq{std::bit_cast<in_addr>(group), std::bit_cast<in_addr>(interface)});
}

SocketError UdpSocket::Listen(Ipv4Address address, std::optional<Ipv4Address> group) {
    const Endpoint local = LocalEndpoint();
    UdpSocket listener;
    if (const SocketError error = listener.Open()) {
        return error;
    }
    // Another port, bound to another address, may listen beside its own socket to the same; each hears everything.
    if (const SocketError error = listener.SetOption(SOL_SOCKET, SO_REUSEADDR, 1)) {
        return error;
    }
    if (const SocketError error =
            ErrorOf(setsockopt(listener.Number(), SOL_SOCKET, SO_BINDTODEVICE, interface_.data(), interface_.size()))) {
        return error;
    }
    if (group) {
        if (const SocketError error = listener.JoinGroup(*group, local.Address)) {
            return error;
        }
    }
    if (const SocketError error = listener.Socket::Bind({address, local.Port})) {
        return error;
    }
    if (ReceiveOnlyNumber() < 0) {
        Descriptor all(epoll_create1(EPOLL_CLOEXEC));
        if (!all) {
            return LastSocketError();
        }
        SetReceiveOnly(std::move(all));
    }
    epoll_event readable{.events = EPOLLIN, .data = {}};
    if (const SocketError error =
            ErrorOf(epoll_ctl(ReceiveOnlyNumber(), EPOLL_CTL_ADD, listener.Number(), &readable))) {
        return error;
    }
    listeners_.push_back(std::move(listener));
    return 0;
}

SendResult UdpSocket::SendTo(ByteView datagram, const Endpoint& destination) {
    std::optional<sockaddr_in> address = ToSystem(destination);
    if (!address) {
        return {.Error = kInvalidArgument};
    }
    // The ICMP answer to an earlier datagram fails one send, once. An error that stays is this datagram's own.
    constexpr int kAttempts = 8;
    constexpr int kMostWaitingErrors = 32;
    auto pause = std::chrono::milliseconds(1);
    for (int attempt = 0; attempt < kAttempts; ++attempt, ++failedSends_) {
        // Those answers wait in the receive buffer, where a long burst of them would leave no room for datagrams.
        if (failedSends_ >= kMostWaitingErrors) {
            TakePortUnreachable();
        }
        if (sendto(Number(), datagram.data(), datagram.size(), MSG_NOSIGNAL, Generic(*address), sizeof *address) >= 0) {
            return {.Count = datagram.size()};
        }
        // The link's queue is full. It empties at the link's pace, whereas a try at once would only put into it the
        // first fragments of a datagram whose next fragment it drops again.
        if (errno == ENOBUFS && attempt + 1 < kAttempts) {
            std::this_thread::sleep_for(pause);
            pause *= 2;
        }
    }
    const bool tryLater = errno == EAGAIN || errno == ECONNREFUSED;
    return {.Error = tryLater ? 0 : LastSocketError()};
}

ReceiveResult UdpSocket::Receive(std::span<std::uint8_t> buffer) {
    // Each in turn, so that a flood to one of them leaves the others heard.
    for (std::size_t tried = 0; tried <= listeners_.size(); ++tried) {
        const std::size_t reader = std::exchange(nextReader_, (nextReader_ + 1) % (listeners_.size() + 1));
        ReceiveResult result = reader == 0 ? ReceiveHere(buffer) : listeners_[reader - 1].ReceiveHere(buffer);
        if (result.Status != ReceiveStatus::Nothing) {
            return result;
        }
    }
    return {.Status = ReceiveStatus::Nothing};
}

ReceiveResult UdpSocket::ReceiveHere(std::span<std::uint8_t> buffer) {
    using enum ReceiveStatus;
    sockaddr_in source{};
    socklen_t size = sizeof source;
    const ssize_t count = recvfrom(Number(), buffer.data(), buffer.size(), MSG_TRUNC, Generic(source), &size);
    if (count > std::ssize(buffer)) {
        return {.Status = Failed, .Error = kMessageTooLong};
    }
    if (count >= 0) {
        return {.Status = Data, .Count = static_cast<std::size_t>(count), .Source = FromSystem(source)};
    }
    // Any other ICMP error says nothing about this socket's ability to receive.
    const bool refused = errno == ECONNREFUSED;
    if (TakePortUnreachable() || refused) {
        return {.Status = Failed, .Error = kConnectionReset};
    }
    return {.Status = Nothing};
}

bool UdpSocket::TakePortUnreachable() {
    failedSends_ = 0;
    bool found = false;
    while (true) {
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(sock_extended_err) + sizeof(sockaddr_in))];
        msghdr message{.msg_control = control, .msg_controllen = sizeof control};
        if (recvmsg(Number(), &message, MSG_ERRQUEUE) < 0) {
            return found;
        }
        if (cmsghdr* header = CMSG_FIRSTHDR(&message)) {
            sock_extended_err error{};
            std::memcpy(&error, CMSG_DATA(header), sizeof error);
            found |= error.ee_errno == ECONNREFUSED;
        }
    }
}

}  // namespace kestrune
