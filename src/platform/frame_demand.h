// Frames composed on demand. On the test's clock the client runs its frames
// as fast as the processor allows, and only a few of them are ever looked
// at: a frame whose pixels nothing reads (no dump taken before the next
// frame, no wait on the frame's own state) runs all its logic, the hover
// included, but leaves the drawing out. A real run, and a run on the test's
// clock with LANYU_DRAW_EVERY_FRAME=1, composes every frame as always.
#pragma once

#include <cstdint>
#include <functional>

namespace zu {

// A reader of the shown frame answers whether it may read the frame shown
// at any time up to tick count `until` (the next frame's time): then the
// frame being run must be composed.
using FrameReader = std::function<bool(uint32_t until)>;
void AddFrameReader(FrameReader reader);

// Whether frames are composed only when read: on the test's clock, unless
// LANYU_DRAW_EVERY_FRAME=1.
bool FramesOnDemand();
// Whether the frame run now, whose successor comes at tick count `until`,
// must be composed: always off the test's clock, else when a reader asks.
bool FrameWanted(uint32_t until);

} // namespace zu
