/*
 * Paints the part of a hex editor that needs it: background, separators, header, then the rows
 * that touch the dirty area. Paint makes a Pass for each scene, which gathers the markers in view
 * once and then works byte by byte, choosing colours, filling cells and drawing texts over them.
 * The shaped texts belong to the painter and so serve later passes too. The background must come
 * first, because cells in that colour are not filled again.
 */
#include "editors/hex/hex_painter.h"

#include <QPainter>
#include <fmt/format.h>

#include "editors/text/character_codes.h"
#include "platform/ui/conversions.h"
#include "platform/ui/fixed_font.h"

namespace kestrune {
namespace {

constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kGrey = 0x888888;
constexpr ColorRef kHighlightColor = 0x8888FF;
constexpr int kSeparatorGap = 2;
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

struct Colors {
    ColorRef Text;
    ColorRef Back;
};

std::string HexText(std::uint8_t byte) {
    return {kHexDigits[byte >> 4], kHexDigits[byte & 0x0F]};
}

/// Arbitrary bytes make pairs that are no character, and characters that have no picture.
QString Displayable(const std::string& sjis) {
    QString text = ToQString(sjis);
    // Needs at least one byte; PaintText turns empty texts away before they get here.
    const ByteClass kind = SjisByteClass(sjis[0]);
    // Length alone does not make a pair, since the two hex digits of a byte come through here as
    // well. Their first byte is neither a lead byte nor outside the text.
    const bool isPair = sjis.size() == 2 && (kind == ByteClass::Lead || kind == ByteClass::NotText);
    // A pair must become exactly one printable character. Otherwise a single dot stands for both
    // of its bytes.
    if (isPair && (text.size() != 1 || !text[0].isPrint())) {
        return "・";
    }
    std::ranges::replace_if(
        text, [](QChar character) { return !character.isPrint(); }, QChar('.'));
    return text;
}

}  // namespace

/// One painting of one scene.
class HexPainter::Pass {
public:
    Pass(HexPainter& owner, QPainter& painter, const HexScene& scene)
        : owner_(owner), painter_(painter), scene_(scene), view_(scene.View), layout_(scene.Layout) {
        // ColorsOf searches this list for each byte, so markers out of view are dropped once here.
        // The copy keeps their order, on which the choice between overlapping markers depends.
        std::ranges::copy_if(scene.Markers, std::back_inserter(markersInView_),
                             [&](const HexMarker& marker) { return marker.Overlaps(layout_.VisibleBytes()); });
    }

    void PaintSeparators(const QRect& dirty) {
        // The line falls into the blank column before the text.
        const int left = layout_.X(layout_.TextStartColumn()) - kSeparatorGap;
        const int right = layout_.X(layout_.TextStartColumn() + kBytesPerRow) + kSeparatorGap;
        for (const int x : {left, right}) {
            painter_.fillRect(x, dirty.top(), 1, dirty.height(), ToQColor(kGrey));
        }
    }

    void PaintHeader(const QRect& dirty) {
        // Painted after the separators, the white strip covers their upper ends.
        painter_.fillRect(dirty.left(), 0, dirty.width(), layout_.Cell().Height, ToQColor(kWhite));
        SetTextColor(kGrey);
        if (view_.ShowAddress) {
            // Four address digits leave room for "ADDR"; eight take the whole word.
            DrawAscii(0, 0, std::string_view("ADDRESS").substr(0, view_.AddressDigits));
        }
        for (std::uint8_t i = 0; i < kBytesPerRow; ++i) {
            DrawAscii(layout_.ColumnOf(i, HexColumn::Hex), 0, HexText(i));
        }
        if (view_.ShowText) {
            DrawAscii(layout_.TextStartColumn(), 0, kHexDigits);
        }
    }

    void PaintRow(ByteIndex first) {
        if (view_.ShowAddress) {
            PaintAddress(first);
        }
        // Rows in view can begin past the end of the data; they get no cells, just the address
        // strip.
        for (ByteIndex index = first; index < std::min(first + kBytesPerRow, scene_.Page.DataSize); ++index) {
            PaintByte(index);
        }
    }

private:
    void PaintAddress(ByteIndex first) {
        // The row that begins at the very end of the data still has an address. Of 32 bytes shown
        // 16 to a row, the rows 0, 10 and 20 (hex) are numbered, and from 30 on blanks carry the
        // strip down.
        const std::string address = first <= scene_.Page.DataSize ? fmt::format("{:0{}X}", first, view_.AddressDigits)
                                                                  : std::string(view_.AddressDigits, ' ');
        const int y = layout_.Y(first);
        // Begins a column early to fill the margin at the left and ends a column after the digits:
        // 8 digits fill the columns -1 to 8, and column 9 stays free before the hex column.
        painter_.fillRect(Cells(-1, y, static_cast<int>(address.size()) + 2), ToQColor(kGrey));
        SetTextColor(kWhite);
        DrawAscii(0, y, address);
    }

    void PaintByte(ByteIndex index) {
        // The page holds the bytes from Page.First on, so its arrays are indexed from there.
        const ByteIndex inPage = index - scene_.Page.First;
        const int y = layout_.Y(index);
        const Colors colors = ColorsOf(index);
        // One pen serves the digits and the text cell of this byte.
        SetTextColor(colors.Text);

        const QRect digits = Cells(layout_.ColumnOf(index, HexColumn::Hex), y, 2);
        Fill(digits, colors.Back);
        painter_.drawStaticText(digits.topLeft(), owner_.Shaped(HexText(scene_.Page.Data[inPage])));
        if (!view_.ShowText) {
            return;
        }

        const QRect cell = Cells(layout_.ColumnOf(index, HexColumn::Text), y, 1);
        PaintText(cell, scene_.Page.Text[inPage], colors.Back);
        if (const HexPosition& caret = scene_.Page.Cursor.Caret; scene_.CaretShown && index == caret.Index) {
            // The mirror goes into the column where the caret is not. A caret after the last byte
            // has none, as no byte is painted there.
            PaintCaretMirror(caret.Column == HexColumn::Hex ? cell : digits);
        }
    }

    void PaintText(const QRect& cell, const TextCell& text, ColorRef back) {
        Fill(cell, back);
        if (text.Text.empty()) {
            return;
        }
        if (text.Text.size() == 1) {
            painter_.drawStaticText(cell.topLeft(), owner_.Shaped(text.Text));
            return;
        }
        // The two halves of a character can differ in colour, and even lie on different rows.
        painter_.setClipRect(cell);
        // Each half draws the whole character and the clip leaves its own cell. For a right half
        // at x 100 with cells 6 wide, drawing starts at 94.
        painter_.drawStaticText(cell.x() - (text.RightHalf ? cell.width() : 0), cell.y(), owner_.Shaped(text.Text));
        painter_.setClipping(false);
    }

    void PaintCaretMirror(QRect cells) {
        // Moving the top edge leaves the bottom where it is, so a font height of 14 gives a bar 2
        // pixels high.
        cells.setTop(cells.y() + cells.height() - view_.FontHeight / 7);
        painter_.fillRect(cells, ToQColor(~view_.BackColor));
    }

    Colors ColorsOf(ByteIndex index) const {
        // The highlight hides both marker and selection.
        if (scene_.Highlight.Contains(index)) {
            return {view_.TextColor, kHighlightColor};
        }
        const HexMarker* marker = FindMarker(markersInView_, index);
        const auto [text, back] =
            marker ? Colors{marker->TextColor, marker->BackColor} : Colors{view_.TextColor, view_.BackColor};
        // Selecting swaps the two colours, those of a marker too: black on yellow becomes yellow
        // on black.
        return scene_.Page.Cursor.Selection.Contains(index) ? Colors{back, text} : Colors{text, back};
    }

    QRect Cells(int column, int y, int count) const {
        return {layout_.X(column), y, count * layout_.Cell().Width, layout_.Cell().Height};
    }

    void Fill(const QRect& cells, ColorRef color) {
        // Paint has already filled the dirty area with the background colour.
        if (color != view_.BackColor) {
            painter_.fillRect(cells, ToQColor(color));
        }
    }

    void SetTextColor(ColorRef color) {
        if (painter_.pen().color() != ToQColor(color)) {
            painter_.setPen(ToQColor(color));
        }
    }

    void DrawAscii(int column, int y, std::string_view text) {
        for (const char character : text) {
            // Characters are placed one by one, so each starts exactly at its column and needs
            // just one cached text.
            painter_.drawStaticText(layout_.X(column++), y, owner_.Shaped({character}));
        }
    }

    HexPainter& owner_;
    QPainter& painter_;
    const HexScene& scene_;
    const HexViewSettings& view_;
    const HexLayout& layout_;
    MarkerList markersInView_;
};

HexPainter::HexPainter(int fontHeight) : font_(FixedFont(fontHeight)) {
    const QFontMetrics metrics(font_);
    // The font has one width for its characters, so the digit 0 measures them all.
    cell_ = {metrics.horizontalAdvance('0'), metrics.height()};
}

void HexPainter::Paint(QPainter& painter, const QRect& dirty, const HexScene& scene) {
    painter.setFont(font_);
    painter.fillRect(dirty, ToQColor(scene.View.BackColor));

    Pass pass(*this, painter, scene);
    if (scene.View.ShowText) {
        pass.PaintSeparators(dirty);
    }
    if (scene.View.ShowHeader) {
        pass.PaintHeader(dirty);
    }
    const ByteRange visible = scene.Layout.VisibleBytes();
    for (ByteIndex first = visible.Begin; first < visible.End; first += kBytesPerRow) {
        // QRect::bottom() still belongs to the area, so a row that starts on it is painted, while
        // one that ends right at the top is not.
        if (const int y = scene.Layout.Y(first); y <= dirty.bottom() && y + cell_.Height > dirty.top()) {
            pass.PaintRow(first);
        }
    }
}

const QStaticText& HexPainter::Shaped(const std::string& sjis) {
    const auto [entry, isNew] = shaped_.try_emplace(sjis);
    if (isNew) {
        // Otherwise Qt may take a text for rich text and read it as markup.
        entry->second.setTextFormat(Qt::PlainText);
        entry->second.setText(Displayable(sjis));
    }
    // References into an unordered_map survive later insertions. The colour is not part of the
    // entry: it comes from the pen when the text is drawn.
    return entry->second;
}

}  // namespace kestrune
