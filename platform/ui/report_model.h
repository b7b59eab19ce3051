#pragma once

#include <QAbstractTableModel>

#include "platform/ui/report_view.h"

namespace kestrune {

/// The columns of a `ReportView` whose rows a derived class keeps in a form of its own.
class ReportModel : public QAbstractTableModel {
public:
    /// `columns` must outlive the model.
    ReportModel(std::span<const ReportColumn> columns, QObject* parent)
        : QAbstractTableModel(parent), columns_(columns) {}

    std::span<const ReportColumn> Columns() const { return columns_; }

    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns_.size());
    }

    /// A view asks with the current index even when there is none: the copy keys do.
    QVariant data(const QModelIndex& index, int role) const final {
        const bool isCell =
            index.isValid() && index.model() == this && index.row() < rowCount() && index.column() < columnCount();
        return isCell ? Cell(index.row(), index.column(), role) : QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        const bool isColumn = orientation == Qt::Horizontal && section >= 0 && section < columnCount();
        return isColumn && role == Qt::DisplayRole ? QString(columns_[section].Header) : QVariant();
    }

protected:
    /// Asked only for a row and a column that the model has.
    virtual QVariant Cell(int row, int column, int role) const = 0;

private:
    std::span<const ReportColumn> columns_;
};

}  // namespace kestrune
