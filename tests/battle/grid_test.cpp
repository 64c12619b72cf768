#include <gtest/gtest.h>

#include "base/errors.h"
#include "battle_fixture.h"
#include "world/map/tkdraw_grid.h"

using namespace zu;
using zu::test::BattleTest;

using BattleGrid = BattleTest;

TEST_F(BattleGrid, ProjectionAndThePointToCellLookupAgree) {
  // Origin (1600 div 2 - 96, -(1200 div 2)); 48 x (c - r) and 16 x (c + r).
  EXPECT_EQ(f().GridMax, 75);
  EXPECT_EQ(f().Cell(10, 20).BaseX, 704 + 480);
  EXPECT_EQ(f().Cell(10, 20).BaseY, -600 + 480);
  f().ViewX = -300;
  f().ViewY = -200;
  struct Case {
    int dx, dy, row, col;
  } cases[] = {{48, 16, 10, 20},      {48 + 45, 16, 10, 20}, {144, 16, 9, 21},
               {48, 16 + 15, 10, 20}, {0, 32, 11, 20},       {96, 32, 10, 21}};
  for (const Case &c : cases) {
    const BattleCell &cell = f().Cell(10, 20);
    int32_t row = -9, col = -9;
    TRO::PointToDiamondCell(cell.BaseX + f().ViewX + c.dx, cell.BaseY + f().ViewY + c.dy, f().ViewX, f().ViewY,
                            f().MapWidth, f().MapHeight, row, col);
    EXPECT_EQ(row, c.row) << c.dx << "," << c.dy;
    EXPECT_EQ(col, c.col) << c.dx << "," << c.dy;
  }
}

// A point on the edge between two diamonds belongs to both: it goes to the
// even one (rounding to nearest, halves to even), and a point left of or
// above the grid's first diamonds gives row or column 0, never a negative one.
TEST_F(BattleGrid, PointsOnEdgesAndBeyondTheGridsCorner) {
  f().ViewX = -300;
  f().ViewY = -200;
  const BattleCell &cell = f().Cell(10, 20);
  const BattleCell &first = f().Cell(0, 0);
  struct Case {
    const BattleCell *from;
    int dx, dy, row, col;
  } cases[] = {
      {&cell, 48 + 24, 16 - 8, 10, 20},           // edge shared with (9, 20): row 9.5 goes to 10
      {&cell, 48 - 24, 16 + 8, 10, 20},           // edge shared with (11, 20): row 10.5 goes to 10
      {&cell, 48 + 24, 16 + 8, 10, 20},           // edge shared with (10, 21): column 20.5 goes to 20
      {&cell, 48 + 24 + 48, 16 + 8 + 16, 10, 22}, // column 21.5 goes to 22
      {&first, 48, 16 - 40, 0, 0},                // far above the top corner
      {&first, 48 - 96, 16 - 32, 0, 0},           // left of the top row
      {&first, 48 + 48, 16 + 16, 0, 1},           // the neighbour down the row, at its centre
  };
  for (const Case &c : cases) {
    int32_t row = -9, col = -9;
    TRO::PointToDiamondCell(c.from->BaseX + f().ViewX + c.dx, c.from->BaseY + f().ViewY + c.dy, f().ViewX, f().ViewY,
                            f().MapWidth, f().MapHeight, row, col);
    EXPECT_EQ(row, c.row) << c.dx << "," << c.dy;
    EXPECT_EQ(col, c.col) << c.dx << "," << c.dy;
  }
}

// Points on and near the diamonds' edges, on the battle field's grid and on
// a house's walk grid (which converts through the battle's own steps): a
// point on an edge belongs to no diamond, so the first estimate stands
// unless a neighbour, in the fixed order, holds it strictly.
TEST(DiamondCells, BoundaryPointsOnBothGrids) {
  struct Case {
    int32_t gx, gy, x, y, cellX, cellY;
    bool home;
  } cases[] = {
      {2496, 376, 1632, 260, 9, 18, false},  // the centre of (9, 18)
      {2496, 376, 1698, 254, 9, 18, false},  // on the edge of (8, 18) and (8, 19): the estimate stands
      {2496, 376, 1584, 260, 9, 18, false},  // the left corner of (9, 18)
      {2496, 376, 1680, 260, 9, 18, false},  // its right corner
      {2496, 376, 1656, 268, 10, 18, false}, // on the edge of (9, 18) and (9, 19): the estimate stands
      {2496, 376, 1608, 252, 8, 18, false},  // on the edge of (9, 18) and (9, 17): the estimate stands
      {2880, 1024, 1632, 224, 20, 25, true}, // the centre of (20, 25)
      {2880, 1024, 1679, 224, 20, 25, true}, // a pixel inside its right corner
      {2880, 1024, 1677, 225, 19, 26, true}, // on the edge of (20, 25) and (20, 26): the estimate stands
      {2880, 1024, 1584, 224, 21, 24, true}, // the corner of four cells
      {2880, 1024, 702, -410, 9, 0, true},   // on the edges of the top row: the estimate stands
      {2880, 1024, 702, -346, 11, 0, true},  {2880, 1024, 1392, -496, 0, 0, true}, // the centre of (0, 0)
      {2880, 1024, 100, -2000, 0, 0, true},                                        // far above the grid: both become 0
      {2880, 1024, 5000, -496, 0, 38, true}, // right of the top corner: x becomes 0
  };
  for (const Case &c : cases) {
    int32_t x = -9, y = -9;
    TRO::PointToDiamondCell(c.x + 300, c.y - 200, 300, -200, c.gx, c.gy, x, y);
    EXPECT_EQ(x, c.cellX) << c.x << "," << c.y;
    EXPECT_EQ(y, c.cellY) << c.x << "," << c.y;
    if (!c.home)
      continue;
    TKDrawWalkGrid grid;
    grid.gx = c.gx;
    grid.gy = c.gy;
    grid.MapPointToCell(c.x, c.y, x, y);
    EXPECT_EQ(x, c.cellX) << "walk grid " << c.x << "," << c.y;
    EXPECT_EQ(y, c.cellY) << "walk grid " << c.x << "," << c.y;
  }
}

TEST_F(BattleGrid, CellsOutsideTheGridRaiseRangeErrors) {
  EXPECT_NO_THROW(f().Cell(-1, -1));
  EXPECT_THROW(f().Cell(-2, 0), ERangeError);
  EXPECT_THROW(f().Cell(0, 251), ERangeError);
  EXPECT_THROW(f().Ground(-1, 0), ERangeError);
  EXPECT_THROW(f().PresenceOf(251, 0, 1), ERangeError);
}

TEST(BattleGeometry, FacingTowardAPoint) {
  struct Case {
    int qx, qy, facing;
  } cases[] = {{10, 5, 1},  {10, 2, 2},  {0, 10, 0}, {0, 0, 6}, {-4, -8, 5},
               {-4, -9, 4}, {-10, 1, 6}, {3, -3, 3}, {-3, 3, 7}};
  for (const Case &c : cases)
    EXPECT_EQ(TRO_Fight::DirectionBetween(0, 0, c.qx, c.qy, 6), c.facing) << c.qx << "," << c.qy;
  EXPECT_EQ(TRO_Fight::CellDistance(3, 4, 6, 1), 6);
}

TEST_F(BattleGrid, SharedRandomReadsTheDiagonalOfTheSeededRow) {
  f().Seed = 10;
  // k = (250 + 10) mod 256 = 4; table[4][4] = 16.
  EXPECT_EQ(f().SharedRandom(250, 7), 16 % 7);
  f().Seed = -10;
  // k = (5 - 10) mod 256 = 251; table[251][251] = (251 + 753) mod 256 = 236.
  EXPECT_EQ(f().SharedRandom(5, 7), 236 % 7);
  EXPECT_THROW(f().SharedRandom(5, 0), ERangeError);
}

TEST_F(BattleGrid, PresenceCoversTheBodyOnceAndSkipsNegativeCells) {
  f().AddCampPresence(1, 1, 1, 2, 3);
  for (int r = 0; r <= 2; ++r)
    for (int c = 0; c <= 2; ++c)
      EXPECT_EQ(f().PresenceOf(r, c, 2), (r <= 1 && c <= 1) ? 99 : 0) << r << "," << c;
  f().RemoveCampPresence(1, 1, 1, 2, 3);
  EXPECT_EQ(f().PresenceOf(1, 1, 2), 0);

  f().AddCampPresence(1, 5, 5, 1, 0);
  EXPECT_EQ(f().PresenceOf(5, 5, 1), 99);
  for (auto [r, c] : {std::pair{4, 5}, {5, 4}, {6, 5}, {5, 6}})
    EXPECT_EQ(f().PresenceOf(r, c, 1), 1);
  EXPECT_EQ(f().PresenceOf(4, 4, 1), 0);
  EXPECT_EQ(f().PresenceOf(5, 5, 2), 0); // another camp's layer
}

TEST_F(BattleGrid, PresenceRespectsStartAreasWalkabilityAndItsBounds) {
  f().Ground(7, 7).StartArea = 1;
  f().AddCampPresence(0, 7, 7, 1, 0);
  EXPECT_EQ(f().PresenceOf(7, 7, 1), 0); // mode 0 leaves start areas alone
  EXPECT_EQ(f().PresenceOf(7, 8, 1), 1);
  f().AddCampPresence(1, 7, 7, 1, 0);
  EXPECT_EQ(f().PresenceOf(7, 7, 1), 99);
  f().Ground(7, 8).Walkable = 0;
  f().RemoveCampPresence(1, 7, 7, 1, 0);
  EXPECT_EQ(f().PresenceOf(7, 7, 1), 0);
  EXPECT_EQ(f().PresenceOf(7, 8, 1), 2); // an impassable cell keeps its presence

  f().SetPresence(3, 3, 4, 65500);
  f().AddCampPresence(1, 3, 3, 4, 0);
  EXPECT_EQ(f().PresenceOf(3, 3, 4), 65535);
  f().RemoveCampPresence(1, 3, 4, 4, 0); // (3, 3) is a side neighbour: -1
  EXPECT_EQ(f().PresenceOf(3, 3, 4), 65534);
  f().RemoveCampPresence(1, 20, 20, 4, 0);
  EXPECT_EQ(f().PresenceOf(20, 20, 4), 0); // never below 0

  // A fighter on the grid's last row and column touches nothing beyond it.
  f().MapHeight = 4000;
  f().ComputeCellPositions();
  EXPECT_EQ(f().GridMax, 250);
  EXPECT_NO_THROW(f().AddCampPresence(1, 250, 250, 1, 0));
  EXPECT_EQ(f().PresenceOf(250, 250, 1), 99);
  EXPECT_EQ(f().PresenceOf(249, 250, 1), 1);
  f().MapHeight = 600; // a smaller grid: cells above its highest index are skipped
  f().ComputeCellPositions();
  f().AddCampPresence(1, 37, 37, 3, 0);
  EXPECT_EQ(f().PresenceOf(37, 37, 3), 99);
  EXPECT_EQ(f().PresenceOf(38, 37, 3), 0);
}

TEST_F(BattleGrid, MarkersMoveTheLastEntryIntoARemovedOneAndStopAt100) {
  for (int k = 0; k < 5; ++k)
    f().EditCellMarker(k + 1, k + 1, false, static_cast<uint16_t>(10 + k), 2);
  f().EditCellMarker(3, 3, true, 0, 2); // the third marker
  EXPECT_EQ(f().MarkerCounts[2], 4);
  const int expected[] = {1, 2, 5, 4};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(f().MarkerTables[2][i].Column, expected[i]) << i;
  EXPECT_EQ(f().MarkerTables[2][4].Used, 0);

  f().EditCellMarker(0, 0, true, 0, 2); // matches an unused entry only
  f().EditCellMarker(9, 9, true, 0, 2);
  EXPECT_EQ(f().MarkerCounts[2], 4);
  f().EditCellMarker(1, 1, false, 1, 4); // no such table
  EXPECT_EQ(f().FindCellMarker(4, 1, 1), -1);

  for (int k = 0; k < 120; ++k)
    f().EditCellMarker(k, 0, false, 1, 1);
  EXPECT_EQ(f().MarkerCounts[1], 100);
  EXPECT_EQ(f().FindCellMarker(1, 99, 0), 99);
  EXPECT_EQ(f().FindCellMarker(1, 100, 0), -1);
}

TEST_F(BattleGrid, FallMarksFillARingOf31) {
  Human &n = Stand(f().Npcs[0], 100000000 + 101, 2, 4, 6);
  n.Fallen = 1;
  n.Facing = 3;
  n.ShapeDigit = 2;
  f().AddFallMark(2, 0);
  EXPECT_EQ(f().FallMarks[0].Column, 6);
  EXPECT_EQ(f().FallMarks[0].Row, 4);
  EXPECT_EQ(f().FallMarks[0].ShapeDigit, 2);
  EXPECT_EQ(f().FallMarks[0].Seed, 13);
  for (int i = 1; i < 31; ++i)
    f().AddFallMark(2, 0);
  EXPECT_EQ(f().FallMarkPos, 0);
  n.Fallen = 0;
  f().AddFallMark(2, 0); // only fallen fighters leave a mark
  EXPECT_EQ(f().FallMarkPos, 0);
}

TEST_F(BattleGrid, AFallenPlayerLeavesTheFieldAndRaisesTheFlags) {
  Human &own = Stand(f().Players[0], kOwnId, 1, 5, 5);
  f().AddCampPresence(1, 5, 5, 1, 0);
  f().CurrentCommand.CurrentPath[0] = 2;
  f().CurrentCommand.ChoiceStage = 1;
  own.Gauge = 50;
  own.Life = 0;
  f().MarkFighterDown(0, 1);
  EXPECT_EQ(own.Fallen, 1);
  EXPECT_EQ(own.Gauge, 0);
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 0);
  EXPECT_EQ(f().CurrentCommand.ChoiceStage, 0);
  EXPECT_EQ(f().PresenceOf(5, 5, 1), 0);
  EXPECT_EQ(f().RosterChanged, 1);
  EXPECT_EQ(f().SendStateNow, 1);

  Human &p = Stand(f().Players[3], 222, 2, 8, 8);
  f().MarkFighterDown(3, 1); // still alive: nothing
  EXPECT_EQ(p.Fallen, 0);
}

// A player and an NPC that fall both stop their action where it stands.
TEST_F(BattleGrid, AFallenFighterOfEitherSideStopsItsAction) {
  Stand(f().Players[0], kOwnId, 1, 5, 5);
  for (uint8_t side : {uint8_t{1}, uint8_t{2}}) {
    SCOPED_TRACE(static_cast<int>(side));
    Human &h = Stand(side == 1 ? f().Players[4] : f().Npcs[4], 100400000 + 101, 2, 8, 8);
    h.Life = 0;
    h.Action = 3;
    h.Gauge = 40;
    h.ActionCellX = h.ActionCellY = 9;
    h.HitFlag = h.HealFlag = 1;
    h.ActionPhase = 2;
    f().MarkFighterDown(4, side);
    EXPECT_EQ(h.Fallen, 1);
    EXPECT_EQ(h.Life, 0);
    EXPECT_EQ(h.Action, 0);
    EXPECT_EQ(h.Gauge, 0);
    EXPECT_EQ(h.ActionCellX, 0);
    EXPECT_EQ(h.ActionCellY, 0);
    EXPECT_EQ(h.HitFlag, 0);
    EXPECT_EQ(h.HealFlag, 0);
    EXPECT_EQ(h.ActionPhase, 0);
  }
}

TEST_F(BattleGrid, AFallenGuardianDefeatsItsOwner) {
  Stand(f().Players[0], kOwnId, 1, 5, 5);
  Human &g = Stand(f().Npcs[2], 100200000 + 39036, 1, 6, 6);
  g.TypeId = 39036;
  g.OwnerId = kOwnId;
  g.TargetIndex = 4;
  g.Status[7] = 3;
  g.Life = 0;
  f().MarkFighterDown(2, 2);
  EXPECT_EQ(g.Fallen, 1);
  EXPECT_EQ(g.TargetIndex, -1);
  EXPECT_EQ(g.Status[7], 0);
  EXPECT_EQ(f().OwnBattleState, 11);
  EXPECT_EQ(f().ReportBattleState, 11);
  EXPECT_EQ(f().NpcArrived, 1);

  f().SetOwnBattleState(1022); // a reported victory
  f().OnOpponentJoined(1);     // of the own camp: nothing
  EXPECT_EQ(f().OwnBattleState, 1022);
  f().OnOpponentJoined(2);
  EXPECT_EQ(f().OwnBattleState, 0);
  EXPECT_EQ(f().ReportBattleState, 0);
}

TEST_F(BattleGrid, TheViewCentresAPointAndStaysOnTheMap) {
  f().CenterViewOn(900, 700);
  f().StepView();
  EXPECT_EQ(f().ViewX, -581);
  EXPECT_EQ(f().ViewY, -491);
  f().CenterViewOn(5000, 5000);
  f().StepView();
  EXPECT_EQ(f().ViewX, 800 - 1600);
  EXPECT_EQ(f().ViewY, 565 - 1200);
  f().MouseX = 0; // the pointer at the left edge scrolls by 30
  f().StepView();
  EXPECT_EQ(f().ViewX, -770);
  f().MouseX = 400;
  f().ScrollUp = 1;
  f().StepView();
  EXPECT_EQ(f().ViewY, -575);
}

TEST_F(BattleGrid, TargetFlagsFollowTheCampsTheAreaAndThePointer) {
  Stand(f().Players[0], kOwnId, 1, 5, 5);
  Human &enemy = Stand(f().Players[1], 222, 2, 6, 6);
  Human &friendP = Stand(f().Players[2], 333, 1, 7, 7);
  Human &npc = Stand(f().Npcs[0], 100000101, 2, 8, 8);
  f().PlayerCount = 3;
  f().NpcCount = 1;
  for (auto [r, c] : {std::pair{6, 6}, {7, 7}, {8, 8}})
    f().Cell(r, c).AreaMark = 1;
  f().MouseCellY = f().MouseCellX = 8;
  f().UpdateTargetFlags();
  EXPECT_EQ(enemy.InActionArea, 1);
  EXPECT_EQ(friendP.InActionArea, 0);
  EXPECT_EQ(npc.InActionArea, 1);
  EXPECT_EQ(npc.UnderCursor, 1);
  EXPECT_EQ(enemy.UnderCursor, 0);
  f().CurrentCommand.CurrentPath[0] = 6; // healing aims at the own side
  f().UpdateTargetFlags();
  EXPECT_EQ(enemy.InActionArea, 0);
  EXPECT_EQ(friendP.InActionArea, 1);
}

TEST_F(BattleGrid, CommandButtonsAreDiscsAndCommand26IsABar) {
  f().Commands[4].Enabled = 1;
  f().Commands[4].ButtonX = 100;
  f().Commands[4].ButtonY = 100;
  f().Commands[26].Enabled = 1;
  f().Commands[26].ButtonX = 300;
  f().Commands[26].ButtonY = 500;
  f().MouseX = 124;
  f().MouseY = 124;
  EXPECT_EQ(f().CommandButtonAt(), 4);
  f().MouseX = 100;
  f().MouseY = 100; // 34 pixels from the centre
  EXPECT_EQ(f().CommandButtonAt(), 0);
  f().MouseX = 590;
  f().MouseY = 520;
  EXPECT_EQ(f().CommandButtonAt(), 26);
  f().MouseX = 602; // the bar's edge is outside
  EXPECT_EQ(f().CommandButtonAt(), 0);
}

TEST_F(BattleGrid, EveryStockButtonTakesTheClicksOnItsWholePlate) {
  // The stock layout against the hit test: with every command offered, a
  // click anywhere on a button's round plate picks that button and no
  // neighbour, and every button stands on the field, clear of the own
  // fighter's panel at the top right and above the control panels.
  for (int32_t k = 1; k <= 34; ++k) {
    f().Commands[k].Enabled = 1;
    f().Commands[k].ButtonX = StockCommandButton(k).X;
    f().Commands[k].ButtonY = StockCommandButton(k).Y;
  }
  const TRect panel{538, 2, 750, 58};
  for (int32_t k = 1; k <= 34; ++k) {
    const CommandButtonPlace at = StockCommandButton(k);
    const int32_t w = k == 26 ? kCommandBarWidth : kCommandButtonSize;
    const int32_t h = k == 26 ? kCommandBarHeight : kCommandButtonSize;
    EXPECT_TRUE(at.X >= 0 && at.Y >= 0 && at.X + w <= 800 && at.Y + h <= kCommandAreaBottom) << k;
    EXPECT_TRUE(at.X >= panel.Right || at.X + w <= panel.Left || at.Y >= panel.Bottom || at.Y + h <= panel.Top) << k;
    const int32_t cx = at.X + w / 2, cy = at.Y + h / 2;
    const int32_t reach = k == 26 ? 10 : kCommandButtonRadius - 2;
    for (const auto &[dx, dy] : {std::pair{0, 0}, {reach, 0}, {-reach, 0}, {0, reach}, {0, -reach}}) {
      f().MouseX = cx + dx;
      f().MouseY = cy + (k == 26 ? dy / 2 : dy);
      EXPECT_EQ(f().CommandButtonAt(), k) << "at " << f().MouseX << "," << f().MouseY;
    }
  }
}

TEST_F(BattleGrid, AnArtListOpensBesideItsButtonAndStaysOnTheField) {
  struct Case {
    int32_t x, y, arts;
    bool leftOfButton;
  } cases[] = {{750, 64, 7, true}, {10, 200, 3, false}, {600, 364, 16, true}, {150, 300, 2, false}};
  for (const Case &c : cases) {
    TableStructure &e = f().Commands[3];
    e.ButtonX = c.x;
    e.ButtonY = c.y;
    e.ArtCount = static_cast<uint8_t>(c.arts);
    f().CurrentCommand.CurrentPath[0] = 3;
    f().PlaceArtList();
    // Where on the screen each entry takes the pointer.
    std::vector<TRect> rows(static_cast<size_t>(c.arts) + 1, TRect{9999, 9999, -1, -1});
    for (int32_t y = -20; y < 620; ++y)
      for (int32_t x = -20; x < 820; x += 2) {
        f().MouseX = x;
        f().MouseY = y;
        const int32_t i = f().ArtListEntryAt();
        if (i == 0)
          continue;
        TRect &r = rows[static_cast<size_t>(i)];
        r = {std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x), std::max(r.Bottom, y)};
      }
    for (int32_t i = 1; i <= c.arts; ++i) {
      const TRect &r = rows[static_cast<size_t>(i)];
      ASSERT_LE(r.Left, r.Right) << c.x << "," << c.y << " entry " << i << " is nowhere";
      EXPECT_TRUE(r.Left >= 0 && r.Top >= 0 && r.Right < 800 && r.Bottom < kCommandAreaBottom)
          << c.x << "," << c.y << " " << i;
      if (c.leftOfButton)
        EXPECT_LT(r.Right, c.x) << c.x << "," << c.y << " " << i;
      else
        EXPECT_GT(r.Left, c.x + kCommandButtonSize) << c.x << "," << c.y << " " << i;
    }
    // The list starts level with the button unless the foot of the field
    // pushes it up.
    if (c.y + 20 * c.arts <= kCommandAreaBottom)
      EXPECT_EQ(rows[1].Top, c.y + 1) << c.x << "," << c.y;
    else
      EXPECT_EQ(rows[static_cast<size_t>(c.arts)].Bottom, kCommandAreaBottom - 1) << c.x << "," << c.y;
  }
}

TEST_F(BattleGrid, AdjacencyToTheOwnFighterEndsAtTheGridEdge) {
  Stand(f().Players[0], kOwnId, 1, 0, 0);
  EXPECT_TRUE(f().IsAdjacentToOwn(1, 1));
  EXPECT_FALSE(f().IsAdjacentToOwn(-1, 0));
  EXPECT_FALSE(f().IsAdjacentToOwn(0, 2));
}
