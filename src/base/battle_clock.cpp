/*
 * Measures battle time through BattleNow, which asks the installed clock or else Now. TGTime
 * counts from Start, which Restart and Lap move forward. JTime keeps its creation time and stores
 * the start of an interval as an offset from it.
 */
#include "base/battle_clock.h"

#include <cmath>
#include <utility>

#include "base/datetime.h"
#include "base/errors.h"

namespace zu {

namespace {

// A static inside the function is built on first use, so clocks created during start-up in other
// files find it ready.
TBattleClock &ClockSource() {
  static TBattleClock clock;
  return clock;
}

// Milliseconds between two date-times, rounded.
double MsBetween(double from, double to) { return std::round((to - from) * MSecsPerDay); }

} // namespace

void SetBattleClock(TBattleClock clock) { ClockSource() = std::move(clock); }

double BattleNow() {
  const TBattleClock &clock = ClockSource();
  return clock ? clock() : Now();
}

TGTime::TGTime() { Restart(); }

void TGTime::Restart() {
  Start = BattleNow();
  StepSize = 1;
  Step = 0;
}

uint32_t TGTime::ElapsedMs() const {
  const double now = BattleNow();
  if (now < Start)
    return 1000000;
  const double ms = MsBetween(Start, now);
  if (ms > 4294967295.0)
    throw ERangeError("battle clock beyond 32 bits");
  return static_cast<uint32_t>(ms);
}

void TGTime::Lap() {
  Start = BattleNow();
  Step += StepSize;
  if (Step == 3000)
    Step = 0;
}

JTime::JTime() : Created(BattleNow()) {}

void JTime::MarkStart() {
  if (!Idle)
    return;
  MarkMs = SinceCreateMs();
  Idle = 0;
}

bool JTime::HasElapsed(int32_t ms) {
  // Widened to 64 bits so the difference of two 32-bit values cannot overflow.
  if (int64_t{SinceCreateMs()} - MarkMs < ms)
    return false;
  Idle = 1;
  return true;
}

int32_t JTime::SinceCreateMs() const {
  const double ms = MsBetween(Created, BattleNow());
  if (ms > 2147483647.0 || ms < -2147483648.0)
    throw ERangeError("battle interval beyond 32 bits");
  return static_cast<int32_t>(ms);
}

} // namespace zu
