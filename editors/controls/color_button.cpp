/*
 * Draws a button as a framed swatch of its colour and lets a click change that colour through the
 * dialog. Painting reads the stored colour, so each change goes through `SetColor`, which asks for
 * a repaint.
 */
#include "editors/controls/color_button.h"

#include <QColorDialog>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <qdrawutil.h>

#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

constexpr int kFrameInset = 3;
constexpr int kSwatchInset = 5;

QRect Inset(const QRect& rect, int pixels) {
    return rect.adjusted(pixels, pixels, -pixels, -pixels);
}

}  // namespace

CColorButton::CColorButton(QWidget* parent) : QAbstractButton(parent) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Connected before anyone outside can be, and Qt calls slots in the order of connection, so
    // later listeners find the new colour already set.
    connect(this, &QAbstractButton::clicked, this, &CColorButton::PickColor);
}

void CColorButton::SetColor(ColorRef color) {
    color_ = color;
    update();
}

bool CColorButton::PickColor() {
    const QColor chosen = QColorDialog::getColor(ToQColor(color_), this);
    // A cancelled dialog returns an invalid colour.
    if (!chosen.isValid() || chosen == ToQColor(color_)) {
        return false;
    }
    SetColor(ToColorRef(chosen));
    return true;
}

QSize CColorButton::sizeHint() const {
    // A font 16 pixels high gives a button of 52 by 26.
    const int height = fontMetrics().height() + 2 * kSwatchInset;
    return {2 * height, height};
}

void CColorButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // Many styles draw the focus frame only with this flag, so it shows after a mouse click
        // too.
        focus.state |= QStyle::State_KeyboardFocusChange;
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
    qDrawWinButton(&painter, Inset(rect(), kFrameInset), palette(), isDown());

    const QRect swatch = Inset(rect(), kSwatchInset);
    painter.fillRect(swatch, ToQColor(color_));
    if (!isEnabled()) {
        // The pattern leaves gaps, through which the colour of a disabled button can still be
        // seen.
        painter.fillRect(swatch, QBrush(palette().button().color(), Qt::Dense4Pattern));
    }
}

}  // namespace kestrune
