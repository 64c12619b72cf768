// The battle's own clocks: a stopwatch with a lap counter (TGTime), an
// interval check measured from its creation (JTime), the end-of-duel notice
// (TJumpTimeText) and a picture holder that loads a picture by name
// (TJImage). They count milliseconds of the local date-time clock, which a
// test or a replay can replace (SetBattleClock).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace zu {

class Tzu_Mem8bit;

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

// The notice that a practice duel is about to end: shown for one second
// after each arming.
class TJumpTimeText {
public:
  TJumpTimeText() = default;
  void Clear();
  void Arm(uint8_t kind, int32_t seconds);
  // Kind 1 writes the practice-duel notice into text; other kinds leave it.
  void NoticeText(std::string &text) const;
  // True for a second after arming; then the notice clears itself.
  bool IsShowing();
  // The same answer without clearing (for drawing).
  bool Shows() const;

  uint8_t Active = 0;
  uint8_t Kind = 0;
  int32_t Seconds = 0;
  TGTime Clock;
};

// A picture loaded by name from the first of the battle's picture packages
// that holds it. The holder does not own the picture alone: whoever keeps a
// reference keeps the picture.
class TJImage {
public:
  explicit TJImage(const std::string &name);
  std::shared_ptr<Tzu_Mem8bit> Picture; // empty when no package holds the name

  // The packages searched, in order (below the data root).
  static const char *const kPackages[7];
};

// An 8-bit picture by name from one package below the data root; empty when
// the package or the entry is missing or the entry does not decode.
std::shared_ptr<Tzu_Mem8bit> LoadMrgPicture8(const std::string &package, const std::string &name);

} // namespace zu
