#include "app/comm_settings/random_range.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/printf.h>

#include "editors/controls/decimal_text.h"

namespace kestrune {
namespace {

/// The pair of a region's fields that holds the range of one `BoundsKind`, and how its numbers are written and read.
template <typename Number>
struct Bounds {
    Number RandomRegion::*Min;
    Number RandomRegion::*Max;
    const char* Format;
    Number (*Parse)(const std::string&);
};

constexpr Bounds<std::int32_t> kSigned{&RandomRegion::SignedMin, &RandomRegion::SignedMax, "%d",
                                       [](const std::string& text) { return DecimalValue(text); }};
constexpr Bounds<std::uint32_t> kUnsigned{&RandomRegion::UnsignedMin, &RandomRegion::UnsignedMax, "%u",
                                          [](const std::string& text) { return UnsignedDecimalValue(text); }};
constexpr Bounds<float> kFloat{&RandomRegion::FloatMin, &RandomRegion::FloatMax, "%f",
                               [](const std::string& text) { return std::strtof(text.c_str(), nullptr); }};
constexpr Bounds<double> kDouble{&RandomRegion::DoubleMin, &RandomRegion::DoubleMax, "%f",
                                 [](const std::string& text) { return std::strtod(text.c_str(), nullptr); }};

/// Calls `use` with the bounds of the region's type, if that is a known one.
template <typename Use>
void WithBounds(const RandomRegion& region, Use use) {
    if (const RandomValueType* type = region.ValueType()) {
        switch (type->Bounds) {
            case BoundsKind::Signed:
                return use(kSigned);
            case BoundsKind::Unsigned:
                return use(kUnsigned);
            case BoundsKind::Float:
                return use(kFloat);
            case BoundsKind::Double:
                return use(kDouble);
        }
    }
}

}  // namespace

RangeText FormatRange(const RandomRegion& region) {
    RangeText text;
    WithBounds(region, [&](const auto& bounds) {
        text = {fmt::sprintf(bounds.Format, region.*bounds.Min), fmt::sprintf(bounds.Format, region.*bounds.Max)};
    });
    return text;
}

RandomRegion WidestRegion(std::int32_t type) {
    RandomRegion region{.Type = type};
    WithBounds(region, [&]<typename Number>(const Bounds<Number>& bounds) {
        region.*bounds.Min = std::numeric_limits<Number>::lowest();
        region.*bounds.Max = std::numeric_limits<Number>::max();
        if constexpr (std::integral<Number>) {
            const auto unusedBits = 8 * (sizeof(Number) - region.ValueType()->Width);
            region.*bounds.Min >>= unusedBits;
            region.*bounds.Max >>= unusedBits;
        }
    });
    return region;
}

std::optional<RandomRegion> ParseRange(std::int32_t type, const RangeText& text, const RandomRegion& shown) {
    RandomRegion region = WidestRegion(type);
    const RangeText shownText = FormatRange(shown);
    const bool sameType = shown.Type == type;
    bool valid = false;
    WithBounds(region, [&](const auto& bounds) {
        const auto min = sameType && text.Min == shownText.Min ? shown.*bounds.Min : bounds.Parse(text.Min);
        const auto max = sameType && text.Max == shownText.Max ? shown.*bounds.Max : bounds.Parse(text.Max);
        region.*bounds.Min = std::max(min, region.*bounds.Min);
        region.*bounds.Max = std::min(max, region.*bounds.Max);
        valid = std::isfinite(min) && std::isfinite(max) && region.*bounds.Min < region.*bounds.Max;
    });
    return valid ? std::optional(region) : std::nullopt;
}

}  // namespace kestrune
