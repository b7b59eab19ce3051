#pragma once

#include <QAction>

namespace kestrune {

/// The commands that several editors and panes offer.
enum class Command {
    DataClear,
    ReadFile,
    Save,
    SaveAs,
    TextInput,
    DataAnalysis,
    Marker,
    MarkerInfo,
    Undo,
    Redo,
    SelectAll,
    Copy,
    Cut,
    Paste,
    SendToEditor,
    Refresh,
    Properties,
};

/// How a command presents itself.
struct CommandLook {
    const char* Name;      ///< The action's `objectName`, and the name of its icon.
    const char* MenuText;  ///< A key after a tab is only shown; it binds nothing.
    const char* Tip;
    const char* Prompt;  ///< For the status bar.
};

/// One action, for a menu and a tool bar to share. `parent` owns it.
QAction* CreateAction(const CommandLook& look, QObject* parent);
QAction* CreateAction(Command command, QObject* parent);

}  // namespace kestrune
