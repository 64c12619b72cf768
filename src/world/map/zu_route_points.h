// The four routes of the horse race on the race map (scene 6457): up to 75 points
// each, a point being a map position and the number of the marker picture
// shown there (0 the finish, 1..12 the checkpoints in between).
#pragma once

#include <cstdint>

namespace zu {

struct TRoutePoint {
  int32_t x = 0;
  int32_t y = 0;
  uint8_t picture = 255; // 255: past the route's finish
};

constexpr int32_t kRouteCount = 4;
constexpr int32_t kRoutePoints = 75;

// Route 1..4, point 1..75; outside those, or past the route's finish, the
// empty point (0, 0, 255).
TRoutePoint RoutePoint(int32_t route, int32_t point);

} // namespace zu
