#pragma once

#include <string>
#include <string_view>

#include <QDialog>

#include "editors/text/text_code.h"

class QComboBox;
class QPlainTextEdit;

namespace kestrune {

/// Lets the user edit data as text, and choose the character code and the line end for the way back. Only its
/// buttons and the close box end it, so that no stray key throws a text away.
class CTextInputDlg : public QDialog {
    Q_OBJECT

public:
    /// `text` is Shift-JIS with CR LF line ends, and so is `Text`.
    CTextInputDlg(std::string_view text, TextCode code, QWidget* parent = nullptr);

    std::string Text() const;
    TextCode Code() const { return code_; }
    std::string_view LineEnd() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* CreateToolBar();

    TextCode code_;
    QComboBox* lineEnd_;
    QPlainTextEdit* edit_;
};

}  // namespace kestrune
