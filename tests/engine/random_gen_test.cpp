#include "engine/port/random_gen.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>

#include <gtest/gtest.h>

#include "platform/os/byte_reader.h"

namespace kestrune::test {
namespace {

Bytes Apply(const std::vector<RandomRegion>& regions, std::size_t size) {
    CRandomGen generator;
    generator.SetRegions(RegionsToBytes(regions), 0);
    return generator.Apply(Bytes(size, 0xEE));
}

/// A region whose every value is 0x01020304 cut to its width, or 1.0.
RandomRegion Fixed(std::int32_t start, std::int32_t end, std::int32_t type) {
    return {start, end, type, 0x01020304, 0x01020304, 0x01020304, 0x01020304, 1, 1, 0, 1, 1};
}

template <typename Value>
std::set<Value> Values(RandomRegion region) {
    region.End = INT32_MAX;
    const Bytes bytes = Apply({region}, 4000 * sizeof(Value));
    std::set<Value> values;
    for (ByteReader reader(bytes); reader.Remaining() > 0;) {
        const auto value = reader.Take<Value>();
        EXPECT_TRUE(std::isfinite(value));
        values.insert(value);
    }
    return values;
}

TEST(RandomGen, WritesEachTypeInItsWidthAndOrderAndOnlyInsideTheData) {
    constexpr std::uint8_t x = 0xEE;
    const std::pair<std::vector<RandomRegion>, Bytes> cases[] = {
        {{Fixed(1, 2, 0)}, {x, 4, 4, x, x, x}},
        {{Fixed(0, 2, 2), Fixed(3, 5, 5)}, {4, 3, 4, 3, 4, 3}},
        {{Fixed(0, 4, 6)}, {4, 3, 2, 1, 4, x}},
        {{Fixed(3, 100, 9)}, {x, x, x, 1, 2, 3}},
        {{Fixed(0, 3, 10), Fixed(4, 5, 11)}, {0, 0, 0x80, 0x3F, 0x3F, 0x80}},
        {{Fixed(0, 2, 13)}, {0x3F, 0xF0, 0, x, x, x}},
        {{Fixed(0, 3, 14), Fixed(1, 1, 1)}, {0xFF, 4, 0xFF, 0xFF, x, x}},
        {{Fixed(6, 9, 1), Fixed(-1, 3, 1), Fixed(4, 1, 1), Fixed(5, 5, 1)}, {x, x, x, x, x, 4}},
    };
    for (const auto& [regions, expected] : cases) {
        EXPECT_EQ(Apply(regions, 6), expected);
    }
}

TEST(RandomGen, ValuesKeepToTheirBounds) {
    EXPECT_EQ(Values<std::int8_t>({.Type = 0, .SignedMin = -1, .SignedMax = 1}), (std::set<std::int8_t>{-1, 0, 1}));
    EXPECT_EQ(Values<std::int16_t>({.Type = 2, .SignedMin = 9, .SignedMax = 8}), std::set<std::int16_t>{9});
    EXPECT_EQ(Values<std::uint32_t>({.Type = 8, .UnsignedMin = 9, .UnsignedMax = 2}), std::set<std::uint32_t>{9});

    const auto longs = Values<std::int32_t>({.Type = 6, .SignedMin = INT32_MIN, .SignedMax = INT32_MAX});
    EXPECT_TRUE(*longs.begin() < -2'000'000'000 && *longs.rbegin() > 2'000'000'000);
    EXPECT_GT(Values<float>({.Type = 10, .FloatMin = -FLT_MAX, .FloatMax = FLT_MAX}).size(), 1000U);
    EXPECT_GT(Values<float>({.Type = 10, .FloatMin = FLT_MAX, .FloatMax = -FLT_MAX}).size(), 1000U);
    EXPECT_GT(Values<double>({.Type = 12, .DoubleMin = -DBL_MAX, .DoubleMax = DBL_MAX}).size(), 1000U);
    EXPECT_GT(Values<double>({.Type = 12, .DoubleMin = NAN, .DoubleMax = INFINITY}).size(), 1000U);
}

TEST(RandomGen, RealValuesSpreadBetweenTheBoundsInEitherOrder) {
    const auto spreads = [](const auto& values, double first, double second) {
        const double low = std::min(first, second);
        const double high = std::max(first, second);
        const double near = (high - low) / 100;
        EXPECT_TRUE(*values.begin() >= low && *values.begin() < low + near) << first << " to " << second;
        EXPECT_TRUE(*values.rbegin() <= high && *values.rbegin() > high - near) << first << " to " << second;
    };
    for (const auto& [min, max] : {std::pair{0.1F, 0.3F}, {10.0F, 1.0F}, {5.0F, -5.0F}}) {
        spreads(Values<float>({.Type = 10, .FloatMin = min, .FloatMax = max}), min, max);
    }
    for (const auto& [min, max] : {std::pair{-1e300, 1e300}, {100.0, 0.0}, {1.0, -1.0}}) {
        spreads(Values<double>({.Type = 12, .DoubleMin = min, .DoubleMax = max}), min, max);
    }
}

TEST(RandomGen, KeepsItsValuesForThePeriodAlsoWhenTheDataGrow) {
    const Bytes records = RegionsToBytes({{.End = 99, .Type = 1, .UnsignedMax = 255}});
    CRandomGen generator;
    generator.SetRegions(records, 10);
    const Bytes first = generator.Apply(Bytes(16), 1000);
    const Bytes longer = generator.Apply(Bytes(32), 1010);
    EXPECT_EQ(CopyBytes(ByteView(longer).first(16)), first);
    EXPECT_NE(generator.Apply(Bytes(16), 1011), first);

    generator.SetRegions(records, 0);
    EXPECT_NE(generator.Apply(Bytes(16), 1011), generator.Apply(Bytes(16), 1011));
}

}  // namespace
}  // namespace kestrune::test
