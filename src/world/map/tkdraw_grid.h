// The walk grid shared by the two diamond building layers (the home
// furniture layer and the headquarters building layer): a 300 x 300 grid of
// diamonds 96 pixels wide and 32 high, fixed on the map by two grid values,
// with one bit per cell telling whether it blocks walking.
#pragma once

#include <array>
#include <cstdint>

namespace zu {

class TKDrawWalkGrid {
public:
  static constexpr int32_t kCells = 300;
  static constexpr int32_t kBands = 38;
  static constexpr int32_t kBandBytes = 301;

  // A new grid blocks every cell.
  TKDrawWalkGrid() { Fill(0xFF); }

  // Every cell's bit to the given byte (0xFF all blocked, 0 all open).
  void Fill(uint8_t value) { bits_.fill(value); }
  // Callers keep x below 304 and y below 301; beyond that ERangeError.
  void SetCellBlocked(int32_t x, int32_t y, uint8_t on);
  // A cell outside 0..299 is blocked.
  bool IsGridCellBlocked(int32_t x, int32_t y) const;
  // The walk oracle: the cell holding the map point is outside the grid or
  // blocked.
  bool IsCellBlocked(int32_t mapX, int32_t mapY) const;
  // The cell holding a map point (negative coordinates become 0).
  void MapPointToCell(int32_t mapX, int32_t mapY, int32_t &x, int32_t &y) const;
  // The map point of a cell's centre.
  void CellToMapPoint(int32_t x, int32_t y, int32_t &mapX, int32_t &mapY) const;
  void SnapToCellCentre(int32_t mapX, int32_t mapY, int32_t &outX, int32_t &outY) const;

  // The grid values: gx = (scene width div 96) x 96, gy = (scene height div
  // 32) x 32 for a house; the headquarters set-up sets its own.
  int32_t gx = 0;
  int32_t gy = 0;

private:
  std::array<uint8_t, kBands * kBandBytes> bits_{};
};

} // namespace zu
