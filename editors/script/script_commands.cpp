/*
 * One table supplies the context menu, the enabling rules and the keys. CreateScriptActions stores
 * each command's table row in its action, and UpdateScriptActions uses that number to find the
 * rule again, so it must be given actions made here.
 */
#include "editors/script/script_commands.h"

#include "editors/script/color_edit_wnd.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/commands.h"

namespace kestrune {
namespace {

struct ScriptCommand {
    Command Look;
    QKeyCombination Key;
    const char* MenuText;
    void (ColorEditWnd::*Run)();
    bool (*IsEnabled)(const ScriptDocument&);
    bool AfterSeparator = false;
};

constexpr auto kCanUndo = [](const ScriptDocument& document) { return document.CanUndo(); };
constexpr auto kCanRedo = [](const ScriptDocument& document) { return document.CanRedo(); };
constexpr auto kHasSelection = [](const ScriptDocument& document) { return document.HasSelection(); };
// The one rule that depends on the clipboard and not on the document.
constexpr auto kCanPaste = [](const ScriptDocument&) { return ClipboardHasText(); };
constexpr auto kAlways = [](const ScriptDocument&) { return true; };

// The key after the tab is only menu text; ScriptCommandFor compares the Key column, so a changed
// shortcut has to be changed in both.
constexpr ScriptCommand kCommands[] = {
    {Command::Undo, Qt::CTRL | Qt::Key_Z, "Undo\tCtrl+Z", &ColorEditWnd::Undo, kCanUndo},
    {Command::Redo, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, "Redo\tCtrl+Shift+Z", &ColorEditWnd::Redo, kCanRedo},
    {Command::Cut, Qt::CTRL | Qt::Key_X, "Cut\tCtrl+X", &ColorEditWnd::Cut, kHasSelection, true},
    {Command::Copy, Qt::CTRL | Qt::Key_C, "&Copy\tCtrl+C", &ColorEditWnd::Copy, kHasSelection},
    {Command::Paste, Qt::CTRL | Qt::Key_V, "Paste\tCtrl+V", &ColorEditWnd::Paste, kCanPaste},
    {Command::SelectAll, Qt::CTRL | Qt::Key_A, "Select &All\tCtrl+A", &ColorEditWnd::SelectAll, kAlways, true},
};

}  // namespace

QList<QAction*> CreateScriptActions(ColorEditWnd& editor) {
    QList<QAction*> actions;
    for (int row = 0; const ScriptCommand& command : kCommands) {
        if (command.AfterSeparator) {
            actions << nullptr;
        }
        QAction* action = CreateAction(command.Look, &editor);
        action->setText(command.MenuText);
        // Counts commands, not places in the list: Cut has row 2 but stands at index 3, after the
        // null of its separator.
        action->setData(row++);
        // With the editor as receiver, Qt ends the connection when the editor is destroyed.
        QObject::connect(action, &QAction::triggered, &editor, command.Run);
        actions << action;
    }
    return actions;
}

void UpdateScriptActions(const ColorEditWnd& editor, const QList<QAction*>& actions) {
    for (QAction* action : actions) {
        if (action) {
            action->setEnabled(kCommands[action->data().toInt()].IsEnabled(editor.Document()));
        }
    }
}

std::function<void()> ScriptCommandFor(ColorEditWnd& editor, QKeyCombination key) {
    // Key and modifiers must match as a whole, so Ctrl+Shift+Z finds Redo and never Undo.
    const auto* command = std::ranges::find(kCommands, key, &ScriptCommand::Key);
    if (command == std::end(kCommands)) {
        return {};
    }
    // The result holds a bare pointer to the editor and must not be called after the editor is
    // gone.
    return std::bind_front(command->Run, &editor);
}

}  // namespace kestrune
