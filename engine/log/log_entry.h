#pragma once

#include <cstdint>
#include <optional>

#include "engine/log/message_catalogue.h"
#include "platform/os/bytes.h"
#include "platform/os/ipv4_address.h"
#include "platform/os/local_time.h"

namespace kestrune {

constexpr int kPortCount = 2;

enum class LogEntryKind : std::int32_t { Message = 0, Sent = 1, Received = 2 };
constexpr int kLogEntryKindCount = 3;

/// Where a reply or routed data go.
enum class RouteTarget : std::int32_t { ThisConnection = 0, AllOfPort1 = 1, AllOfPort2 = 2 };

/// One event of a port: a message, bytes sent or bytes received. A worker fills it and the log keeps it.
struct CLogEntry {
    static constexpr std::size_t kHeadSize = 56;
    static constexpr std::int32_t kNoPeer = -1;

    std::int32_t Number = 0;  ///< Given by the log.
    std::int32_t Port = 0;    ///< 0 is Port1.
    LogEntryKind Kind = LogEntryKind::Message;
    std::int32_t ConnNo = 0;  ///< Accepted connections count from 1; every other connection is 0.
    kestrune::MessageId MessageId = MessageId::None;
    std::int32_t ErrorCode = 0;
    kestrune::RouteTarget RouteTarget = RouteTarget::ThisConnection;
    std::int32_t Reserved = 0;
    LocalTime Time;
    Bytes Data;               ///< For a message: nothing, or a detail text that ends with a NUL.
    Ipv4Address PeerAddress;  ///< The source of a received datagram.
    std::int32_t PeerPort = kNoPeer;

    /// The form that log files store: a head of `kHeadSize` bytes, then the data.
    Bytes ToBytes() const;
    Bytes HeadBytes() const;

    /// Nothing when the bytes are fewer than a head. The fields are taken as they stand, unchecked.
    static std::optional<CLogEntry> FromBytes(ByteView bytes);

    bool operator==(const CLogEntry&) const = default;
};

}  // namespace kestrune
