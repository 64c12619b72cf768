#include "shell/stage/tping.h"

#include "net/zu_commute.h"
#include "platform/system.h"

namespace zu {

std::unique_ptr<TPing> Ping;

std::function<uint64_t()> TPing::TickCount = [] { return static_cast<uint64_t>(GetTickCount()); };

void TPing::Start() {
  lastSent = startTick = static_cast<uint32_t>(TickCount());
  counter = 0;
}

bool TPing::Tick() {
  if (!armed)
    return false;
  uint32_t now = static_cast<uint32_t>(TickCount());
  // The tick count is 32 bits; the modular difference stays right across
  // its wrap.
  if (static_cast<uint32_t>(now - lastSent) < Interval)
    return false;
  lastSent = now;
  if (!zu_Commute)
    return false;
  zu_Commute->QueueRequest(std::string(1, static_cast<char>(Request)));
  return true;
}

} // namespace zu
