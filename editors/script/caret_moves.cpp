/*
 * Computes caret targets without changing the text. The word functions repeat `CharacterLeft` or
 * `CharacterRight` through `Skip`, so a two-byte character is passed as a whole in either
 * direction.
 */
#include "editors/script/caret_moves.h"

#include "editors/script/sjis_text.h"

namespace kestrune {
namespace {

using Step = TextPosition (*)(const CColorTextBuffer&, TextPosition);

/// Takes steps within the line for as long as `passes` holds for the first byte of the character to be stepped over.
TextPosition Skip(const CColorTextBuffer& text, TextPosition at, Step step, bool (*passes)(std::uint8_t)) {
    const std::string& line = text.GetLine(at.Line);
    TextPosition next = step(text, at);
    // The smaller column is where the stepped-over character begins, whichever way the step goes.
    // An unchanged position means the edge of the text.
    while (next != at && next.Line == at.Line && passes(line[std::min(at.Column, next.Column)])) {
        at = next;
        next = step(text, at);
    }
    return at;
}

TextPosition SkipWord(const CColorTextBuffer& text, TextPosition from, Step step) {
    // In "foo = bar", going right from 0 stops at 3, then at 4 after the space. The sign there is
    // neither space nor word, so a single step leads to 5, and the next move to 9.
    const TextPosition to = Skip(text, Skip(text, from, step, IsSpaceByte), step, IsWordByte);
    return to == from ? step(text, from) : to;
}

bool IsNoDelimiter(std::uint8_t byte) {
    return std::string_view(" \"'(){}").find(byte) == std::string_view::npos;
}

}  // namespace

TextPosition CharacterLeft(const CColorTextBuffer& text, TextPosition from) {
    if (from.Column == 0 && from.Line > 0) {
        return text.EndOfLine(from.Line - 1);
    }
    // One byte back may be the middle of a two-byte character, or -1 at the beginning of the text;
    // both are left to `ClampPosition`.
    return text.ClampPosition({from.Line, from.Column - 1});
}

TextPosition CharacterRight(const CColorTextBuffer& text, TextPosition from) {
    // Checked first, as no character stands at the end of a line.
    if (from == text.EndOfLine(from.Line)) {
        return from == text.EndOfText() ? from : TextPosition{from.Line + 1, 0};
    }
    return {from.Line, from.Column + Length(CharacterAt(text.GetLine(from.Line), from.Column))};
}

TextPosition WordLeft(const CColorTextBuffer& text, TextPosition from) {
    return SkipWord(text, from, CharacterLeft);
}

TextPosition WordRight(const CColorTextBuffer& text, TextPosition from) {
    return SkipWord(text, from, CharacterRight);
}

TextSelection WordAt(const CColorTextBuffer& text, TextPosition position) {
    const TextPosition end = Skip(text, position, CharacterRight, IsNoDelimiter);
    // Nothing to the right could be passed, so a delimiter was hit. In "(abc)", position 2 selects
    // from 4 back to 1, and position 4 selects the closing parenthesis. At a line end the
    // selection can extend to the left alone.
    if (end == position && position != text.EndOfLine(position.Line)) {
        return {.Anchor = position, .Caret = CharacterRight(text, position)};
    }
    return {.Anchor = end, .Caret = Skip(text, position, CharacterLeft, IsNoDelimiter)};
}

}  // namespace kestrune
