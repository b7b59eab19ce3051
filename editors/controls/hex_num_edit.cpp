#include "editors/controls/hex_num_edit.h"

#include <QKeyEvent>

#include "platform/os/text_util.h"

namespace kestrune {

CHexNumEdit::CHexNumEdit(const QString& name, int digits, QWidget* parent)
    : TextField(name, digits, parent), digits_(digits) {
    FitWidthTo(digits);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInputMethodHints(Qt::ImhLatinOnly);
}

void CHexNumEdit::SetValue(std::uint32_t value) {
    setText(QString::asprintf("%0*X", digits_, value));
}

std::uint32_t CHexNumEdit::Value() const {
    return HexTextToUInt(text().toStdString());
}

bool CHexNumEdit::Admits(QChar typed) const {
    return QStringView(u"0123456789ABCDEFabcdef").contains(typed);
}

void CHexNumEdit::keyPressEvent(QKeyEvent* event) {
    const bool isClipboardLetter = event->key() == Qt::Key_C || event->key() == Qt::Key_V || event->key() == Qt::Key_X;
    if (!isClipboardLetter || event->modifiers() != Qt::ControlModifier) {
        TextField::keyPressEvent(event);
    }
}

QVariant CHexNumEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The field needs no input method, and one in a kana mode would compose full-width characters that it refuses.
    return query == Qt::ImEnabled ? QVariant(false) : TextField::inputMethodQuery(query);
}

}  // namespace kestrune
