#pragma once

#include <deque>
#include <memory>

#include "engine/settings/log_display_settings.h"

namespace kestrune {

/// Shared, so that a row can still be painted after the store has let its entry go.
using LogEntries = std::deque<std::shared_ptr<const CLogEntry>>;

/// The newest entries of both ports, numbered, oldest first. Only the window's thread uses it.
class LogStore {
public:
    /// Numbers run from 0 to one below this, and then start again.
    static constexpr std::int32_t kNumberCount = 9999;

    /// Both settings are read anew for every entry.
    LogStore(const LogDisplaySettings& display, const std::int32_t& limit) : display_(display), limit_(limit) {}

    /// Gives the entry its number, and lets the oldest one go when the store is full.
    const CLogEntry& Add(CLogEntry entry);

    /// Numbering starts again at 0.
    void Clear();

    /// Applies the display settings and the limit to what is stored. The entries keep their numbers.
    void Rebuild();

    const LogEntries& Entries() const { return entries_; }

    /// The entries that the display settings show.
    const LogEntries& Rows() const { return rows_; }

    /// How many rows have ever gone from the front of `Rows`; `Clear` and `Rebuild` take all of them. Added to the
    /// index of a row, it gives a serial number that never changes and never comes back.
    std::uint64_t RowsGone() const { return rowsGone_; }

private:
    void TrimTo(std::int32_t count);
    void DropRows();

    const LogDisplaySettings& display_;
    const std::int32_t& limit_;
    LogEntries entries_;
    LogEntries rows_;
    std::uint64_t rowsGone_ = 0;
    std::int32_t nextNumber_ = 0;
};

}  // namespace kestrune
