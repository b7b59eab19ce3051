#pragma once

namespace kestrune {

constexpr int kRandomMax = 32767;

/// Seeds `Random` from the time.
void SeedRandom();

/// A number from 0 to `kRandomMax`. Any thread may call it.
int Random();

}  // namespace kestrune
