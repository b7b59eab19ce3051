#pragma once

#include <QList>

class QAction;
class QContextMenuEvent;
class QKeyEvent;
class QWidget;

namespace kestrune {

/// Pops up a menu of the actions, in which null stands for a separator. It opens at the mouse, or just inside the
/// owner's top-left corner when the keyboard asked for it.
void ShowContextMenu(QWidget& owner, const QContextMenuEvent& event, const QList<QAction*>& actions);

/// Shift+F10, which asks for the context menu as the Menu key does.
bool IsContextMenuKey(const QKeyEvent& key);

/// Gives the owner the keyboard's request for its context menu.
void RequestContextMenu(QWidget& owner);

}  // namespace kestrune
