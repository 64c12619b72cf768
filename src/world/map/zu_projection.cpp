#include "world/map/zu_projection.h"

#include <cmath>

namespace zu {

// The ship scenes' own projections are not defined; this one serves them all.
std::array<std::array<float, 3>, 3> SceneProjection = {{{1, 0, 0}, {0, 1, 1}, {0, 0, 1}}};

TMapPoint ProjectToMap(float x, float y, float z) {
  const auto &m = SceneProjection;
  return {m[0][0] * x + m[0][1] * y + m[0][2] * z, m[1][0] * x + m[1][1] * y + m[1][2] * z};
}

TMapPoint UnprojectToGround(float x, float y) {
  const auto &m = SceneProjection;
  const float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
  if (std::fabs(det) < 1e-12f)
    return {x, y};
  return {(m[1][1] * x - m[0][1] * y) / det, (m[0][0] * y - m[1][0] * x) / det};
}

} // namespace zu
