#include "editors/controls/editable_text_box.h"

#include <QMimeData>

namespace kestrune {

void EditableTextBox::insertFromMimeData(const QMimeData* source) {
    // Qt's own paste reads the first format of what the clipboard offers, even when it offers none, as a clipboard that
    // nobody owns does on X.
    if (source->hasText()) {
        InsertText(source->text());
    }
}

void EditableTextBox::dropEvent(QDropEvent* event) {
    dropping_ = true;
    QPlainTextEdit::dropEvent(event);
    dropping_ = false;
}

void EditableTextBox::InsertText(const QString& text) {
    if (isReadOnly()) {
        return;
    }
    insertPlainText(text);
    if (!dropping_) {
        ensureCursorVisible();
    }
}

}  // namespace kestrune
