#include "app/log/log_file.h"

#include <sys/stat.h>

#include <new>

#include "platform/os/byte_writer.h"

namespace kestrune {
namespace {

bool HasKnownPortAndKind(const CLogEntry& entry) {
    const int kind = static_cast<int>(entry.Kind);
    return entry.Port >= 0 && entry.Port < kPortCount && kind >= 0 && kind < kLogEntryKindCount;
}

}  // namespace

bool IsLogFileHeader(ByteView bytes) {
    const auto version = [](ByteView header) { return ByteReader(header).Take<std::uint32_t>(); };
    return bytes.size() == kLogFileHeader.size() && version(bytes) == version(kLogFileHeader);
}

Bytes LogRecord(const CLogEntry& entry) {
    ByteWriter writer;
    writer.PutBlock(entry.ToBytes());
    return writer.Finish();
}

Bytes LogRecordHead(const CLogEntry& entry) {
    ByteWriter writer;
    writer.Put(static_cast<std::uint32_t>(CLogEntry::kHeadSize + entry.Data.size()));
    writer.PutBytes(entry.HeadBytes());
    return writer.Finish();
}

bool WriteLogFile(const Path& path, const LogEntries& entries) {
    return WriteFileSafely(path, [&](const Descriptor& file) {
        return WriteAll(file, kLogFileHeader) &&
               std::ranges::all_of(entries, [&](const auto& entry) { return WriteAll(file, LogRecord(*entry)); });
    });
}

LogFileReader::LogFileReader(const Path& path) : file_(OpenRegularFile(path)) {
    if (struct stat status{}; file_ && fstat(file_.Number(), &status) == 0) {
        remaining_ = status.st_size;
    }
    failed_ = !IsLogFileHeader(Take(kLogFileHeader.size()));
}

LogFileReader::LogFileReader(ByteView content) : content_(content), remaining_(content.size()) {
    failed_ = !IsLogFileHeader(Take(kLogFileHeader.size()));
}

std::optional<CLogEntry> LogFileReader::Next() {
    if (failed_ || remaining_ == 0) {
        return std::nullopt;
    }
    std::optional<CLogEntry> entry = ReadRecord();
    failed_ = !entry || !HasKnownPortAndKind(*entry);
    return failed_ ? std::nullopt : std::move(entry);
}

std::optional<CLogEntry> LogFileReader::ReadRecord() {
    try {
        const auto length = ByteReader(Take(kRecordLengthSize)).Take<std::uint32_t>();
        return CLogEntry::FromBytes(Take(length));
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

Bytes LogFileReader::Take(std::size_t count) {
    if (count > remaining_) {
        return {};
    }
    remaining_ -= count;
    if (!file_) {
        return CopyBytes(content_.last(remaining_ + count).first(count));
    }
    Bytes bytes(count);
    if (ReadUpTo(file_, bytes) != count) {
        bytes.clear();
    }
    return bytes;
}

}  // namespace kestrune
