#pragma once

#include <string>
#include <vector>

#include "editors/script/color_text_buffer.h"

namespace kestrune {

/// One change of one line, and what it takes to reverse it.
struct CEditRecord {
    enum class Change { Inserted, Deleted, Replaced };

    Change Kind;
    int Line;
    std::string OldText;
    TextSelection OldSelection;
};

/// The changes that make up one step of undo or redo, oldest first.
using CUndoGroup = std::vector<CEditRecord>;

/// Changes the lines of a buffer so that the changes can be undone and redone, a group at a time and without limit.
/// Each change notes the selection as it then is, and reversing the change brings that selection back.
class EditHistory {
public:
    EditHistory(CColorTextBuffer& buffer, TextSelection& selection) : buffer_(buffer), selection_(selection) {}

    /// Forgets what could be redone, even if the edit then changes nothing.
    void BeginEdit();
    void InsertLine(std::string text, int index);
    void ReplaceLine(std::string text, int index);
    void DeleteLine(int index);
    void CommitGroup();

    bool CanUndo() const { return !undoStack_.empty(); }
    bool CanRedo() const { return !redoStack_.empty(); }

    // Each tells the lines that it touched, in that order.
    std::vector<int> Undo() { return UndoRedo(undoStack_, redoStack_); }
    std::vector<int> Redo() { return UndoRedo(redoStack_, undoStack_); }

    void ClearHistory();

private:
    void Reverse(CEditRecord record);
    std::vector<int> UndoRedo(std::vector<CUndoGroup>& from, std::vector<CUndoGroup>& to);

    CColorTextBuffer& buffer_;
    TextSelection& selection_;
    CUndoGroup current_;
    std::vector<CUndoGroup> undoStack_;
    std::vector<CUndoGroup> redoStack_;
};

}  // namespace kestrune
