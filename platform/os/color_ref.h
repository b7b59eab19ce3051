#pragma once

#include <cstdint>

namespace kestrune {

/// A colour as every file and setting stores it: 0x00BBGGRR.
using ColorRef = std::uint32_t;

}  // namespace kestrune
