// The leap of a figure on the map (a character or a child): it flies from
// one map point to another on a ballistic arc over the ground plane.
#pragma once

#include <cmath>
#include <cstdint>

#include "base/clock.h"
#include "base/pmath.h"
#include "world/map/zu_projection.h"
#include "world/people/zu_man.h"

namespace zu {

// Sets the figure at (x0, y0) flying toward (x1, y1). A figure already at the
// target does not move; two map points on one ground point put it there at
// once. Answers whether a flight started.
template <typename Figure> bool StartLeap(Figure &m, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (x1 == m.X && y1 == m.Y)
    return false;
  m.X = x0;
  m.Y = y0;
  m.DestX = x1;
  m.DestY = y1;
  m.StepStartX = x0;
  m.StepStartY = y0;
  m.StepStartTime = zu_NowTime;
  m.Facing = DirectionOfStep(x0, y0, x1, y1);
  m.Anim = 4;
  const TMapPoint g0 = UnprojectToGround(static_cast<float>(x0), static_cast<float>(y0));
  const TMapPoint g1 = UnprojectToGround(static_cast<float>(x1), static_cast<float>(y1));
  const float ox = g1.x - g0.x, oy = g1.y - g0.y;
  const float o = std::sqrt(ox * ox + oy * oy);
  if (o <= 0) {
    // Two map points on one ground point: nothing to fly.
    m.X = x1;
    m.Y = y1;
    m.Anim = 0;
    return false;
  }
  const float r = std::sqrt(o * 0.008f / 0.866f);
  m.LeapVZ = -r * 1.732f / 2;
  m.LeapVX = ox * r / (2 * o);
  m.LeapVY = oy * r / (2 * o);
  m.LeapPoseTime = static_cast<int32_t>(Trunc(m.LeapVZ * -2 * 5 / 0.024));
  m.LeapX0 = g0.x;
  m.LeapY0 = g0.y;
  m.LeapZ0 = 0;
  return true;
}

} // namespace zu
