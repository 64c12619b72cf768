// The home furniture layer's sample data: the building-object files (the
// picture table and the kind catalogue of the 77 furniture kinds, written
// with the project's catalogue masks), the furniture pictures and the cell
// markers in pic\HomeObj.mrg, the closed stair doors of pic\Scene6.mrg, and
// the house floors "23001", "23002" and "23004" (a wooden floor with walls,
// 1152 x 640).
#pragma once

#include <cstdint>
#include <string>

namespace zu::mkdata {

// The picture of a furniture kind (one part at the anchor cell).
constexpr int32_t HomePieceFirstPicture = 500;
// The house floors' size: the grid values are these, the floor cells lie
// around (17..23, 18..25).
constexpr int32_t kHouseFloorWidth = 1152, kHouseFloorHeight = 640;
// The footprint side of a kind (1 or 2 cells).
int32_t HomePieceSide(int32_t kind);

// The cell markers of a building layer, the house's and the headquarters'
// alike: four frames of 96 x 33 (empty, blocked, delete, move).
std::string BuildingMarkStrip();

// The cell under the point (x, y) of a floor's ground picture whose grid
// values are width x height, fractions kept: cell n covers n to n + 1.
struct FloorCell {
  double x, y;
};
FloorCell FloorCellAt(double x, double y, int32_t width, int32_t height);

bool WriteHomeLayerData(const std::string &clientFolder, std::string &error);

} // namespace zu::mkdata
