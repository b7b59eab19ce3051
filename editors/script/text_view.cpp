/*
 * Turns pointer pixels into text positions, which the text then clamps, and moves FirstLine and
 * FirstColumn so that a line or the caret comes into view.
 */
#include "editors/script/text_view.h"

#include <cmath>

namespace kestrune {

TextPosition TextView::NearestPosition(int x, int y) const {
    return text_.ClampPosition({LineAt(y), FirstColumn + (x - kMargin + ColumnWidth / 2) / ColumnWidth});
}

TextPosition TextView::DragPosition(int x, int y, bool rightwards) const {
    const double cells = static_cast<double>(x - kMargin) / ColumnWidth;
    // At 2.5 cells both directions give cell 2; exactly on the border at 2.0, rightwards gives 2
    // and leftwards gives 1.
    const int cell = static_cast<int>(rightwards ? std::floor(cells) : std::ceil(cells) - 1);
    return text_.ClampPosition({LineAt(y), FirstColumn + cell});
}

void TextView::ScrollToLine(int line) {
    FirstLine = std::clamp(line, 0, text_.LineCount() - 1);
}

void TextView::ScrollLines(int count) {
    FirstLine = std::clamp(FirstLine + count, 0, LastPageLine());
}

void TextView::EnsureLineVisible(int line) {
    if (line < FirstLine || line >= FirstLine + Rows()) {
        ScrollToLine(line);
    }
}

void TextView::EnsureVisible(TextPosition position) {
    FirstLine = std::clamp(FirstLine, position.Line - Rows() + 1, position.Line);

    const int columns = VisibleColumns();
    if (position.Column > FirstColumn + columns) {
        // With 80 columns and the caret at 100, the view starts at 40, which leaves 20 columns
        // beyond the caret.
        FirstColumn = position.Column - columns + columns / 4;
    } else if (position.Column < FirstColumn) {
        FirstColumn = std::max(0, position.Column - columns / 4);
    }
}

}  // namespace kestrune
