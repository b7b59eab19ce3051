#pragma once

#include <QStringList>

#include "platform/ui/report_view.h"

class QStandardItemModel;

namespace kestrune {

/// A `ReportView` that holds its own rows of text, for the short lists of the dialogs.
class ReportList : public ReportView {
    Q_OBJECT

public:
    explicit ReportList(std::span<const ReportColumn> columns, QWidget* parent = nullptr);

    int RowCount() const;
    QStringList Row(int row) const;

    /// Replaces a row, or appends one when `row` is `RowCount`.
    void SetRow(int row, const QStringList& cells);
    void AppendRow(const QStringList& cells) { SetRow(RowCount(), cells); }
    void RemoveRow(int row);
    void Clear();

signals:
    /// A row has become the selected one; nothing is said when the selection goes away.
    void RowSelected(int row);

private:
    QStandardItemModel* rows_;
};

}  // namespace kestrune
