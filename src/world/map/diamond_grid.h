// The isometric grid of diamonds 96 pixels wide and 32 high that the battle
// field and the building layers of homes and headquarters share, fixed by the
// grid values gx and gy (the battle passes its map's width and height). Cell
// x is the battle's row, cell y its column; X and Y are counted from the
// origin. Whole numbers throughout, so that both grids agree on every point.
#pragma once

#include <cstdint>

namespace zu {

// The centre of a cell: X = gx / 2 + 48 (y - x) - 48, Y = 16 (x + y) + 16
// - gy / 2, halves toward zero.
void DiamondCellToPoint(int32_t &pointX, int32_t &pointY, int32_t cellX, int32_t cellY, int32_t originX,
                        int32_t originY, int32_t gx, int32_t gy);
// Whether a point lies strictly inside the cell's diamond (a point on its
// edge does not).
bool DiamondHoldsPoint(int32_t cellX, int32_t cellY, int32_t pointX, int32_t pointY, int32_t originX, int32_t originY,
                       int32_t gx, int32_t gy);
// The cell of a point: the nearest cell by a first estimate, else the first
// of its eight neighbours, in a fixed order, whose diamond holds the point,
// else the estimate; a negative cell coordinate becomes 0.
void PointToDiamondCell(int32_t pointX, int32_t pointY, int32_t originX, int32_t originY, int32_t gx, int32_t gy,
                        int32_t &cellX, int32_t &cellY);

} // namespace zu
