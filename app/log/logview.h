#pragma once

#include <optional>
#include <vector>

#include "app/log/auto_log.h"
#include "app/log/log_store.h"
#include "platform/ui/catch_up_timer.h"
#include "platform/ui/report_view.h"

namespace kestrune {

class LogModel;
struct CCommSet;

/// The communication log of both ports. An entry is stored at once; its row appears with the next catch-up.
/// A log file may be dropped on it for as long as its `acceptDrops` is on.
class CLogview : public ReportView {
    Q_OBJECT

public:
    /// Both records must outlive the view. Call `RebuildLog` or `SetLogFont` after a change that shows.
    CLogview(const CCommSet& commSet, const COtherSettings& settings, QWidget* parent = nullptr);

    ~CLogview() override;

    /// A worker waits while this runs, so it touches no widget and emits no signal. The entry goes to the automatic
    /// log at the latest with the next one, or when the log catches up, which also lets go of the file.
    void AddLog(CLogEntry entry, bool allowAutoLog = true);

    /// Writes the last entry to the automatic log, if it is still to be written: a worker need not wait for that.
    void WriteAutoLog();

    /// The same, and lets go of the automatic log's file, for no other entry is waiting.
    void CloseAutoLog();

    void ClearLog();

    /// Shows the stored entries anew, under the present display settings and limit.
    void RebuildLog();

    void SetLogFont(const COtherSettings& settings);

    /// The stored entries, hidden ones included.
    int GetLogCount() const { return static_cast<int>(store_.Entries().size()); }
    int GetRowCount() const { return static_cast<int>(store_.Rows().size()); }

    // These tell the user when they fail.
    void LoadLogFile(const Path& path);
    void SaveLogFile(const Path& path);
    void ExportLogCsv(const Path& path);
    void ExportLogText(const Path& path);

signals:
    /// The entry is valid during the call only.
    void EntrySelected(const kestrune::CLogEntry& entry);

    /// The entry that was selected last has left the list, and no other has taken its place.
    void SelectionGone();

    /// `GetLogCount` or `GetRowCount` has changed.
    void CountsChanged();

    void PropertiesRequested();

    /// An entry could not be written to the automatic log, the first since one was.
    void AutoLogFailed(const kestrune::Path& file);
    /// An entry has reached its file again after `AutoLogFailed`.
    void AutoLogWritten();

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void CatchUp();
    void FollowStore();
    /// A column keeps the width that the user gave it for as long as its texts need the same room.
    void FitColumns();
    void OfferToLoad(const Path& path);
    void ReportWrite(const std::function<bool()>& write);

    const LogDisplaySettings& display_;
    const COtherSettings& settings_;
    LogStore store_;
    AutoLog autoLog_;
    /// The last stored entry, until it has been written to the automatic log.
    const CLogEntry* toAutoLog_ = nullptr;
    LogModel* model_;
    QAction* properties_;
    std::optional<std::uint64_t> selectedSerial_;
    std::pair<int, int> announcedCounts_;
    std::uint64_t announcedAutoLogFailures_ = 0;
    std::uint64_t announcedAutoLogRecoveries_ = 0;
    std::vector<int> neededWidths_;
    CatchUpTimer catchUp_{[this] { CatchUp(); }};
};

}  // namespace kestrune
