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

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        return orientation == Qt::Horizontal && role == Qt::DisplayRole ? QString(columns_[section].Header)
                                                                        : QVariant();
    }

private:
    std::span<const ReportColumn> columns_;
};

}  // namespace kestrune
