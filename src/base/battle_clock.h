// The game's battle clocks: a stopwatch with a lap counter (TGTime) and an
// interval check measured from its creation (JTime), kept by the battle, the
// own role's pills and the item windows alike. They count milliseconds of the
// local date-time clock, which a test or a replay can replace
// (SetBattleClock).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zu {

// The local date-time in days, as the battle clocks read it.
using TBattleClock = std::function<double()>;
// Replaces the clock (an empty function restores the system's date-time).
void SetBattleClock(TBattleClock clock);
double BattleNow();

// A millisecond stopwatch with a lap counter.
class TGTime {
public:
  TGTime();
  void Restart();
  // Milliseconds since the last restart or lap; 1,000,000 when that start
  // lies in the future (the system clock was set back), so that every period
  // tested against it has passed. ERangeError beyond 32 bits.
  uint32_t ElapsedMs() const;
  // A new start and one more period counted; the counter wraps to 0 when it
  // reaches 3000 exactly.
  void Lap();

  int32_t Step = 0;
  int32_t StepSize = 1;
  double Start = 0;
  std::string Text; // a label (the item-effect clocks hold the item's name)
};

// An interval check: MarkStart starts an interval (when none runs),
// HasElapsed tells whether it has lasted at least n ms and then ends it.
class JTime {
public:
  JTime();
  void MarkStart();
  bool HasElapsed(int32_t ms);
  int32_t SinceCreateMs() const;

  double Created = 0;
  int32_t MarkMs = 0;
  uint8_t Idle = 1;
  // A timed effect kept with the timer (the own role's pills): its start as
  // a date-time of BattleNow, its length in seconds and whether it runs;
  // plain fields that their users set and read.
  double EffectStart = 0;
  int32_t EffectSeconds = 0;
  uint8_t EffectRunning = 0;
};

} // namespace zu
