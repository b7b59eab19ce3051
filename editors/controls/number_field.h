#pragma once

#include <cstdint>

#include "editors/controls/text_field.h"

namespace kestrune {

/// A right-aligned decimal number, which shows nothing but digits, and a pasted minus sign in front where it takes
/// one. Blanks around a pasted number are dropped.
class NumberField : public TextField {
    Q_OBJECT

public:
    NumberField(const QString& name, int digitLimit, QWidget* parent = nullptr);

    /// A field that corrects every change to the range at once, also one that the program makes.
    NumberField(const QString& name, int digitLimit, std::int32_t minimum, std::int32_t maximum,
                QWidget* parent = nullptr);

    void SetValue(std::int32_t value);

    /// 0 when the text does not begin with a number.
    std::int32_t Value() const;

    /// Lets a number with a minus sign in front be pasted at the start of the text; typing still gives digits only.
    void TakePastedMinus() { takesPastedMinus_ = true; }

protected:
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool Admits(QChar typed) const override;
    QString AsEntered(const QString& text) const override { return text.trimmed(); }
    bool Takes(const QString& entered, bool atStart) const override;

private:
    void ClampEditValue(std::int32_t minimum, std::int32_t maximum);

    bool takesPastedMinus_ = false;
};

}  // namespace kestrune
