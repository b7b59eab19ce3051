#pragma once

#include <cstdint>

#include "editors/controls/text_field.h"

namespace kestrune {

/// A right-aligned hexadecimal number in upper case. Of all characters it takes only its digits from the keyboard, so
/// Ctrl+C, Ctrl+V and Ctrl+X do nothing; its context menu copies and pastes.
class CHexNumEdit : public TextField {
    Q_OBJECT

public:
    CHexNumEdit(const QString& name, int digits, QWidget* parent = nullptr);

    /// Shows all digits, with zeros in front.
    void SetValue(std::uint32_t value);

    /// 0 when the text is empty or no hexadecimal number.
    std::uint32_t Value() const;

protected:
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    bool Admits(QChar typed) const override;
    QString AsEntered(const QString& text) const override { return text.toUpper(); }
    void keyPressEvent(QKeyEvent* event) override;

private:
    int digits_;
};

}  // namespace kestrune
