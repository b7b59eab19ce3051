#include "platform/os/socket_system.h"

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/utsname.h>

#include <algorithm>

#include "platform/os/descriptor.h"

namespace kestrune {
namespace {

constexpr std::uint16_t kVersion = 0x0202;
constexpr std::uint16_t kLargestDatagram = 65507;

rlim_t RaiseDescriptorLimit() {
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    const rlimit raised{limit.rlim_max, limit.rlim_max};
    return setrlimit(RLIMIT_NOFILE, &raised) == 0 ? raised.rlim_cur : limit.rlim_cur;
}

}  // namespace

std::optional<SocketSystemInfo> StartSocketSystem() {
    const rlim_t descriptors = RaiseDescriptorLimit();
    if (!Descriptor(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))) {
        return std::nullopt;
    }
    utsname kernel{};
    uname(&kernel);
    return SocketSystemInfo{.wVersion = kVersion,
                            .wHighVersion = kVersion,
                            .szDescription = kernel.sysname,
                            .szSystemStatus = kernel.release,
                            .iMaxSockets = static_cast<std::uint16_t>(std::min<rlim_t>(descriptors, UINT16_MAX)),
                            .iMaxUdpDg = kLargestDatagram};
}

}  // namespace kestrune
