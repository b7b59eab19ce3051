#pragma once

#include <optional>
#include <string>

#include "engine/settings/random_region.h"

namespace kestrune {

/// The minimum and the maximum of a random region as the user reads and types them.
struct RangeText {
    std::string Min;
    std::string Max;

    bool operator==(const RangeText&) const = default;
};

/// Empty texts for a region of unknown type.
RangeText FormatRange(const RandomRegion& region);

/// A region of that type whose range is all that the type can hold.
RandomRegion WidestRegion(std::int32_t type);

/// A region of that type with the range, cut to what the type can hold. Nothing unless the type is known, both ends are
/// finite and the minimum lies below the maximum. A text that is still what `shown` was written as stands for that very
/// number, of which it may tell only the first six decimals.
std::optional<RandomRegion> ParseRange(std::int32_t type, const RangeText& text, const RandomRegion& shown = {});

}  // namespace kestrune
