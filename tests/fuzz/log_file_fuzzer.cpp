/*
 * Reads arbitrary bytes as a log file, turns each entry into display text and back into a record,
 * and requires that the records equal the stored bytes after the header. Bytes may be left over
 * only when the reader reports a failure, and the entries must also pass both exports.
 */
#include "app/log/log_export.h"
#include "app/log/log_file.h"
#include "app/log/log_texts.h"
#include "platform/os/byte_writer.h"
#include "tests/fuzz/fuzz_target.h"

namespace kestrune::test {

std::vector<Bytes> Seeds() {
    ByteWriter file;
    file.PutBytes(kLogFileHeader);
    file.PutBytes(LogRecord({.MessageId = MessageId::ConnectFailed, .Data = {'w', 'h', 'y', 0}}));
    file.PutBytes(LogRecord({.Port = 1, .Kind = LogEntryKind::Sent, .ConnNo = 2, .Data = Bytes(17, 'a')}));
    // The NUL in this data has to be replaced in the row's text.
    file.PutBytes(LogRecord({.Kind = LogEntryKind::Received, .Data = {0, 0xFF}, .PeerPort = 1024}));
    return {file.Finish()};
}

void Exercise(ByteView input) {
    const LogDisplaySettings display;
    LogFileReader reader(input);
    LogEntries entries;
    ByteWriter records;
    while (std::optional<CLogEntry> entry = reader.Next()) {
        const std::string row = ConnectionIdText(entry->Port, entry->ConnNo) +
                                LogTimeText(entry->Time, LogTimeFormat::DateAndTime) + LogContentsText(*entry, display);
        Require(row.find('\0') == std::string::npos, "a row's texts hold no NUL");
        // The record has to be written before the entry is moved into the list.
        records.PutBytes(LogRecord(*entry));
        entries.push_back(std::make_shared<const CLogEntry>(std::move(*entry)));
    }
    if (entries.empty()) {
        return;
    }

    // An entry was read, so the input reaches past the header and this offset is in range.
    const std::string_view stored = AsText(input.subspan(kLogFileHeader.size()));
    Require(reader.Failed() == (records.Size() < stored.size()), "bytes are left over only in a damaged file");
    Require(stored.starts_with(AsText(records.Finish())), "entries survive a round trip");
    Require(WriteCsvExport("/dev/null", entries, display) && WriteTextExport("/dev/null", entries, display),
            "what was read can be exported");
}

}  // namespace kestrune::test
