// Builder of the body of a map of 16-pixel cells in the client's map format:
// its size in 48-pixel ground tiles and two flow bytes of 1, one record per
// tile (ground, edge style, shown, relief, coast), the four lists of placed
// parts (floor, depth, over, top), and the grid of blocked 16-pixel cells.
// Used by tests and the sample-data generator.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scene/tdul_draw.h"

namespace zu::test {

struct MapTile {
  uint8_t ground = 44;
  uint8_t style = 0; // the edge style
  uint8_t relief = 0;
  uint8_t coast = 0;
};

// The blocked cells: 1928 columns of 1441 rows, three by three cells to a
// ground tile; cells outside the grid are ignored.
class BlockGrid {
public:
  BlockGrid();
  void Block(int32_t column, int32_t row);
  void BlockTile(int32_t tx, int32_t ty);
  const std::string &Bytes() const { return bytes_; }

private:
  std::string bytes_;
};

// The map body (before packing) of w x h ground tiles.
std::string BuildMapBody(int32_t w, int32_t h, const std::function<MapTile(int32_t x, int32_t y)> &tile,
                         const std::vector<std::vector<TDul_Placement>> &lists, const BlockGrid &blocked);

} // namespace zu::test
