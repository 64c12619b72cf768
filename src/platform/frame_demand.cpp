/*
 * Answers whether a frame must be drawn by asking the registered readers in turn, stopping at the
 * first that says yes.
 */
#include "platform/frame_demand.h"

#include <cstdlib>
#include <vector>

#include "platform/stepped_clock.h"

namespace zu {

namespace {
std::vector<FrameReader> &Readers() {
  static std::vector<FrameReader> readers;
  return readers;
}

bool EveryFrameAsked() {
  const char *every = std::getenv("LANYU_DRAW_EVERY_FRAME");
  return every && *every && *every != '0';
}
} // namespace

void AddFrameReader(FrameReader reader) { Readers().push_back(std::move(reader)); }

bool FramesOnDemand() {
  // The environment is read once, at the first call; a later change of the variable has no effect.
  static const bool every = EveryFrameAsked();
  return !every && SteppedClockRunning();
}

bool FrameWanted(uint32_t until) {
  if (!FramesOnDemand())
    return true;
  for (const FrameReader &reader : Readers())
    if (reader && reader(until))
      return true;
  return false;
}

} // namespace zu
