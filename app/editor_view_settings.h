#pragma once

#include <cstdint>

#include "platform/os/color_ref.h"

namespace kestrune {

/// How one hex view looks, in the numbers that are stored.
struct EditorViewSettings {
    bool AsciiShown = true;
    bool AddressShown = true;
    bool AddressWide = true;    ///< Eight digits in place of four.
    std::int32_t Grouping = 1;  ///< 1 is two bytes to a group, 2 is four, and any other value one.
    ColorRef Background = 0xFFFFFF;
    ColorRef Foreground = 0x000000;
    std::int32_t FontIndex = 1;  ///< See `FontPointsFromIndex`.
    bool HeaderShown = true;
    std::int32_t CharacterCode = 1;  ///< The number of a `TextCode`.

    bool operator==(const EditorViewSettings&) const = default;
};

}  // namespace kestrune
