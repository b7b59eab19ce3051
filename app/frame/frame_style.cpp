#include "app/frame/frame_style.h"

#include <QPainter>
#include <QStyleOption>

namespace kestrune {

void FrameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const {
    const auto* pane = qstyleoption_cast<const QStyleOptionDockWidget*>(option);
    if (element != CE_DockWidgetTitle || !pane) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QLinearGradient shade(pane->rect.topLeft(), pane->rect.bottomLeft());
    shade.setColorAt(0, pane->palette.mid().color().lighter(112));
    shade.setColorAt(1, pane->palette.mid().color());
    painter->fillRect(pane->rect, shade);

    // A caption may end in a path, whose file name matters most and in which "&" is no access key.
    const QRect room = subElementRect(SE_DockWidgetTitleBarText, pane, widget).adjusted(2, 0, 0, 0);
    const QString caption = painter->fontMetrics().elidedText(pane->title, Qt::ElideMiddle, room.width());
    drawItemText(painter, room, Qt::AlignVCenter, pane->palette, true, caption, QPalette::WindowText);
}

void FrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    if (element != PE_FrameStatusBarItem) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    } else if (const QRect pane = option->rect; pane.left() > 0) {
        painter->fillRect(pane.left(), pane.top() + 1, 1, pane.height() - 2, option->palette.mid());
    }
}

}  // namespace kestrune
