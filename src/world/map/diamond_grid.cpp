#include "world/map/diamond_grid.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace zu {

void DiamondCellToPoint(int32_t &pointX, int32_t &pointY, int32_t cellX, int32_t cellY, int32_t originX,
                        int32_t originY, int32_t gx, int32_t gy) {
  pointX = originX + gx / 2 + 48 * (cellY - cellX) - 48;
  pointY = originY - gy / 2 + 16 * (cellX + cellY) + 16;
}

bool DiamondHoldsPoint(int32_t cellX, int32_t cellY, int32_t pointX, int32_t pointY, int32_t originX, int32_t originY,
                       int32_t gx, int32_t gy) {
  int32_t cx = 0, cy = 0;
  DiamondCellToPoint(cx, cy, cellX, cellY, originX, originY, gx, gy);
  // From the corner of the diamond's 96 x 32 box; "dx / 3 + dy" between 16
  // and 48 is kept in whole numbers as dx + 3 dy between 48 and 144.
  const int64_t dx = static_cast<int64_t>(pointX) - (cx - 48);
  const int64_t dy = static_cast<int64_t>(pointY) - (cy - 16);
  return dx > 0 && dx < 96 && dy > 0 && dy < 32 && dx + 3 * dy > 48 && dx + 3 * dy < 144 && dx > 3 * dy - 48 &&
         dx < 3 * dy + 48;
}

void PointToDiamondCell(int32_t pointX, int32_t pointY, int32_t originX, int32_t originY, int32_t gx, int32_t gy,
                        int32_t &cellX, int32_t &cellY) {
  // The first estimate in floating point, halves to the even integer (the
  // default rounding of nearbyint).
  const double X = static_cast<double>(pointX) - originX;
  const double Y = static_cast<double>(pointY) - originY;
  int32_t y = static_cast<int32_t>(std::nearbyint(X / 96 + Y / 32 - gx / 192.0 + gy / 64.0));
  int32_t x = static_cast<int32_t>(std::nearbyint(Y / 16 + gy / 32.0 - y - 1));
  if (!DiamondHoldsPoint(x, y, pointX, pointY, originX, originY, gx, gy)) {
    static constexpr std::array<std::array<int32_t, 2>, 8> kNeighbours{
        {{-1, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {1, 0}, {0, 1}}};
    for (const auto &n : kNeighbours)
      if (DiamondHoldsPoint(x + n[0], y + n[1], pointX, pointY, originX, originY, gx, gy)) {
        x += n[0];
        y += n[1];
        break;
      }
  }
  cellX = x < 0 ? 0 : x;
  cellY = y < 0 ? 0 : y;
}

} // namespace zu
