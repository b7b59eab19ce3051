#include "platform/ui/context_menu.h"

#include <QContextMenuEvent>
#include <QMenu>

namespace kestrune {

void ShowContextMenu(QWidget& owner, const QContextMenuEvent& event, const QList<QAction*>& actions) {
    constexpr QPoint kKeyboardOffset(5, 5);

    auto* menu = new QMenu(&owner);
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

}  // namespace kestrune
