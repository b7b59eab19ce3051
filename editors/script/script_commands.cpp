#include "editors/script/script_commands.h"

#include "editors/script/color_edit_wnd.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/commands.h"

namespace kestrune {
namespace {

struct ScriptCommand {
    Command Look;
    const char* MenuText;
    QKeyCombination Key;
    void (ColorEditWnd::*Run)();
    bool (*IsEnabled)(const ScriptDocument&);
    bool AfterSeparator = false;
};

constexpr auto kCanUndo = [](const ScriptDocument& document) { return document.CanUndo(); };
constexpr auto kCanRedo = [](const ScriptDocument& document) { return document.CanRedo(); };
constexpr auto kHasSelection = [](const ScriptDocument& document) { return document.HasSelection(); };
constexpr auto kCanPaste = [](const ScriptDocument&) { return ClipboardHasText(); };
constexpr auto kAlways = [](const ScriptDocument&) { return true; };

constexpr ScriptCommand kCommands[] = {
    {Command::Undo, "Undo\tCtrl+Z", Qt::CTRL | Qt::Key_Z, &ColorEditWnd::Undo, kCanUndo},
    {Command::Redo, "Redo\tCtrl+Shift+Z", Qt::CTRL | Qt::SHIFT | Qt::Key_Z, &ColorEditWnd::Redo, kCanRedo},
    {Command::Cut, "Cut\tCtrl+X", Qt::CTRL | Qt::Key_X, &ColorEditWnd::Cut, kHasSelection, true},
    {Command::Copy, "&Copy\tCtrl+C", Qt::CTRL | Qt::Key_C, &ColorEditWnd::Copy, kHasSelection},
    {Command::Paste, "Paste\tCtrl+V", Qt::CTRL | Qt::Key_V, &ColorEditWnd::Paste, kCanPaste},
    {Command::SelectAll, "Select &All\tCtrl+A", Qt::CTRL | Qt::Key_A, &ColorEditWnd::SelectAll, kAlways, true},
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
        action->setData(row++);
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
    const auto* command = std::ranges::find(kCommands, key, &ScriptCommand::Key);
    if (command == std::end(kCommands)) {
        return {};
    }
    return std::bind_front(command->Run, &editor);
}

}  // namespace kestrune
