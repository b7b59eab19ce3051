#pragma once

#include <mutex>

#include "editors/hex/text_column.h"
#include "editors/hex/undoable_bytes.h"

namespace kestrune {

/// The part of a document that is on the screen, as it was at one moment.
struct HexPage {
    ByteIndex First = 0;
    ByteIndex DataSize = 0;
    Bytes Data;
    std::vector<TextCell> Text;  ///< One cell for each byte of `Data`.
    HexCursor Cursor;
};

/// The bytes of a hex editor, its caret and selection, and the rules by which the user changes them. Any thread may
/// call it. One lock covers the bytes and the cursor together, so however a worker replaces the data, the caret and
/// the selection are never outside them.
class HexDocument {
public:
    enum class Selecting { Clear, Keep, Extend };

    Bytes GetData() const;

    /// Two steps for `Undo`: the removal of the old bytes and the insertion of the new. The caret goes to the start.
    void SetData(Bytes data);

    ByteIndex Size() const;
    HexCursor Cursor() const;
    Bytes SelectedBytes() const;

    /// As much of `range` as the data hold.
    HexPage Page(ByteRange range, TextCode code);

    /// A read-only document changes only by `SetData`, and keeps no history.
    void SetEditable(bool editable);
    bool IsEditable() const;

    bool CanUndo() const;
    bool CanRedo() const;
    void Undo();
    void Redo();
    void ClearHistory();

    /// A place outside the data stands for the nearer end.
    void MoveCaret(ByteIndex index, Selecting selecting);
    void PlaceCaret(HexPosition position);
    void SelectAll();
    void SelectCaretByte();

    // A drag selects from the byte where it began to the byte under the caret, both included.
    void BeginDrag();
    void DragTo(HexPosition position);
    void EndDrag();

    // An edit that would take the data to 2 GiB throws `std::bad_alloc` and changes nothing.

    /// Whether `Type` would take the character: a digit in the hex column, no control character in the text column.
    bool Takes(std::uint8_t character) const;
    void Type(std::uint8_t character);

    /// Leaves the caret where the bytes begin.
    void InsertBytes(Bytes bytes);

    /// Leaves the caret after the bytes.
    void InsertComposed(Bytes bytes);

    /// Removes the selected bytes, or zeroes them in overwrite mode, and returns what they were.
    Bytes Cut();
    void Delete();
    void Backspace();
    void ToggleInsertMode();

private:
    using Lock = std::lock_guard<std::recursive_mutex>;

    ByteView Slice(ByteRange range) const;
    void SetCaret(HexPosition position);
    void RemoveSelection();
    void CheckRoomFor(ByteIndex count) const;

    mutable std::recursive_mutex dataLock_;
    UndoableBytes bytes_;
    TextColumn textColumn_;
    HexPosition caret_;
    ByteRange selection_;
    ByteIndex dragAnchor_ = 0;
    bool insertMode_ = true;
    bool editable_ = true;
};

}  // namespace kestrune
