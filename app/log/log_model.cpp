#include "app/log/log_model.h"

#include "app/log/log_texts.h"
#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

constexpr ReportColumn kLogColumns[] = {{"No.", 40}, {"ID", 50}, {"Time", 100}, {"Contents", 600}};

/// A script may log many lines, or megabytes, at once; the detail pane is the place for those.
std::string AsOneLine(std::string text) {
    constexpr std::size_t kMoreThanAScreenShows = 1024;
    text.resize(std::min(text.size(), kMoreThanAScreenShows));
    std::ranges::replace_if(
        text, [](unsigned char byte) { return byte < ' '; }, ' ');
    return text;
}

}  // namespace

LogModel::LogModel(const LogDisplaySettings& display, QObject* parent)
    : ReportModel(kLogColumns, parent), display_(display) {}

int LogModel::RemoveGoneRows(const LogStore& store) {
    const auto gone = static_cast<int>(std::min<std::uint64_t>(store.RowsGone() - firstSerial_, rows_.size()));
    if (gone > 0) {
        beginRemoveRows({}, 0, gone - 1);
        rows_.erase(rows_.begin(), rows_.begin() + gone);
        endRemoveRows();
    }
    firstSerial_ = store.RowsGone();
    return gone;
}

int LogModel::AppendNewRows(const LogStore& store) {
    const int had = rowCount();
    const auto total = static_cast<int>(store.Rows().size());
    if (total > had) {
        beginInsertRows({}, had, total - 1);
        for (int row = had; row < total; ++row) {
            rows_.push_back(store.Rows()[row]);
            highestConnNo_ = std::max(highestConnNo_, rows_.back()->ConnNo);
        }
        endInsertRows();
    }
    return total - had;
}

QString LogModel::Text(const CLogEntry& entry, int column) const {
    switch (column) {
        case kNumber:
            return QString::asprintf("%04d", entry.Number + 1);
        case kId:
            return ToQString(ConnectionIdText(entry.Port, entry.ConnNo));
        case kTime:
            return ToQString(LogTimeText(entry.Time, display_.LogTimeFormat));
        default:
            return ToQString(AsOneLine(LogContentsText(entry, display_)));
    }
}

int LogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant LogModel::Cell(int row, int column, int role) const {
    const CLogEntry& entry = Entry(row);
    switch (role) {
        case Qt::DisplayRole:
            return Text(entry, column);
        case Qt::ForegroundRole:
            return ToQColor(display_.LogTextColor[entry.Port][static_cast<int>(entry.Kind)]);
        case Qt::BackgroundRole:
            return ToQColor(display_.LogBackColor[entry.Port]);
        default:
            return {};
    }
}

}  // namespace kestrune
