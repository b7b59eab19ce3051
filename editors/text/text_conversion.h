#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editors/text/text_code.h"
#include "platform/os/bytes.h"

namespace kestrune {

struct DecodedText {
    /// Shift-JIS, with CR LF line ends. Each byte that stands for no character of code page 932 is the user-defined
    /// character of its number, counted from F840, which only `TextToData` turns back into that byte.
    std::string Text;
    std::optional<std::size_t> ErrorOffset;  ///< The first byte that is not text; `Text` holds what came before it.
};

/// Reads bytes as text in `code`. An unknown code gives no text and no error.
DecodedText DataToText(ByteView data, TextCode code);

/// Writes Shift-JIS text in `code`, with `lineEnd` for each CR LF. An unknown code gives no bytes.
Bytes TextToData(std::string_view text, TextCode code, std::string_view lineEnd);

/// Writes one Shift-JIS character that an input method has composed. In JIS a full-width character comes without
/// escape sequences, and any other is dropped.
Bytes ComposedToData(std::string_view character, TextCode code);

}  // namespace kestrune
