// Interval timers owned by windows and games. TqiTime measures on a
// monotonic millisecond clock (it neither raises nor stalls however long the
// client runs); TqiTime_New measures on the local time of day (NowMs).
#pragma once

#include <cstdint>

namespace zu {

// The clocks the timers read. Tests replace them; nullptr restores the
// system's clocks.
using MsClockFn = int64_t (*)();
void SetTimerClocks(MsClockFn monotonicMs, MsClockFn localMs);

// Local time in milliseconds: days since 1899-12-30 x 86,400,000 plus the
// milliseconds of the day.
int64_t NowMs();
// The monotonic millisecond clock the interval timers share.
int64_t MonotonicMs();

class TqiTime {
public:
  TqiTime();
  // Milliseconds since creation, modulo 2^32.
  uint32_t ElapsedMs() const;
  // Marks the start of an interval; a running timer is not restarted.
  void Start();
  // True once n ms have passed since the start; the timer is then idle and
  // answers false until the next Start.
  bool Expired(uint32_t n);
  bool Idle() const { return idle_; }

private:
  int64_t created_;
  uint32_t mark_ = 0;
  bool idle_ = true;
};

class TqiTime_New {
public:
  void Reset() { mark_ = 0; }
  void Start() { mark_ = NowMs(); }
  int64_t Elapsed() const { return NowMs() - mark_; }
  // True from n ms after the start until the next Start.
  bool Expired(uint32_t n) const { return Elapsed() >= static_cast<int64_t>(n); }

private:
  int64_t mark_ = 0;
};

} // namespace zu
