#include "app/log/logview.h"

#include <QScrollBar>

#include "app/log/log_delegate.h"
#include "app/log/log_export.h"
#include "app/log/log_file.h"
#include "app/log/log_model.h"
#include "editors/controls/catalogue_text.h"
#include "engine/settings/comm_set.h"
#include "platform/ui/commands.h"
#include "platform/ui/context_menu.h"
#include "platform/ui/file_drop.h"
#include "platform/ui/fixed_font.h"
#include "platform/ui/message_boxes.h"
#include "platform/ui/wait_cursor.h"

namespace kestrune {
namespace {

/// The largest datagram from the longest address: no row of data is wider.
CLogEntry WidestEntry(int connNo) {
    constexpr int kLargestDatagram = 65507;
    CLogEntry entry;
    entry.Kind = LogEntryKind::Received;
    entry.ConnNo = connNo;
    entry.Data.resize(kLargestDatagram);
    entry.PeerAddress = kBroadcastAddress;
    entry.PeerPort = UINT16_MAX;
    return entry;
}

}  // namespace

CLogview::CLogview(const CCommSet& commSet, const COtherSettings& settings, QWidget* parent)
    : ReportView(parent),
      display_(commSet.Display),
      settings_(settings),
      store_(display_, settings.MaxLog),
      autoLog_(settings),
      model_(new LogModel(display_, this)),
      properties_(CreateAction(Command::Properties, this)) {
    setObjectName("log");
    setModel(model_);
    setItemDelegate(new LogDelegate(this));
    setVerticalScrollMode(ScrollPerPixel);
    SetLogFont(settings);

    connect(properties_, &QAction::triggered, this, &CLogview::PropertiesRequested);
    AcceptDroppedFile(*this, [this](const Path& path) { OfferToLoad(path); });
}

CLogview::~CLogview() {
    WriteAutoLog();
}

void CLogview::AddLog(CLogEntry entry, bool allowAutoLog) {
    WriteAutoLog();
    const CLogEntry& stored = store_.Add(std::move(entry));
    if (allowAutoLog) {
        toAutoLog_ = &stored;
    }
    catchUp_.Request();
}

void CLogview::WriteAutoLog() {
    if (const CLogEntry* entry = std::exchange(toAutoLog_, nullptr)) {
        autoLog_.Append(*entry);
    }
}

void CLogview::CloseAutoLog() {
    WriteAutoLog();
    autoLog_.Close();
}

void CLogview::ClearLog() {
    WriteAutoLog();
    store_.Clear();
    CatchUp();
}

void CLogview::RebuildLog() {
    WriteAutoLog();
    store_.Rebuild();
    FitColumns();
    CatchUp();
}

void CLogview::SetLogFont(const COtherSettings& settings) {
    setFont(FixedFont(FontPointsFromIndex(settings.LogFontIndex)));
    FitColumns();
}

void CLogview::LoadLogFile(const Path& path) {
    const WaitCursor wait;
    ClearLog();
    LogFileReader reader(path);
    int sinceQuestion = 0;
    while (std::optional<CLogEntry> entry = reader.Next()) {
        if (sinceQuestion >= settings_.MaxLog) {
            if (!AskYesNo(this, CatalogueText(MessageId::ConfirmLoadBeyondLimit))) {
                break;
            }
            sinceQuestion = 0;
        }
        AddLog(std::move(*entry), /*allowAutoLog=*/false);
        ++sinceQuestion;
    }
    CatchUp();
    if (reader.Failed()) {
        ShowError(this, CatalogueText(MessageId::LogReadError));
    }
}

void CLogview::SaveLogFile(const Path& path) {
    ReportWrite([&] { return WriteLogFile(path, store_.Entries()); });
}

void CLogview::ExportLogCsv(const Path& path) {
    ReportWrite([&] { return WriteCsvExport(path, store_.Entries(), display_); });
}

void CLogview::ExportLogText(const Path& path) {
    ReportWrite([&] { return WriteTextExport(path, store_.Entries(), display_); });
}

void CLogview::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    ReportView::selectionChanged(selected, deselected);
    // With nothing newly selected, the selected row has only moved up.
    if (!selected.isEmpty()) {
        const int row = selected.front().top();
        selectedSerial_ = model_->Serial(row);
        emit EntrySelected(model_->Entry(row));
    }
}

void CLogview::contextMenuEvent(QContextMenuEvent* event) {
    ShowContextMenu(*this, *event, {properties_});
}

void CLogview::keyPressEvent(QKeyEvent* event) {
    if (IsContextMenuKey(*event)) {
        RequestContextMenu(*this);
    } else {
        ReportView::keyPressEvent(event);
    }
}

void CLogview::CatchUp() {
    CloseAutoLog();
    FollowStore();
    if (selectedSerial_ && *selectedSerial_ < store_.RowsGone()) {
        selectedSerial_.reset();
        emit SelectionGone();
    }
    if (const std::pair counts(GetLogCount(), GetRowCount()); std::exchange(announcedCounts_, counts) != counts) {
        emit CountsChanged();
    }
    const std::uint64_t failures = autoLog_.FirstFailures();
    const std::uint64_t recoveries = autoLog_.Recoveries();
    if (std::exchange(announcedAutoLogFailures_, failures) != failures) {
        emit AutoLogFailed(autoLog_.FirstFailedFile());
    }
    if (std::exchange(announcedAutoLogRecoveries_, recoveries) != recoveries && !autoLog_.Failing()) {
        emit AutoLogWritten();
    }
}

void CLogview::FollowStore() {
    // Left to itself, the view would hand the selection of a removed row on to its neighbour.
    if (const int row = currentIndex().row(); row >= 0 && model_->Serial(row) < store_.RowsGone()) {
        selectionModel()->clear();
    }

    const int top = verticalScrollBar()->value();
    const int highestConnNo = model_->HighestConnNo();
    const int gone = model_->RemoveGoneRows(store_);
    const int added = model_->AppendNewRows(store_);
    if (gone == 0 && added == 0) {
        return;
    }
    if (model_->HighestConnNo() != highestConnNo) {
        FitColumns();
    }

    updateGeometries();
    if (settings_.AutoScroll && added > 0) {
        setCurrentIndex(model_->index(model_->rowCount() - 1, 0));
        scrollToBottom();
    } else {
        verticalScrollBar()->setValue(top - gone * rowHeight(0));
    }
}

void CLogview::FitColumns() {
    const CLogEntry widest = WidestEntry(model_->HighestConnNo());
    neededWidths_.resize(model_->columnCount());
    for (int column = 0; column < model_->columnCount(); ++column) {
        const QString text = model_->Text(widest, column);
        const int needed = fontMetrics().horizontalAdvance(text);
        if (std::exchange(neededWidths_[column], needed) != needed) {
            setColumnWidth(column, model_->Columns()[column].Width);
            MakeRoomFor(column, text);
        }
    }
}

void CLogview::OfferToLoad(const Path& path) {
    if (Confirm(this, CatalogueText(MessageId::ConfirmLoadLog, path.native()))) {
        LoadLogFile(path);
    }
}

void CLogview::ReportWrite(const std::function<bool()>& write) {
    const WaitCursor wait;
    if (!write()) {
        ShowError(this, CatalogueText(MessageId::LogWriteError));
    }
}

}  // namespace kestrune
