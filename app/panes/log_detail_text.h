#pragma once

#include <string>

#include "engine/log/log_entry.h"

namespace kestrune {

/// The whole of a message entry, with the explanation of its error code: code page 932 with CR LF line ends.
std::string LogDetailText(const CLogEntry& entry);

}  // namespace kestrune
