#pragma once

#include <QFont>

namespace kestrune {

/// The fixed-pitch font, in which a full-width character is exactly two cells wide.
QFont FixedFont(int pixelHeight);

/// The font height in pixels that a stored font-size index stands for.
constexpr int FontPointsFromIndex(int index) {
    return index >= 1 && index <= 3 ? 12 + 2 * index : 12;
}

}  // namespace kestrune
