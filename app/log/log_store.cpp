#include "app/log/log_store.h"

namespace kestrune {

const CLogEntry& LogStore::Add(CLogEntry entry) {
    TrimTo(limit_ - 1);
    entry.Number = nextNumber_;
    nextNumber_ = (nextNumber_ + 1) % kNumberCount;

    const auto& stored = entries_.emplace_back(std::make_shared<const CLogEntry>(std::move(entry)));
    if (display_.Shows(*stored)) {
        rows_.push_back(stored);
    }
    return *stored;
}

void LogStore::Clear() {
    DropRows();
    entries_.clear();
    nextNumber_ = 0;
}

void LogStore::Rebuild() {
    DropRows();
    TrimTo(limit_);
    std::ranges::copy_if(entries_, std::back_inserter(rows_),
                         [this](const auto& entry) { return display_.Shows(*entry); });
}

void LogStore::TrimTo(std::int32_t count) {
    while (std::ssize(entries_) > std::max(count, 0)) {
        if (!rows_.empty() && rows_.front() == entries_.front()) {
            rows_.pop_front();
            ++rowsGone_;
        }
        entries_.pop_front();
    }
}

void LogStore::DropRows() {
    rowsGone_ += rows_.size();
    rows_.clear();
}

}  // namespace kestrune
