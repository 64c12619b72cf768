// The frame's millisecond clock. The frame sets zu_NowTime once per tick;
// game code reads it instead of the system clock. The clock is 32 bits and
// wraps after 49.7 days: compare times only through these helpers, which use
// modular differences so that nothing stalls at the wrap.
#pragma once

#include <cstdint>

namespace zu {

extern uint32_t zu_NowTime;

// Milliseconds from `since` to `now`, correct across one wrap.
constexpr uint32_t TicksBetween(uint32_t since, uint32_t now) { return now - since; }

// True once at least `interval` ms have passed since `since`.
constexpr bool TicksPassed(uint32_t since, uint32_t now, uint32_t interval) {
  return TicksBetween(since, now) >= interval;
}

} // namespace zu
