#pragma once

#include <cstdint>

namespace kestrune {

/// A number that tells this run of the program from every other one on the machine: the milliseconds since the machine
/// started, read under a lock that all instances share and that is kept until the clock has moved on.
std::uint32_t TakeInstanceId();

}  // namespace kestrune
