#pragma once

#include <QPlainTextEdit>

#include "editors/hex/hex_view_settings.h"
#include "platform/ui/command_set.h"

namespace kestrune {

/// The read-only view of a log message. It has the menu of the hex dump, whose place it takes, with the commands
/// that need bytes disabled.
class CLogTextEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit CLogTextEdit(QWidget* parent = nullptr);

    const CommandSet& Commands() const { return commands_; }

    /// Takes the font and the colours.
    void SetViewSettings(const HexViewSettings& view);

    /// Shows the whole text, however long its words are.
    void SetText(const QString& text);

signals:
    void PropertiesRequested();

    /// The text or the selection has changed, and the commands know it.
    void StateChanged();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void UpdateCommands();

    CommandSet commands_{*this};
};

}  // namespace kestrune
