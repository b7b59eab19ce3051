/*
 * Every box goes through RunBox, which waits for the user's answer and returns the button. The
 * public functions pick the icon and the buttons, and the two questions turn the answer into a
 * bool.
 */
#include "platform/ui/message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace kestrune {
namespace {

int RunBox(QWidget* parent, QMessageBox::Icon icon, QString text,
           QMessageBox::StandardButtons buttons = QMessageBox::Ok) {
    // `text` is a copy, so its CRs can be removed in place: "a\r\nb" keeps only the LF.
    QMessageBox box(icon, QApplication::applicationName(), text.remove('\r'), buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // Enter therefore agrees to either question, while Escape counts as Cancel or No.
    box.setDefaultButton(buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok);
    // A wait cursor may be up for the work that this box interrupts.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const int answer = box.exec();
    // Override cursors are stacked, so this must match the call above to bring an earlier wait
    // cursor back.
    QApplication::restoreOverrideCursor();
    return answer;
}

}  // namespace

void ShowError(QWidget* parent, const QString& text) {
    RunBox(parent, QMessageBox::Critical, text);
}

void ShowWarning(QWidget* parent, const QString& text) {
    RunBox(parent, QMessageBox::Warning, text);
}

void ShowInformation(QWidget* parent, const QString& text) {
    RunBox(parent, QMessageBox::Information, text);
}

void ShowNotice(QWidget* parent, const QString& text) {
    RunBox(parent, QMessageBox::NoIcon, text);
}

bool Confirm(QWidget* parent, const QString& text) {
    return RunBox(parent, QMessageBox::Question, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

bool AskYesNo(QWidget* parent, const QString& text) {
    return RunBox(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace kestrune
