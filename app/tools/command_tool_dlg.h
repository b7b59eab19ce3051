#pragma once

#include <QDialog>

#include "app/tools/command_run.h"

class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace kestrune {

struct ToolCommand;

/// Runs the system's network commands and shows what they print. Choosing a command runs its help.
class CCommandToolDlg : public QDialog {
    Q_OBJECT

public:
    explicit CCommandToolDlg(QWidget* parent = nullptr);

    /// Does nothing while a command runs.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void LayOut();
    const ToolCommand& Current() const;

    void OnCommandSelChanged(int index);
    void OnParamsChanged();
    void ShowCommandLine();
    void OnExecute();

    void StartCommand(const QStringList& arguments, QPlainTextEdit& target);
    void OnCommandProgress();
    void OnCommandFinished(CommandEnd end);
    void UpdateEnabling();
    bool Running() const { return target_ != nullptr; }

    QListWidget* commands_;
    QLineEdit* host_;
    QLineEdit* params_;
    QLineEdit* commandLine_;
    QLineEdit* status_;
    QPushButton* execute_;
    QPlainTextEdit* help_;
    QPlainTextEdit* output_;

    int commandIndex_ = 0;
    QStringList commandParams_;
    QPlainTextEdit* target_ = nullptr;  ///< The box that the running command prints into.
    QWidget* focusBeforeRun_ = nullptr;
    CommandRun run_;
};

}  // namespace kestrune
