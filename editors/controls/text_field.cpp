#include "editors/controls/text_field.h"

#include <algorithm>

#include <QKeyEvent>
#include <QValidator>

#include "editors/controls/focus_selection.h"
#include "editors/controls/text_limit.h"
#include "platform/ui/conversions.h"

namespace kestrune {

/// A validator is the one place that every way of editing a line passes.
class TextField::Limiter : public QValidator {
public:
    explicit Limiter(TextField& field) : QValidator(&field), field_(field) {}

    State validate(QString& text, int& cursor) const override {
        // An invalid edit is undone.
        return field_.LimitEdit(text, cursor) ? Acceptable : Invalid;
    }

private:
    TextField& field_;
};

TextField::TextField(const QString& name, int byteLimit, QWidget* parent) : QLineEdit(parent), byteLimit_(byteLimit) {
    setObjectName(name);
    setValidator(new Limiter(*this));
}

void TextField::SetValue(std::string_view cp932) {
    given_ = cp932;
    setText(ToQString(cp932));
    setCursorPosition(0);
}

std::string TextField::Value() const {
    return text() == ToQString(given_) ? given_ : ToCp932(text());
}

void TextField::FitWidthTo(int digits) {
    constexpr int kMargins = 18;
    setFixedWidth(fontMetrics().horizontalAdvance(QString(digits, 'D')) + kMargins);
}

void TextField::keyPressEvent(QKeyEvent* event) {
    const bool isShortcut = event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
    const auto isRefused = [this](QChar typed) { return typed.isPrint() && !Admits(typed); };
    if (isShortcut || std::ranges::none_of(event->text(), isRefused)) {
        QLineEdit::keyPressEvent(event);
    }
}

void TextField::inputMethodEvent(QInputMethodEvent* event) {
    QString committed = event->commitString();
    committed.removeIf([this](QChar typed) { return !Admits(typed); });
    event->setCommitString(committed, event->replacementStart(), event->replacementLength());
    QLineEdit::inputMethodEvent(event);
}

void TextField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (selectsOnFocus_) {
        SelectAllForFocus(*this, event->reason());
    }
}

bool TextField::LimitEdit(QString& edited, int& cursor) {
    // The program's own `setText` leaves nothing to undo, and an undo leaves something to redo.
    if (isUndoAvailable() && !isRedoAvailable()) {
        // What was entered ends at the cursor, and begins where the text stops being the old one.
        const QString tail = edited.mid(cursor);
        const QString oldFront = beforeEdit_.left(std::max<qsizetype>(0, beforeEdit_.size() - tail.size()));
        const QString front = edited.left(cursor);
        const QString head = front.left(std::ranges::mismatch(front, oldFront).in1 - front.begin());
        const QString asEntered = AsEntered(front.mid(head.size()));
        if (!Takes(asEntered, head.isEmpty())) {
            return false;
        }
        const QString entered = FrontThatFits(asEntered, byteLimit_ - StoredSize(head + tail));
        edited = head + entered + tail;
        cursor = static_cast<int>(head.size() + entered.size());
    }
    beforeEdit_ = edited;
    return true;
}

}  // namespace kestrune
