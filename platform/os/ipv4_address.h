#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kestrune {

/// An IPv4 address as it is written, sent and stored: first octet first.
struct Ipv4Address {
    std::array<std::uint8_t, 4> Octets{};

    std::string Text() const;  ///< 192.168.0.10

    bool operator==(const Ipv4Address&) const = default;
};

constexpr Ipv4Address kAnyAddress{{0, 0, 0, 0}};
constexpr Ipv4Address kLoopbackAddress{{127, 0, 0, 1}};
constexpr Ipv4Address kBroadcastAddress{{255, 255, 255, 255}};

/// An address and a port. The port is a plain number, and a setting may well hold one that no socket can have.
struct Endpoint {
    Ipv4Address Address;
    std::int32_t Port = 0;

    bool operator==(const Endpoint&) const = default;
};

}  // namespace kestrune
