#pragma once

#include <string>
#include <string_view>

#include "platform/os/bytes.h"

namespace kestrune {

// Plain text is code page 932 on our side of the clipboard, and ends at its first NUL. Between our own editors a
// text keeps its bytes exactly, also those that code page 932 cannot show.

void CopyTextToClipboard(std::string_view cp932);
bool ClipboardHasText();
std::string ClipboardText();

/// Offers the bytes both as "BinaryData" (a 32-bit length, then the bytes) and as plain text, which is converted
/// only when another program asks for it.
void CopyBytesToClipboard(ByteView bytes);
bool ClipboardHasBytes();

/// The "BinaryData" when there are any, else the plain text. A block that claims more than it holds gives what it
/// holds.
Bytes ClipboardBytes();

}  // namespace kestrune
