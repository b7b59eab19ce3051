// The half of CHexEdit that turns keys, composed text and the mouse into operations on its document.

#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QScrollBar>

#include "editors/hex/hex_edit.h"
#include "editors/hex/hex_painter.h"
#include "editors/text/text_conversion.h"
#include "platform/ui/context_menu.h"
#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

using Selecting = HexDocument::Selecting;

constexpr int kWheelRows = 3;

/// How many bytes a key moves the caret; nothing for a key that is no movement.
std::optional<ByteIndex> StepOf(int key, bool extending, ByteIndex caret, int pageRows) {
    switch (key) {
        case Qt::Key_Left:
            return -1;
        case Qt::Key_Right:
            return 1;
        case Qt::Key_Up:
            return -kBytesPerRow;
        case Qt::Key_Down:
            return kBytesPerRow;
        case Qt::Key_PageUp:
            return -kBytesPerRow * pageRows;
        case Qt::Key_PageDown:
            return kBytesPerRow * pageRows;
        case Qt::Key_Home:
            return -(caret % kBytesPerRow);
        case Qt::Key_End:
            // A selection ends before the caret, so it has to go one further to take in the row's last byte.
            return kBytesPerRow - caret % kBytesPerRow - (extending ? 0 : 1);
        default:
            return std::nullopt;
    }
}

template <typename Operation>
struct KeyBinding {
    Qt::KeyboardModifier Modifier;
    Qt::Key Key;
    Operation Run;
    bool AlsoReadOnly = false;
};

constexpr KeyBinding<void (CHexEdit::*)()> kCommandKeys[] = {
    {Qt::ControlModifier, Qt::Key_A, &CHexEdit::SelectAll, true},
    {Qt::ControlModifier, Qt::Key_C, &CHexEdit::Copy, true},
    {Qt::ControlModifier, Qt::Key_Insert, &CHexEdit::Copy},
    {Qt::ControlModifier, Qt::Key_X, &CHexEdit::Cut},
    {Qt::ShiftModifier, Qt::Key_Delete, &CHexEdit::Cut},
    {Qt::ControlModifier, Qt::Key_V, &CHexEdit::Paste},
    {Qt::ShiftModifier, Qt::Key_Insert, &CHexEdit::Paste},
    {Qt::ControlModifier, Qt::Key_Z, &CHexEdit::Undo},
    {Qt::ControlModifier, Qt::Key_Y, &CHexEdit::Redo},
};

constexpr KeyBinding<void (HexDocument::*)()> kEditingKeys[] = {
    {Qt::NoModifier, Qt::Key_Insert, &HexDocument::ToggleInsertMode},
    {Qt::NoModifier, Qt::Key_Delete, &HexDocument::Delete},
    {Qt::NoModifier, Qt::Key_Backspace, &HexDocument::Backspace},
    {Qt::ShiftModifier, Qt::Key_Backspace, &HexDocument::Backspace},
};

template <typename Operation, std::size_t Count>
const KeyBinding<Operation>* FindBinding(const KeyBinding<Operation> (&bindings)[Count], int key,
                                         Qt::KeyboardModifiers modifiers) {
    const auto* found = std::ranges::find_if(
        bindings, [&](const auto& binding) { return binding.Key == key && binding.Modifier == modifiers; });
    return found == std::end(bindings) ? nullptr : found;
}

}  // namespace

bool CHexEdit::focusNextPrevChild(bool next) {
    return !drag_ && QAbstractScrollArea::focusNextPrevChild(next);
}

void CHexEdit::keyPressEvent(QKeyEvent* event) {
    if (IsContextMenuKey(*event)) {
        RequestContextMenu(*this);
        return;
    }
    if (event->modifiers().testAnyFlags(Qt::AltModifier | Qt::MetaModifier)) {
        event->ignore();
        return;
    }
    const Qt::KeyboardModifiers modifiers = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    if (drag_ || RunMovementKey(event->key(), modifiers) || RunCommandKey(event->key(), modifiers)) {
        return;
    }
    if (!modifiers.testFlag(Qt::ControlModifier)) {
        TypeText(event->text());
    }
}

bool CHexEdit::RunMovementKey(int key, Qt::KeyboardModifiers modifiers) {
    const HexPosition caret = document_.Cursor().Caret;
    const bool extending = modifiers == Qt::ShiftModifier;
    const std::optional<ByteIndex> step = StepOf(key, extending, caret.Index, layout_.VisibleRows());

    if (modifiers == Qt::ControlModifier && (key == Qt::Key_Home || key == Qt::Key_End)) {
        document_.MoveCaret(key == Qt::Key_Home ? 0 : document_.Size(), Selecting::Keep);
    } else if (step && !modifiers.testFlag(Qt::ControlModifier)) {
        if (key == Qt::Key_Home && caret.Column == HexColumn::Hex) {
            layout_.ScrollTo(0, layout_.FirstRow());
        }
        document_.MoveCaret(caret.Index + *step, extending ? Selecting::Extend : Selecting::Clear);
    } else {
        return false;
    }
    RecalcLayout();
    return true;
}

bool CHexEdit::RunCommandKey(int key, Qt::KeyboardModifiers modifiers) {
    const auto* command = FindBinding(kCommandKeys, key, modifiers);
    const auto* edit = FindBinding(kEditingKeys, key, modifiers);
    if (command && (command->AlsoReadOnly || document_.IsEditable())) {
        (this->*command->Run)();
    } else if (edit && document_.IsEditable()) {
        Change([&] { (document_.*edit->Run)(); });
    }
    return command || edit;
}

void CHexEdit::TypeText(const QString& text) {
    // In the hex column, the trail byte of a full-width character could pass for a digit.
    const std::string bytes = ToCp932(text);
    if (std::ssize(bytes) > text.size() && document_.Cursor().Caret.Column == HexColumn::Hex) {
        return;
    }
    for (const char byte : bytes) {
        if (document_.Takes(byte)) {
            Change([&] { document_.Type(byte); });
        }
    }
}

void CHexEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (!document_.IsEditable()) {
        return;
    }
    composition_.Set(*event, painter_->Font());
    if (event->commitString().isEmpty() && composition_.IsEmpty()) {
        Redraw();
        return;
    }
    Change([&] {
        for (const char32_t character : event->commitString().toUcs4()) {
            document_.InsertComposed(ComposedToData(ToCp932(QString::fromUcs4(&character, 1)), view_.CharCode));
        }
    });
}

void CHexEdit::CommitComposition() {
    if (composition_.IsEmpty()) {
        return;
    }
    QGuiApplication::inputMethod()->commit();
    // An input method that does not commit when asked is told to forget its text, which is taken as it stands.
    if (!composition_.IsEmpty()) {
        QInputMethodEvent commit;
        commit.setCommitString(composition_.Text());
        QGuiApplication::inputMethod()->reset();
        inputMethodEvent(&commit);
    }
}

void CHexEdit::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    CommitComposition();
    const QPoint point = event->pos();
    const std::optional<HexPosition> place = layout_.HitTest(point.x(), point.y());
    if (!place) {
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const bool extending = event->modifiers().testFlag(Qt::ShiftModifier);
    drag_ = Drag{point, point, extending};
    if (extending) {
        document_.BeginDrag();
        document_.DragTo(*place);
    } else {
        document_.PlaceCaret(*place);
        document_.BeginDrag();
    }
    RecalcLayout();
}

void CHexEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!drag_ || event->pos() == drag_->Start) {
        return;
    }
    drag_->Selecting = true;
    drag_->Last = event->pos();
    if (viewport()->rect().contains(event->pos())) {
        autoScroll_.stop();
    } else if (!autoScroll_.isActive()) {
        autoScroll_.start();
    }
    DragSelectTo(event->pos());
}

void CHexEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !drag_) {
        return;
    }
    if (drag_->Selecting) {
        DragSelectTo(event->pos());
    }
    EndDrag();
    Redraw();
}

void CHexEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    const std::optional<HexPosition> place = layout_.HitTest(event->pos().x(), event->pos().y());
    if (event->button() != Qt::LeftButton || !place) {
        return;
    }
    EndDrag();
    document_.PlaceCaret(*place);
    RecalcLayout();
    document_.SelectCaretByte();
    Redraw();
    emit StateChanged();
}

void CHexEdit::wheelEvent(QWheelEvent* event) {
    const int turn = event->angleDelta().y();
    // A touch pad reports one gesture in dozens of events, which must not count as a notch each.
    if (turn == 0 || !event->pixelDelta().isNull()) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    verticalScrollBar()->setValue(layout_.FirstRow() + (turn > 0 ? -kWheelRows : kWheelRows));
}

void CHexEdit::DragSelectTo(QPoint point) {
    const HexPosition caret = document_.Cursor().Caret;
    document_.DragTo(layout_.HitTest(point.x(), point.y(), caret.Column).value_or(caret));
    RecalcLayout();
}

void CHexEdit::EndDrag() {
    if (drag_) {
        drag_.reset();
        autoScroll_.stop();
        document_.EndDrag();
    }
}

}  // namespace kestrune
