#pragma once

#include <QRect>
#include <QTimer>

class QPainter;
class QWidget;

namespace kestrune {

/// The blinking caret of a self-drawn editor. The editor says where it is and paints it last.
class Caret {
public:
    /// `canvas` is the widget that is painted on; for a scroll area, its viewport.
    explicit Caret(QWidget& canvas);

    /// Moves the caret and lights it, so that it never blinks away under a typing hand.
    void Place(const QRect& rect);
    void SetShown(bool shown);

    QRect Rect() const { return rect_; }
    bool IsShown() const { return shown_; }

    /// Inverts what lies under the caret.
    void Paint(QPainter& painter) const;

private:
    void RestartBlinking();

    QWidget& canvas_;
    QRect rect_;
    bool shown_ = false;
    bool lit_ = false;
    QTimer blink_;
};

}  // namespace kestrune
