#include "platform/ui/composition.h"

#include <QInputMethodEvent>
#include <QPainter>
#include <QtMath>

namespace kestrune {

void Composition::Set(const QInputMethodEvent& event, const QFont& font) {
    Clear();
    if (event.preeditString().isEmpty()) {
        return;
    }
    cursor_ = static_cast<int>(event.preeditString().size());

    QTextCharFormat underlined;
    underlined.setFontUnderline(true);
    QList<QTextLayout::FormatRange> formats{{0, cursor_, underlined}};
    for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            cursor_ = attribute.start;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            formats.append({attribute.start, attribute.length, attribute.value.value<QTextFormat>().toCharFormat()});
        }
    }

    layout_ = std::make_unique<QTextLayout>(event.preeditString(), font);
    layout_->setFormats(formats);
    layout_->beginLayout();
    layout_->createLine();
    layout_->endLayout();
}

QString Composition::Text() const {
    return layout_ ? layout_->text() : QString();
}

int Composition::Width() const {
    return layout_ ? qCeil(layout_->lineAt(0).naturalTextWidth()) : 0;
}

int Composition::CursorOffset() const {
    return layout_ ? qRound(layout_->lineAt(0).cursorToX(cursor_)) : 0;
}

void Composition::Paint(QPainter& painter, const QPoint& topLeft, const QColor& ink, const QColor& background) const {
    if (layout_) {
        painter.fillRect(layout_->lineAt(0).naturalTextRect().translated(topLeft), background);
        painter.setPen(ink);
        layout_->draw(&painter, topLeft);
    }
}

}  // namespace kestrune
