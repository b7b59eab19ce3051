#include "app/log/log_commands.h"

#include <numeric>

#include "app/log/logview.h"
#include "app/log/save_format_dlg.h"
#include "editors/controls/catalogue_text.h"
#include "engine/settings/comm_set.h"
#include "platform/ui/file_choosers.h"
#include "platform/ui/message_boxes.h"

namespace kestrune {
namespace {

/// Starts at `remembered`, and leaves the choice there. False when the user cancels.
bool ChooseLogPath(decltype(ChooseFileToOpen) choose, QWidget& parent, const char* extension, Path& remembered) {
    const std::optional<Path> chosen = choose(&parent, {"Kestrune Log file", extension}, remembered);
    remembered = chosen.value_or(remembered);
    return chosen.has_value();
}

}  // namespace

void LogCommands::OnLogOpen() {
    if (ChooseLogPath(ChooseFileToOpen, view_, "kvl", commSet_.LogFilePath)) {
        view_.LoadLogFile(commSet_.LogFilePath);
    }
}

void LogCommands::OnLogSave() {
    if (HasSomethingToWrite() && ChooseLogPath(ChooseFileToSave, view_, "kvl", commSet_.LogFilePath)) {
        view_.SaveLogFile(commSet_.LogFilePath);
    }
}

void LogCommands::OnLogExport() {
    if (!HasSomethingToWrite()) {
        return;
    }
    CSaveFormatDlg dialog(&view_);
    if (dialog.exec() != QDialog::Accepted) {
        return;
    }
    if (dialog.Format() == ExportFormat::Text) {
        if (ChooseLogPath(ChooseFileToSave, view_, "txt", commSet_.TextFilePath)) {
            view_.ExportLogText(commSet_.TextFilePath);
        }
    } else if (ChooseLogPath(ChooseFileToSave, view_, "csv", commSet_.CsvFilePath)) {
        view_.ExportLogCsv(commSet_.CsvFilePath);
    }
}

void LogCommands::OnLogDelete() {
    if (view_.GetRowCount() > 0 && Confirm(&view_, CatalogueText(MessageId::ConfirmDeleteLog))) {
        view_.ClearLog();
    }
}

void LogCommands::OnAddTestEntries() {
    struct Sample {
        int Port;
        LogEntryKind Kind;
        MessageId Message;
        std::size_t DataSize;
    };
    static constexpr Sample kSamples[] = {
        {0, LogEntryKind::Message, MessageId::SocketStarted, 0},
        {0, LogEntryKind::Sent, MessageId::None, 128},
        {0, LogEntryKind::Received, MessageId::None, 64},
        {1, LogEntryKind::Message, MessageId::SocketEnded, 0},
        {1, LogEntryKind::Sent, MessageId::None, 32},
        {1, LogEntryKind::Received, MessageId::None, 32},
    };

    for (const Sample& sample : kSamples) {
        CLogEntry entry;
        entry.Port = sample.Port;
        entry.Kind = sample.Kind;
        entry.MessageId = sample.Message;
        entry.Time = LocalTime::Now();
        entry.Data.resize(sample.DataSize);
        std::iota(entry.Data.begin(), entry.Data.end(), std::uint8_t{'0'});
        view_.AddLog(std::move(entry));
    }
}

bool LogCommands::HasSomethingToWrite() {
    if (view_.GetLogCount() == 0) {
        ShowNotice(&view_, CatalogueText(MessageId::NoLogData));
        return false;
    }
    return true;
}

}  // namespace kestrune
