/*
 * Builds a monospaced font whose size is in pixels, not points.
 */
#include "platform/ui/fixed_font.h"

namespace kestrune {

QFont FixedFont(int pixelHeight) {
    QFont font("IPAGothic");
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(pixelHeight);
    font.setKerning(false);
    return font;
}

}  // namespace kestrune
