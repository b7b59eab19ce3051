#include "app/log/log_delegate.h"

#include <QPainter>

namespace kestrune {
namespace {

constexpr int kTextMargin = 4;

}  // namespace

void LogDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const auto color = [&](QPalette::ColorRole whenSelected, Qt::ItemDataRole otherwise) {
        return selected ? option.palette.color(whenSelected) : index.data(otherwise).value<QColor>();
    };
    painter->fillRect(option.rect, color(QPalette::Highlight, Qt::BackgroundRole));
    painter->setPen(color(QPalette::HighlightedText, Qt::ForegroundRole));

    const QFontMetrics& metrics = option.fontMetrics;
    const int room = option.rect.width() - 2 * kTextMargin;
    const int baseline = option.rect.top() + (option.rect.height() - metrics.height()) / 2 + metrics.ascent();
    painter->drawText(option.rect.left() + kTextMargin, baseline,
                      metrics.elidedText(index.data().toString(), Qt::ElideRight, room));
}

QSize LogDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    return {option.fontMetrics.horizontalAdvance(index.data().toString()) + 2 * kTextMargin,
            option.fontMetrics.height()};
}

}  // namespace kestrune
