#pragma once

#include <optional>
#include <string>
#include <vector>

#include "editors/hex/hex_cursor.h"
#include "editors/text/text_code.h"
#include "platform/os/bytes.h"

namespace kestrune {

/// What the text column shows for one byte: one half of a Shift-JIS text of at most two bytes, or nothing.
struct TextCell {
    std::string Text;
    bool RightHalf = false;

    bool operator==(const TextCell&) const = default;
};

/// Decodes any stretch of the data for the text column. Whether a byte begins a character can depend on every byte
/// before it, so the decoder remembers what its longer searches have found.
class TextColumn {
public:
    /// One cell for each byte of `range`, which lies inside the data.
    std::vector<TextCell> Decode(ByteView data, TextCode code, ByteRange range);

    /// Must be told of every edit of the data.
    void ForgetFrom(ByteIndex firstChanged);

    /// Starts afresh on other data, and does now the search that their last page will need in the code used last.
    /// It can be long: JIS text with no escape sequence is searched from end to end.
    void Survey(ByteView data);

    /// A place where a character begins.
    struct Anchor {
        ByteIndex Index = 0;
        bool InJisRun = false;
    };

private:
    /// The beginning of the character that covers `index`.
    Anchor Locate(ByteView data, ByteIndex index);

    TextCode code_ = TextCode::Ascii;

    /// For each block of the data, the beginning of the character that covers its first byte, where that is known.
    std::vector<std::optional<Anchor>> blockAnchors_;
};

}  // namespace kestrune
