// The frame clock of a figure on the map (a character or a child): how long
// a frame of its animation stands, and the step to the next frame.
#pragma once

#include <cstdint>

#include "base/clock.h"

namespace zu {

// How long a frame of the figure's animation stands, in milliseconds, on the
// map: standing (0) and the pose (5) hold each frame 50 ms longer than the
// frame time, walking (1) takes the walk frame time, a leap (4) 50 ms.
template <typename Figure> uint32_t FigureFrameLimit(const Figure &m) {
  uint32_t limit = m.FrameTime;
  if (m.Anim == 0 || m.Anim == 5)
    limit = m.FrameTime + 50u;
  else if (m.Anim == 1)
    limit = static_cast<uint32_t>(m.WalkFrameTime);
  else if (m.Anim == 4)
    limit = 50;
  return limit;
}

// Once more than `limit` ms have passed since the frame began, the next
// frame, after the last the first again; a frame time of 0 holds the
// animation still.
template <typename Figure> void AdvanceFigureFrame(Figure &m, uint32_t limit) {
  if (m.FrameTime == 0)
    return;
  if (TicksBetween(m.AnimStartTime, zu_NowTime) > limit) {
    m.AnimStartTime = zu_NowTime;
    ++m.Frame;
    if (m.Frame >= m.FrameCount)
      m.Frame = 0;
  }
}

} // namespace zu
