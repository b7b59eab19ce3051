/*
 * Shows context menus and supplies a second key for them. RequestContextMenu sends a widget a
 * keyboard request, and the handler that gets it can pass the event on to ShowContextMenu.
 */
#include "platform/ui/context_menu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace kestrune {

void ShowContextMenu(QWidget& owner, const QContextMenuEvent& event, const QList<QAction*>& actions) {
    constexpr QPoint kKeyboardOffset(5, 5);

    auto* menu = new QMenu(&owner);
    // `popup` returns while the menu is still open, so the menu lives on the heap and deletes
    // itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : actions) {
        if (action) {
            menu->addAction(action);
        } else {
            menu->addSeparator();
        }
    }
    menu->popup(event.reason() == QContextMenuEvent::Keyboard ? owner.mapToGlobal(kKeyboardOffset) : event.globalPos());
}

bool IsContextMenuKey(const QKeyEvent& key) {
    // Qt itself turns only the Menu key into a request for the menu.
    return key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier;
}

void RequestContextMenu(QWidget& owner) {
    // The Keyboard reason matters more than the position, which ShowContextMenu then ignores.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, {}, owner.mapToGlobal(QPoint()));
    QApplication::sendEvent(&owner, &request);
}

}  // namespace kestrune
