#pragma once

#include <string>
#include <string_view>

#include <QLineEdit>

namespace kestrune {

/// One line of text into which the user can type or paste up to a limit of code page 932 bytes. The limit never cuts
/// what the program has put in.
class TextField : public QLineEdit {
    Q_OBJECT

public:
    TextField(const QString& name, int byteLimit, QWidget* parent = nullptr);

    void SetValue(std::string_view cp932);

    /// A text that the user left alone comes back byte for byte, even if it could not be shown.
    std::string Value() const;

    /// Selects the whole text however the focus comes, not only by Tab.
    void SelectAllOnFocus() { selectsOnFocus_ = true; }

protected:
    /// Whether the character may be typed. Pasted text is not asked about.
    virtual bool Admits(QChar /*typed*/) const { return true; }

    /// What typed or pasted text turns into.
    virtual QString AsEntered(const QString& text) const { return text; }

    /// Whether what is entered, once it has turned into that, may go in at the start of the text or elsewhere. A
    /// refused edit leaves the text as it was.
    virtual bool Takes(const QString& /*entered*/, bool /*atStart*/) const { return true; }

    /// Makes the field just wide enough for that many digits.
    void FitWidthTo(int digits);

    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    class Limiter;

    /// False when the edit is refused.
    bool LimitEdit(QString& edited, int& cursor);

    int byteLimit_;
    bool selectsOnFocus_ = false;
    std::string given_;
    QString beforeEdit_;
};

}  // namespace kestrune
