#pragma once

#include <functional>

#include <QKeyCombination>
#include <QList>

class QAction;

namespace kestrune {

class ColorEditWnd;

// The script editor's six commands, with their keys and their enabling rules.

/// The context menu, in which null stands for a separator. The editor owns the actions.
QList<QAction*> CreateScriptActions(ColorEditWnd& editor);

/// Enables those actions that can act now.
void UpdateScriptActions(const ColorEditWnd& editor, const QList<QAction*>& actions);

/// The command that a key stands for, or nothing.
std::function<void()> ScriptCommandFor(ColorEditWnd& editor, QKeyCombination key);

}  // namespace kestrune
