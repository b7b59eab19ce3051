/*
 * Answers modal dialogs from a queue of steps. As an event filter on the whole application it sees
 * each modal dialog being shown, and has Play run the front step once the event loop turns. Steps
 * must therefore be queued before the code that opens the dialogs, which blocks until they close.
 */
#include "tests/support/ui/dialog_script.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include "platform/ui/conversions.h"
#include "tests/support/ui/widgets.h"

namespace kestrune::test {

DialogScript::DialogScript() {
    qApp->installEventFilter(this);
}

DialogScript::~DialogScript() {
    EXPECT_EQ(steps_.size(), 0U) << "expected dialogs never opened";
}

void DialogScript::ExpectMessage(const QString& text, QMessageBox::Icon icon, QMessageBox::StandardButton answer) {
    Expect<QMessageBox>([=](QMessageBox& box) {
        EXPECT_EQ(box.text(), QString(text).remove('\r'));
        EXPECT_EQ(box.icon(), icon);
        // A missing button ends just this step; Play then cancels the box that is still open.
        ASSERT_TRUE(box.button(answer));
        box.button(answer)->click();
    });
}

void DialogScript::ExpectMessage(MessageId id, QMessageBox::Icon icon, QMessageBox::StandardButton answer) {
    ExpectMessage(ToQString(GetMessageText(id)), icon, answer);
}

void DialogScript::ExpectFileChoice(const Path& path) {
    // Takes the chooser as a QDialog because accept() is public there but protected in
    // QFileDialog.
    Expect<QFileDialog>([path](QDialog& chooser) {
        // What is typed replaces the file that the chooser found selected, as the one it opened with.
        Find<QAbstractItemView>(chooser, "listView").clearSelection();
        Find<QLineEdit>(chooser, "fileNameEdit").setText(PathText(path));
        chooser.accept();
    });
}

std::string DialogScript::Describe(const QDialog& dialog) {
    const auto* box = qobject_cast<const QMessageBox*>(&dialog);
    return (box ? box->text() : dialog.windowTitle()).toStdString();
}

bool DialogScript::eventFilter(QObject* watched, QEvent* event) {
    if (auto* dialog = qobject_cast<QDialog*>(watched); dialog && event->type() == QEvent::Show && dialog->isModal()) {
        // The show event comes before the dialog is ready for input, so the step waits for the
        // next turn of the event loop. With `dialog` as context, the call is dropped if the dialog
        // is destroyed first.
        QTimer::singleShot(0, dialog, [this, dialog] { Play(*dialog); });
    }
    return false;
}

void DialogScript::Play(QDialog& dialog) {
    if (steps_.empty()) {
        ADD_FAILURE() << "an unexpected dialog opened: " << Describe(dialog);
    } else {
        const auto step = std::move(steps_.front());
        // The step leaves the queue before it runs, since it may itself open a dialog that needs
        // the next one.
        steps_.pop_front();
        // An exception, as from a failed lookup, must not pass through Qt's event loop.
        try {
            step(dialog);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
    }
    // A dialog left open would block the code that opened it.
    if (dialog.isVisible()) {
        dialog.done(QDialog::Rejected);
    }
}

}  // namespace kestrune::test
