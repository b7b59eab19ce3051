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
    const QRect& area = option->rect;
    if (element == PE_FrameStatusBarItem) {
        if (area.left() > 0) {
            painter->fillRect(area.left(), area.top() + 1, 1, area.height() - 2, option->palette.mid());
        }
    } else if (element == PE_IndicatorToolBarSeparator && option->state.testFlag(State_Horizontal)) {
        painter->fillRect(area.center().x(), area.top() + 4, 1, area.height() - 8, option->palette.mid());
    } else {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

int FrameStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* details) const {
    // Our own dialogs' buttons have no icons, and Qt's should look like them.
    return hint == SH_DialogButtonBox_ButtonsHaveIcons ? 0 : QProxyStyle::styleHint(hint, option, widget, details);
}

}  // namespace kestrune
