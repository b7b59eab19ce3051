#pragma once

#include <string>

#include "engine/settings/log_display_settings.h"

namespace kestrune {

// How an entry reads in the list and in the exports. All texts are code page 932.

/// The bytes that a digest, or one line of a dump, stands for.
constexpr std::size_t kDigestBytes = 16;

/// The first bytes in groups of two, filled up with blanks to 40 characters.
std::string HexDigest(ByteView data);

/// The first bytes as printable characters or dots, filled up with blanks to 16 characters.
std::string AsciiDigest(ByteView data);

/// "2:(3)" for the third connection that Port2 accepted; "2:(-)" for one that was not accepted.
std::string ConnectionIdText(int port, int connNo);

std::string LogTimeText(const LocalTime& time, LogTimeFormat format);

/// "Send" or "Recv".
const char* DirectionText(LogEntryKind kind);

/// The message with its detail, or the direction with whatever the display settings show of the data.
std::string LogContentsText(const CLogEntry& entry, const LogDisplaySettings& display);

}  // namespace kestrune
