#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/port/connection_info.h"
#include "platform/os/bytes.h"
#include "platform/os/named_event.h"

namespace kestrune {

/// Bytes that several connections may be sending at once.
using SharedBytes = std::shared_ptr<const Bytes>;

inline SharedBytes Share(Bytes bytes) {
    return std::make_shared<const Bytes>(std::move(bytes));
}

enum class QueueItemKind { Direct, SendCommand };

struct QueueItem {
    SharedBytes Data;
    QueueItemKind Kind;
};

/// One live connection and the items waiting to leave it, oldest first. Any thread pushes; the connection's own
/// thread pops. It lives on that thread's stack and is known to the dispatcher while its service loop runs.
class CConnection {
public:
    static constexpr std::size_t kMostWaitingBytes = std::size_t{256} << 20;

    CConnection(const ConnectionInfo& info, const std::string& sendEventName);

    const ConnectionInfo& Info() const { return info_; }

    /// Queues the item and sets the send event.
    void PushData(SharedBytes data, QueueItemKind kind);
    std::optional<QueueItem> PopData();
    std::size_t QueuedItems() const { return queuedItems_; }
    const NamedEvent& SendEvent() const { return sendEvent_; }

    /// Counts the item toward the limit if it may wait too. One that would make more than the limit wait is refused,
    /// and the connection has then overflowed for good.
    bool Admit(const Bytes& data);
    bool HasOverflowed() const { return overflowed_; }

    /// An item that leaves the queue still counts, until the bytes have left the program or are dropped.
    void CountAsWaiting(const Bytes& data);
    void CountAsGone(const Bytes& data);

    /// Drops whatever is pushed from now on.
    void RefuseNewItems();

    /// Drops what is queued too.
    void CloseQueue();

private:
    bool AdmitLocked(const Bytes& data);

    const ConnectionInfo info_;
    const NamedEvent sendEvent_;

    std::mutex lock_;
    std::deque<QueueItem> queue_;
    bool closed_ = false;
    /// Weighed and counted under the lock, so that two threads cannot both take the last room.
    std::size_t waitingBytes_ = 0;

    std::atomic<std::size_t> queuedItems_ = 0;
    std::atomic<bool> overflowed_ = false;
};

}  // namespace kestrune
