// The scene projection: the ground plane of a scene (x, y and a height z,
// negative upwards) seen on the map. The leaps and the free-spot search work
// on the ground plane.
#pragma once

#include <array>

namespace zu {

struct TMapPoint {
  float x = 0, y = 0;
};

// Rows of the 3 x 3 matrix: map x = m[0] . (x, y, z), map y = m[1] . (x, y,
// z). Until a ship scene sets its own, a point is drawn straight down from its
// height: map (x, y + z).
extern std::array<std::array<float, 3>, 3> SceneProjection;

TMapPoint ProjectToMap(float x, float y, float z);
// The ground point (z = 0) of a map point: the inverse of the matrix's upper
// 2 x 2 part (the point itself when that part is singular).
TMapPoint UnprojectToGround(float x, float y);

} // namespace zu
