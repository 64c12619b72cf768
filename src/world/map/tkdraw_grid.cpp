#include "world/map/tkdraw_grid.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "base/errors.h"

namespace zu {

void TKDrawWalkGrid::SetCellBlocked(int32_t x, int32_t y, uint8_t on) {
  if (x < 0 || y < 0 || x >= kBands * 8 || y >= kBandBytes)
    throw ERangeError("walk grid cell outside its storage");
  uint8_t &byte = bits_.at(static_cast<std::size_t>((x / 8) * kBandBytes + y));
  const uint8_t bit = static_cast<uint8_t>(0x80u >> (x % 8));
  byte = on ? static_cast<uint8_t>(byte | bit) : static_cast<uint8_t>(byte & ~bit);
}

bool TKDrawWalkGrid::IsGridCellBlocked(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= kCells || y >= kCells)
    return true;
  return (bits_[static_cast<std::size_t>((x / 8) * kBandBytes + y)] & (0x80u >> (x % 8))) != 0;
}

bool TKDrawWalkGrid::IsCellBlocked(int32_t mapX, int32_t mapY) const {
  int32_t x = 0, y = 0;
  MapPointToCell(mapX, mapY, x, y);
  return IsGridCellBlocked(x, y);
}

void TKDrawWalkGrid::CellToMapPoint(int32_t x, int32_t y, int32_t &mapX, int32_t &mapY) const {
  mapX = gx / 2 + 48 * (y - x) - 48;
  mapY = 16 * (x + y) + 16 - gy / 2;
}

bool TKDrawWalkGrid::InDiamond(int32_t x, int32_t y, int32_t mapX, int32_t mapY) const {
  int32_t cx = 0, cy = 0;
  CellToMapPoint(x, y, cx, cy);
  // |dx| / 48 + |dy| / 16 <= 1, in whole numbers.
  return std::abs(mapX - cx) * 16 + std::abs(mapY - cy) * 48 <= 768;
}

void TKDrawWalkGrid::MapPointToCell(int32_t mapX, int32_t mapY, int32_t &x, int32_t &y) const {
  // The estimate in floating point, halves to the even integer (the default
  // rounding mode of nearbyint).
  const double X = mapX, Y = mapY;
  y = static_cast<int32_t>(std::nearbyint(X / 96 + Y / 32 - gx / 192.0 + gy / 64.0));
  x = static_cast<int32_t>(std::nearbyint(Y / 16 + gy / 32.0 - y - 1));
  if (!InDiamond(x, y, mapX, mapY)) {
    static constexpr std::array<std::array<int32_t, 2>, 8> kNeighbours{
        {{-1, 0}, {0, -1}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}, {1, 0}, {0, 1}}};
    for (const auto &n : kNeighbours)
      if (InDiamond(x + n[0], y + n[1], mapX, mapY)) {
        x += n[0];
        y += n[1];
        break;
      }
  }
  if (x < 0)
    x = 0;
  if (y < 0)
    y = 0;
}

void TKDrawWalkGrid::SnapToCellCentre(int32_t mapX, int32_t mapY, int32_t &outX, int32_t &outY) const {
  int32_t x = 0, y = 0;
  MapPointToCell(mapX, mapY, x, y);
  CellToMapPoint(x, y, outX, outY);
}

} // namespace zu
