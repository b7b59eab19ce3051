#pragma once

#include <QTimer>

namespace kestrune {

/// Selects the whole text of a field that has just got the focus, unless that only comes back from its own menu.
template <typename Field>
void SelectAllForFocus(Field& field, Qt::FocusReason reason) {
    if (reason == Qt::MouseFocusReason) {
        // The press that brought the focus has yet to place the caret.
        QTimer::singleShot(0, &field, &Field::selectAll);
    } else if (reason != Qt::PopupFocusReason) {
        field.selectAll();
    }
}

}  // namespace kestrune
