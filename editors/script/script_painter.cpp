/*
 * Fills the exposed area, then draws the lines that it touches one character at a time. Columns
 * are bytes, so a double-byte character takes two columns and its cell is twice as wide. Laid-out
 * characters are kept in shapes_ for later use.
 */
#include "editors/script/script_painter.h"

#include <QPainter>

#include "editors/script/sjis_text.h"
#include "platform/ui/conversions.h"

namespace kestrune {
namespace {

// The unsigned parameter matters: where char is signed, a byte from 0x80 up would be negative and
// pass the first test.
bool IsControl(std::uint8_t byte) {
    return byte < 0x80 && !IsPrintable(byte);
}

}  // namespace

void ScriptPainter::Paint(QPainter& painter, const QRect& area) {
    painter.fillRect(area, ToQColor(kBackColor));

    painter.save();
    // A double-byte character of which one half is scrolled away must not reach into the margin.
    painter.setClipRect(QRect(TextView::kMargin, 0, view_.Width, view_.Height));
    // The area may reach below the text; if it starts there, the loop does not run.
    const int last = std::min(view_.LineAt(area.bottom()), document_.Lines().LineCount() - 1);
    for (int line = view_.LineAt(area.top()); line <= last; ++line) {
        DrawLine(painter, line);
    }
    painter.restore();
}

void ScriptPainter::DrawLine(QPainter& painter, int line) {
    const std::string& text = document_.Lines().GetLine(line);
    const LineColors& colors = document_.Lines().GetLineColors(line);

    // If the first visible column is the second half of a character, drawing starts one column
    // earlier and the clip hides the first half.
    int column = document_.Lines().ClampPosition({line, view_.FirstColumn}).Column;
    while (column < Length(text) && view_.X(column) < view_.Width) {
        const std::string_view character = CharacterAt(text, column);
        const QRect cell(view_.X(column), view_.Y(line), Length(character) * view_.ColumnWidth, view_.LineHeight);
        const bool selected = document_.Selection().IsSelected({line, column});
        if (selected) {
            painter.fillRect(cell, ToQColor(SelectionBackColor));
        }
        if (character != " ") {
            // A double-byte character takes the colour of its first byte.
            painter.setPen(ToQColor(selected ? kSelectionTextColor : colors[column]));
            DrawCharacter(painter, cell, character);
        }
        column += Length(character);
    }
}

void ScriptPainter::DrawCharacter(QPainter& painter, const QRect& cell, std::string_view character) {
    // The font has nothing to show for it, and a byte that breaks a script must not be invisible.
    if (IsControl(character.front())) {
        painter.drawRect(cell.adjusted(1, 2, -3, -3));
        return;
    }
    // The character alone is the key, as the colour comes from the pen at drawing time; one entry
    // serves plain, keyword and selected text.
    auto [shape, isNew] = shapes_.try_emplace(std::string(character));
    if (isNew) {
        shape->second.setTextFormat(Qt::PlainText);
        shape->second.setText(ToQString(character));
    }
    painter.drawStaticText(cell.topLeft(), shape->second);
}

}  // namespace kestrune
