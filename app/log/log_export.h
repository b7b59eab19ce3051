#pragma once

#include "app/log/log_store.h"
#include "platform/os/files.h"

namespace kestrune {

// Each writes the entries that the display settings show, in code page 932, and counts the hidden ones in their
// numbers. An existing file is replaced only by a complete new one.

/// One line for each entry, with as much of the data as the list shows.
bool WriteCsvExport(const Path& path, const LogEntries& entries, const LogDisplaySettings& display);

/// One block for each entry, with a dump of all its data.
bool WriteTextExport(const Path& path, const LogEntries& entries, const LogDisplaySettings& display);

}  // namespace kestrune
