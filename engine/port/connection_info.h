#pragma once

#include "platform/os/ipv4_address.h"
#include "platform/os/local_time.h"

namespace kestrune {

enum class ConnectionKind { TcpClient, Accepted, Udp };

/// What tells one live connection from the others.
struct ConnectionInfo {
    int Port = 0;
    int ConnNo = 0;  ///< Accepted connections count from 1; every other connection is 0.
    ConnectionKind Kind = ConnectionKind::TcpClient;
    LocalTime CreatedTime;

    /// A TCP client's own address, an accepted connection's peer, or the destination of a UDP port.
    kestrune::Endpoint Endpoint;

    bool operator==(const ConnectionInfo&) const = default;
};

}  // namespace kestrune
