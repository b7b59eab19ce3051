#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "editors/script/edit_history.h"

namespace kestrune {

/// A script with its selection and its history. Each edit is one step of undo, and none leaves the caret inside a
/// character. It belongs to the window's thread, except for `GetText`.
class ScriptDocument {
public:
    /// The text holds no tabs: they turn into spaces, up to the next multiple of `tabWidth`, as they come in.
    explicit ScriptDocument(int tabWidth) : tabWidth_(tabWidth) {}

    /// The lines with CR LF between them. Any thread may call it, and never gets an edit that is half done.
    std::string GetText() const;

    /// Starts afresh with the text up to its first NUL, followed by an empty line. Loading it is the one step that
    /// can be undone.
    void SetText(std::string_view text);

    const CColorTextBuffer& Lines() const { return buffer_; }
    void SetColorizer(const CKeywordColorizer& colorizer);

    const TextSelection& Selection() const { return selection_; }
    bool HasSelection() const { return !selection_.IsEmpty(); }
    std::string SelectedText() const { return buffer_.TextBetween(selection_.Start(), selection_.End()); }
    void Select(const TextSelection& selection);
    void MoveCaret(TextPosition to, bool extendSelection) { Select({extendSelection ? selection_.Anchor : to, to}); }

    // Each of these first removes the selection, if there is one; the deletions then leave it at that.

    /// LF breaks the line and CR is dropped.
    void InsertText(std::string_view text);
    void DeleteCharBefore();
    void DeleteCharAt();

    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }

    // Each tells the lines that it touched, in that order.
    std::vector<int> Undo();
    std::vector<int> Redo();

    void ClearHistory() { history_.ClearHistory(); }

private:
    template <typename Change>
    void Edit(Change change);

    void ClearAll();
    std::vector<std::string> SplitLines(std::string_view text, int firstColumn) const;
    void DeleteSelection();
    void DeleteBetween(TextPosition start, TextPosition end);

    const int tabWidth_;
    mutable std::mutex mutex_;  ///< Held while the lines change, and while `GetText` reads them.
    CColorTextBuffer buffer_;
    TextSelection selection_;
    EditHistory history_{buffer_, selection_};
};

}  // namespace kestrune
