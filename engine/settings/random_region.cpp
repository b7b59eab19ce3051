/*
 * Converts random regions to and from packed records and looks up their value types.
 * `StoredFields` fixes the field order for both directions, so a change there changes reading and
 * writing alike.
 */
#include "engine/settings/random_region.h"

#include <tuple>

#include "platform/os/byte_writer.h"

namespace kestrune {
namespace {

template <typename Region>
auto StoredFields(Region& region) {
    return std::tie(region.Start, region.End, region.Type, region.SignedMin, region.SignedMax, region.UnsignedMin,
                    region.UnsignedMax, region.FloatMin, region.FloatMax, region.Reserved, region.DoubleMin,
                    region.DoubleMax);
}

}  // namespace

const RandomValueType* RandomRegion::ValueType() const {
    // The table has 14 entries: 0 to 13 yield one, while -1 or 14 yields null.
    return Type >= 0 && Type < std::ssize(kRandomValueTypes) ? &kRandomValueTypes[Type] : nullptr;
}

std::vector<RandomRegion> RegionsFromBytes(ByteView bytes) {
    ByteReader reader(bytes);
    // The division drops a partial record: 120 bytes make 2 regions, and the last 8 are not read.
    std::vector<RandomRegion> regions(bytes.size() / RandomRegion::kRecordSize);
    for (RandomRegion& region : regions) {
        std::apply([&](auto&... fields) { reader.Read(fields...); }, StoredFields(region));
    }
    return regions;
}

Bytes RegionsToBytes(const std::vector<RandomRegion>& regions) {
    ByteWriter writer;
    for (const RandomRegion& region : regions) {
        std::apply([&](const auto&... fields) { writer.Put(fields...); }, StoredFields(region));
    }
    return writer.Finish();
}

}  // namespace kestrune
