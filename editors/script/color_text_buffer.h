#pragma once

#include <map>
#include <string>

#include "editors/script/gap_vector.h"
#include "editors/script/keyword_colorizer.h"
#include "editors/script/text_position.h"

namespace kestrune {

/// The lines of a script, in code page 932 and without their line ends. A line is coloured when it is stored, never
/// when it is painted.
class CColorTextBuffer {
public:
    CColorTextBuffer();

    int LineCount() const { return static_cast<int>(lines_.Size()); }
    const std::string& GetLine(int index) const { return lines_[index].Text; }
    const LineColors& GetLineColors(int index) const { return lines_[index].Colors; }
    int LongestLine() const { return linesByLength_.empty() ? 0 : linesByLength_.rbegin()->first; }

    TextPosition EndOfLine(int index) const;
    TextPosition EndOfText() const { return EndOfLine(LineCount() - 1); }

    /// The nearest place in the text; within a double-byte character, its start.
    TextPosition ClampPosition(TextPosition position) const;

    /// With CR LF between the lines.
    std::string TextBetween(TextPosition start, TextPosition end) const;

    void InsertLine(std::string text, int index);
    void SetLine(std::string text, int index);
    void RemoveLine(int index);

    /// Leaves one empty line.
    void Clear();

    /// Colours every line anew. The colouriser must outlive the buffer.
    void SetColorizer(const CKeywordColorizer& colorizer);

private:
    struct Line {
        std::string Text;
        LineColors Colors;
    };

    GapVector<Line> lines_;
    std::map<int, int> linesByLength_;  ///< Finds the next longest line without a look at every line.
    const CKeywordColorizer* colorizer_;
};

}  // namespace kestrune
