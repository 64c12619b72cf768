/*
 * Exercises the movement side of a battle: marking which cells a fighter can reach, building a
 * path over them, walking or leaping along it, and scattering terrain. Each test prepares ground
 * and camp presence on the fixture's battle, runs one step and reads the result back from the
 * cells or the fighter. The steps lean on each other, so the path tests mark the range first, then
 * build the path, then advance along it. Cells keep their costs between calls, and some tests use
 * this to see what a call leaves untouched.
 */
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "support/data_root.h"
#include "support/res_builders.h"

using namespace zu;
using zu::test::BattleTest;
using zu::test::TestDataRoot;
using zu::test::WriteMrgPackage;

using BattleMoves = BattleTest;

TEST_F(BattleMoves, TheMoveRangeCountsStepsAndSkipsTheCentre) {
  f().MarkMoveRange(20, 20, 1, 3, 0); // radius 13 outside war kind 19
  // The centre reads 99, the same as a cell that was not reached, so 99 here says nothing about
  // distance.
  EXPECT_EQ(f().Cell(20, 20).MoveCost, 99);
  EXPECT_EQ(f().Cell(20, 21).MoveCost, 1);
  // Two rows and one column make three steps: a diagonal is not a single step.
  EXPECT_EQ(f().Cell(18, 21).MoveCost, 3);
  EXPECT_EQ(f().Cell(20, 33).MoveCost, 13);
  EXPECT_EQ(f().Cell(7, 7).MoveCost, 99); // a corner of the square, 26 steps away
  f().WarKind = 19;
  // A fresh marking would give 4 here, so the planted 5 tells an untouched cell from a recomputed
  // one.
  f().Cell(20, 24).MoveCost = 5;
  f().MarkMoveRange(20, 20, 1, 3, 0);
  EXPECT_EQ(f().Cell(20, 23).MoveCost, 3);
  EXPECT_EQ(f().Cell(20, 24).MoveCost, 5); // outside the radius-3 square: stale
}

TEST_F(BattleMoves, EnemiesAroundAFighterCutItsRange) {
  for (auto [r, c] : {std::pair{19, 20}, {21, 20}, {20, 19}, {20, 21}})
    f().AddCampPresence(1, r, c, 2, 0);
  // Set by hand, because the test adds presence without putting down a fighter of camp 2.
  f().HighestCamp = 2;
  f().MarkMoveRange(20, 20, 1, 3, 0);
  for (auto [r, c] : {std::pair{19, 20}, {21, 20}, {20, 19}, {20, 21}})
    EXPECT_GE(f().Cell(r, c).MoveCost, 100) << r << "," << c;
  // With steps running along rows and columns, every way out leads through one of the four held
  // neighbours, so cells two or more away must stay unreached.
  for (int r = 10; r <= 30; ++r)
    for (int c = 10; c <= 30; ++c)
      if (f().CellDistance(r, c, 20, 20) >= 2) {
        EXPECT_GE(f().Cell(r, c).MoveCost, 99) << r << "," << c;
      }
  // The own camp's presence costs nothing.
  f().MarkMoveRange(30, 30, 2, 3, 0);
  EXPECT_EQ(f().Cell(30, 31).MoveCost, 1);
}

TEST_F(BattleMoves, LeapsIgnoreRoughGroundButWalksPayForIt) {
  for (int r = 15; r <= 25; ++r)
    for (int c = 15; c <= 25; ++c)
      f().Ground(r, c).StepCost = 2;
  // This 3 limits the leap, not the 9 passed as the range: (23, 23) stays at 99.
  f().Players[0].ArtMoveRange = 3;
  f().MarkMoveRange(20, 20, 1, 9, 1);
  // A leap costs a flat 1 wherever it lands, however many cells it crosses and whatever their step
  // cost.
  EXPECT_EQ(f().Cell(20, 23).MoveCost, 1);
  EXPECT_EQ(f().Cell(18, 21).MoveCost, 1);
  EXPECT_EQ(f().Cell(23, 23).MoveCost, 99); // four steps: outside the leap
  f().MarkMoveRange(20, 20, 1, 9, 0);
  // On foot the three cells cost 2 each: 3 * 2 = 6.
  EXPECT_EQ(f().Cell(20, 23).MoveCost, 6);
}

TEST_F(BattleMoves, AClearLineGivesTargetTargetStart) {
  Human &own = Stand(f().Players[0], kOwnId, 1, 20, 20);
  own.MoveRange = 6;
  f().MarkMoveRange(20, 20, 1, 6, 0);
  // The target comes first as row and column, then the start. The path is stored backwards: entry
  // 0 is the target and PathStart is the index of the start entry, from which walking counts down.
  f().BuildMovePath(0, 20, 24, 20, 20, 1, 0);
  // A single straight leg still takes three entries, with the target stored twice.
  EXPECT_EQ(own.PathCount, 3);
  EXPECT_EQ(own.PathStart, 2);
  EXPECT_EQ(own.Path[0].X, 24);
  EXPECT_EQ(own.Path[1].X, 24);
  EXPECT_EQ(own.Path[2].X, 20);
  EXPECT_EQ(own.Path[2].Y, 20);
  f().BuildMovePath(0, 21, 20, 20, 20, 1, 0); // next to the start
  EXPECT_EQ(own.PathCount, 3);
  EXPECT_EQ(own.Path[0].Y, 21);
  EXPECT_EQ(own.Path[2].Y, 20);
}

TEST_F(BattleMoves, AWallBendsThePathAroundIt) {
  // The straight line from (20, 20) to (24, 24) crosses the diagonal.
  Human &own = Stand(f().Players[0], kOwnId, 1, 20, 20);
  for (int k = 21; k <= 23; ++k)
    f().Ground(k, k).Walkable = 0;
  f().MarkMoveRange(20, 20, 1, 6, 0);
  f().BuildMovePath(0, 24, 24, 20, 20, 1, 0);
  // An assertion rather than an expectation, since the entries are indexed through PathStart
  // below.
  ASSERT_GE(own.PathCount, 3);
  EXPECT_EQ(own.Path[0].Y, 24);
  EXPECT_EQ(own.Path[0].X, 24);
  EXPECT_EQ(own.PathStart, own.PathCount - 1);
  const auto &start = own.Path[own.PathStart];
  // The start entry may lie one cell off the fighter's own cell when the path has to bend.
  EXPECT_LE(TRO_Fight::CellDistance(start.Y, start.X, 20, 20), 1);
  // Every leg runs along a row or a column over passable cells.
  for (int n = 0; n + 1 < own.PathCount; ++n) {
    const auto &a = own.Path[n], &b = own.Path[n + 1];
    // Once one coordinate is known to be equal, the two loops below visit exactly the cells of
    // this leg. The min and max are needed because a leg can run either way.
    ASSERT_TRUE(a.Y == b.Y || a.X == b.X) << n;
    for (int y = std::min(a.Y, b.Y); y <= std::max(a.Y, b.Y); ++y)
      for (int x = std::min(a.X, b.X); x <= std::max(a.X, b.X); ++x)
        EXPECT_TRUE(f().IsPassable(y, x)) << y << "," << x;
  }
}

TEST_F(BattleMoves, CellsBehindAWallAreOutOfRange) {
  // The rings only step away from the centre: a wall hides what lies
  // straight behind it.
  for (int r = 17; r <= 23; ++r)
    f().Ground(r, 22).Walkable = 0;
  f().MarkMoveRange(20, 20, 1, 6, 0);
  EXPECT_EQ(f().Cell(20, 21).MoveCost, 1);
  EXPECT_GE(f().Cell(20, 23).MoveCost, 99);
  // The wall ends at row 17, so row 16 passes it: four rows up and three columns across give 7
  // without a step back. (20, 23) would cost 3 on open ground, but going round the wall means
  // returning towards row 20.
  EXPECT_EQ(f().Cell(16, 23).MoveCost, 7);
}

TEST_F(BattleMoves, AWalkerTurnsAtEachLegsEndAndStopsOnABrokenPath) {
  Human &own = Stand(f().Players[0], kOwnId, 1, 20, 20);
  f().MarkMoveRange(20, 20, 1, 6, 0);
  f().BuildMovePath(0, 20, 24, 20, 20, 1, 0);
  // Standing exactly on the start entry makes the first advance count it as reached and go on to
  // entry 1.
  own.PosX = f().StandX(20, 20);
  own.PosY = f().StandY(20, 20);
  f().AdvanceMovePath(1, 0); // already on the start entry
  EXPECT_EQ(own.PathStart, 1);
  // The target cell is passed first and the start cell second, which gives the facing from the
  // start towards the target.
  EXPECT_EQ(own.Facing, TRO_Fight::DirectionBetween(f().Cell(20, 24).PixelX, f().Cell(20, 24).PixelY,
                                                    f().Cell(20, 20).PixelX, f().Cell(20, 20).PixelY, 0));
  f().AdvanceMovePath(1, 0); // the target is far: walking on
  EXPECT_EQ(own.PathStart, 1);
  EXPECT_EQ(own.LegDestX, f().StandX(20, 24));
  // Blanks the entry being walked to. The next advance gives up the path and sends the fighter to
  // its own cell, so entry 0 changes from column 24 to column 20.
  own.Path[1] = {};
  f().AdvanceMovePath(1, 0);
  EXPECT_EQ(own.Path[0].X, 20);
  EXPECT_EQ(own.LegDestX, f().StandX(20, 20));
}

TEST_F(BattleMoves, ReachOfShape3DoublesTheRange) {
  // Fills the field with a marker value, so that a cell still holding 7 was not written.
  for (int r = 0; r <= 40; ++r)
    for (int c = 0; c <= 40; ++c)
      f().Cell(r, c).ReachCost = 7;
  // Shape 3 turns range 4 into 8: the square runs from 20 - 8 = 12 to 20 + 8 = 28, and row 11 is
  // just outside.
  f().MarkReachCost(20, 20, 1, 4, 3);
  EXPECT_NE(f().Cell(12, 12).ReachCost, 7);
  EXPECT_NE(f().Cell(28, 28).ReachCost, 7);
  EXPECT_EQ(f().Cell(11, 20).ReachCost, 7);
  EXPECT_EQ(f().Cell(20, 21).ReachCost, 1);
  EXPECT_EQ(f().Cell(20, 23).ReachCost, 3);
  f().MarkReachSteps(20, 20, 1, 3, 0);
  EXPECT_EQ(f().Cell(21, 22).ReachCost, 3);
}

TEST_F(BattleMoves, NeighboursBehindAFacingAndOpenCells) {
  int32_t y = 5, x = 5;
  // Row and column are changed in place. Direction 0 leads to (6, 6); once that cell is blocked,
  // the opposite neighbour (4, 4) is given instead.
  f().NeighbourInDirection(0, y, x);
  EXPECT_EQ(y, 6);
  EXPECT_EQ(x, 6);
  f().Ground(6, 6).Walkable = 0;
  y = x = 5;
  f().NeighbourInDirection(0, y, x);
  EXPECT_EQ(y, 4);
  EXPECT_EQ(x, 4);
  f().NeighbourInDirection(8, y, x);
  EXPECT_EQ(y, 0);

  Human &n = Stand(f().Npcs[0], 100000101, 2, 20, 20);
  n.MoveRange = 2;
  // FindOpenCell chooses by the costs left on the cells, so the range has to be marked first.
  f().MarkMoveRange(20, 20, 2, 2, 0);
  f().FindOpenCell(0, y, x);
  EXPECT_EQ(y, 22); // the last of the cheapest cells whose surroundings are all reached
  EXPECT_EQ(x, 20);
}

TEST_F(BattleMoves, TheCampLayoutCellsByWarKind) {
  f().WarKind = 5;
  EXPECT_TRUE(f().IsCellKindUsable(20, 7));
  // Swapping the two coordinates changes the answer, so their order matters to callers.
  EXPECT_FALSE(f().IsCellKindUsable(7, 20));
  f().WarKind = 4;
  f().MapRule = 3;
  EXPECT_TRUE(f().IsCellKindUsable(7, 7));
  // The cell and map rule are unchanged; the war kind alone turns the answer round.
  f().WarKind = 9;
  EXPECT_FALSE(f().IsCellKindUsable(7, 7));
  f().MapRule = 1;
  f().DisplaceMode = 0;
  EXPECT_TRUE(f().IsCellKindUsable(3, 31));
  EXPECT_FALSE(f().IsCellKindUsable(31, 3));
  f().WarKind = 14;
  EXPECT_TRUE(f().IsCellKindUsable(3, 3));
  f().WarKind = 30;
  EXPECT_FALSE(f().IsCellKindUsable(3, 3));
}

TEST_F(BattleMoves, TerrainPiecesFallOnTheBandAndNeverOnCampCells) {
  f().WarKind = 4;
  f().Seed = 3;
  // Puts a camp cell inside the band where pieces fall, so that the StartArea check below has
  // something to catch.
  f().Ground(20, 24).StartArea = 1;
  f().ScatterTerrainPieces();
  int placed = 0;
  for (int y = 0; y <= f().GridMax; ++y)
    for (int x = 0; x <= f().GridMax; ++x) {
      const BattleCell &c = f().Cell(y, x);
      if (c.TerrainKind == 0)
        continue;
      ++placed;
      EXPECT_GE(x, 19);
      EXPECT_LE(x, 29);
      EXPECT_TRUE(y == 19 || y == 20 || y == 21 || y == 28) << y;
      EXPECT_EQ(f().Ground(y, x).StartArea, 0);
      // Kind 1 is rough ground at 2 a step; other kinds cost 99.
      EXPECT_EQ(f().Ground(y, x).StepCost, c.TerrainKind == 1 ? 2 : 99);
    }
  // Without a placed piece the checks in the loop would pass without testing anything.
  EXPECT_GT(placed, 0);
  // Starts a new battle so that no piece of the first scatter remains; height, cell positions and
  // walkable ground are then set before scattering again.
  RO_Fight.reset();
  RO->EnterBattle();
  f().MapHeight = 1200;
  f().ComputeCellPositions();
  f().WarKind = 4;
  f().MapRule = 3;
  for (int y = 0; y <= f().GridMax; ++y)
    for (int x = 0; x <= f().GridMax; ++x)
      f().Ground(y, x).Walkable = 1;
  f().ScatterTerrainPieces();
  EXPECT_EQ(f().Cell(20, 20).TerrainKind, 0);
}

TEST_F(BattleMoves, AWalkerNearsItsLegsEndAlongTheSteeperAxis) {
  // The longer axis moves 9 pixels. The other takes 8 div the ratio of the two distances, plus 1:
  // for (90, 9) the ratio is 10, giving 0 + 1 = 1, and for (40, 40) it is 1, giving 9.
  struct Case {
    int32_t dx, dy; // the leg's end, from the fighter
    int32_t mx, my; // the move of one step
  } cases[] = {
      {0, 100, 0, 9},   // straight below: 9 pixels down, none across
      {0, -100, 0, -9}, // straight above
      {-100, 0, -9, 0}, // straight to the left
      {40, 40, 9, 9},   // a diagonal moves both ways fully
      {90, 9, 9, 1},    // shallow: the flat axis takes 8 div 10 + 1
      {5, 0, 0, 0},     // overshooting the end steps back again
  };
  Human &h = Stand(f().Npcs[3], 100300101, 2, 10, 10);
  for (const Case &c : cases) {
    // Position and leg end are set anew for each case, so the difference read below is a single
    // step.
    h.PosX = 200;
    h.PosY = 300;
    h.LegDestX = 200 + c.dx;
    h.LegDestY = 300 + c.dy;
    f().StepTowardLeg(2, 3);
    EXPECT_EQ(h.PosX - 200, c.mx) << c.dx << "," << c.dy;
    EXPECT_EQ(h.PosY - 300, c.my) << c.dx << "," << c.dy;
  }
  f().StepTowardLeg(3, 3); // no such side: nothing moves
  f().StepTowardLeg(1, 250);
  EXPECT_EQ(h.PosX, 200);
}

TEST_F(BattleMoves, ALeapLiftsTheFighterAlongItsArc) {
  // Mode 1 rests at 130 and mode 2 at 150. In mode 1 a leap of 100 adds 64 with 50 left to go and
  // 36 with 25 left.
  struct Case {
    uint8_t mode;
    int32_t length, distance, lift;
  } cases[] = {
      {1, 0, 0, 130},                                            // a leap of length 0 at its end
      {2, 0, 0, 150},     {1, 100, 50, 194},                     // half-way the arc is highest
      {2, 100, 50, 153},  {1, 100, 25, 166}, {2, 300, 150, -10}, // the high arc of mode 2 folds down to the floor
      {1, 100, 150, 130},                                        // farther than the leap is long: still on the ground
  };
  Human &h = Stand(f().Players[2], 10002, 1, 10, 10);
  for (const Case &c : cases) {
    h.LeapMode = c.mode;
    h.LeapLength = c.length;
    h.DestX = 500;
    h.DestY = 400;
    // The distance lies along one axis only, so LeapRemaining must equal it exactly.
    h.PosX = 500 - c.distance;
    h.PosY = 400;
    f().UpdateLeapLift(1, 2);
    EXPECT_EQ(h.LeapRemaining, c.distance);
    EXPECT_EQ(h.LeapLift, c.lift) << int(c.mode) << " " << c.length << " " << c.distance;
  }
  h.LeapMode = 0; // a walk keeps its lift as it is
  h.LeapLift = 7;
  f().UpdateLeapLift(1, 2);
  EXPECT_EQ(h.LeapLift, 7);
}

TEST_F(BattleMoves, TheSceneLoaderScattersTerrainPiecesInWarKind4Only) {
  TestDataRoot root;
  TBattleMap map;
  map.Width = 1600;
  map.Height = 1200;
  map.Side = 76;
  map.Cells.assign(76 * 76, GroundCell{1, 0, 0, 1});
  // The entry name is the map number given to RO->BattleMap below.
  ASSERT_TRUE(WriteMrgPackage(root.Folder() + "FightDat/BattleMap.mrg", {{"100", map.Build()}}));
  // Calls f() afresh each time, because the loop below replaces the battle.
  auto pieces = [this] {
    int n = 0;
    for (int y = 0; y <= f().GridMax; ++y)
      for (int x = 0; x <= f().GridMax; ++x)
        n += f().Cell(y, x).TerrainKind != 0;
    return n;
  };
  for (uint8_t kind : {uint8_t{1}, uint8_t{4}}) {
    RO_Fight.reset();
    RO->WarKind = kind;
    RO->BattleMap = 100;
    RO->EnterBattle();
    // The seed belongs to the battle, so it can only be set after EnterBattle and must be there
    // before the scene loads.
    f().Seed = 3;
    RO->LoadBattleScene();
    if (kind == 4)
      EXPECT_GT(pieces(), 0);
    else
      EXPECT_EQ(pieces(), 0);
  }
}
