#pragma once

#include <deque>

#include "engine/port/connection.h"
#include "engine/port/transport.h"

namespace kestrune {

/// The bytes that the log already calls sent and that the socket has yet to take, in order.
class Outbox {
public:
    Outbox(Transport& transport, CConnection& connection) : transport_(transport), connection_(connection) {}

    bool IsEmpty() const { return items_.empty(); }

    /// The bytes already count toward the connection's limit, and stop counting when they are dropped.
    void Add(SharedBytes data);

    /// Hands the socket as much as it takes. The item that meets an error is dropped.
    SocketError Flush();

    void Clear();

private:
    void DropOldest();

    Transport& transport_;
    CConnection& connection_;
    std::deque<SharedBytes> items_;
    std::size_t taken_ = 0;  ///< Of the oldest item.
};

}  // namespace kestrune
