#include "app/log/log_export.h"

#include <fmt/printf.h>

#include "app/log/log_texts.h"

namespace kestrune {
namespace {

/// Collects an export's text and writes it in large pieces, so that no dump is ever in memory whole.
class ExportText {
public:
    explicit ExportText(const Descriptor& file) : file_(file) {}

    template <typename... Argument>
    void Print(const char* format, const Argument&... arguments) {
        constexpr std::size_t kPieceSize = 64 * 1024;
        pending_ += fmt::sprintf(format, arguments...);
        if (pending_.size() >= kPieceSize) {
            Flush();
        }
    }

    /// False when this write or an earlier one failed.
    bool Flush() {
        ok_ = ok_ && WriteAll(file_, AsBytes(pending_));
        pending_.clear();
        return ok_;
    }

private:
    const Descriptor& file_;
    std::string pending_;
    bool ok_ = true;
};

/// A field that the display settings turn off is left out, and the later ones move up.
void PrintCsvDataFields(ExportText& out, const CLogEntry& entry, const LogDisplaySettings& display) {
    out.Print("%s,,", DirectionText(entry.Kind));
    if (display.Shows(entry, kShowByteCount)) {
        out.Print("%d,", entry.Data.size());
    }
    if (display.Shows(entry, kShowHexDigest)) {
        out.Print("%s,", HexDigest(entry.Data));
    }
    if (display.Shows(entry, kShowAsciiDigest)) {
        out.Print("%s,", AsciiDigest(entry.Data));
    }
    if (entry.PeerPort != CLogEntry::kNoPeer) {
        out.Print("%s,%u,", entry.PeerAddress.Text(), entry.PeerPort);
    }
}

void PrintCsvLine(ExportText& out, int position, const CLogEntry& entry, const LogDisplaySettings& display) {
    const LocalTime& time = entry.Time;
    out.Print("%d,%d,%s,", position, entry.Port + 1, entry.ConnNo > 0 ? std::to_string(entry.ConnNo) : "");
    out.Print("%s,%02d:%02d:%02d,%03d,", time.DateText(), time.Hour, time.Minute, time.Second, time.Milliseconds);
    out.Print("%d,", static_cast<int>(entry.Kind));
    if (entry.Kind != LogEntryKind::Message) {
        PrintCsvDataFields(out, entry, display);
    } else {
        out.Print("%s,", GetMessageText(entry.MessageId));
        if (!entry.Data.empty()) {
            out.Print("%s,", TextUpToNul(entry.Data));
        }
    }
    out.Print("\r\n");
}

void PrintTextDataLines(ExportText& out, const CLogEntry& entry) {
    const MessageId direction = entry.Kind == LogEntryKind::Sent ? MessageId::ExportSent : MessageId::ExportReceived;
    out.Print("%s %d Byte\r\n", GetMessageText(direction), entry.Data.size());
    if (entry.PeerPort != CLogEntry::kNoPeer) {
        out.Print("Info=[%s] [%u]\r\n", entry.PeerAddress.Text(), entry.PeerPort);
    }
    for (std::size_t offset = 0; offset < entry.Data.size(); offset += kDigestBytes) {
        const ByteView rest = ByteView(entry.Data).subspan(offset);
        out.Print("%08X: %s [%s]\r\n", offset, HexDigest(rest), AsciiDigest(rest));
    }
}

void PrintTextBlock(ExportText& out, int position, const CLogEntry& entry, const LogDisplaySettings& /*display*/) {
    out.Print("No.%d\r\n", position);
    if (entry.Port == 0) {
        out.Print("############################## Port.1 ##############################\r\n");
    } else {
        out.Print("============================== Port.2 Sub.%d ==============================\r\n", entry.ConnNo);
    }
    out.Print("%s\r\n", LogTimeText(entry.Time, LogTimeFormat::DateAndTime));
    if (entry.Kind != LogEntryKind::Message) {
        PrintTextDataLines(out, entry);
    } else {
        out.Print("%s\r\n%s\r\n", GetMessageText(MessageId::ExportMessage), GetMessageText(entry.MessageId));
        if (!entry.Data.empty()) {
            out.Print("%s\r\n", TextUpToNul(entry.Data));
        }
    }
    out.Print("\r\n");
}

using EntryPrinter = void (*)(ExportText&, int position, const CLogEntry&, const LogDisplaySettings&);

bool WriteExport(const Path& path, const std::string& heading, EntryPrinter print, const LogEntries& entries,
                 const LogDisplaySettings& display) {
    return WriteFileSafely(path, [&](const Descriptor& file) {
        ExportText out(file);
        out.Print("%s", heading);
        for (int i = 0; i < std::ssize(entries); ++i) {
            if (display.Shows(*entries[i])) {
                print(out, i + 1, *entries[i], display);
            }
        }
        return out.Flush();
    });
}

}  // namespace

bool WriteCsvExport(const Path& path, const LogEntries& entries, const LogDisplaySettings& display) {
    return WriteExport(path, GetMessageText(MessageId::CsvHeader), PrintCsvLine, entries, display);
}

bool WriteTextExport(const Path& path, const LogEntries& entries, const LogDisplaySettings& display) {
    return WriteExport(path, "", PrintTextBlock, entries, display);
}

}  // namespace kestrune
