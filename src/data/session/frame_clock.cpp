/*
 * Derives the millisecond clock from date-times and moves the server's date-time forward.
 */
#include "data/session/frame_clock.h"

#include "base/clock.h"
#include "base/pmath.h"

namespace zu {

TDateTime ClockEpoch = 0;
TDateTime ServerDateTime = 0;
uint32_t LastSecondStamp = 0;

uint32_t FrameClockFrom(TDateTime now, TDateTime epoch) {
  if (!(now > epoch))
    return 1000;
  int64_t ms = Round((now - epoch) * MSecsPerDay);
  return static_cast<uint32_t>(static_cast<uint64_t>(ms));
}

void AdvanceServerClock(uint32_t nowMs) {
  if (ServerDateTime == 0)
    return;
  uint32_t s = TicksBetween(LastSecondStamp, nowMs) / 1000;
  // Under a second the stamp stays put, so short frames add up: 400, 800, then 1200 ms advances
  // once.
  if (s > 0) {
    LastSecondStamp = nowMs;
    ServerDateTime += s / SecsPerDay;
  }
}

} // namespace zu
