// The body of a sample map of 16-pixel cells in the client's map format:
// its size in 48-pixel ground tiles, one record per tile (ground, edge style,
// shown, relief, coast), the four lists of placed parts (floor, depth, over,
// top), and the grid of blocked 16-pixel cells.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zu::mkdata {

struct Placement {
  uint32_t id;
  int32_t column, row; // in ground tiles
};

struct GroundTile {
  uint8_t ground;
  uint8_t relief = 0;
  uint8_t coast = 0;
};

// The blocked cells: three by three cells to a ground tile; cells outside
// the grid are ignored.
class BlockGrid {
public:
  BlockGrid();
  void Block(int32_t column, int32_t row);
  void BlockTile(int32_t tx, int32_t ty);
  const std::string &Bytes() const { return bytes_; }

private:
  std::string bytes_;
};

// The map body of w x h ground tiles.
std::string MapBody(int32_t w, int32_t h, const std::function<GroundTile(int32_t x, int32_t y)> &tile,
                    const std::vector<std::vector<Placement>> &lists, const BlockGrid &blocked);

} // namespace zu::mkdata
