#pragma once

#include <deque>
#include <optional>

#include "editors/hex/hex_cursor.h"
#include "platform/os/bytes.h"

namespace kestrune {

/// Bytes that record each change for undo and redo. The caller keeps positions inside the data, and other threads out.
class UndoableBytes {
public:
    static constexpr std::size_t kMaxRecords = 999;

    ByteView View() const { return bytes_; }
    ByteIndex Size() const { return std::ssize(bytes_); }

    // Each is one step for `Undo`, unless it concerns no byte at all.
    void Insert(ByteIndex position, Bytes bytes);
    void Overwrite(ByteIndex position, Bytes bytes);
    void Erase(ByteRange range);

    // Each tells where the bytes changed; nothing when there was no step to take.
    std::optional<ByteIndex> Undo() { return Step(undoList_, redoList_); }
    std::optional<ByteIndex> Redo() { return Step(redoList_, undoList_); }

    bool CanUndo() const { return !undoList_.empty(); }
    bool CanRedo() const { return !redoList_.empty(); }
    void ClearHistory();

    /// Switching it off also forgets what was recorded.
    void SetRecording(bool on);

    /// The lowest position that has changed since the last call.
    std::optional<ByteIndex> TakeFirstChange();

private:
    enum class Kind { Inserted, Overwritten, Deleted };

    /// What happened at a position, with the bytes that it took away.
    struct HexUndoRecord {
        Kind What;
        ByteIndex Position;
        ByteIndex Length;
        Bytes Lost;
    };
    using RecordList = std::deque<HexUndoRecord>;

    static void Push(RecordList& list, HexUndoRecord record);

    /// Takes back what the record tells of, and returns the record of having done so.
    HexUndoRecord Revert(HexUndoRecord record);
    void Edit(HexUndoRecord opposite);
    std::optional<ByteIndex> Step(RecordList& from, RecordList& to);

    Bytes bytes_;
    RecordList undoList_;
    RecordList redoList_;
    bool recording_ = true;
    std::optional<ByteIndex> firstChange_;
};

}  // namespace kestrune
