#include "engine/port/random_gen.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/os/random.h"

namespace kestrune {
namespace {

std::uint64_t RandomInteger(std::int64_t min, std::int64_t max, std::size_t width) {
    // One draw for each byte of the value, multiplied. Not uniform, but it is what existing test set-ups see.
    std::uint32_t product = 1;
    for (std::size_t i = 0; i < width; ++i) {
        product *= Random();
    }
    const std::int64_t modulus = max - min + 1;
    return modulus > 0 ? min + product % modulus : min;
}

template <typename Real>
Real Finite(Real value) {
    using Limits = std::numeric_limits<Real>;
    return std::isnan(value) ? 0 : std::clamp(value, Limits::lowest(), Limits::max());
}

/// r x (1 / 32767) x (max - min) + min, with the difference held in the type and the rest in double: from the
/// minimum towards the maximum, also when the maximum is the smaller.
template <typename Real>
Real RandomReal(Real min, Real max) {
    min = Finite(min);
    max = Finite(max);
    const double fraction = Random() * (1.0 / kRandomMax);
    const Real span = max - min;
    // A range wider than the type can hold, such as its whole range, would make every value infinite.
    return static_cast<Real>(std::isfinite(span) ? fraction * span + min
                                                 : std::lerp(double{min}, double{max}, fraction));
}

/// The value sits in the low bytes of the result.
std::uint64_t RandomValue(const RandomRegion& region, const RandomValueType& type) {
    switch (type.Bounds) {
        case BoundsKind::Signed:
            return RandomInteger(region.SignedMin, region.SignedMax, type.Width);
        case BoundsKind::Unsigned:
            return RandomInteger(region.UnsignedMin, region.UnsignedMax, type.Width);
        case BoundsKind::Float:
            return std::bit_cast<std::uint32_t>(RandomReal(region.FloatMin, region.FloatMax));
        case BoundsKind::Double:
            return std::bit_cast<std::uint64_t>(RandomReal(region.DoubleMin, region.DoubleMax));
    }
    return 0;
}

}  // namespace

void CRandomGen::SetRegions(ByteView records, std::int32_t refreshSeconds) {
    const std::lock_guard lock(lock_);
    refreshSeconds_ = refreshSeconds;
    lastGeneration_ = 0;
    regions_.clear();
    for (const RandomRegion& region : RegionsFromBytes(records)) {
        regions_.push_back({region});
    }
}

Bytes CRandomGen::Apply(Bytes data, std::time_t now) {
    const std::lock_guard lock(lock_);
    if (refreshSeconds_ == 0 || lastGeneration_ == 0 || lastGeneration_ + refreshSeconds_ < now) {
        lastGeneration_ = now;
        for (Region& region : regions_) {
            region.Generated.clear();
        }
    }
    for (Region& region : regions_) {
        const std::int64_t start = region.Settings.Start;
        const std::int64_t length = std::min<std::int64_t>(region.Settings.End, std::ssize(data) - 1) - start + 1;
        if (start >= 0 && length > 0) {
            region.Generate(length);
            std::copy_n(region.Generated.begin(), length, data.begin() + start);
        }
    }
    return data;
}

void CRandomGen::Region::Generate(std::size_t length) {
    const RandomValueType* type = Settings.ValueType();
    if (!type) {
        Generated.assign(length, 0xFF);
        return;
    }
    while (Generated.size() < length) {
        std::uint64_t value = RandomValue(Settings, *type);
        if (type->BigEndian) {
            value = Swap64(value) >> (64 - 8 * type->Width);
        }
        for (std::size_t i = 0; i < type->Width; ++i) {
            Generated.push_back(value >> (8 * i));
        }
    }
}

}  // namespace kestrune
