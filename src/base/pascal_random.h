// The one process-wide random generator, with the Pascal run-time's algorithm
// (state * 134775813 + 1; a draw in range n is the high 32 bits of state * n).
// The protocol depends on the exact sequence, so nothing else may be used
// where the game draws a random number.
#pragma once

#include <cstdint>

namespace zu {

extern uint32_t RandSeed;

// Advance the state and draw 0 <= r < n (0 when n <= 0, as Pascal gives).
int32_t Random(int32_t n);
// Advance the state and draw a real number 0 <= r < 1.
double RandomFloat();
// Seed from the system clock.
void Randomize();

} // namespace zu
