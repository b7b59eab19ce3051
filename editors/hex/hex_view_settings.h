#pragma once

#include "editors/text/text_code.h"
#include "platform/os/color_ref.h"

namespace kestrune {

/// How a hex editor shows its bytes.
struct HexViewSettings {
    bool ShowAddress = true;
    bool ShowText = true;
    bool ShowHeader = true;
    int AddressDigits = 8;  ///< 4 or 8.
    int GroupDigits = 4;    ///< 2, 4 or 8.
    int FontHeight = 12;    ///< In pixels.
    TextCode CharCode = TextCode::Utf8;
    ColorRef BackColor = 0xFFFFFF;
    ColorRef TextColor = 0x000000;

    bool operator==(const HexViewSettings&) const = default;
};

}  // namespace kestrune
