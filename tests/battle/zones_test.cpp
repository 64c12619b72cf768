// The zones and special cells: the zone lines of own moves and blows, the
// rally and goal cells of ground items, the fixed obstacles and the cells of
// the maps and hero scenes.
#include <gtest/gtest.h>

#include "base/errors.h"
#include "battle_fixture.h"
#include "hud/chat/zu_noteform.h"
#include "scene/zu_scene.h"

using namespace zu;
using zu::test::SystemLinesTest;

namespace {

class BattleZones : public SystemLinesTest {
protected:
  // The scene controller is a global made by the hero scene and spot mark tests; it is dropped
  // before the base fixture takes down the battle.
  void TearDown() override {
    zu_SceneCtrl.reset();
    SystemLinesTest::TearDown();
  }
};

} // namespace

TEST_F(BattleZones, SpecialSpotsAnswerOnlyForTheirWarKindsMapsAndKinds) {
  f().BattleMap = 1739000;
  EXPECT_TRUE(f().IsSpecialSpotCell(45, 33, 28, 1));
  // Row comes first, then column: swapping the two misses the spot.
  EXPECT_FALSE(f().IsSpecialSpotCell(33, 45, 28, 1));
  EXPECT_FALSE(f().IsSpecialSpotCell(45, 33, 27, 1));
  EXPECT_TRUE(f().IsSpecialSpotCell(15, 19, 29, 2));
  f().BattleMap = 1739100;
  // Sweeps 61 by 61 cells to show that this map has no such spot there. ASSERT ends the test at
  // the first hit, where EXPECT could print thousands of lines.
  for (int r = 0; r <= 60; ++r)
    for (int c = 0; c <= 60; ++c)
      ASSERT_FALSE(f().IsSpecialSpotCell(r, c, 28, 2)) << r << "," << c;
  // The number after the list is the last index to look at, not a count: 1 reaches the second
  // entry, while 0 stops after the first and misses {3, 4}.
  EXPECT_TRUE(TRO_Fight::IsCellInList({{1, 2}, {3, 4}}, 1, 3, 4));
  EXPECT_FALSE(TRO_Fight::IsCellInList({{1, 2}, {3, 4}}, 0, 3, 4));
}

TEST_F(BattleZones, FixedCellsOfTheMaps) {
  struct Case {
    int32_t map;
    bool (TRO_Fight::*test)(int32_t, int32_t) const;
    int32_t row, col;
    bool inside;
  } cases[] = {
      {9606, &TRO_Fight::IsHqBlockedCell, 82, 100, true},
      {9606, &TRO_Fight::IsHqBlockedCell, 82, 101, false},
      {9612, &TRO_Fight::IsHqBlockedCell, 119, 93, true},
      {9700, &TRO_Fight::IsHqBlockedCell, 84, 104, false},
      {430200, &TRO_Fight::IsNpcBlockedCellA, 42, 36, true},
      {645600, &TRO_Fight::IsNpcBlockedCellB, 37, 23, true},
      {1733400, &TRO_Fight::IsBarrierCell, 80, 87, true},
      {1733400, &TRO_Fight::IsBarrierCell, 81, 87, false},
      {1711400, &TRO_Fight::IsFleeZoneCell, 46, 33, true},
      {1711700, &TRO_Fight::IsFleeZoneCell, 38, 36, false},
      {1711900, &TRO_Fight::IsTeleportSpotCell, 25, 37, true},
      {1711900, &TRO_Fight::IsTeleportSpotCell, 23, 34, false},
      {1711600, &TRO_Fight::IsTeleportSpotCell, 35, 45, true},
      {1736300, &TRO_Fight::IsTeleportSpotCellB, 51, 53, true},
      {1736300, &TRO_Fight::IsTeleportSpotCellB, 52, 53, false},
  };
  for (const Case &c : cases) {
    f().BattleMap = c.map;
    // The member pointer lets one loop run all the cell tests; the parentheses around f().*c.test
    // are needed because a call binds tighter than .* does. These tests take just a row and a
    // column, so the map has to be set on the battle first.
    EXPECT_EQ((f().*c.test)(c.row, c.col), c.inside) << c.map << " (" << c.row << "," << c.col << ")";
  }
}

TEST_F(BattleZones, HeadquartersCellsOffTheGridRaiseRangeErrors) {
  for (int32_t map : {9606, 9700}) {
    f().BattleMap = map;
    // Row and column both run from 0 to 250 inclusive. The last index passes on either axis, while
    // -1 as a row and 251 as a column raise the error, on both maps alike.
    EXPECT_NO_THROW(f().IsHqBlockedCell(250, 0)) << map;
    EXPECT_NO_THROW(f().IsHqBlockedCell(0, 250)) << map;
    EXPECT_THROW(f().IsHqBlockedCell(-1, 100), ERangeError) << map;
    EXPECT_THROW(f().IsHqBlockedCell(82, 251), ERangeError) << map;
  }
}

TEST_F(BattleZones, HeroScenesCloseTheirWallsWhileTheGatesStand) {
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_SceneCtrl->SceneNo = 17002;
  // Counts the closed wall cells under the state at the moment of the call, so it can be asked
  // again after each change of gate, life or position.
  auto wallCells = [&] {
    int n = 0;
    for (int r = 0; r <= 120; ++r)
      for (int c = 0; c <= 120; ++c)
        n += f().IsHeroWallCell(r, c) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(wallCells(), 0); // no gate fighter
  f().Npcs[3].TypeId = 60329;
  f().Npcs[3].Life = 10;
  // A gate slot holds an index into Npcs, so it must name the entry prepared above. The three wall
  // cells appear once the slot points to a living fighter of the gate's type.
  RO->GateSlots[0] = 3;
  EXPECT_EQ(wallCells(), 3);
  EXPECT_TRUE(f().IsHeroNpcBlockedCell(60, 48));
  f().Npcs[3].Life = 0; // a fallen gate fighter opens it
  EXPECT_EQ(wallCells(), 0);
  f().Npcs[4].TypeId = 60330;
  f().Npcs[4].Life = 10;
  // The fighter of the first gate is still at life 0, so the three cells counted next are due to
  // this second gate alone.
  RO->GateSlots[1] = 4;
  f().Players[0].CellY = 71;
  EXPECT_EQ(wallCells(), 3);
  f().Players[0].CellY = 60;
  EXPECT_TRUE(f().IsHeroWallCell(90, 60));
  EXPECT_FALSE(f().IsHeroWallCell(60, 60));
  zu_SceneCtrl->SceneNo = 17166;
  EXPECT_TRUE(f().IsHeroTeleportCell(43, 39));
  EXPECT_FALSE(f().IsHeroTeleportCell(43, 43));
  zu_SceneCtrl->SceneNo = 17339;
  // The two probes lie on neighbouring rows at opposite ends of the columns: row 98 is blocked
  // even at column 0, and row 97 is free even at column 250.
  EXPECT_TRUE(f().IsHeroNpcBlockedCell(98, 0));
  EXPECT_FALSE(f().IsHeroNpcBlockedCell(97, 250));
}

TEST_F(BattleZones, FixedObstaclesBlockTheirCellsOnLoad) {
  // Matches the 0 to 120 sweep of the counter below, which takes a step cost of 99 as the sign of
  // a blocked cell.
  f().GridMax = 120;
  auto blocked = [&] {
    int n = 0;
    for (int r = 0; r <= 120; ++r)
      for (int c = 0; c <= 120; ++c)
        n += f().Ground(r, c).StepCost == 99 ? 1 : 0;
    return n;
  };
  f().WarKind = 13;
  f().BattleMap = 9606;
  f().BlockFixedCells();
  EXPECT_EQ(blocked(), 0);
  f().BattleMap = 9603;
  f().BlockFixedCells();
  EXPECT_EQ(blocked(), 39);
  // Wipes the 39 blocked cells of the map before, so that the 36 counted next can come from the
  // second war kind's obstacles alone.
  for (int r = 0; r <= 120; ++r)
    for (int c = 0; c <= 120; ++c)
      f().Ground(r, c).StepCost = 1;
  f().WarKind = 20;
  f().BattleMap = 1;
  f().BlockFixedCells();
  EXPECT_EQ(blocked(), 36);
  EXPECT_EQ(f().Ground(61, 65).StepCost, 99);
}

TEST_F(BattleZones, GroundItemsSetTheRallyAndGoalCells) {
  f().WarKind = 5;
  // The handlers get just the coordinates, so the item must lie in the cell before they are
  // called.
  f().Cell(40, 60).GroundItem = 40423;
  f().OnGroundItemPlaced(40, 60);
  EXPECT_EQ(f().RallyCellY, 40);
  EXPECT_EQ(f().RallyCellX, 60);
  f().OnGroundItemTaken(40, 60);
  // Taking this item undoes its placing: the rally cell goes back to 0,0 and the item leaves the
  // ground.
  EXPECT_EQ(f().RallyCellY + f().RallyCellX, 0);
  EXPECT_EQ(f().Cell(40, 60).GroundItem, 0);

  f().WarKind = 7;
  f().Cell(10, 12).GroundItem = 24025;
  // War kind 7 works the other way round: taking the item sets the rally cell to its place, and
  // the item stays on the ground.
  f().OnGroundItemTaken(10, 12);
  EXPECT_EQ(f().RallyCellY, 10);
  EXPECT_EQ(f().Cell(10, 12).GroundItem, 24025);

  f().WarKind = 13;
  f().Cell(30, 31).GroundItem = 40422;
  f().OnGroundItemPlaced(30, 31);
  EXPECT_EQ(f().GoalCell2Y, 30);
  EXPECT_EQ(f().GoalCell2X, 31);
  f().OnGroundItemTaken(30, 31);
  EXPECT_EQ(f().Cell(30, 31).GroundItem, 0);
  EXPECT_EQ(f().GoalCell2Y, 30); // goal cells stay
}

TEST_F(BattleZones, ZoneLinesOfOwnMovesAndBlows) {
  Human &own = Stand(f().Players[0], kOwnId, 2, 95, 20);
  f().WarKind = 15;
  f().CurrentCommand.CurrentPath[0] = 18;
  // The target cell is marked as reachable first; the move from row 95 to row 80 then brings the
  // line about leaving the safe zone.
  f().Cell(80, 20).MoveMark = 1;
  f().NotifyZoneMove(80, 20);
  EXPECT_EQ(LastLine(), "你已离开安全区域,将不再受到保护");

  // War kind 5: a tally holder of camp 2 is refused the buffer rows.
  f().WarKind = 5;
  f().BattleMap = 100;
  own.CellY = 60;
  own.TigerTally = 1;
  f().CurrentCommand.CurrentPath[0] = 1;
  f().ClipMoveMarkAtZones(88, 20);
  f().Cell(88, 20).MoveMark = 1;
  // The mark is set again just before this call, so the 0 that follows is the clipping's work.
  // Clipping withdraws the cell without a word being checked here; the refusal line is expected
  // from NotifyZoneMove, which ends with ZoneMoveRefused at 0.
  f().ClipMoveMarkAtZones(88, 20);
  EXPECT_EQ(f().Cell(88, 20).MoveMark, 0);
  f().NotifyZoneMove(88, 20);
  EXPECT_EQ(LastLine(), "持有虎符者无法进入缓冲区域");
  EXPECT_EQ(f().ZoneMoveRefused, 0);

  f().SafeZoneBlowVoided = 1;
  f().CurrentCommand.CurrentPath[0] = 17;
  f().NotifySafeZoneBlow(95);
  EXPECT_EQ(LastLine(), "");
  // With 17 as the first path value the voided blow stays pending and no line appears. With 27 the
  // line is written and the flag is cleared, so one voided blow is reported once.
  EXPECT_EQ(f().SafeZoneBlowVoided, 1);
  f().CurrentCommand.CurrentPath[0] = 27;
  f().NotifySafeZoneBlow(95);
  EXPECT_EQ(LastLine(), "安全区域范围攻击无效");
  EXPECT_EQ(f().SafeZoneBlowVoided, 0);
}

// The screen's mark of a cell: each special-cell test counts only in the
// war kinds (and hero scenes) it belongs to.
TEST_F(BattleZones, ACellsSpotMarkFollowsTheWarKindAndTheScene) {
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  struct Case {
    uint8_t warKind;
    int32_t map, scene, row, col;
    TRO_Fight::SpotMark mark;
  } cases[] = {
      {28, 1739200, 0, 21, 14, TRO_Fight::kTeleportSpot}, {29, 1739200, 0, 33, 44, TRO_Fight::kFleeSpot},
      {27, 1739200, 0, 33, 44, TRO_Fight::kNoSpot},       {23, 1711400, 0, 46, 33, TRO_Fight::kFleeSpot},
      {31, 1711400, 0, 41, 56, TRO_Fight::kTeleportSpot}, {25, 1711400, 0, 41, 56, TRO_Fight::kNoSpot},
      {25, 1711400, 0, 30, 36, TRO_Fight::kFleeSpot},     {22, 1711400, 0, 30, 36, TRO_Fight::kNoSpot},
      {25, 1736300, 0, 51, 53, TRO_Fight::kTeleportSpot}, {24, 1736300, 0, 51, 53, TRO_Fight::kNoSpot},
      {19, 0, 17164, 20, 29, TRO_Fight::kTeleportSpot},   {19, 0, 17164, 22, 29, TRO_Fight::kNoSpot},
      {19, 0, 17001, 20, 29, TRO_Fight::kNoSpot},         {18, 0, 17164, 20, 29, TRO_Fight::kNoSpot},
  };
  for (const Case &c : cases) {
    f().WarKind = c.warKind;
    f().BattleMap = c.map;
    zu_SceneCtrl->SceneNo = c.scene;
    // SpotMarkAt gets just the cell and takes the war kind, map and scene from the state set
    // above. The cases pair up to change one thing at a time: cell (33,44) of map 1739200 is a
    // flee spot in war kind 29 and nothing in 27, and cell (20,29) in war kind 19 counts in scene
    // 17164 but not in 17001.
    EXPECT_EQ(f().SpotMarkAt(c.row, c.col), c.mark)
        << int(c.warKind) << " on " << c.map << "/" << c.scene << " (" << c.row << "," << c.col << ")";
  }
}
