#pragma once

#include "app/editor_view_settings.h"
#include "editors/hex/hex_view_settings.h"
#include "platform/ui/fixed_font.h"

namespace kestrune {

/// What the stored numbers of a view mean to a hex editor.
constexpr HexViewSettings ToHexViewSettings(const EditorViewSettings& stored) {
    return {
        .ShowAddress = stored.AddressShown,
        .ShowText = stored.AsciiShown,
        .ShowHeader = stored.HeaderShown,
        .AddressDigits = stored.AddressWide ? 8 : 4,
        .GroupDigits = stored.Grouping == 1 || stored.Grouping == 2 ? 4 * stored.Grouping : 2,
        .FontHeight = FontPointsFromIndex(stored.FontIndex),
        .CharCode = static_cast<TextCode>(stored.CharacterCode),
        .BackColor = stored.Background,
        .TextColor = stored.Foreground,
    };
}

}  // namespace kestrune
