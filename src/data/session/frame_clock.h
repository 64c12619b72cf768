// The frame's clocks: the millisecond clock counted from the start-up epoch,
// and the server's date-time, advanced by whole seconds while it is set.
#pragma once

#include <cstdint>

#include "base/datetime.h"

namespace zu {

// The local date-time 0.005 day (7.2 minutes) before start-up, so that the
// millisecond clock starts near 432,000 ms.
extern TDateTime ClockEpoch;
constexpr double ClockEpochLead = 0.005;

// round((now - epoch) x 86,400,000) when now is after the epoch, else 1000.
// The value wraps at 32 bits (about 49 days); readers compare modularly.
uint32_t FrameClockFrom(TDateTime now, TDateTime epoch);

// The server's date-time (0 until the server sends one) and the clock value
// when it was last advanced.
extern TDateTime ServerDateTime;
extern uint32_t LastSecondStamp;

// Advances the server date-time by the whole seconds passed since the last
// stamp; a server date-time of exactly 0 is never advanced.
void AdvanceServerClock(uint32_t nowMs);

} // namespace zu
