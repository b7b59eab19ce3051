#pragma once

#include <deque>
#include <functional>

#include <QDialog>
#include <QMessageBox>
#include <gtest/gtest.h>

#include "engine/log/message_catalogue.h"
#include "platform/os/files.h"

namespace kestrune::test {

/// Plays the user's part in the modal dialogs that a test provokes, in the order in which they open. A dialog that
/// was not expected fails the test, and so does an expected one that never comes.
class DialogScript : public QObject {
public:
    DialogScript();
    ~DialogScript() override;

    /// `act` runs inside the dialog's event loop. If it leaves the dialog open, the dialog is then cancelled.
    template <typename Dialog = QDialog>
    void Expect(std::function<void(std::type_identity_t<Dialog>&)> act) {
        steps_.push_back([act = std::move(act)](QDialog& opened) {
            auto* dialog = dynamic_cast<Dialog*>(&opened);
            ASSERT_TRUE(dialog) << "another dialog opened: " << Describe(opened);
            act(*dialog);
        });
    }

    void ExpectMessage(const QString& text, QMessageBox::Icon icon,
                       QMessageBox::StandardButton answer = QMessageBox::Ok);
    void ExpectMessage(MessageId id, QMessageBox::Icon icon, QMessageBox::StandardButton answer = QMessageBox::Ok);

    /// Expects a file or folder chooser and types the path into it.
    void ExpectFileChoice(const Path& path);

    bool Done() const { return steps_.empty(); }

private:
    static std::string Describe(const QDialog& dialog);

    bool eventFilter(QObject* watched, QEvent* event) override;
    void Play(QDialog& dialog);

    std::deque<std::function<void(QDialog&)>> steps_;
};

}  // namespace kestrune::test
