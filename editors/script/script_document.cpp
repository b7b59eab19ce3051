/*
 * Text changes run inside Edit, which holds the mutex and gathers the line changes into one undo
 * step; Undo and Redo take the same lock. The private helpers take none and rely on their caller.
 * Select and SetColorizer do without it because GetText reads neither the selection nor the
 * colours.
 */
#include "editors/script/script_document.h"

#include "editors/script/caret_moves.h"
#include "editors/script/sjis_text.h"

namespace kestrune {

template <typename Change>
void ScriptDocument::Edit(Change change) {
    // The mutex is not recursive, so a change must not call GetText, Undo, Redo or another edit.
    const std::scoped_lock lock(mutex_);
    history_.BeginEdit();
    change();
    history_.CommitGroup();
}

std::string ScriptDocument::GetText() const {
    const std::scoped_lock lock(mutex_);
    return buffer_.TextBetween({}, buffer_.EndOfText());
}

void ScriptDocument::SetText(std::string_view text) {
    std::vector<std::string> lines = SplitLines(TextUpToNul(AsBytes(text)), 0);
    // The empty line that a cleared buffer keeps stands for the one after the last line break.
    if (lines.size() > 1 && lines.back().empty()) {
        lines.pop_back();
    }
    Edit([&] {
        ClearAll();
        for (std::string& line : lines) {
            // Inserting before the last line keeps the cleared buffer's empty line at the end and
            // the others in order.
            history_.InsertLine(std::move(line), buffer_.LineCount() - 1);
        }
    });
}

void ScriptDocument::SetColorizer(const CKeywordColorizer& colorizer) {
    buffer_.SetColorizer(colorizer);
}

void ScriptDocument::Select(const TextSelection& selection) {
    // Positions are clamped to the text as it is now, so an edit has to change the lines before it
    // moves the caret.
    selection_ = {buffer_.ClampPosition(selection.Anchor), buffer_.ClampPosition(selection.Caret)};
}

void ScriptDocument::InsertText(std::string_view text) {
    Edit([&] {
        DeleteSelection();
        const TextPosition at = selection_.Caret;
        std::vector<std::string> lines = SplitLines(text, at.Column);
        // A text of nothing but CR also ends here; a selection deleted above stays deleted.
        if (lines.size() == 1 && lines.front().empty()) {
            return;
        }
        lines.front().insert(0, buffer_.GetLine(at.Line), 0, at.Column);
        // Taken after the head is joined on and before the tail is, so the caret lands right
        // behind the new text. "XY", LF, "Z" put into "abcd" at column 2 gives "abXY" and "Zcd",
        // with the caret at {1,1}.
        const TextPosition end{at.Line + static_cast<int>(lines.size()) - 1, Length(lines.back())};
        lines.back().append(buffer_.GetLine(at.Line), at.Column);

        history_.ReplaceLine(std::move(lines.front()), at.Line);
        for (int line = at.Line + 1; line <= end.Line; ++line) {
            history_.InsertLine(std::move(lines[line - at.Line]), line);
        }
        MoveCaret(end, false);
    });
}

void ScriptDocument::DeleteCharBefore() {
    Edit([this] {
        if (HasSelection()) {
            DeleteSelection();
        } else {
            DeleteBetween(CharacterLeft(buffer_, selection_.Caret), selection_.Caret);
        }
    });
}

void ScriptDocument::DeleteCharAt() {
    Edit([this] {
        if (HasSelection()) {
            DeleteSelection();
        } else {
            DeleteBetween(selection_.Caret, CharacterRight(buffer_, selection_.Caret));
        }
    });
}

std::vector<int> ScriptDocument::Undo() {
    const std::scoped_lock lock(mutex_);
    return history_.Undo();
}

std::vector<int> ScriptDocument::Redo() {
    const std::scoped_lock lock(mutex_);
    return history_.Redo();
}

void ScriptDocument::ClearAll() {
    buffer_.Clear();
    selection_ = {};
    // The old records name lines that no longer exist, so they cannot outlive the buffer's
    // contents.
    history_.ClearHistory();
}

std::vector<std::string> ScriptDocument::SplitLines(std::string_view text, int firstColumn) const {
    std::vector<std::string> lines(1);
    // Going byte by byte is sound in code page 932, whose trail bytes start at 0x40 and so never
    // look like LF, CR or a tab.
    for (const char byte : text) {
        if (byte == '\n') {
            lines.emplace_back();
            firstColumn = 0;
        } else if (byte == '\t') {
            // With a tab width of 4, a first column of 1 and "a" before it, the tab adds 4 - 2 % 4
            // = 2 spaces. On a multiple it adds all 4.
            lines.back().append(tabWidth_ - (firstColumn + Length(lines.back())) % tabWidth_, ' ');
        } else if (byte != '\r') {
            lines.back() += byte;
        }
    }
    return lines;
}

void ScriptDocument::DeleteSelection() {
    const TextPosition start = selection_.Start();
    const TextPosition end = selection_.End();
    // This is what an undo comes back to: text of several lines is selected again, text within one line is not.
    selection_ = {.Anchor = start, .Caret = start.Line == end.Line ? start : end};
    DeleteBetween(start, end);
}

void ScriptDocument::DeleteBetween(TextPosition start, TextPosition end) {
    if (start == end) {
        return;
    }
    // The head of the first line and the tail of the last are joined before either line changes:
    // "abc", "def", "ghi" from {0,1} to {2,2} leaves "ai".
    std::string joined = buffer_.GetLine(start.Line).substr(0, start.Column);
    joined.append(buffer_.GetLine(end.Line), end.Column);
    history_.ReplaceLine(std::move(joined), start.Line);
    for (int line = start.Line; line < end.Line; ++line) {
        // The index stays the same because each deletion moves the next line up into its place.
        history_.DeleteLine(start.Line + 1);
    }
    MoveCaret(start, false);
}

}  // namespace kestrune
