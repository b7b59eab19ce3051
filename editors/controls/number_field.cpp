#include "editors/controls/number_field.h"

#include <algorithm>

#include "editors/controls/decimal_text.h"

namespace kestrune {

NumberField::NumberField(const QString& name, int digitLimit, QWidget* parent) : TextField(name, digitLimit, parent) {
    // Most fields get the same width, so that they line up.
    constexpr int kUsualDigits = 6;
    FitWidthTo(std::max(digitLimit, kUsualDigits));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setInputMethodHints(Qt::ImhDigitsOnly);
}

NumberField::NumberField(const QString& name, int digitLimit, std::int32_t minimum, std::int32_t maximum,
                         QWidget* parent)
    : NumberField(name, digitLimit, parent) {
    connect(this, &QLineEdit::textChanged, this, [=, this] { ClampEditValue(minimum, maximum); });
}

void NumberField::SetValue(std::int32_t value) {
    setText(QString::number(value));
}

std::int32_t NumberField::Value() const {
    return DecimalValue(text().toStdString());
}

bool NumberField::Admits(QChar typed) const {
    return typed >= '0' && typed <= '9';
}

bool NumberField::Takes(const QString& entered, bool atStart) const {
    const QStringView digits = takesPastedMinus_ && atStart && entered.size() > 1 && entered.front() == '-'
                                   ? QStringView(entered).sliced(1)
                                   : QStringView(entered);
    return std::ranges::all_of(digits, [this](QChar character) { return Admits(character); });
}

void NumberField::ClampEditValue(std::int32_t minimum, std::int32_t maximum) {
    const std::int32_t value = Value();
    const QString corrected = QString::number(std::clamp(value, minimum, maximum));
    if ((value > 0 && value < maximum) || text() == corrected) {
        return;
    }
    setText(corrected);
    if (value <= 0 && hasFocus()) {
        // Whoever empties the field is about to type a new number, of which the minimum must not become a part.
        selectAll();
    }
}

QVariant NumberField::inputMethodQuery(Qt::InputMethodQuery query) const {
    // The field needs no input method, and one in a kana mode would compose full-width characters that it refuses.
    return query == Qt::ImEnabled ? QVariant(false) : TextField::inputMethodQuery(query);
}

}  // namespace kestrune
