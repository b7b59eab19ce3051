#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/os/bytes.h"

namespace kestrune {

/// Which pair of a region's bounds a value type uses.
enum class BoundsKind { Signed, Unsigned, Float, Double };

struct RandomValueType {
    std::string_view Name;
    std::size_t Width;
    BoundsKind Bounds;
    bool BigEndian;
};

/// A region stores its value type as an index into this table.
inline constexpr auto kRandomValueTypes = std::to_array<RandomValueType>({
    {"char", 1, BoundsKind::Signed, false},
    {"BYTE", 1, BoundsKind::Unsigned, false},
    {"short(LE)", 2, BoundsKind::Signed, false},
    {"short(BE)", 2, BoundsKind::Signed, true},
    {"WORD(LE)", 2, BoundsKind::Unsigned, false},
    {"WORD(BE)", 2, BoundsKind::Unsigned, true},
    {"long(LE)", 4, BoundsKind::Signed, false},
    {"long(BE)", 4, BoundsKind::Signed, true},
    {"ULONG(LE)", 4, BoundsKind::Unsigned, false},
    {"ULONG(BE)", 4, BoundsKind::Unsigned, true},
    {"float(LE)", 4, BoundsKind::Float, false},
    {"float(BE)", 4, BoundsKind::Float, true},
    {"double(LE)", 8, BoundsKind::Double, false},
    {"double(BE)", 8, BoundsKind::Double, true},
});

/// A range of the send data that is overwritten with random values of one numeric type.
struct RandomRegion {
    static constexpr std::size_t kRecordSize = 56;

    std::int32_t Start = 0;
    std::int32_t End = 0;  ///< Inclusive.
    std::int32_t Type = 0;
    std::int32_t SignedMin = 0;
    std::int32_t SignedMax = 0;
    std::uint32_t UnsignedMin = 0;
    std::uint32_t UnsignedMax = 0;
    float FloatMin = 0;
    float FloatMax = 0;
    std::uint32_t Reserved = 0;
    double DoubleMin = 0;
    double DoubleMax = 0;

    /// Null for a type that the table does not hold.
    const RandomValueType* ValueType() const;

    bool operator==(const RandomRegion&) const = default;
};

/// The whole records among the bytes; what follows the last of them is ignored.
std::vector<RandomRegion> RegionsFromBytes(ByteView bytes);
Bytes RegionsToBytes(const std::vector<RandomRegion>& regions);

}  // namespace kestrune
