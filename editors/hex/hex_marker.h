#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editors/hex/hex_cursor.h"
#include "platform/os/color_ref.h"
#include "platform/os/files.h"

namespace kestrune {

/// A coloured range of bytes with a comment. It may reach past the data; with a negative start or length it stays in
/// its list but is never shown.
struct HexMarker {
    std::int32_t Start = -1;
    std::int32_t Length = -1;
    ColorRef TextColor = 0x000000;
    ColorRef BackColor = 0xFFFFFF;
    std::string Comment;

    bool Covers(ByteIndex index) const;
    bool Overlaps(ByteRange range) const;

    bool operator==(const HexMarker&) const = default;
};

using MarkerList = std::vector<HexMarker>;

/// The first marker of the list that covers the byte, or null.
const HexMarker* FindMarker(const MarkerList& markers, ByteIndex index);

/// The byte form, which settings files and marker files hold: one record after the other.
Bytes SerializeMarkers(const MarkerList& markers);

/// Stops at the first damaged record and keeps those before it.
MarkerList DeserializeMarkers(ByteView bytes);

/// Nothing when the bytes are not those of a marker file.
std::optional<MarkerList> ParseMarkerFile(ByteView file);

std::optional<MarkerList> LoadMarkerFile(const Path& path);
bool SaveMarkerFile(const Path& path, const MarkerList& markers);

}  // namespace kestrune
