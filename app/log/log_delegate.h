#pragma once

#include <QAbstractItemDelegate>

namespace kestrune {

/// Paints a cell of the log as a colour and one line of text, and no more: while the window paints, the ports wait.
class LogDelegate : public QAbstractItemDelegate {
public:
    using QAbstractItemDelegate::QAbstractItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace kestrune
