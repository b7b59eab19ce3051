#pragma once

#include "editors/script/color_text_buffer.h"

namespace kestrune {

/// Which part of a script is on the screen, and where: the arithmetic of cells, pixels and scrolling.
class TextView {
public:
    /// The pixels left of the first column.
    static constexpr int kMargin = 8;

    explicit TextView(const CColorTextBuffer& text) : text_(text) {}

    /// Whole lines that there is room for, and how many of them the text can fill.
    int Rows() const { return std::max(1, Height / LineHeight); }
    int VisibleLines() const { return std::min(Rows(), text_.LineCount()); }
    int VisibleColumns() const { return std::max(1, Width / ColumnWidth - 1); }

    /// Where the last page begins. Following the caret may take the view further; scrolling does not.
    int LastPageLine() const { return text_.LineCount() - VisibleLines(); }
    int LastPageColumn() const { return std::max(0, text_.LongestLine() - VisibleColumns()); }

    int X(int column) const { return kMargin + (column - FirstColumn) * ColumnWidth; }
    int Y(int line) const { return (line - FirstLine) * LineHeight; }
    int LineAt(int y) const { return FirstLine + y / LineHeight; }

    /// For a click: the nearest place between two cells.
    TextPosition NearestPosition(int x, int y) const;

    /// For a drag: the place before the cell under the pointer. A border belongs to the cell that is being entered.
    TextPosition DragPosition(int x, int y, bool rightwards) const;

    void ScrollToLine(int line);
    void ScrollLines(int count);

    /// A line that is out of sight becomes the first one.
    void EnsureLineVisible(int line);

    /// Scrolls up or down as little as possible, and sideways a quarter of the width more than that.
    void EnsureVisible(TextPosition position);

    int Width = 0;
    int Height = 0;
    int ColumnWidth = 1;
    int LineHeight = 1;
    int FirstLine = 0;
    int FirstColumn = 0;

private:
    const CColorTextBuffer& text_;
};

}  // namespace kestrune
