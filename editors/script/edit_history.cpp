/*
 * Writes down each line change before the buffer makes it, while the old text can still be read.
 * The records gather in current_ until CommitGroup or UndoRedo moves them to a stack. Undo and
 * redo are one routine with the two stacks swapped.
 */
#include "editors/script/edit_history.h"

#include <utility>

namespace kestrune {

using Change = CEditRecord::Change;

void EditHistory::BeginEdit() {
    redoStack_.clear();
}

void EditHistory::InsertLine(std::string text, int index) {
    current_.push_back({Change::Inserted, index, "", selection_});
    buffer_.InsertLine(std::move(text), index);
}

void EditHistory::ReplaceLine(std::string text, int index) {
    current_.push_back({Change::Replaced, index, buffer_.GetLine(index), selection_});
    buffer_.SetLine(std::move(text), index);
}

void EditHistory::DeleteLine(int index) {
    current_.push_back({Change::Deleted, index, buffer_.GetLine(index), selection_});
    buffer_.RemoveLine(index);
}

void EditHistory::CommitGroup() {
    // An edit that changed nothing leaves no step to undo.
    if (!current_.empty()) {
        undoStack_.push_back(std::exchange(current_, {}));
    }
}

void EditHistory::ClearHistory() {
    undoStack_.clear();
    redoStack_.clear();
}

void EditHistory::Reverse(CEditRecord record) {
    switch (record.Kind) {
        case Change::Inserted:
            DeleteLine(record.Line);
            break;
        case Change::Deleted:
            InsertLine(std::move(record.OldText), record.Line);
            break;
        case Change::Replaced:
            ReplaceLine(std::move(record.OldText), record.Line);
            break;
    }
    // This comes last because the call above has just recorded the selection as it stood, which is
    // what the opposite step brings back.
    selection_ = record.OldSelection;
}

std::vector<int> EditHistory::UndoRedo(std::vector<CUndoGroup>& from, std::vector<CUndoGroup>& to) {
    std::vector<int> touched;
    if (from.empty()) {
        return touched;
    }
    // The reversals are recorded like any other change, and so form the group that reverses them in turn.
    for (CUndoGroup& group = from.back(); !group.empty(); group.pop_back()) {
        touched.push_back(group.back().Line);
        Reverse(std::move(group.back()));
    }
    from.pop_back();
    to.push_back(std::exchange(current_, {}));
    return touched;
}

}  // namespace kestrune
