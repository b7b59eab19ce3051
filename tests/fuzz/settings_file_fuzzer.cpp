/*
 * Loads arbitrary bytes as a settings file, first as they are and then with the seal made valid,
 * so that changed contents get past the checks. A set that loads must survive being saved and
 * loaded again. The random regions of its ports are then applied to the set's own editor data, and
 * the real types are tried with the bounds found in the file.
 */
#include <cmath>

#include "engine/port/random_gen.h"
#include "platform/os/byte_reader.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/support/comm_set_writer.h"

namespace kestrune::test {
namespace {

constexpr std::size_t kEndOfSeal = 32;

void ExerciseRegions(const PortSettings& port, const Bytes& data) {
    const std::vector<RandomRegion> regions = RegionsFromBytes(port.RandomRegions);
    // Only a prefix has to match, as the stored bytes may go on after the last region that could
    // be read.
    Require(AsText(port.RandomRegions).starts_with(AsText(RegionsToBytes(regions))), "regions survive a round trip");

    constexpr std::time_t kNow = 1'700'000'000;
    CRandomGen generator;
    generator.SetRegions(port.RandomRegions, port.RandomRefreshSec);
    const Bytes result = generator.Apply(data, kNow);
    Require(result.size() == data.size(), "random values leave the length alone");
    for (std::int32_t i = 0; i < std::ssize(data); ++i) {
        const auto covers = [i](const RandomRegion& region) { return region.Start <= i && i <= region.End; };
        // Both ends of a region belong to it: Start 0 and End 4 cover five bytes.
        Require(result[i] == data[i] || std::ranges::any_of(regions, covers), "bytes outside the regions stay");
    }
    // Both calls get the same time, so no refresh can fall due between them and the values must
    // repeat.
    Require(port.RandomRefreshSec <= 0 || generator.Apply(data, kNow) == result, "values are kept for their period");
}

/// Whatever the bounds are, a value is a number, and lies between them when they are in order.
template <typename Real>
void ExerciseReal(RandomRegion region, std::string_view typeName, Real min, Real max) {
    // The region is fitted to a single value, bytes 0 to 7 for a double, so that the whole result
    // can be read back as one number.
    region.Start = 0;
    region.End = sizeof(Real) - 1;
    region.Type = std::ranges::find(kRandomValueTypes, typeName, &RandomValueType::Name) - kRandomValueTypes.begin();
    CRandomGen generator;
    generator.SetRegions(RegionsToBytes({region}), 0);
    const Real value = ByteReader(generator.Apply(Bytes(sizeof(Real)))).Take<Real>();
    Require(std::isfinite(value), "random reals are finite");
    // Bounds from a file can be NaN, infinite or reversed. The result must then still be finite,
    // but there is no range to hold it to.
    if (std::isfinite(min) && std::isfinite(max) && min <= max) {
        Require(min <= value && value <= max, "random reals lie within their bounds");
    }
}

}  // namespace

std::vector<Bytes> Seeds() {
    CCommSet set;
    set.SendEditorBytes = Bytes(24, 'a');
    set.Ports[0].RandomRegions = RegionsToBytes({{.Start = 0, .End = 4, .Type = 3, .SignedMin = -5, .SignedMax = 5}});
    // End 99 lies far beyond the 24 bytes of editor data, so the seed already has a region that is
    // only partly filled.
    set.Ports[1].RandomRegions = RegionsToBytes({{.Start = 8, .End = 99, .Type = 13, .FloatMax = 1, .DoubleMax = 1}});
    return {CommSetFileBytes(set, 100), CommSetFileBytes(set, 103)};
}

void Exercise(ByteView input) {
    static const CCommSet kFresh;
    // The result does not matter here: loading unsealed input only has to come to an end without a
    // crash.
    CCommSet(kFresh).Load(input);
    if (input.size() < kEndOfSeal) {
        return;
    }

    // Chance would hardly ever get a changed file past its size and checksum.
    Bytes file = CopyBytes(input);
    Reseal(file);
    CCommSet set = kFresh;
    if (set.Load(file) != LoadResult::Ok) {
        return;
    }
    // Loaded into a fresh set, so a field that was not saved shows up as a difference.
    CCommSet again = kFresh;
    Require(again.Load(CommSetFileBytes(set)) == LoadResult::Ok && again == set, "a set survives a round trip");

    for (const PortSettings& port : set.Ports) {
        ExerciseRegions(port, set.SendEditorBytes);
        for (const RandomRegion& region : RegionsFromBytes(port.RandomRegions)) {
            ExerciseReal(region, "float(LE)", region.FloatMin, region.FloatMax);
            ExerciseReal(region, "double(LE)", region.DoubleMin, region.DoubleMax);
        }
    }
}

}  // namespace kestrune::test
