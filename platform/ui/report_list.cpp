/*
 * Keeps the list's text in an item model that the list owns, and reports selections by row number.
 */
#include "platform/ui/report_list.h"

#include <QStandardItemModel>

namespace kestrune {

ReportList::ReportList(std::span<const ReportColumn> columns, QWidget* parent)
    : ReportView(parent), rows_(new QStandardItemModel(this)) {
    QStringList headers;
    for (const ReportColumn& column : columns) {
        headers << column.Header;
    }
    // The labels also set the number of columns, on which SetColumnWidths and the loops over cells
    // depend.
    rows_->setHorizontalHeaderLabels(headers);
    setModel(rows_);
    SetColumnWidths(columns);

    // The selection model exists only after `setModel`, and a later `setModel` would leave this
    // connection behind.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (const int row = SelectedRow(); row >= 0) {
            emit RowSelected(row);
        }
    });
}

int ReportList::RowCount() const {
    return rows_->rowCount();
}

QStringList ReportList::Row(int row) const {
    QStringList cells;
    for (int column = 0; column < rows_->columnCount(); ++column) {
        cells << rows_->index(row, column).data().toString();
    }
    return cells;
}

void ReportList::SetRow(int row, const QStringList& cells) {
    if (row == RowCount()) {
        rows_->insertRow(row);
    }
    for (int column = 0; column < rows_->columnCount(); ++column) {
        // `value` gives an empty string for a missing cell, so a short list blanks the rest of the
        // row; surplus cells are ignored.
        rows_->setData(rows_->index(row, column), cells.value(column));
    }
}

void ReportList::RemoveRow(int row) {
    rows_->removeRow(row);
}

void ReportList::Clear() {
    clearSelection();
    // Unlike the model's own `clear`, this keeps the columns and their headers.
    rows_->setRowCount(0);
}

}  // namespace kestrune
