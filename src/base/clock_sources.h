// Where the time and the random seed come from. By default Now() reads the
// system clock and Randomize() seeds from it; a run that must repeat (a test
// that owns the clock) installs its own source and fixes the seed.
#pragma once

#include <cstdint>

#include "base/datetime.h"

namespace zu {

using NowSourceFn = TDateTime (*)();
// Null puts the system clock back.
void SetNowSource(NowSourceFn source);

// Randomize() seeds with `seed` from now on.
void SetFixedRandomSeed(uint32_t seed);

} // namespace zu
