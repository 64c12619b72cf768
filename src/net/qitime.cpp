/*
 * Supplies the two process-wide clocks behind the interval timers and the one-shot logic of
 * TqiTime. Timers measure on the monotonic clock, while NowMs reads the local one. Each answer of
 * true from Expired puts the timer back to idle, so Start must precede the next wait.
 */
#include "net/qitime.h"

#include <chrono>
#include <cmath>

#include "base/datetime.h"
#include "platform/system.h"

namespace zu {

static int64_t SystemMonotonicMs() {
  // A test that owns the clock has put the tick count on it.
  if (ManualTickCount())
    return GetTickCount();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

static int64_t SystemLocalMs() {
  TDateTime t = Now();
  double days = std::floor(t);
  // Day 1.5 gives 86400000 + 43200000 = 129600000.
  return static_cast<int64_t>(days) * 86400000LL + std::llround((t - days) * MSecsPerDay);
}

static MsClockFn monotonicClock = SystemMonotonicMs;
static MsClockFn localClock = SystemLocalMs;

void SetTimerClocks(MsClockFn monotonicMs, MsClockFn localMs) {
  // A timer that already exists keeps the created_ it took from the previous clock.
  monotonicClock = monotonicMs ? monotonicMs : SystemMonotonicMs;
  localClock = localMs ? localMs : SystemLocalMs;
}

int64_t NowMs() { return localClock(); }

int64_t MonotonicMs() { return monotonicClock(); }

TqiTime::TqiTime() : created_(monotonicClock()) {}

uint32_t TqiTime::ElapsedMs() const { return static_cast<uint32_t>(monotonicClock() - created_); }

void TqiTime::Start() {
  if (!idle_)
    return;
  mark_ = ElapsedMs();
  idle_ = false;
}

// With mark_ 4294967290 and a count wrapped to 4, the difference is 10.
bool TqiTime::Expired(uint32_t n) {
  // The modular difference keeps working when the 32-bit count wraps.
  if (idle_ || static_cast<uint32_t>(ElapsedMs() - mark_) < n)
    return false;
  idle_ = true;
  return true;
}

} // namespace zu
