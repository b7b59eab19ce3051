#include "engine/port/reporter.h"

#include <new>

#include "engine/port/hand_over.h"

namespace kestrune {

void Reporter::Message(MessageId id, SocketError error) const {
    notify_.Send(LogEntryNotice{MessageEntry(id, error)});
}

void Reporter::Message(MessageId id, std::string_view detail) const {
    CLogEntry entry = MessageEntry(id, 0);
    entry.Data = CopyBytes(detail);
    entry.Data.push_back('\0');
    notify_.Send(LogEntryNotice{std::move(entry)});
}

bool Reporter::Check(SocketError error, MessageId failure) const {
    if (error != 0) {
        Message(failure, error);
    }
    return error == 0;
}

bool Reporter::Sent(ByteView data) const {
    std::optional<CLogEntry> entry = DataEntry(LogEntryKind::Sent, data);
    if (entry) {
        notify_.Send(LogEntryNotice{std::move(*entry)});
    }
    return entry.has_value();
}

bool Reporter::Received(CConnection& receiver, ByteView data, const std::optional<Endpoint>& source) const {
    std::optional<CLogEntry> entry = DataEntry(LogEntryKind::Received, data);
    if (!entry) {
        return false;
    }
    if (source) {
        entry->PeerAddress = source->Address;
        entry->PeerPort = source->Port;
    }
    notify_.Send(LogEntryNotice{std::move(*entry), &receiver});
    return true;
}

void Reporter::State(PortState state) const {
    notify_.Send(PortStateNotice{port_, state});
}

CLogEntry Reporter::MessageEntry(MessageId id, SocketError error) const {
    CLogEntry entry = Entry(LogEntryKind::Message, {});
    entry.MessageId = id;
    entry.ErrorCode = error;
    return entry;
}

CLogEntry Reporter::Entry(LogEntryKind kind, ByteView data) const {
    return {.Port = port_, .Kind = kind, .ConnNo = connNo_, .Time = LocalTime::Now(), .Data = CopyBytes(data)};
}

std::optional<CLogEntry> Reporter::DataEntry(LogEntryKind kind, ByteView data) const {
    // A peer may send faster than the log lets its entries go.
    try {
        return Entry(kind, data);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

}  // namespace kestrune
