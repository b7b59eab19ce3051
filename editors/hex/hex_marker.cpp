/*
 * Tests markers against bytes and ranges, and turns lists of them into bytes and back. Settings
 * and marker files share one record form, written by PutMarkers and read by DeserializeMarkers; a
 * marker file adds a magic word in front, which ParseMarkerFile checks before it reads the
 * records.
 */
#include "editors/hex/hex_marker.h"

#include "platform/os/byte_writer.h"

namespace kestrune {
namespace {

constexpr std::string_view kFileMagic = "KRAM";

/// Five 32-bit fields, of which the size is the first, and the NUL of an empty comment.
constexpr std::uint32_t kSmallestRecord = 21;

ByteRange RangeOf(const HexMarker& marker) {
    return {marker.Start, ByteIndex{marker.Start} + marker.Length};
}

void PutMarkers(ByteWriter& writer, const MarkerList& markers) {
    for (const HexMarker& marker : markers) {
        // Reading ends a comment at its first NUL, so writing cuts it there too.
        const ByteView comment = AsBytes(TextUpToNul(AsBytes(marker.Comment)));
        // The size counts itself and the closing NUL: the comment "abc" gives 21 + 3 = 24.
        const auto size = static_cast<std::uint32_t>(kSmallestRecord + comment.size());
        writer.Put(size, marker.Start, marker.Length, marker.TextColor, marker.BackColor);
        writer.PutBytes(comment);
        writer.PutZeros(1);
    }
}

}  // namespace

bool HexMarker::Covers(ByteIndex index) const {
    // Without the test of the start, a marker from -1 with length 5 would cover the bytes 0 to 3.
    return Start >= 0 && RangeOf(*this).Contains(index);
}

bool HexMarker::Overlaps(ByteRange range) const {
    const ByteRange own = RangeOf(*this);
    // The last test is for a marker that lies inside the range and holds neither of its ends, such
    // as 20 to 23 within 16 to 31.
    return own.Contains(range.Begin) || own.Contains(range.End - 1) ||
           (own.Begin >= range.Begin && own.End <= range.End);
}

const HexMarker* FindMarker(const MarkerList& markers, ByteIndex index) {
    const auto found = std::ranges::find_if(markers, [&](const HexMarker& marker) { return marker.Covers(index); });
    // Points into the list, so it is good until the list changes.
    return found == markers.end() ? nullptr : &*found;
}

Bytes SerializeMarkers(const MarkerList& markers) {
    ByteWriter writer;
    PutMarkers(writer, markers);
    return writer.Finish();
}

MarkerList DeserializeMarkers(ByteView bytes) {
    MarkerList markers;
    for (ByteReader reader(bytes);;) {
        const auto size = reader.Take<std::uint32_t>();
        // The lower limit must be tested first: a size below 4 would wrap around in the unsigned
        // subtraction.
        if (size < kSmallestRecord || size - sizeof size > reader.Remaining()) {
            return markers;
        }
        // A reader of its own confines the fields and the comment to this record, while the outer
        // one moves on to the next.
        ByteReader record(reader.TakeBytes(size - sizeof size));
        HexMarker& marker = markers.emplace_back();
        record.Read(marker.Start, marker.Length, marker.TextColor, marker.BackColor);
        marker.Comment = TextUpToNul(record.TakeRest());
    }
}

std::optional<MarkerList> ParseMarkerFile(ByteView file) {
    if (!AsText(file).starts_with(kFileMagic)) {
        return std::nullopt;
    }
    return DeserializeMarkers(file.subspan(kFileMagic.size()));
}

std::optional<MarkerList> LoadMarkerFile(const Path& path) {
    const std::optional<Bytes> file = ReadFileToArray(path);
    // An unreadable file and one without the magic word give the same empty result.
    return file ? ParseMarkerFile(*file) : std::nullopt;
}

bool SaveMarkerFile(const Path& path, const MarkerList& markers) {
    ByteWriter writer;
    writer.PutBytes(AsBytes(kFileMagic));
    PutMarkers(writer, markers);
    return WriteFileSafely(path, writer.Finish());
}

}  // namespace kestrune
