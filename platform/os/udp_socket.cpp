#include "platform/os/udp_socket.h"

#include <linux/errqueue.h>
#include <linux/filter.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace kestrune {

SocketError UdpSocket::Open() {
    if (const SocketError error = Create(SOCK_DGRAM)) {
        return error;
    }
    // Otherwise the socket would hear every group that any program of the machine has joined.
    SetOption(IPPROTO_IP, IP_MULTICAST_ALL, 0);
    return SetOption(IPPROTO_IP, IP_RECVERR, 1);
}

SocketError UdpSocket::BindForGroup(const Endpoint& local, Ipv4Address group) {
    if (local.Address == kAnyAddress) {
        return Bind(local);
    }
    // Linux gives a socket that is bound to an address nothing that was sent to a group. So it is bound to any
    // address, sends from the given one, and a filter turns away what is meant for neither.
    constexpr auto kDestinationField = static_cast<std::uint32_t>(SKF_NET_OFF + 16);
    const auto word = [](Ipv4Address address) { return ntohl(std::bit_cast<std::uint32_t>(address)); };
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kDestinationField),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, word(group), 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, word(local.Address), 1, 0),
        BPF_STMT(BPF_RET | BPF_K, 0),
        BPF_STMT(BPF_RET | BPF_K, UINT32_MAX),
    };
    if (const SocketError error = SetOption(IPPROTO_IP, IP_MULTICAST_IF, local.Address)) {
        return error;
    }
    if (const SocketError error = SetOption(SOL_SOCKET, SO_ATTACH_FILTER, sock_fprog{std::size(filter), filter})) {
        return error;
    }
    return Bind({kAnyAddress, local.Port});
}

SocketError UdpSocket::JoinGroup(Ipv4Address group, Ipv4Address interface) {
    return SetOption(IPPROTO_IP, IP_ADD_MEMBERSHIP,
                     ip_mreq{std::bit_cast<in_addr>(group), std::bit_cast<in_addr>(interface)});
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
