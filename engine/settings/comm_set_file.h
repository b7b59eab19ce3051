#pragma once

#include <cstdint>

#include "engine/settings/comm_set.h"

namespace kestrune {

/// Checks a settings file of version 100 to 103 and fills in the members that its version carries.
LoadResult ReadCommSetFile(ByteView file, CCommSet& set);

/// The XOR of the bytes taken as little-endian 32-bit words, the last one filled up with zeros.
std::uint32_t XorChecksum(ByteView bytes);

}  // namespace kestrune
