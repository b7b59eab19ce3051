/*
 * Converts between byte positions, character cells and pixels, and keeps the scroll position
 * within its limits. Arrange derives the columns, rows and limits from the settings and sizes, so
 * it has to run again when one of these or the data size changes; the other methods work from what
 * it stored.
 */
#include "editors/hex/hex_layout.h"

#include <algorithm>

namespace kestrune {
namespace {

int RowOf(ByteIndex index) {
    return static_cast<int>(index / kBytesPerRow);
}

}  // namespace

void HexLayout::Arrange(const HexViewSettings& view, PixelSize cell, PixelSize area, PixelSize bars,
                        ByteIndex dataSize) {
    // HitTest and the fitting below divide by the cell size, so it must not be 0.
    cell_ = {std::max(cell.Width, 1), std::max(cell.Height, 1)};
    hexStart_ = view.ShowAddress ? view.AddressDigits + 2 : 0;
    groupDigits_ = view.GroupDigits;
    textShown_ = view.ShowText;
    headerRows_ = view.ShowHeader ? 1 : 0;
    // The place after the last byte needs a row too: with 16 bytes to a row, 32 bytes make 3 rows,
    // the last one empty.
    totalRows_ = RowOf(dataSize) + 1;

    const auto fit = [&](bool verticalBar, bool horizontalBar) {
        const int width = area.Width - (verticalBar ? bars.Width : 0);
        const int height = area.Height - (horizontalBar ? bars.Height : 0);
        visibleColumns_ = std::max((width - cell_.Width / 2) / cell_.Width, 1);
        visibleRows_ = std::max(height / cell_.Height - headerRows_, 1);
    };
    // Either bar can take the room that made the other unnecessary, so it takes two more rounds to settle.
    fit(false, false);
    // The arguments are worked out from the round before, then the call replaces those results.
    fit(MaxFirstRow() > 0, MaxFirstColumn() > 0);
    fit(MaxFirstRow() > 0, MaxFirstColumn() > 0);
    ScrollTo(firstColumn_, firstRow_);
}

int HexLayout::ColumnOf(ByteIndex index, HexColumn column) const {
    const int inRow = static_cast<int>(index % kBytesPerRow);
    // Each full group before the byte adds one blank. With the hex column at 10 and groups of 4
    // digits, byte 5 of a row stands at 10 + 10 + 10 / 4 = 22.
    return column == HexColumn::Text ? TextStartColumn() + inRow : hexStart_ + 2 * inRow + 2 * inRow / groupDigits_;
}

int HexLayout::MaxFirstColumn() const {
    return std::max(TotalColumns() - visibleColumns_, 0);
}

int HexLayout::MaxFirstRow() const {
    return std::max(totalRows_ - visibleRows_, 0);
}

void HexLayout::ScrollTo(int firstColumn, int firstRow) {
    firstColumn_ = std::clamp(firstColumn, 0, MaxFirstColumn());
    firstRow_ = std::clamp(firstRow, 0, MaxFirstRow());
}

void HexLayout::ScrollIntoView(const HexPosition& caret) {
    const int row = RowOf(caret.Index);
    const int column = ColumnOf(caret.Index, caret.Column);
    const int endColumn = column + (caret.Column == HexColumn::Hex ? 2 : 1);
    // Scrolls no further than needed: with 10 rows in view from row 5, a caret in row 30 makes row
    // 21 the first.
    ScrollTo(column < firstColumn_ ? column : std::max(firstColumn_, endColumn - visibleColumns_),
             std::clamp(firstRow_, row - visibleRows_ + 1, row));
}

ByteRange HexLayout::VisibleBytes() const {
    return {ByteIndex{firstRow_} * kBytesPerRow, (ByteIndex{firstRow_} + visibleRows_ + 1) * kBytesPerRow};
}

int HexLayout::Y(ByteIndex index) const {
    return (RowOf(index) - firstRow_ + headerRows_) * cell_.Height;
}

std::optional<HexPosition> HexLayout::HitTest(int x, int y, std::optional<HexColumn> holds) const {
    const int line = y / cell_.Height;
    if (headerRows_ > 0 && line == 0) {
        return std::nullopt;
    }
    const ByteIndex rowStart = (ByteIndex{firstRow_} + line - headerRows_) * kBytesPerRow;
    const int column = (x - cell_.Width / 2) / cell_.Width + firstColumn_;

    // A drag keeps its column wherever the point is. Otherwise the point decides, and without a
    // text column it is in the hex column.
    if (holds ? holds == HexColumn::Text : textShown_ && column >= TextStartColumn()) {
        return HexPosition{rowStart + std::clamp(column - TextStartColumn(), 0, kBytesPerRow - 1), 0, HexColumn::Text};
    }
    // The last digit lies at HexWidth() - 2, since a blank ends the last group. With groups of 4,
    // the blank at offset 4 gives 4 - 4 / 5 = 4 digits, so it counts as the first digit of byte 2.
    const int offset = std::clamp(column - hexStart_, 0, HexWidth() - 2);
    const int digits = offset - offset / (groupDigits_ + 1);
    return HexPosition{rowStart + digits / 2, digits % 2, HexColumn::Hex};
}

}  // namespace kestrune
