#pragma once

#include <QList>

class QAction;
class QContextMenuEvent;
class QWidget;

namespace kestrune {

/// Pops up a menu of the actions, in which null stands for a separator. It opens at the mouse, or just inside the
/// owner's top-left corner when the keyboard asked for it.
void ShowContextMenu(QWidget& owner, const QContextMenuEvent& event, const QList<QAction*>& actions);

}  // namespace kestrune
