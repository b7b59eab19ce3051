#include "app/log/log_texts.h"

#include <fmt/printf.h>

namespace kestrune {

std::string HexDigest(ByteView data) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    constexpr std::size_t kGroupWidth = 5;

    std::string digest(kDigestBytes / 2 * kGroupWidth, ' ');
    for (std::size_t i = 0; i < std::min(data.size(), kDigestBytes); ++i) {
        const std::size_t place = i / 2 * kGroupWidth + i % 2 * 2;
        digest[place] = kDigits[data[i] >> 4];
        digest[place + 1] = kDigits[data[i] & 0xF];
    }
    return digest;
}

std::string AsciiDigest(ByteView data) {
    std::string digest(kDigestBytes, ' ');
    for (std::size_t i = 0; i < std::min(data.size(), kDigestBytes); ++i) {
        digest[i] = IsPrintable(data[i]) ? static_cast<char>(data[i]) : '.';
    }
    return digest;
}

std::string ConnectionIdText(int port, int connNo) {
    return connNo > 0 ? fmt::sprintf("%d:(%d)", port + 1, connNo) : fmt::sprintf("%d:(-)", port + 1);
}

std::string LogTimeText(const LocalTime& time, LogTimeFormat format) {
    return format == LogTimeFormat::TimeOnly ? time.TimeText() : time.DateText() + ' ' + time.TimeText();
}

const char* DirectionText(LogEntryKind kind) {
    return kind == LogEntryKind::Sent ? "Send" : "Recv";
}

std::string LogContentsText(const CLogEntry& entry, const LogDisplaySettings& display) {
    if (entry.Kind == LogEntryKind::Message) {
        const std::string message = GetMessageText(entry.MessageId);
        return entry.Data.empty() ? message : fmt::sprintf("%s (%s)", message, TextUpToNul(entry.Data));
    }

    std::string text = DirectionText(entry.Kind);
    if (display.Shows(entry, kShowByteCount)) {
        text += fmt::sprintf(":%04d", entry.Data.size());
    }
    if (display.Shows(entry, kShowHexDigest)) {
        text += ':' + HexDigest(entry.Data);
    }
    if (display.Shows(entry, kShowAsciiDigest)) {
        text += ":[" + AsciiDigest(entry.Data) + ']';
    }
    if (entry.PeerPort != CLogEntry::kNoPeer) {
        text += fmt::sprintf(" IP:%s Port:%u", entry.PeerAddress.Text(), entry.PeerPort);
    }
    return text;
}

}  // namespace kestrune
