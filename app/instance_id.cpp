#include "app/instance_id.h"

#include <sys/socket.h>
#include <sys/un.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <string_view>
#include <thread>

#include "platform/os/descriptor.h"

namespace kestrune {
namespace {

using namespace std::chrono_literals;

constexpr std::string_view kLockName = "KestruneStartupChecked";
constexpr auto kHoldTime = 50ms;
constexpr auto kRetryPeriod = 5ms;

/// The lock is an abstract socket name: it needs no file that every user may write, and it dies with its holder.
Descriptor TakeStartupLock() {
    sockaddr_un address{.sun_family = AF_UNIX};
    kLockName.copy(address.sun_path + 1, kLockName.size());
    const socklen_t length = offsetof(sockaddr_un, sun_path) + 1 + kLockName.size();

    Descriptor lock(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    while (bind(lock.Number(), reinterpret_cast<const sockaddr*>(&address), length) != 0 && errno == EADDRINUSE) {
        std::this_thread::sleep_for(kRetryPeriod);
    }
    return lock;
}

}  // namespace

std::uint32_t TakeInstanceId() {
    const Descriptor lock = TakeStartupLock();
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch() / 1ms;
    std::this_thread::sleep_for(kHoldTime);
    return static_cast<std::uint32_t>(ticks);
}

}  // namespace kestrune
