// The action ranges: move, skill and area marks around the own fighter, and
// the reach and area tests of the art shapes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "battle_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

using Cells = std::set<std::pair<int, int>>;

class BattleRanges : public BattleTest {
protected:
  Human &Own(uint8_t row, uint8_t col) {
    Human &own = Stand(f().Players[0], kOwnId, 1, row, col);
    own.MoveRange = 3;
    own.ArtRange = 4;
    return own;
  }
  void Command(uint8_t command) { f().CurrentCommand.CurrentPath[0] = command; }

  // The cells of the square around (oy, ox) for which the test holds.
  template <typename Test> Cells Select(int oy, int ox, int radius, Test test) {
    Cells out;
    for (int y = oy - radius; y <= oy + radius; ++y)
      for (int x = ox - radius; x <= ox + radius; ++x)
        if (test(y, x))
          out.insert({y, x});
    return out;
  }
  Cells Marked(uint8_t BattleCell::*mark) {
    Cells out;
    for (int y = 0; y <= f().GridMax; ++y)
      for (int x = 0; x <= f().GridMax; ++x)
        if (f().Cell(y, x).*mark)
          out.insert({y, x});
    return out;
  }
};

TEST_F(BattleRanges, TheMoveRangeIsClippedAtTheGridAndMarksOnlyWhatItVisits) {
  Own(0, 1);
  Command(1);
  f().Cell(5, 0).MoveMark = 1;    // outside the square: kept
  f().Cell(2, 2).TerrainKind = 3; // rough ground: not a move cell
  f().Ground(1, 1).Walkable = 0;  // impassable: skipped, keeps its mark
  f().Cell(1, 1).MoveMark = 1;
  f().Cell(0, 3).MoveCost = 4; // dearer than the move range
  f().SetPresence(3, 0, 1, 9); // crowded by the own camp
  f().MarkActionRange(1, 0);
  Cells expected;
  for (int y = 0; y <= 3; ++y)
    for (int x = 0; x <= 4; ++x)
      expected.insert({y, x});
  expected.erase({2, 2});
  expected.erase({0, 3});
  expected.erase({3, 0});
  expected.insert({5, 0});
  EXPECT_EQ(Marked(&BattleCell::MoveMark), expected);

  // Another command clears the move marks it visits again.
  Command(2);
  f().MarkActionRange(1, 0);
  EXPECT_EQ(Marked(&BattleCell::MoveMark), (Cells{{1, 1}, {5, 0}}));
}

TEST_F(BattleRanges, SomeWarKindsMarkNoMovesAndTheCommand18ReachLeavesScreenPositions) {
  Own(10, 10);
  Command(1);
  for (uint8_t kind : {6, 10}) {
    f().WarKind = kind;
    f().MarkActionRange(1, 0);
    EXPECT_TRUE(Marked(&BattleCell::MoveMark).empty());
  }
  f().WarKind = 1;
  f().ViewX = 30;
  Command(18);
  f().Players[0].ArtMoveRange = 2;
  const int32_t before = f().Cell(10, 11).PixelX;
  f().MarkActionRange(8, 0);
  EXPECT_EQ(f().Cell(10, 11).PixelX, before);
  EXPECT_EQ(f().Cell(10, 11).MoveMark, 1);
  EXPECT_EQ(Marked(&BattleCell::MoveMark).size(), 25u);
  f().MarkActionRange(2, 0);
  EXPECT_EQ(f().Cell(10, 11).PixelX, f().Cell(10, 11).BaseX + 30);
}

TEST_F(BattleRanges, APlainAttackReachesADiamondClippedToItsSquare) {
  Own(10, 10);
  EXPECT_FALSE(f().IsInSkillRange(12, 10, 10, 10, 2, 1, 0));
  EXPECT_TRUE(f().IsInSkillRange(11, 11, 10, 10, 2, 1, 0));
  EXPECT_TRUE(f().IsInSkillRange(10, 9, 10, 10, 2, 1, 0));
  // Its area is its own cell.
  EXPECT_TRUE(f().IsInSkillArea(10, 10, 10, 10, 10, 10, 2, 1, 0));
  EXPECT_FALSE(f().IsInSkillArea(10, 11, 10, 10, 10, 10, 2, 1, 0));
  // Commands above 100 count by their tens: 130 is 13 (no reach), 270 is 27.
  EXPECT_EQ(f().SkillReach(1, 130, 0), 0);
  EXPECT_EQ(f().SkillReach(1, 270, 0), 4);
  EXPECT_EQ(f().SkillReach(3, 27, 0), 0);
  f().Players[0].ArtArea = 2;
  EXPECT_EQ(f().SkillArea(1, 5, 0), 2);
  EXPECT_EQ(f().SkillArea(1, 2, 0), 0);
  f().Npcs[0].ArtRange = 3;
  f().Npcs[0].ArtArea = 2;
  EXPECT_EQ(f().SkillReach(4, 5, 0), 3);
  EXPECT_EQ(f().SkillArea(4, 5, 0), 0);
}

TEST_F(BattleRanges, TheLineTestsReachTheirLengths) {
  EXPECT_TRUE(TRO_Fight::IsOnDiagonal(5, 15, 15, 10, 10));
  EXPECT_FALSE(TRO_Fight::IsOnDiagonal(5, 16, 16, 10, 10));
  EXPECT_TRUE(TRO_Fight::IsOnAntiDiagonal(5, 7, 13, 10, 10));
  EXPECT_FALSE(TRO_Fight::IsOnAntiDiagonal(5, 6, 14, 10, 10));
  EXPECT_TRUE(TRO_Fight::IsOnRayToTarget(10, 14, 10, 10, 10, 12));
  EXPECT_FALSE(TRO_Fight::IsOnRayToTarget(10, 8, 10, 10, 10, 12));
  EXPECT_TRUE(TRO_Fight::IsOnRayToTarget(5, 3, 8, 3, 6, 3));
}

TEST_F(BattleRanges, ArtShapesSelectTheirCells) {
  Human &own = Own(20, 20);
  own.ArtRange = 4;
  own.ArtArea = 1;
  struct Case {
    int shape;
    bool area;
    int ty, tx;
    std::size_t count;
    std::pair<int, int> in, out;
  } cases[] = {
      // Shape 11: the target and its four diagonal neighbours.
      {11, true, 22, 21, 5, {23, 22}, {22, 22}},
      // Shape 12: the target, the four cells two away on its lines and its
      // diagonal neighbours, within reach of the fighter.
      {12, true, 22, 22, 6, {22, 20}, {24, 22}},
      // Shape 3 reach: the row and column, and the long diagonal.
      {3, false, 0, 0, 25, {24, 24}, {16, 24}},
      // Shape 9 adds the short anti-diagonal (three steps for reach 4).
      {9, false, 0, 0, 31, {17, 23}, {16, 24}},
      // Shape 4 area: within reach of the fighter and the area of the target.
      {4, true, 23, 20, 5, {24, 20}, {25, 20}},
      // Shape 1 area: the ray beyond the fighter toward the target.
      {1, true, 20, 22, 4, {20, 24}, {20, 19}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.shape);
    own.RangeShape = c.shape;
    const Cells cells = Select(20, 20, 6, [&](int y, int x) {
      return c.area ? f().IsInSkillArea(y, x, 20, 20, c.ty, c.tx, 3, 1, 0) : f().IsInSkillRange(y, x, 20, 20, 3, 1, 0);
    });
    EXPECT_EQ(cells.size(), c.count);
    EXPECT_EQ(cells.count(c.in), 1u);
    EXPECT_EQ(cells.count(c.out), 0u);
  }
}

// Shapes 3, 6, 7 and 9 select the same cells for the reach and for a blow's
// area, wherever the blow is aimed; shapes 6 and 7 stop at r - 1 for an odd
// reach above 1.
TEST_F(BattleRanges, SomeShapesReachAndCoverTheSameCells) {
  Human &own = Own(20, 20);
  own.ArtArea = 1;
  struct Case {
    int shape, reach;
    std::size_t count;
  } cases[] = {
      {3, 4, 25}, {9, 4, 31}, {6, 1, 5}, {6, 3, 8}, {6, 4, 24}, {6, 5, 24}, {7, 1, 5}, {7, 3, 9}, {7, 4, 25},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.shape) + "/" + std::to_string(c.reach));
    own.RangeShape = c.shape;
    own.ArtRange = c.reach;
    const Cells reach = Select(20, 20, 6, [&](int y, int x) { return f().IsInSkillRange(y, x, 20, 20, 3, 1, 0); });
    EXPECT_EQ(reach.size(), c.count);
    for (const std::pair<int, int> &target : {std::pair{20, 20}, std::pair{25, 23}})
      EXPECT_EQ(
          Select(20, 20, 6,
                 [&](int y, int x) { return f().IsInSkillArea(y, x, 20, 20, target.first, target.second, 3, 1, 0); }),
          reach);
  }
}

// An NPC's area art reaches and covers the origin's diagonal neighbours,
// except the companion's, one without area, and shapes 4 and 5 (whose reach
// holds the neighbours anyway); a player's art does not.
TEST_F(BattleRanges, AnNpcsAreaArtTakesInTheNeighboursOfItsOrigin) {
  struct Case {
    uint8_t side;
    int32_t type;
    uint8_t area, shape;
    bool inReach, inArea;
  } cases[] = {
      {2, 60001, 1, 2, true, true},  {2, 38179, 1, 2, false, false}, {2, 60001, 0, 2, false, false},
      {2, 60001, 1, 5, true, false}, {1, 60001, 1, 2, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + "/" + std::to_string(c.type) + "/" + std::to_string(c.area) + "/" +
                 std::to_string(c.shape));
    Human &fighter = c.side == 2 ? f().Npcs[1] : f().Players[1];
    fighter.TypeId = c.type;
    fighter.ArtRange = 4;
    fighter.ArtArea = c.area;
    fighter.RangeShape = c.shape;
    EXPECT_EQ(f().IsInSkillRange(21, 21, 20, 20, 3, c.side, 1), c.inReach);
    EXPECT_EQ(f().IsInSkillArea(21, 21, 20, 20, 20, 26, 3, c.side, 1), c.inArea);
  }
}

// A side-4 fighter's art reaches by its own shape, but its blow covers by the
// plain distance whatever the shape; a side-2 fighter's blow keeps its shape.
TEST_F(BattleRanges, ASide4BlowCoversByThePlainShape) {
  struct Case {
    uint8_t side, shape;
    bool inReach, inArea;
  } cases[] = {
      {4, 0, true, true}, {4, 2, false, true}, {4, 3, false, true}, {2, 2, false, false}, {2, 0, true, true},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + "/" + std::to_string(c.shape));
    Human &fighter = f().Npcs[1];
    fighter.TypeId = 60001;
    fighter.ArtRange = 4;
    fighter.ArtArea = 1;
    fighter.RangeShape = c.shape;
    EXPECT_EQ(f().IsInSkillRange(22, 21, 20, 20, 3, c.side, 1), c.inReach);
    EXPECT_EQ(f().IsInSkillArea(22, 21, 20, 20, 20, 26, 3, c.side, 1), c.inArea);
  }
}

TEST_F(BattleRanges, SkillAndAreaMarksFollowThePointerAndWaitForTheAction) {
  Human &own = Own(20, 20);
  own.RangeShape = 0;
  own.ArtArea = 1;
  Command(5);
  f().MarkActionRange(2, 0);
  EXPECT_EQ(Marked(&BattleCell::SkillMark).size(), 41u); // the diamond of reach 4
  f().MouseCellY = 22;
  f().MouseCellX = 21;
  f().MarkActionRange(5, 0);
  EXPECT_EQ(Marked(&BattleCell::AreaMark), (Cells{{21, 21}, {22, 20}, {22, 21}, {22, 22}, {23, 21}}));
  // While the fighter acts the skill marks stay, the area marks go.
  own.Action = 3;
  Command(0);
  f().MarkActionRange(2, 0);
  EXPECT_EQ(Marked(&BattleCell::SkillMark).size(), 41u);
  f().MarkActionRange(5, 0);
  EXPECT_TRUE(Marked(&BattleCell::AreaMark).empty());
}

TEST_F(BattleRanges, TheSiegeZonesHoldBackMovesAndVoidBlowsIntoTheSafeZone) {
  f().MapWidth = f().MapHeight = 1600; // rows 0-100
  f().ComputeCellPositions();
  for (int32_t r = 0; r <= f().GridMax; ++r)
    for (int32_t c = 0; c <= f().GridMax; ++c)
      f().Ground(r, c) = GroundCell{1, 0, 0, 1};
  f().WarKind = 11;
  Human &own = Own(86, 20);
  EXPECT_FALSE(f().IsInBufferZone(87));
  EXPECT_TRUE(f().IsInBufferZone(88));
  EXPECT_TRUE(f().IsInSafeZone(90));
  // Camp 1 may not enter the buffer zone from outside.
  Command(1);
  f().MarkActionRange(1, 0);
  EXPECT_EQ(f().Cell(87, 20).MoveMark, 1);
  EXPECT_EQ(f().Cell(88, 20).MoveMark, 0);
  EXPECT_EQ(f().ZoneMoveRefused, 1);
  // Camp 2 may enter the buffer zone but not the safe zone.
  own.Camp = 2;
  own.CellY = 88;
  f().ZoneMoveRefused = 0;
  f().MarkActionRange(1, 0);
  EXPECT_EQ(f().Cell(89, 20).MoveMark, 1);
  EXPECT_EQ(f().Cell(90, 20).MoveMark, 0);
  EXPECT_EQ(f().ZoneMoveRefused, 1);
  // A blow from outside does not reach into the safe zone.
  Command(5);
  f().MarkActionRange(2, 0);
  EXPECT_EQ(f().Cell(89, 20).SkillMark, 1);
  EXPECT_EQ(f().Cell(90, 20).SkillMark, 0);
  EXPECT_EQ(f().SafeZoneBlowVoided, 1);
  // Maps 9606-9613 have their own thresholds, and only in war kind 5.
  f().WarKind = 5;
  f().BattleMap = 9607;
  EXPECT_FALSE(f().IsInSafeZone(152));
  EXPECT_TRUE(f().IsInSafeZone(153));
  EXPECT_TRUE(f().IsInBufferZone(151));
  f().WarKind = 11;
  EXPECT_FALSE(f().IsInSafeZone(200));
}

} // namespace
