/*
 * Builds the fixed entries and log file contents that the log tests share. SampleEntry fills the
 * common fields, and the other makers go through it. LogFileOf turns entries into the bytes of a
 * file, and DataIn reads such a file back into a list that is easy to compare.
 */
#pragma once

#include "app/log/log_file.h"

namespace kestrune::test {

// The fourth value, 5, is the day of the month, so this prints as 2024/03/05 14:37:09.042.
constexpr LocalTime kSampleTime = {2024, 3, 2, 5, 14, 37, 9, 42};

inline CLogEntry SampleEntry(LogEntryKind kind, std::string_view data, int port = 0, int connNo = 0) {
    CLogEntry entry;
    entry.Kind = kind;
    entry.Port = port;
    entry.ConnNo = connNo;
    entry.MessageId = kind == LogEntryKind::Message ? MessageId::ConnectFailed : MessageId::None;
    entry.Time = kSampleTime;
    entry.Data = CopyBytes(data);
    return entry;
}

inline CLogEntry SampleSent(std::string_view data) {
    return SampleEntry(LogEntryKind::Sent, data);
}

inline CLogEntry SampleDatagram(std::string_view data) {
    CLogEntry entry = SampleEntry(LogEntryKind::Received, data);
    entry.PeerAddress = {{192, 168, 0, 5}};
    entry.PeerPort = 5000;
    return entry;
}

// Goes past LogStore, so entries with a port or kind out of range can be written for tests of
// damaged files.
inline std::string LogFileOf(const std::vector<CLogEntry>& entries) {
    std::string file(AsText(kLogFileHeader));
    for (const CLogEntry& entry : entries) {
        file += AsText(LogRecord(entry));
    }
    return file;
}

/// The data of each entry that can be read, and then "damage" if the file does not end well.
inline std::vector<std::string> DataIn(LogFileReader reader) {
    std::vector<std::string> data;
    while (const std::optional<CLogEntry> entry = reader.Next()) {
        data.emplace_back(AsText(entry->Data));
    }
    if (reader.Failed()) {
        data.emplace_back("damage");
    }
    return data;
}

}  // namespace kestrune::test
