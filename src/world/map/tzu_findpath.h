// The grid path finders: a breadth-first wave search on a window of square
// cells with its straight run and corners, an A* search on the 28 x 28
// window of the diamond-grid maps, and two small grid helpers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace zu {

struct TPathCell {
  int32_t col = 0;
  int32_t row = 0;
  bool operator==(const TPathCell &) const = default;
};

// The direction code of a step (0 up, 1 up-left, 2 left, ..., 7 up-right;
// y grows downwards), 4 for a zero step.
uint8_t DirectionCodeOf(int32_t dx, int32_t dy);

class Tzu_FindPath {
public:
  Tzu_FindPath() = default;
  // Allocates the grid (all free) and the two frontier lists.
  void SetSize(int32_t columns, int32_t rows);
  // Allocates the path cells and the corners.
  void SetMaxPath(int32_t n);
  // A cell outside the grid raises ERangeError.
  void SetCell(int32_t col, int32_t row, int16_t value);
  int16_t GetCell(int32_t col, int32_t row) const;
  // The free cells of the straight line from the first cell toward the
  // second, up to the first blocked one.
  void StraightRun(int32_t fromCol, int32_t fromRow, int32_t toCol, int32_t toRow);
  // The wave search from the destination back to the walker; on success the
  // path runs from the walker's cell to the destination.
  bool FindPath(int32_t fromCol, int32_t fromRow, int32_t toCol, int32_t toRow);
  // The index of each path cell where a straight segment begins. Corners
  // are 16-bit, so a turn beyond path cell 255 is kept.
  void BuildCorners();

  int32_t Columns() const { return columns_; }
  int32_t Rows() const { return rows_; }
  int32_t MaxPath() const { return maxPath_; }

  int32_t PathLength = 0;
  std::vector<TPathCell> PathCells;
  int32_t CornerCount = 0;
  std::vector<uint16_t> Corners;

private:
  int16_t &Cell(int32_t col, int32_t row);
  void AppendPath(int32_t col, int32_t row);

  std::vector<int16_t> grid_;
  std::vector<TPathCell> frontierA_, frontierB_;
  int32_t columns_ = 0, rows_ = 0, maxPath_ = 0;
};

class Tzu_FindDiamondPath {
public:
  struct TNode {
    uint8_t blocked = 0;
    int16_t g = 0;
    int16_t f = 0;
    int8_t parentA = -1, parentB = -1;
    uint8_t open = 1;
    int8_t prevA = -1, prevB = -1;
    int8_t nextA = -1, nextB = -1;
  };

  void SetSize(int32_t columns, int32_t rows);
  void SetMaxPath(int32_t n);
  // Every node: no parent, no links, open (blocked, g and f stay).
  void Reset();
  void SetBlocked(int32_t first, int32_t second, uint8_t value);
  bool FindPath(int32_t startFirst, int32_t startSecond, int32_t goalFirst, int32_t goalSecond);

  int32_t StepCount = 0;
  int32_t CornerCount = 0;
  std::vector<std::array<int32_t, 2>> Corners; // from the goal backward
  int32_t WaypointCount = 0;
  std::vector<std::array<int32_t, 2>> Waypoints; // map pixels, filled by the walk

private:
  TNode &Node(int32_t a, int32_t b);
  void Expand(int32_t a, int32_t b);
  void BuildCorners();

  std::vector<TNode> nodes_;
  int32_t columns_ = 0, rows_ = 0; // second and first index sizes
  int32_t startA_ = 0, startB_ = 0, goalA_ = 0, goalB_ = 0;
  int32_t tailA_ = 0, tailB_ = 0;
  int32_t maxCorners_ = 0;
};

// The point at step i along the line from (x1, y1) toward (x2, y2), stepping
// on the dominant axis.
void PointAlongLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t i, int32_t stepX, int32_t stepY, int32_t &x,
                    int32_t &y);
// The (column, row) of a 1-based slot number (n = 0 raises EIntOverflow).
TPathCell GridCellOfIndex(int32_t n, int32_t columns);

// Where a walk on a square-cell map goes first. `f` holds the cells of a
// window whose first cell is (wc, wr); the walk runs from cell (oc, orow) to
// the target cell (tc, tr) of the point (x, y), in cells of `cell` pixels.
struct TSquareWalkStart {
  enum Kind {
    None,     // no step: the target cannot be reached and the run is too short
    Straight, // walk straight to (x, y), no path left to follow
    Corner,   // walk to (x, y), the centre of the path's second corner, and go on
  };
  Kind kind = None;
  int32_t x = 0, y = 0;
};
// A cell outside the window raises ERangeError.
TSquareWalkStart PlanSquareWalk(Tzu_FindPath &f, int32_t cell, int32_t wc, int32_t wr, int32_t oc, int32_t orow,
                                int32_t tc, int32_t tr, int32_t x, int32_t y);

// The finders of the world (created by the scene controller's world set-up
// in this order, freed with the world).
extern std::unique_ptr<Tzu_FindPath> zu_FindPath16;      // own character and pet, 51 x 39
extern std::unique_ptr<Tzu_FindPath> zu_ChildFindPath16; // children, 51 x 39
extern std::unique_ptr<Tzu_FindPath> zu_FindPath20;      // own character and pet, 41 x 31
extern std::unique_ptr<Tzu_FindPath> zu_ChildFindPath20; // children, 41 x 31
extern std::unique_ptr<Tzu_FindDiamondPath> zu_FindDiamondPath;
extern std::unique_ptr<Tzu_FindDiamondPath> zu_ChildFindDiamondPath;
// The finder in `slot`, made on first need for the view's grid of `cell`
// (16: 51 x 39 cells, 360 path steps; 20: 41 x 31 cells, 288 steps).
Tzu_FindPath &ViewFinder(std::unique_ptr<Tzu_FindPath> &slot, int32_t cell);
extern std::unique_ptr<Tzu_FindPath> zu_NpcFindPath16; // NPCs and hunters, 51 x 39
extern std::unique_ptr<Tzu_FindPath> zu_NpcFindPath20; // NPCs and hunters, 41 x 31

} // namespace zu
