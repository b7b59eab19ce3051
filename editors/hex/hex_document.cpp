#include "editors/hex/hex_document.h"

#include <cctype>
#include <new>

#include "platform/os/text_util.h"

namespace kestrune {
namespace {

constexpr ByteIndex kMaxSize = 0x7FFF'FFFF;

/// Without it, the first byte typed into large data would wait for all of them to move to a larger buffer.
void LeaveRoomForTyping(Bytes& data) {
    constexpr std::size_t kLargeData = 1 << 20;
    if (data.size() >= kLargeData) {
        data.reserve(data.size() + kLargeData);
    }
}

std::uint8_t WithDigit(std::uint8_t byte, int nibble, char digit) {
    const std::uint32_t value = HexTextToUInt({&digit, 1});
    return nibble == 0 ? value << 4 | (byte & 0x0F) : (byte & 0xF0) | value;
}

}  // namespace

Bytes HexDocument::GetData() const {
    const Lock lock(dataLock_);
    return CopyBytes(bytes_.View());
}

void HexDocument::SetData(Bytes data) {
    if (IsEditable()) {
        LeaveRoomForTyping(data);
    }
    const Lock lock(dataLock_);
    bytes_.Erase({0, bytes_.Size()});
    bytes_.Insert(0, std::move(data));
    bytes_.TakeFirstChange();
    textColumn_.Survey(bytes_.View());
    MoveCaret(0, Selecting::Clear);
    dragAnchor_ = 0;
}

ByteIndex HexDocument::Size() const {
    const Lock lock(dataLock_);
    return bytes_.Size();
}

HexCursor HexDocument::Cursor() const {
    const Lock lock(dataLock_);
    return {caret_, selection_, insertMode_};
}

Bytes HexDocument::SelectedBytes() const {
    const Lock lock(dataLock_);
    return CopyBytes(Slice(selection_));
}

HexPage HexDocument::Page(ByteRange range, TextCode code) {
    const Lock lock(dataLock_);
    if (const std::optional<ByteIndex> changed = bytes_.TakeFirstChange()) {
        textColumn_.ForgetFrom(*changed);
    }
    range.End = std::min(range.End, bytes_.Size());
    return {range.Begin, bytes_.Size(), CopyBytes(Slice(range)), textColumn_.Decode(bytes_.View(), code, range),
            Cursor()};
}

void HexDocument::SetEditable(bool editable) {
    const Lock lock(dataLock_);
    editable_ = editable;
    bytes_.SetRecording(editable);
}

bool HexDocument::IsEditable() const {
    const Lock lock(dataLock_);
    return editable_;
}

bool HexDocument::CanUndo() const {
    const Lock lock(dataLock_);
    return bytes_.CanUndo();
}

bool HexDocument::CanRedo() const {
    const Lock lock(dataLock_);
    return bytes_.CanRedo();
}

void HexDocument::Undo() {
    const Lock lock(dataLock_);
    if (const std::optional<ByteIndex> position = bytes_.Undo()) {
        MoveCaret(*position, Selecting::Clear);
    }
}

void HexDocument::Redo() {
    const Lock lock(dataLock_);
    if (const std::optional<ByteIndex> position = bytes_.Redo()) {
        MoveCaret(*position, Selecting::Clear);
    }
}

void HexDocument::ClearHistory() {
    const Lock lock(dataLock_);
    bytes_.ClearHistory();
}

void HexDocument::MoveCaret(ByteIndex index, Selecting selecting) {
    const Lock lock(dataLock_);
    const ByteIndex from = caret_.Index;
    SetCaret({index, 0, caret_.Column});
    if (selecting == Selecting::Extend) {
        const ByteIndex farEnd = from == selection_.End ? selection_.Begin : selection_.End;
        const ByteIndex anchor = selection_.IsEmpty() ? from : farEnd;
        selection_ = {std::min(anchor, caret_.Index), std::max(anchor, caret_.Index)};
    }
    if (selecting == Selecting::Clear || selection_.IsEmpty()) {
        selection_ = {};
    }
}

void HexDocument::PlaceCaret(HexPosition position) {
    const Lock lock(dataLock_);
    SetCaret(position);
    selection_ = {};
}

void HexDocument::SelectAll() {
    const Lock lock(dataLock_);
    MoveCaret(0, Selecting::Clear);
    selection_ = {0, bytes_.Size()};
}

void HexDocument::SelectCaretByte() {
    const Lock lock(dataLock_);
    selection_ = {};
    MoveCaret(caret_.Index + 1, Selecting::Extend);
}

void HexDocument::BeginDrag() {
    const Lock lock(dataLock_);
    selection_ = {};
    dragAnchor_ = caret_.Index;
}

void HexDocument::DragTo(HexPosition position) {
    const Lock lock(dataLock_);
    if (const ByteIndex last = bytes_.Size() - 1; last >= 0) {
        const ByteIndex anchor = std::min(dragAnchor_, last);
        SetCaret({std::min(position.Index, last), 0, position.Column});
        selection_ = {std::min(anchor, caret_.Index), std::max(anchor, caret_.Index) + 1};
    }
}

void HexDocument::EndDrag() {
    const Lock lock(dataLock_);
    if (!selection_.IsEmpty() && caret_.Index == selection_.End - 1) {
        MoveCaret(selection_.End, Selecting::Keep);
    }
}

bool HexDocument::Takes(std::uint8_t character) const {
    const Lock lock(dataLock_);
    const bool fitsColumn = caret_.Column == HexColumn::Hex ? std::isxdigit(character) != 0 : character >= ' ';
    const bool hasRoom = insertMode_ || !selection_.IsEmpty() || caret_.Index < bytes_.Size();
    return editable_ && fitsColumn && hasRoom;
}

void HexDocument::Type(std::uint8_t character) {
    const Lock lock(dataLock_);
    if (!Takes(character)) {
        return;
    }

    const bool inHex = caret_.Column == HexColumn::Hex;
    RemoveSelection();
    const auto typedOver = [&](std::uint8_t old) {
        return Bytes{inHex ? WithDigit(old, caret_.Nibble, static_cast<char>(character)) : character};
    };
    if (insertMode_ && caret_.Nibble == 0) {
        CheckRoomFor(1);
        bytes_.Insert(caret_.Index, typedOver(0));
    } else {
        bytes_.Overwrite(caret_.Index, typedOver(bytes_.View()[caret_.Index]));
    }

    if (inHex && caret_.Nibble == 0) {
        caret_.Nibble = 1;
    } else {
        MoveCaret(caret_.Index + 1, Selecting::Clear);
    }
}

void HexDocument::InsertBytes(Bytes bytes) {
    const Lock lock(dataLock_);
    if (!editable_ || bytes.empty()) {
        return;
    }
    if (insertMode_) {
        CheckRoomFor(std::ssize(bytes) - selection_.Length());
        RemoveSelection();
        bytes_.Insert(caret_.Index, std::move(bytes));
        return;
    }
    const ByteRange room = selection_.IsEmpty() ? ByteRange{caret_.Index, bytes_.Size()} : selection_;
    bytes.resize(std::min<ByteIndex>(std::ssize(bytes), room.Length()));
    bytes_.Overwrite(room.Begin, std::move(bytes));
    PlaceCaret({room.Begin, caret_.Nibble, caret_.Column});
}

void HexDocument::InsertComposed(Bytes bytes) {
    const Lock lock(dataLock_);
    if (const ByteIndex count = std::ssize(bytes); editable_ && count > 0) {
        InsertBytes(std::move(bytes));
        MoveCaret(caret_.Index + count, Selecting::Clear);
    }
}

Bytes HexDocument::Cut() {
    const Lock lock(dataLock_);
    if (!editable_) {
        return {};
    }
    Bytes taken = SelectedBytes();
    RemoveSelection();
    return taken;
}

void HexDocument::Delete() {
    const Lock lock(dataLock_);
    if (!editable_) {
        return;
    }
    if (!selection_.IsEmpty()) {
        RemoveSelection();
    } else if (insertMode_ && caret_.Index < bytes_.Size()) {
        bytes_.Erase({caret_.Index, caret_.Index + 1});
        SetCaret(caret_);
    }
}

void HexDocument::Backspace() {
    const Lock lock(dataLock_);
    if (!editable_) {
        return;
    }
    if (!insertMode_) {
        selection_ = {};
    } else if (!selection_.IsEmpty()) {
        RemoveSelection();
    } else if (caret_.Index > 0) {
        MoveCaret(caret_.Index - 1, Selecting::Clear);
        Delete();
    }
}

void HexDocument::ToggleInsertMode() {
    const Lock lock(dataLock_);
    if (editable_) {
        insertMode_ = !insertMode_;
        selection_ = {};
    }
}

ByteView HexDocument::Slice(ByteRange range) const {
    return range.IsEmpty() ? ByteView() : bytes_.View().subspan(range.Begin, range.Length());
}

void HexDocument::SetCaret(HexPosition position) {
    caret_ = position;
    caret_.Index = std::clamp<ByteIndex>(position.Index, 0, bytes_.Size());
    if (caret_.Index == bytes_.Size() || caret_.Column == HexColumn::Text) {
        caret_.Nibble = 0;
    }
}

void HexDocument::RemoveSelection() {
    if (selection_.IsEmpty()) {
        return;
    }
    if (insertMode_) {
        bytes_.Erase(selection_);
    } else {
        bytes_.Overwrite(selection_.Begin, Bytes(selection_.Length()));
    }
    MoveCaret(selection_.Begin, Selecting::Clear);
}

void HexDocument::CheckRoomFor(ByteIndex count) const {
    if (bytes_.Size() + count > kMaxSize) {
        throw std::bad_alloc();
    }
}

}  // namespace kestrune
