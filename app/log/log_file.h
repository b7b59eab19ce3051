#pragma once

#include <array>

#include "app/log/log_store.h"
#include "platform/os/files.h"

namespace kestrune {

// A log file is a header and then one record for each entry: a 32-bit length and the entry's bytes.

constexpr std::array<std::uint8_t, 32> kLogFileHeader = {100};
constexpr std::size_t kRecordLengthSize = sizeof(std::uint32_t);

/// True for a whole header of a version that we read.
bool IsLogFileHeader(ByteView bytes);

Bytes LogRecord(const CLogEntry& entry);

/// The record without the entry's data, which follow it.
Bytes LogRecordHead(const CLogEntry& entry);

/// Writes every entry. An existing file is replaced only by a complete new one.
bool WriteLogFile(const Path& path, const LogEntries& entries);

/// Gives the entries of a log file one by one, so the file may be of any size.
class LogFileReader {
public:
    explicit LogFileReader(const Path& path);

    /// Reads a file that is in memory, and has to stay there.
    explicit LogFileReader(ByteView content);

    /// An entry whose port and kind exist; nothing at the end of the file, or from the first damage on.
    std::optional<CLogEntry> Next();

    /// True once the file has turned out to be unreadable or damaged.
    bool Failed() const { return failed_; }

private:
    std::optional<CLogEntry> ReadRecord();

    /// Empty when the bytes are not all there.
    Bytes Take(std::size_t count);

    Descriptor file_;
    ByteView content_;
    std::uint64_t remaining_ = 0;
    bool failed_ = false;
};

}  // namespace kestrune
