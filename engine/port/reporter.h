#pragma once

#include <optional>
#include <string_view>

#include "engine/port/notice.h"
#include "platform/os/socket_error.h"

namespace kestrune {

class HandOver;

/// How a worker puts things into the log, in the name of one port and connection. Every call waits until the window's
/// thread has taken the entry.
class Reporter {
public:
    Reporter(HandOver& notify, int port, int connNo) : notify_(notify), port_(port), connNo_(connNo) {}

    void Message(MessageId id, SocketError error = 0) const;
    void Message(MessageId id, std::string_view detail) const;

    /// True when there is no error; otherwise it is logged under `failure`.
    [[nodiscard]] bool Check(SocketError error, MessageId failure) const;

    /// False, with nothing logged, when there is no memory for a copy of the data.
    [[nodiscard]] bool Sent(ByteView data) const;
    [[nodiscard]] bool Received(CConnection& receiver, ByteView data, const std::optional<Endpoint>& source) const;
    void State(PortState state) const;

    /// A message entry, for the one thread that cannot wait for the window: its own.
    CLogEntry MessageEntry(MessageId id, SocketError error) const;

private:
    CLogEntry Entry(LogEntryKind kind, ByteView data) const;
    std::optional<CLogEntry> DataEntry(LogEntryKind kind, ByteView data) const;

    HandOver& notify_;
    int port_;
    int connNo_;
};

}  // namespace kestrune
