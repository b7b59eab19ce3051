/*
 * Each stored line has a text, its colours and a share in the count of line lengths. InsertLine
 * and RemoveLine keep these in step, SetLine runs the two in turn, and Clear ends with InsertLine,
 * so that even the first empty line is coloured and counted.
 */
#include "editors/script/color_text_buffer.h"

#include "editors/script/sjis_text.h"

namespace kestrune {
namespace {

const CKeywordColorizer& PlainColorizer() {
    static const CKeywordColorizer withoutKeywords;
    return withoutKeywords;
}

}  // namespace

// The colouriser is set before Clear runs, because Clear already colours a line through it.
CColorTextBuffer::CColorTextBuffer() : colorizer_(&PlainColorizer()) {
    Clear();
}

TextPosition CColorTextBuffer::EndOfLine(int index) const {
    return {index, Length(GetLine(index))};
}

TextPosition CColorTextBuffer::ClampPosition(TextPosition position) const {
    const int line = std::clamp(position.Line, 0, LineCount() - 1);
    const std::string& text = GetLine(line);
    return {line, CharacterStart(text, std::clamp(position.Column, 0, Length(text)))};
}

std::string CColorTextBuffer::TextBetween(TextPosition start, TextPosition end) const {
    std::string text;
    // Columns count only at the two ends: from {0,2} to {1,3}, "abcd" and "efgh" give "cd", CR LF
    // and "efg".
    for (; start.Line < end.Line; start = {start.Line + 1, 0}) {
        text.append(GetLine(start.Line), start.Column).append("\r\n");
    }
    text.append(GetLine(end.Line), start.Column, end.Column - start.Column);
    return text;
}

void CColorTextBuffer::InsertLine(std::string text, int index) {
    ++linesByLength_[Length(text)];
    LineColors colors = colorizer_->ColorLine(text);
    lines_.Insert(index, {std::move(text), std::move(colors)});
}

void CColorTextBuffer::SetLine(std::string text, int index) {
    RemoveLine(index);
    InsertLine(std::move(text), index);
}

void CColorTextBuffer::RemoveLine(int index) {
    const int length = Length(GetLine(index));
    // A length that no line has any more must leave the map, as LongestLine takes the last key
    // whatever its count.
    if (--linesByLength_[length] == 0) {
        linesByLength_.erase(length);
    }
    lines_.Erase(index);
}

void CColorTextBuffer::Clear() {
    lines_ = {};
    linesByLength_.clear();
    InsertLine("", 0);
}

void CColorTextBuffer::SetColorizer(const CKeywordColorizer& colorizer) {
    colorizer_ = &colorizer;
    for (int index = 0; index < LineCount(); ++index) {
        lines_[index].Colors = colorizer.ColorLine(GetLine(index));
    }
}

}  // namespace kestrune
