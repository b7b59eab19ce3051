#pragma once

#include <string>
#include <string_view>

#include "platform/os/bytes.h"

namespace kestrune {

// Plain text is code page 932 on our side of the clipboard, and ends at its first NUL.

void CopyTextToClipboard(std::string_view cp932);
bool ClipboardHasText();
std::string ClipboardText();

/// Offers the bytes both as "BinaryData" (a 32-bit length, then the bytes) and as plain text.
void CopyBytesToClipboard(ByteView bytes);
bool ClipboardHasBytes();

/// The "BinaryData" when there are any, else the plain text. A block that claims more than it holds gives what it
/// holds.
Bytes ClipboardBytes();

}  // namespace kestrune
