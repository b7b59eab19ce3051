#pragma once

#include "app/log/log_store.h"
#include "platform/ui/report_model.h"

namespace kestrune {

/// The rows of a `LogStore` as they were at the last catch-up. A cell's text is made only when it is asked for.
class LogModel : public ReportModel {
public:
    enum Column { kNumber, kId, kTime, kContents };

    LogModel(const LogDisplaySettings& display, QObject* parent);

    /// Drops the rows that the store no longer has, and tells how many they were.
    int RemoveGoneRows(const LogStore& store);

    /// Call it after `RemoveGoneRows`. Tells how many rows came.
    int AppendNewRows(const LogStore& store);

    const CLogEntry& Entry(int row) const { return *rows_[row]; }

    /// See `LogStore::RowsGone`.
    std::uint64_t Serial(int row) const { return firstSerial_ + row; }

    /// The highest connection number that any row has had.
    int HighestConnNo() const { return highestConnNo_; }

    QString Text(const CLogEntry& entry, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;

protected:
    QVariant Cell(int row, int column, int role) const override;

private:
    const LogDisplaySettings& display_;
    LogEntries rows_;
    std::uint64_t firstSerial_ = 0;
    int highestConnNo_ = 0;
};

}  // namespace kestrune
