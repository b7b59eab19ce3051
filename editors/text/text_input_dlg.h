#pragma once

#include <string>
#include <string_view>

#include <QDialog>

#include "editors/text/shown_text.h"

class QComboBox;
class QPlainTextEdit;

namespace kestrune {

/// Lets the user edit data as text, and choose the character code and the line end for the way back. Only its
/// buttons and the close box end it, so that no stray key throws a text away.
class CTextInputDlg : public QDialog {
    Q_OBJECT

public:
    /// Shows `shown`, which must have been read without an error, and starts with its code.
    explicit CTextInputDlg(ShownText shown, QWidget* parent = nullptr);

    /// Shift-JIS, with CR LF line ends.
    std::string Text() const;
    /// The data for the text as it stands, in `Code()`, with the line end that the box shows for every line end.
    Bytes Data() const;
    TextCode Code() const { return code_; }
    std::string_view LineEnd() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* CreateToolBar();

    ShownText shown_;
    TextCode code_;
    QComboBox* lineEnd_;
    QPlainTextEdit* edit_;
};

}  // namespace kestrune
