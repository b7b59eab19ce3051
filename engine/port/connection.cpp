#include "engine/port/connection.h"

#include <algorithm>

namespace kestrune {
namespace {

/// A tiny item counts for what it costs to keep, or a flood of them would hold many times the limit.
std::size_t Weight(const Bytes& data) {
    constexpr std::size_t kSmallestItem = 64;
    return std::max(data.size(), kSmallestItem);
}

}  // namespace

CConnection::CConnection(const ConnectionInfo& info, const std::string& sendEventName)
    : info_(info), sendEvent_(sendEventName, ResetMode::Auto) {}

void CConnection::PushData(SharedBytes data, QueueItemKind kind) {
    {
        const std::lock_guard lock(lock_);
        if (closed_) {
            return;
        }
        if (AdmitLocked(*data)) {
            queue_.push_back({std::move(data), kind});
            queuedItems_ = queue_.size();
        }
    }
    sendEvent_.Set();
}

std::optional<QueueItem> CConnection::PopData() {
    const std::lock_guard lock(lock_);
    if (queue_.empty()) {
        return std::nullopt;
    }
    QueueItem item = std::move(queue_.front());
    queue_.pop_front();
    queuedItems_ = queue_.size();
    return item;
}

bool CConnection::Admit(const Bytes& data) {
    const std::lock_guard lock(lock_);
    return AdmitLocked(data);
}

bool CConnection::AdmitLocked(const Bytes& data) {
    if (waitingBytes_ > kMostWaitingBytes || Weight(data) > kMostWaitingBytes - waitingBytes_) {
        overflowed_ = true;
    }
    if (!overflowed_) {
        waitingBytes_ += Weight(data);
    }
    return !overflowed_;
}

void CConnection::CountAsWaiting(const Bytes& data) {
    const std::lock_guard lock(lock_);
    waitingBytes_ += Weight(data);
}

void CConnection::CountAsGone(const Bytes& data) {
    const std::lock_guard lock(lock_);
    waitingBytes_ -= Weight(data);
}

void CConnection::RefuseNewItems() {
    const std::lock_guard lock(lock_);
    closed_ = true;
}

void CConnection::CloseQueue() {
    RefuseNewItems();
    while (const std::optional<QueueItem> item = PopData()) {
        CountAsGone(*item->Data);
    }
}

}  // namespace kestrune
