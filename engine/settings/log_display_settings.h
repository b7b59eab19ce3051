#pragma once

#include <array>
#include <cstdint>

#include "engine/log/log_entry.h"
#include "platform/os/color_ref.h"

namespace kestrune {

enum class LogTimeFormat : std::int32_t { DateAndTime = 0, TimeOnly = 1 };

/// The bits of `LogShowFlags`. Messages have only the first.
enum LogShowFlag : std::int32_t { kShowEntry = 1, kShowByteCount = 2, kShowHexDigest = 4, kShowAsciiDigest = 8 };

/// Which entries the log shows, and how. The arrays go by port, then by `LogEntryKind`.
struct LogDisplaySettings {
    template <typename T>
    using ByPortAndKind = std::array<std::array<T, kLogEntryKindCount>, kPortCount>;

    static constexpr std::int32_t kShowAll = kShowEntry | kShowByteCount | kShowHexDigest | kShowAsciiDigest;

    std::array<ColorRef, kPortCount> LogBackColor = {0xDDFFFF, 0xDDFFDD};
    ByPortAndKind<ColorRef> LogTextColor = {{{0x000000, 0xA00000, 0x0000A0}, {0x000000, 0xA00000, 0x0000A0}}};
    kestrune::LogTimeFormat LogTimeFormat = LogTimeFormat::TimeOnly;
    ByPortAndKind<std::int32_t> LogShowFlags = {{{kShowEntry, kShowAll, kShowAll}, {kShowEntry, kShowAll, kShowAll}}};

    bool Shows(const CLogEntry& entry, LogShowFlag what = kShowEntry) const {
        return (LogShowFlags[entry.Port][static_cast<int>(entry.Kind)] & what) != 0;
    }

    bool operator==(const LogDisplaySettings&) const = default;
};

}  // namespace kestrune
