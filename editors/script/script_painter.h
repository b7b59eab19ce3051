#pragma once

#include <string>
#include <unordered_map>

#include <QStaticText>

#include "editors/script/script_document.h"
#include "editors/script/text_view.h"

class QPainter;

namespace kestrune {

/// Draws a script cell by cell, so that the columns line up whatever widths the font gives its characters.
class ScriptPainter {
public:
    static constexpr ColorRef kBackColor = 0xFFFFFF;
    static constexpr ColorRef kSelectionTextColor = 0xFFFFFF;

    ScriptPainter(const ScriptDocument& document, const TextView& view) : document_(document), view_(view) {}

    /// The painter brings the font.
    void Paint(QPainter& painter, const QRect& area);

    ColorRef SelectionBackColor = 0x000000;

private:
    void DrawLine(QPainter& painter, int line);
    void DrawCharacter(QPainter& painter, const QRect& cell, std::string_view character);

    const ScriptDocument& document_;
    const TextView& view_;
    std::unordered_map<std::string, QStaticText> shapes_;  ///< Converting and shaping cost far more than drawing.
};

}  // namespace kestrune
