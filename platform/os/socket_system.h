#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace kestrune {

/// What the about box tells of the machine's sockets. The versions hold the major number in their low byte.
struct SocketSystemInfo {
    std::uint16_t wVersion = 0;
    std::uint16_t wHighVersion = 0;
    std::string szDescription;
    std::string szSystemStatus;
    std::uint16_t iMaxSockets = 0;
    std::uint16_t iMaxUdpDg = 0;
};

/// Lets the process have as many descriptors as the system allows. Nothing when the machine has no IPv4 sockets.
std::optional<SocketSystemInfo> StartSocketSystem();

}  // namespace kestrune
