/*
 * Elapsed time is a difference of two monotonic readings, and the interval timer compares it with
 * a stored mark; the packers build request bytes by shifting.
 */
#include "games/table/vextime.h"

#include "net/qitime.h"

namespace zu {

VEXTime::VEXTime() : start_(MonotonicMs()) {}

int64_t VEXTime::ElapsedMs() const { return MonotonicMs() - start_; }

void VEXTime::StartIfIdle() {
  if (!idle_)
    return;
  mark_ = ElapsedMs();
  idle_ = false;
}

bool VEXTime::HasPassed(int32_t period) {
  if (ElapsedMs() - mark_ < period)
    return false;
  idle_ = true;
  return true;
}

std::string DicePackInt32LE(int32_t value) {
  // Unsigned shifts bring in zeros, so -2 packs as FE FF FF FF.
  const auto v = static_cast<uint32_t>(value);
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}

std::string DicePackInt16LE(uint16_t value) {
  return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

} // namespace zu
