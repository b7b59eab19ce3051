/*
 * Parses arbitrary bytes as a marker file and requires that its markers survive being stored and
 * read again, and that each one covers exactly its own bytes.
 */
#include "editors/hex/hex_marker.h"
#include "platform/os/byte_writer.h"
#include "tests/fuzz/fuzz_target.h"

namespace kestrune::test {

std::vector<Bytes> Seeds() {
    ByteWriter file;
    file.PutBytes(AsBytes("KRAM"));
    // The two markers overlap: one covers bytes 0 to 3, the other 2 to 9.
    file.PutBytes(SerializeMarkers({{.Start = 0, .Length = 4, .Comment = "head"}, {.Start = 2, .Length = 8}}));
    return {file.Finish()};
}

void Exercise(ByteView input) {
    const MarkerList markers = ParseMarkerFile(input).value_or(MarkerList());
    const Bytes stored = SerializeMarkers(markers);
    Require(DeserializeMarkers(stored) == markers, "markers survive a round trip");
    if (markers.empty()) {
        return;
    }
    // One missing byte damages the last record, so all the markers before it must remain.
    Require(
        DeserializeMarkers(ByteView(stored).first(stored.size() - 1)) == MarkerList(markers.begin(), markers.end() - 1),
        "a cut costs only the record that it damages");

    for (const HexMarker& marker : markers) {
        if (marker.Start >= 0 && marker.Length > 0) {
            // Start 2 and length 8 give 9 as the last byte, so 10 must lie outside.
            const ByteIndex last = ByteIndex{marker.Start} + marker.Length - 1;
            Require(FindMarker(markers, last) && marker.Overlaps({last, last + 1}), "a marker reaches its last byte");
            Require(!marker.Covers(last + 1), "a marker ends with its last byte");
        } else {
            Require(!marker.Covers(marker.Start) && !marker.Covers(0), "a marker without a place covers nothing");
        }
    }
}

}  // namespace kestrune::test
