#include "base/pascal_random.h"

#include <chrono>

#include "base/clock_sources.h"

namespace zu {

uint32_t RandSeed = 0;

static uint32_t NextState() {
  RandSeed = RandSeed * 134775813u + 1u;
  return RandSeed;
}

int32_t Random(int32_t n) {
  uint32_t s = NextState();
  // Pascal multiplies the state by the range as unsigned 32 x 32 bits and
  // keeps the high half; a negative or zero range yields 0 here.
  if (n <= 0)
    return 0;
  return static_cast<int32_t>((static_cast<uint64_t>(s) * static_cast<uint32_t>(n)) >> 32);
}

double RandomFloat() {
  // The state read as an unsigned 32-bit fraction of 2^32.
  return static_cast<double>(NextState()) * (1.0 / 4294967296.0);
}

namespace {
bool gFixed = false;
uint32_t gFixedSeed = 0;
} // namespace

void SetFixedRandomSeed(uint32_t seed) {
  gFixed = true;
  gFixedSeed = seed;
}

void Randomize() {
  if (gFixed) {
    RandSeed = gFixedSeed;
    return;
  }
  auto now = std::chrono::system_clock::now().time_since_epoch();
  RandSeed = static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

} // namespace zu
