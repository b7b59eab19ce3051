/*
 * Translates keys, input method, mouse and wheel into the changes that `Apply`, `Move` and `Edit`
 * carry out. `KeyAction` decides what a key does and returns it as a function without running it,
 * so that `event` can ask whether the editor wants a key and `keyPressEvent` can then perform it.
 * Typed and committed text meet in `TypeText`. `dragStartX_` is set between a left press and its
 * release, and its presence is what makes a mouse move select.
 */
#include <cmath>

#include <QGuiApplication>
#include <QKeyEvent>

#include "editors/script/caret_moves.h"
#include "editors/script/color_edit_wnd.h"
#include "editors/script/script_commands.h"
#include "editors/script/sjis_text.h"
#include "platform/ui/context_menu.h"
#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

constexpr int kLinesPerWheelTurn = 5;

// True if at least one of the given modifiers is down, not necessarily all of them.
bool Holds(const QInputEvent& event, Qt::KeyboardModifiers anyOf) {
    return event.modifiers().testAnyFlags(anyOf);
}

/// Where a key takes the caret, before that place is brought into the text; nothing for a key that does not move it.
std::optional<TextPosition> KeyTarget(const QKeyEvent& key, const ScriptDocument& document, int pageLines) {
    const CColorTextBuffer& text = document.Lines();
    const TextPosition from = document.Selection().Caret;
    const bool control = Holds(key, Qt::ControlModifier);
    switch (key.key()) {
        case Qt::Key_Left:
            return control ? WordLeft(text, from) : CharacterLeft(text, from);
        case Qt::Key_Right:
            return control ? WordRight(text, from) : CharacterRight(text, from);
        case Qt::Key_Up:
            // The line may be -1 here, or lie beyond the last one, and the column may exceed the
            // length of the new line.
            return TextPosition{from.Line - 1, from.Column};
        case Qt::Key_Down:
            return TextPosition{from.Line + 1, from.Column};
        case Qt::Key_PageUp:
            return TextPosition{from.Line - pageLines, from.Column};
        case Qt::Key_PageDown:
            return TextPosition{from.Line + pageLines, from.Column};
        case Qt::Key_Home:
            return TextPosition{control ? 0 : from.Line, 0};
        case Qt::Key_End:
            return control ? text.EndOfText() : text.EndOfLine(from.Line);
        default:
            return std::nullopt;
    }
}

QString TypedText(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        return "\n";
    }
    if (!Holds(key, Qt::ControlModifier)) {
        // Qt reports Shift with Tab as `Key_Backtab`; both type a tab.
        return key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab ? "\t" : key.text();
    }
    // X also gives a text to Ctrl with a digit, which is what starts, stops and sends on the ports.
    const bool isControlLetter = key.key() >= Qt::Key_A && key.key() <= Qt::Key_BracketRight && key.text() < " ";
    return isControlLetter ? key.text() : QString();
}

}  // namespace

bool ColorEditWnd::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // The editor's commands go before the window's shortcuts, and those go before typing a control character.
        const auto& key = static_cast<QKeyEvent&>(*event);
        // The action is tested for existence and not run. Accepting the event makes Qt deliver the
        // key as an ordinary key press. Ctrl+Home is not claimed here, so a window shortcut on it
        // would win; without one it reaches `keyPressEvent` and moves the caret.
        if (Holds(key, Qt::ControlModifier) ? ScriptCommandFor(*this, key.keyCombination()) : KeyAction(key)) {
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

bool ColorEditWnd::focusNextPrevChild(bool /*next*/) {
    // Refusing to move the focus lets Tab arrive in `keyPressEvent`, where it is typed.
    return false;
}

void ColorEditWnd::keyPressEvent(QKeyEvent* event) {
    if (const auto action = KeyAction(*event)) {
        action();
    } else {
        // An ignored key goes on to the parent widget.
        event->ignore();
    }
}

std::function<void()> ColorEditWnd::KeyAction(const QKeyEvent& key) {
    if (IsContextMenuKey(key)) {
        return [this] { RequestContextMenu(*this); };
    }
    // Leaves keys with Alt or Meta to the window's menus and shortcuts. The context menu key is
    // dealt with before this.
    if (Holds(key, Qt::AltModifier | Qt::MetaModifier)) {
        return {};
    }
    // Comes before the caret and typing keys, so that a command wins over the control character of
    // the same combination.
    if (auto command = ScriptCommandFor(*this, key.keyCombination())) {
        return command;
    }
    if (key.key() == Qt::Key_Backspace) {
        return [this] { Edit([this] { document_.DeleteCharBefore(); }); };
    }
    if (key.key() == Qt::Key_Delete) {
        return [this] { Edit([this] { document_.DeleteCharAt(); }); };
    }
    if (const auto target = KeyTarget(key, document_, view_.VisibleLines())) {
        // `key` is captured by reference, so the action must run while the event still exists, as
        // it does in `keyPressEvent`.
        return [this, target, &key] {
            Move([&] {
                document_.MoveCaret(*target, Holds(key, Qt::ShiftModifier));
                if (key.key() == Qt::Key_PageUp || key.key() == Qt::Key_PageDown) {
                    // The view travels with the caret by a page. Without this, `Move` would scroll
                    // just as far as it takes to show the caret.
                    view_.ScrollToLine(target->Line);
                }
            });
        };
    }
    if (const QString text = TypedText(key); !text.isEmpty()) {
        return [this, text] { TypeText(text); };
    }
    return {};
}

void ColorEditWnd::TypeText(const QString& text) {
    const std::string bytes = ToCp932(text);
    // Advances by whole characters, so both bytes of a pair are inserted together and a second
    // byte is not tested as a control character. Each insertion is an edit of its own and sends
    // `TextChanged`.
    for (int column = 0; column < Length(bytes); column += Length(CharacterAt(bytes, column))) {
        // A NUL would cut the script off when it is next loaded.
        if (bytes[column] != '\b' && bytes[column] != '\0') {
            Edit([&] { document_.InsertText(bytes[column] == '\r' ? "\n" : CharacterAt(bytes, column)); });
        }
    }
}

void ColorEditWnd::inputMethodEvent(QInputMethodEvent* event) {
    // The composition is updated before the committed text goes in, so that the edit already
    // places the caret by the new state.
    Apply([&] { composition_.Set(*event, viewport()->font()); });
    TypeText(event->commitString());
    if (!composition_.IsEmpty()) {
        // Changes nothing by itself, but brings the caret into view while something is being
        // composed.
        Move([] {});
    }
}

void ColorEditWnd::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    if (!composition_.IsEmpty()) {
        // Must precede the caret's move, or the composed text would be inserted at the place
        // clicked.
        QGuiApplication::inputMethod()->commit();
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    dragStartX_ = point.x();
    // `Apply` instead of `Move`, so that a click does not scroll the text under the mouse.
    Apply([&] { document_.MoveCaret(view_.NearestPosition(point.x(), point.y()), Holds(*event, Qt::ShiftModifier)); });
}

void ColorEditWnd::mouseMoveEvent(QMouseEvent* event) {
    if (dragStartX_) {
        const QPoint point = event->position().toPoint();
        // The last argument tells whether the pointer is to the right of where the drag began.
        const TextPosition target = view_.DragPosition(point.x(), point.y(), point.x() > *dragStartX_);
        Apply([&] { document_.MoveCaret(target, true); });
    }
}

void ColorEditWnd::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        dragStartX_.reset();
    }
}

void ColorEditWnd::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Otherwise a slight movement before the button is released would replace the selected
        // word.
        dragStartX_.reset();
        const QPoint point = event->position().toPoint();
        Apply([&] { document_.Select(WordAt(document_.Lines(), view_.NearestPosition(point.x(), point.y()))); });
    }
}

void ColorEditWnd::wheelEvent(QWheelEvent* event) {
    constexpr int kNotch = QWheelEvent::DefaultDeltasPerStep;
    if (Holds(*event, Qt::ShiftModifier | Qt::ControlModifier)) {
        return;
    }
    // A touchpad sends crumbs, which count once they add up to a notch.
    const int distance = event->angleDelta().y();
    // With a notch of 120, three movements of 40 add up to one turn. A movement of 60 or more
    // counts as exactly one notch, even if it is 240, and replaces what had gathered.
    wheelRemainder_ = std::abs(distance) < kNotch / 2 ? wheelRemainder_ + distance : std::copysign(kNotch, distance);
    if (std::abs(wheelRemainder_) >= kNotch) {
        // A positive distance means turning away from the user, which goes towards the beginning
        // of the text.
        Apply([this] { view_.ScrollLines(wheelRemainder_ > 0 ? -kLinesPerWheelTurn : kLinesPerWheelTurn); });
        // Any excess is dropped: three movements of 50 scroll once and leave nothing of the 150.
        wheelRemainder_ = 0;
    }
}

void ColorEditWnd::contextMenuEvent(QContextMenuEvent* event) {
    setFocus(Qt::MouseFocusReason);
    // The actions are created once, in the constructor, so they are updated just before the menu
    // is shown.
    UpdateScriptActions(*this, contextMenu_);
    ShowContextMenu(*this, *event, contextMenu_);
}

}  // namespace kestrune
