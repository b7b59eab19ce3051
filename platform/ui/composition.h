#pragma once

#include <memory>

#include <QTextLayout>

class QInputMethodEvent;

namespace kestrune {

/// The text that the input method is still composing. It lies over a self-drawn editor's text, and is no part of it.
class Composition {
public:
    void Set(const QInputMethodEvent& event, const QFont& font);
    void Clear() { layout_.reset(); }

    bool IsEmpty() const { return !layout_; }
    QString Text() const;
    int Width() const;

    /// How far the input method's own cursor is from the start of the text, in pixels.
    int CursorOffset() const;

    void Paint(QPainter& painter, const QPoint& topLeft, const QColor& ink, const QColor& background) const;

private:
    std::unique_ptr<QTextLayout> layout_;
    int cursor_ = 0;
};

}  // namespace kestrune
