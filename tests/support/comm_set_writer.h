#pragma once

#include "engine/settings/comm_set.h"

namespace kestrune::test {

/// The settings file that holds `set`. The program itself only reads such files.
Bytes CommSetFileBytes(const CCommSet& set, std::uint32_t version = 103);

/// Makes the size and the checksum in the header fit a file that was changed.
void Reseal(Bytes& file);

}  // namespace kestrune::test
