#pragma once

#include <string>
#include <unordered_map>

#include <QFont>
#include <QStaticText>

#include "editors/hex/hex_document.h"
#include "editors/hex/hex_layout.h"
#include "editors/hex/hex_marker.h"

class QPainter;

namespace kestrune {

/// Everything that one picture of a hex editor is made from.
struct HexScene {
    const HexViewSettings& View;
    const HexLayout& Layout;
    const HexPage& Page;
    const MarkerList& Markers;
    ByteRange Highlight;
    bool CaretShown;
};

/// Draws the header, the addresses and the cells of a hex editor in one font.
class HexPainter {
public:
    explicit HexPainter(int fontHeight);

    const QFont& Font() const { return font_; }
    PixelSize Cell() const { return cell_; }

    /// Covers all of `dirty`.
    void Paint(QPainter& painter, const QRect& dirty, const HexScene& scene);

private:
    class Pass;

    /// Shaping a text costs far more than drawing it, and a page repeats the same few short texts.
    const QStaticText& Shaped(const std::string& sjis);

    QFont font_;
    PixelSize cell_;
    std::unordered_map<std::string, QStaticText> shaped_;
};

}  // namespace kestrune
