#pragma once

#include <optional>

#include "editors/hex/hex_cursor.h"
#include "editors/hex/hex_view_settings.h"

namespace kestrune {

struct PixelSize {
    int Width = 0;
    int Height = 0;
};

/// Where a hex editor puts each byte, and how far it is scrolled. Columns are characters from the left end of a
/// line; rows are lines of data from the first.
class HexLayout {
public:
    /// `area` is the room without scroll bars. A vertical bar takes the width of `bars`, a horizontal one its height.
    void Arrange(const HexViewSettings& view, PixelSize cell, PixelSize area, PixelSize bars, ByteIndex dataSize);

    PixelSize Cell() const { return cell_; }
    int HexStartColumn() const { return hexStart_; }
    int TextStartColumn() const { return hexStart_ + HexWidth() + 1; }
    int TotalColumns() const { return textShown_ ? TextStartColumn() + kBytesPerRow : hexStart_ + HexWidth() - 1; }

    /// The column of a byte; in the hex column, of its first digit.
    int ColumnOf(ByteIndex index, HexColumn column) const;

    // Whole columns and rows in view.
    int VisibleColumns() const { return visibleColumns_; }
    int VisibleRows() const { return visibleRows_; }

    int FirstColumn() const { return firstColumn_; }
    int FirstRow() const { return firstRow_; }
    int MaxFirstColumn() const;
    int MaxFirstRow() const;

    void ScrollTo(int firstColumn, int firstRow);
    void ScrollIntoView(const HexPosition& caret);

    /// The bytes of the rows in view, including the last row that may be cut off.
    ByteRange VisibleBytes() const;

    int X(int column) const { return (column - firstColumn_) * cell_.Width + cell_.Width / 2; }

    /// The top of the row that holds a byte in or near the view.
    int Y(ByteIndex index) const;

    /// The place under a point, which may lie outside the data; nothing in the header. A drag stays in the column
    /// that it `holds`.
    std::optional<HexPosition> HitTest(int x, int y, std::optional<HexColumn> holds = std::nullopt) const;

private:
    /// With the blank after the last group.
    int HexWidth() const { return 2 * kBytesPerRow + 2 * kBytesPerRow / groupDigits_; }

    PixelSize cell_{1, 1};
    int hexStart_ = 0;
    int groupDigits_ = 2;
    bool textShown_ = false;
    int headerRows_ = 0;
    int totalRows_ = 1;
    int visibleColumns_ = 1;
    int visibleRows_ = 1;
    int firstColumn_ = 0;
    int firstRow_ = 0;
};

}  // namespace kestrune
