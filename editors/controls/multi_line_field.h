#pragma once

#include <string>
#include <string_view>

#include "editors/controls/editable_text_box.h"

namespace kestrune {

/// A `TextField` of several lines, which end in CR LF. Tab leaves it.
class MultiLineField : public EditableTextBox {
    Q_OBJECT

public:
    MultiLineField(const QString& name, int byteLimit, QWidget* parent = nullptr);

    void SetValue(std::string_view cp932);

    /// A text that the user left alone comes back byte for byte, even if it could not be shown.
    std::string Value() const;

    void SelectAllOnFocus() { selectsOnFocus_ = true; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    /// The part of the text that has room in place of the selection.
    QString Fitting(const QString& text) const;

    int byteLimit_;
    bool selectsOnFocus_ = false;
    std::string given_;
};

}  // namespace kestrune
