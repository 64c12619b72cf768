/*
 * Keeps one walk bit per cell of a diamond grid and converts between map points and cells. A walk
 * query finds the point's cell from gx and gy and reads its bit, so both must be set first.
 * Writing outside the storage throws, while reading outside the grid answers blocked.
 */
#include "world/map/tkdraw_grid.h"

#include "base/errors.h"
#include "world/map/diamond_grid.h"

namespace zu {

void TKDrawWalkGrid::SetCellBlocked(int32_t x, int32_t y, uint8_t on) {
  if (x < 0 || y < 0 || x >= kBands * 8 || y >= kBandBytes)
    throw ERangeError("walk grid cell outside its storage");
  // One byte holds eight neighbouring x at one y, the lowest x in the top bit: cell (10, 5) is
  // byte 306, mask 0x20.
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
  DiamondCellToPoint(mapX, mapY, x, y, 0, 0, gx, gy);
}

// The battle field's own conversion, on this grid's values.
void TKDrawWalkGrid::MapPointToCell(int32_t mapX, int32_t mapY, int32_t &x, int32_t &y) const {
  PointToDiamondCell(mapX, mapY, 0, 0, gx, gy, x, y);
}

void TKDrawWalkGrid::SnapToCellCentre(int32_t mapX, int32_t mapY, int32_t &outX, int32_t &outY) const {
  int32_t x = 0, y = 0;
  MapPointToCell(mapX, mapY, x, y);
  CellToMapPoint(x, y, outX, outY);
}

} // namespace zu
