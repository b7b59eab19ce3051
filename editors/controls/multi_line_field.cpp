#include "editors/controls/multi_line_field.h"

#include <QMimeData>
#include <QTextDocumentFragment>

#include "editors/controls/focus_selection.h"
#include "editors/controls/text_limit.h"
#include "platform/ui/conversions.h"

namespace kestrune {

MultiLineField::MultiLineField(const QString& name, int byteLimit, QWidget* parent)
    : EditableTextBox(parent), byteLimit_(byteLimit) {
    setObjectName(name);
    setTabChangesFocus(true);
}

void MultiLineField::SetValue(std::string_view cp932) {
    given_ = cp932;
    setPlainText(ToTextBox(cp932));
}

std::string MultiLineField::Value() const {
    return toPlainText() == ToTextBox(given_) ? given_ : FromTextBox(toPlainText());
}

void MultiLineField::keyPressEvent(QKeyEvent* event) {
    const bool endsLine = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QString typed = endsLine ? "\n" : event->text();
    const bool isShortcut = event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
    const bool inserts = !isShortcut && (endsLine || (!typed.isEmpty() && typed[0].isPrint()));
    if (!inserts || Fitting(typed) == typed) {
        QPlainTextEdit::keyPressEvent(event);
    }
}

void MultiLineField::inputMethodEvent(QInputMethodEvent* event) {
    event->setCommitString(Fitting(event->commitString()), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(event);
}

void MultiLineField::insertFromMimeData(const QMimeData* source) {
    InsertText(Fitting(source->text().replace("\r\n", "\n").replace('\r', '\n')));
}

void MultiLineField::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (selectsOnFocus_) {
        SelectAllForFocus(*this, event->reason());
    }
}

QString MultiLineField::Fitting(const QString& text) const {
    const qsizetype kept = StoredSize(toPlainText()) - StoredSize(textCursor().selection().toPlainText());
    return FrontThatFits(text, byteLimit_ - kept);
}

}  // namespace kestrune
