#include "engine/log/log_entry.h"

#include <tuple>

#include "platform/os/byte_writer.h"

namespace kestrune {
namespace {

/// The fields of the head, in the order in which they are stored.
template <typename Entry>
auto LogEntryHead(Entry& entry) {
    auto& time = entry.Time;
    return std::tie(entry.Number, entry.Port, entry.Kind, entry.ConnNo, entry.MessageId, entry.ErrorCode,
                    entry.RouteTarget, entry.Reserved, entry.PeerAddress, entry.PeerPort, time.Year, time.Month,
                    time.DayOfWeek, time.Day, time.Hour, time.Minute, time.Second, time.Milliseconds);
}

}  // namespace

Bytes CLogEntry::ToBytes() const {
    Bytes bytes = HeadBytes();
    bytes.insert(bytes.end(), Data.begin(), Data.end());
    return bytes;
}

Bytes CLogEntry::HeadBytes() const {
    ByteWriter writer;
    std::apply([&](const auto&... fields) { writer.Put(fields...); }, LogEntryHead(*this));
    return writer.Finish();
}

std::optional<CLogEntry> CLogEntry::FromBytes(ByteView bytes) {
    ByteReader reader(bytes);
    CLogEntry entry;
    std::apply([&](auto&... fields) { reader.Read(fields...); }, LogEntryHead(entry));
    if (!reader.Ok()) {
        return std::nullopt;
    }
    entry.Data = CopyBytes(reader.TakeRest());
    return entry;
}

}  // namespace kestrune
