#include "platform/ui/caret.h"

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace kestrune {

Caret::Caret(QWidget& canvas) : canvas_(canvas) {
    blink_.callOnTimeout([this] {
        lit_ = !lit_;
        canvas_.update(rect_);
    });
}

void Caret::Place(const QRect& rect) {
    canvas_.update(rect_);
    rect_ = rect;
    RestartBlinking();
}

void Caret::SetShown(bool shown) {
    shown_ = shown;
    RestartBlinking();
}

void Caret::Paint(QPainter& painter) const {
    if (lit_) {
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_Difference);
        painter.fillRect(rect_, Qt::white);
        painter.restore();
    }
}

void Caret::RestartBlinking() {
    lit_ = shown_;
    canvas_.update(rect_);
    if (const int period = QApplication::cursorFlashTime(); shown_ && period > 0) {
        blink_.start(period / 2);
    } else {
        blink_.stop();
    }
}

}  // namespace kestrune
