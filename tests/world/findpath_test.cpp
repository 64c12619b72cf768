// The grid path finders and the reachability test.
#include <gtest/gtest.h>

#include "world/map/tzu_findpath.h"
#include "world/world_fixture.h"

namespace zu::test {
namespace {

// Checks the two path finders on small hand-built grids, then the line and index helpers, and last
// CanWalkTo in a live world. A Tzu_FindPath gets its size and path limit, then its blocked cells
// as -1; a search fills PathCells, and BuildCorners reduces that path to the indices where a
// direction begins. The diamond finder is Reset before a search and stores its corners as cells
// instead.
Tzu_FindPath Finder(int32_t cols, int32_t rows, int32_t maxPath) {
  Tzu_FindPath f;
  f.SetSize(cols, rows);
  f.SetMaxPath(maxPath);
  return f;
}

// Only the first PathLength entries belong to the current path, so the buffer is cut there.
std::vector<TPathCell> Path(const Tzu_FindPath &f) { return {f.PathCells.begin(), f.PathCells.begin() + f.PathLength}; }

TEST(FindPath, StraightRunsStopBeforeTheFirstBlockedCell) {
  Tzu_FindPath f = Finder(10, 10, 40);
  // The row follows column * 2 / 4 rounded down: columns 0 to 4 give rows 0, 0, 1, 1, 2.
  f.StraightRun(0, 0, 4, 2);
  EXPECT_EQ(Path(f), (std::vector<TPathCell>{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}));
  f.SetCell(3, 1, -1);
  f.StraightRun(0, 0, 4, 2);
  EXPECT_EQ(f.PathLength, 3);
  f.SetCell(0, 0, -1);
  f.StraightRun(0, 0, 4, 2);
  EXPECT_EQ(f.PathLength, 0);
  EXPECT_THROW(f.StraightRun(0, 0, 10, 2), ERangeError);
}

TEST(FindPath, TheWaveFindsTheShortestRouteInNeighbourOrder) {
  Tzu_FindPath f = Finder(10, 10, 40);
  ASSERT_TRUE(f.FindPath(2, 2, 5, 2));
  EXPECT_EQ(Path(f), (std::vector<TPathCell>{{2, 2}, {3, 2}, {4, 2}, {5, 2}}));
  f.BuildCorners();
  // The start counts as a corner and the goal does not, so a straight path has exactly one, at
  // index 0.
  EXPECT_EQ(f.CornerCount, 1);
  EXPECT_EQ(f.Corners[0], 0);
}

TEST(FindPath, AWallIsWalkedAroundAndTheCornersMarkTheTurns) {
  Tzu_FindPath f = Finder(10, 10, 40);
  for (int32_t r = 0; r < 9; ++r)
    f.SetCell(5, r, -1); // a wall with a gap at row 9
  ASSERT_TRUE(f.FindPath(2, 2, 8, 2));
  const auto p = Path(f);
  EXPECT_EQ(p.front(), (TPathCell{2, 2}));
  EXPECT_EQ(p.back(), (TPathCell{8, 2}));
  // Column 5 is open only at row 9, so any valid route has to contain this cell.
  EXPECT_TRUE(std::find(p.begin(), p.end(), TPathCell{5, 9}) != p.end());
  f.BuildCorners();
  EXPECT_GE(f.CornerCount, 2);
}

TEST(FindPath, ABlockedDestinationFailsAndABlockedWalkerStillLeaves) {
  Tzu_FindPath f = Finder(10, 10, 40);
  f.SetCell(7, 7, -1);
  EXPECT_FALSE(f.FindPath(1, 1, 7, 7));
  EXPECT_EQ(f.PathLength, 0);
  Tzu_FindPath g = Finder(10, 10, 40);
  // FindPath ignores a block on the start cell, whereas StraightRun returns an empty path for it.
  g.SetCell(1, 1, -1);
  EXPECT_TRUE(g.FindPath(1, 1, 4, 1));
  Tzu_FindPath h = Finder(10, 10, 40);
  for (int32_t r = 0; r < 10; ++r)
    h.SetCell(5, r, -1);
  EXPECT_FALSE(h.FindPath(1, 1, 8, 1));
}

TEST(FindPath, CornersBeyondCell255AreKept) {
  // A 300-cell corridor down and then one step right: the turn at path cell
  // 299 needs more than a byte.
  Tzu_FindPath f = Finder(3, 310, 360);
  for (int32_t r = 0; r < 310; ++r)
    f.SetCell(0, r, -1), f.SetCell(2, r, -1);
  f.SetCell(2, 300, 0);
  ASSERT_TRUE(f.FindPath(1, 0, 2, 300));
  f.BuildCorners();
  ASSERT_EQ(f.CornerCount, 2);
  // The last step runs diagonally from (1, 299) to (2, 300), so the direction changes at index
  // 299. Kept in a byte it would become 43.
  EXPECT_EQ(f.Corners[1], 299);
}

TEST(FindDiamondPath, StraightAndDiagonalFirstStepsCostTheSame) {
  Tzu_FindDiamondPath d;
  d.SetSize(28, 28);
  d.SetMaxPath(224);
  d.Reset();
  ASSERT_TRUE(d.FindPath(5, 5, 5, 9));
  // StepCount counts moves, not cells: four moves cover five cells.
  EXPECT_EQ(d.StepCount, 4); // a diagonal costs as much as a straight step
  ASSERT_GE(d.CornerCount, 1);
  EXPECT_EQ(d.Corners[0], (std::array<int32_t, 2>{5, 9})); // the goal comes first
  d.Reset();
  EXPECT_TRUE(d.FindPath(3, 3, 3, 3));
  EXPECT_EQ(d.StepCount, 0);
  d.Reset();
  for (int32_t b = 0; b < 28; ++b)
    d.SetBlocked(10, b, 1);
  EXPECT_FALSE(d.FindPath(5, 5, 15, 5));
  d.SetBlocked(10, 20, 0);
  // Reset clears the previous search but keeps the blocked cells, so the route must still detour
  // through the gap at (10, 20).
  d.Reset();
  ASSERT_TRUE(d.FindPath(5, 5, 15, 5));
  EXPECT_GE(d.CornerCount, 2);
}

TEST(FindPath, Helpers) {
  int32_t x = 0, y = 0;
  // The given step fixes one axis and the other follows in proportion: 2 * 6 = 12 along x, then 30
  // * 12 / 60 = 6 along y.
  PointAlongLine(0, 0, 60, 30, 2, 6, 0, x, y);
  EXPECT_EQ(x, 12);
  EXPECT_EQ(y, 6);
  PointAlongLine(0, 0, 10, -60, 3, 0, -6, x, y);
  EXPECT_EQ(y, -18);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(GridCellOfIndex(1, 5), (TPathCell{0, 0}));
  // Indices start at 1: (7 - 1) divided by 5 is 1 with remainder 1. Index 0 therefore has no cell.
  EXPECT_EQ(GridCellOfIndex(7, 5), (TPathCell{1, 1}));
  EXPECT_THROW(GridCellOfIndex(0, 5), EIntOverflow);
}

class Reachability : public WorldTest {};

TEST_F(Reachability, SameCellTooFarWallsAndBattles) {
  Tzu_Man &near = Other(7, 405, 305);
  EXPECT_TRUE(zu_ManManager->CanWalkTo(7));
  near.PlaceAt(400 + 43 * 16, 300, 4);
  EXPECT_FALSE(zu_ManManager->CanWalkTo(7));
  near.PlaceAt(400 + 10 * 16, 300, 4);
  EXPECT_TRUE(zu_ManManager->CanWalkTo(7));
  BlockedCellTest = [](int32_t, int32_t col, int32_t) { return col == 30; };
  EXPECT_FALSE(zu_ManManager->CanWalkTo(7));
  // With the wall left in place, the refusal under Kind 2 would prove nothing.
  BlockedCellTest = nullptr;
  zu_SceneCtrl->Kind = 2;
  EXPECT_FALSE(zu_ManManager->CanWalkTo(7));
  EXPECT_FALSE(zu_ManManager->CanWalkTo(8)); // not held
}

} // namespace
} // namespace zu::test
