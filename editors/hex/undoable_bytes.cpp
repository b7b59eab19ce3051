/*
 * Carries out edits, undo and redo through one operation, `Revert`, which applies the opposite of
 * a record and returns the record that takes this back. An edit is therefore phrased as the
 * undoing of its opposite: inserting three bytes at 5 reverts a deletion of them, and leaves an
 * `Inserted` record for the undo list. `Step` moves such records between the two lists.
 */
#include "editors/hex/undoable_bytes.h"

#include <utility>

namespace kestrune {

void UndoableBytes::Insert(ByteIndex position, Bytes bytes) {
    // The braces are evaluated from left to right, so the size is read before the bytes are moved
    // away.
    Edit({Kind::Deleted, position, std::ssize(bytes), std::move(bytes)});
}

void UndoableBytes::Overwrite(ByteIndex position, Bytes bytes) {
    Edit({Kind::Overwritten, position, std::ssize(bytes), std::move(bytes)});
}

void UndoableBytes::Erase(ByteRange range) {
    Edit({Kind::Inserted, range.Begin, range.Length(), {}});
}

void UndoableBytes::ClearHistory() {
    undoList_.clear();
    redoList_.clear();
}

void UndoableBytes::SetRecording(bool on) {
    recording_ = on;
    // Edits made without recording would leave the old records with positions that no longer fit.
    if (!on) {
        ClearHistory();
    }
}

std::optional<ByteIndex> UndoableBytes::TakeFirstChange() {
    return std::exchange(firstChange_, std::nullopt);
}

void UndoableBytes::Push(RecordList& list, HexUndoRecord record) {
    list.push_back(std::move(record));
    // The oldest step is given up, so undo reaches back at most `kMaxRecords` steps.
    if (list.size() > kMaxRecords) {
        list.pop_front();
    }
}

UndoableBytes::HexUndoRecord UndoableBytes::Revert(HexUndoRecord record) {
    firstChange_ = std::min(firstChange_.value_or(record.Position), record.Position);
    const auto at = bytes_.begin() + record.Position;
    // A change of the whole data hands the buffer over, so that a replacement copies nothing.
    switch (record.What) {
        case Kind::Inserted:
            if (record.Length == Size()) {
                record.Lost = std::exchange(bytes_, {});
            } else {
                record.Lost.assign(at, at + record.Length);
                bytes_.erase(at, at + record.Length);
            }
            record.What = Kind::Deleted;
            break;
        case Kind::Overwritten:
            // The swap leaves the replaced bytes in the record, which thereby becomes its own
            // opposite and keeps its kind.
            std::swap_ranges(record.Lost.begin(), record.Lost.end(), at);
            break;
        case Kind::Deleted:
            if (Bytes lost = std::exchange(record.Lost, {}); bytes_.empty()) {
                bytes_ = std::move(lost);
            } else {
                bytes_.insert(at, lost.begin(), lost.end());
            }
            record.What = Kind::Inserted;
            break;
    }
    return record;
}

void UndoableBytes::Edit(HexUndoRecord opposite) {
    // An edit of no bytes leaves the redo list intact.
    if (opposite.Length == 0) {
        return;
    }
    HexUndoRecord record = Revert(std::move(opposite));
    if (recording_) {
        Push(undoList_, std::move(record));
        // The redo records describe the bytes as they were before this edit.
        redoList_.clear();
    }
}

std::optional<ByteIndex> UndoableBytes::Step(RecordList& from, RecordList& to) {
    if (from.empty()) {
        return std::nullopt;
    }
    // Goes round `Edit`, which would clear the redo list.
    Push(to, Revert(std::move(from.back())));
    from.pop_back();
    return to.back().Position;
}

}  // namespace kestrune
