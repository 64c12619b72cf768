// The set-up when the battle scene has loaded: the own fighter, the NPC
// fighters of the join list, start areas and the start cells.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "data/tables/zu_npctable.h"
#include "features/sea/trav_boatmanager.h"
#include "world/role/zu_role.h"

using namespace zu;
using namespace zu::test;

namespace {

class BattleSetUp : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    Connect();
    zu_NpcTable = std::make_unique<NpcTable>();
    NpcTableRecord &r = zu_NpcTable->records[5];
    r.setU16(0, 101);
    r.setShortString(2, 20, "山贼");
    r.setI32(29, 300);
    r.setI32(37, 800);
    r.setU8(54, 32);
    zu_NpcIdIndex.assign(65536, 0);
    zu_NpcIdIndex[101] = 5;
  }
  void TearDown() override {
    zu_NpcTable.reset();
    zu_NpcIdIndex.clear();
    BattleTest::TearDown();
  }

  void StartArea(uint8_t camp, int32_t row, int32_t col0, int32_t cols) {
    for (int32_t c = col0; c < col0 + cols; ++c)
      f().Ground(row, c).StartArea = camp;
  }

  // The requests 227 queued: (row, column) of each.
  std::vector<std::pair<int, int>> Placements() {
    std::vector<std::pair<int, int>> out;
    for (const std::string &r : Sent())
      if (static_cast<uint8_t>(r[0]) == 227)
        out.emplace_back(static_cast<uint8_t>(r[5]), static_cast<uint8_t>(r[6]));
    return out;
  }
};

TEST_F(BattleSetUp, TheConnectionsNamePrefixPutsTheOrganisationBeforeTheName) {
  StartArea(1, 30, 10, 5);
  StartArea(2, 10, 10, 8);
  f().Players[0].Camp = 1;
  zu_ManManager->slots[0]->Player->orgName = "青龙会";
  f().SetUpOnSceneLoad();
  EXPECT_EQ(f().Players[0].Name, "少侠"); // no prefix without the flag
  zu_Commute->namePrefixFlag = 1;
  f().SetUpOnSceneLoad();
  EXPECT_EQ(f().Players[0].Name, "青龙会 少侠");
  zu_Commute->namePrefixFlag = 0;
}

TEST_F(BattleSetUp, TheOwnFighterTakesItsStartCellByJoinOrderAndSendsItsPlace) {
  // Eight camp-2 start cells, five camp-1 ones: both camps count five.
  StartArea(1, 30, 10, 5);
  StartArea(2, 10, 10, 8);
  struct Case {
    uint8_t joinOrder;
    int col;
  } cases[] = {{0, 10}, {2, 12}, {7, 12}, {4, 14}, {9, 14}};
  for (const Case &c : cases) {
    SCOPED_TRACE(int(c.joinOrder));
    Human &own = f().Players[0];
    own = Human{};
    own.Camp = 1;
    own.JoinOrder = c.joinOrder;
    own.CellY = 3;
    own.CellX = 4;
    f().SetUpOnSceneLoad();
    EXPECT_EQ(own.Present, 1);
    EXPECT_EQ(own.FighterId, kOwnId);
    EXPECT_EQ(own.Name, "少侠");
    EXPECT_EQ(own.MaxLife, 900);
    EXPECT_EQ(own.Placed, 1);
    EXPECT_EQ(own.CellY, 30);
    EXPECT_EQ(own.CellX, c.col);
    EXPECT_EQ(own.SavedCellY, 3);
    EXPECT_EQ(own.SavedCellX, 4);
    EXPECT_EQ(own.PosX, f().Cell(30, c.col).PixelX - 81);
    EXPECT_EQ(own.PosY, f().Cell(30, c.col).PixelY - 91);
    // The start points are the last start cells of each camp; the fighter
    // turns from its own toward the other.
    EXPECT_EQ(f().StartPoints[1].X, f().Cell(30, 14).PixelX);
    EXPECT_EQ(f().StartPoints[2].Y, f().Cell(10, 17).PixelY);
    EXPECT_EQ(own.Facing, TRO_Fight::DirectionBetween(f().Cell(10, 17).PixelX, f().Cell(10, 17).PixelY,
                                                      f().Cell(30, 14).PixelX, f().Cell(30, 14).PixelY, 0));
    EXPECT_EQ(Placements(), (std::vector<std::pair<int, int>>{{30, c.col}}));
    f().RemoveCampPresence(0, 30, c.col, 1, 0);
  }
}

TEST_F(BattleSetUp, AnOwnFighterWithoutACampWaitsForTheServersCell) {
  StartArea(1, 30, 10, 5);
  StartArea(2, 10, 10, 5);
  f().SetUpOnSceneLoad();
  EXPECT_EQ(f().Players[0].Placed, 0);
  EXPECT_TRUE(Placements().empty());
}

TEST_F(BattleSetUp, WithoutStartAreasOnlyTheFixedCellsOfTheirWarKindsPlaceTheOwnFighter) {
  struct Case {
    uint8_t warKind;
    int32_t map;
    uint8_t camp;
    bool placed;
    int row, col;
  } cases[] = {
      {1, 100, 1, false, 0, 0},     {7, 100, 1, true, 45, 47},   {7, 100, 2, true, 62, 48},
      {5, 100, 1, true, 20, 60},    {11, 100, 2, true, 93, 60},  {13, 100, 1, true, 26, 20},
      {13, 9602, 2, true, 93, 60},  {5, 9606, 1, true, 74, 101}, {5, 9609, 1, true, 77, 101},
      {5, 9611, 2, true, 162, 105}, {12, 9601, 1, true, 20, 60}, {12, 100, 1, false, 0, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::to_string(c.warKind) + " " + std::to_string(c.map) + " " + std::to_string(c.camp));
    f().WarKind = c.warKind;
    f().BattleMap = c.map;
    f().MapWidth = f().MapHeight = 3200; // cells 0-200
    f().ComputeCellPositions();
    for (int32_t r = 0; r <= f().GridMax; ++r)
      for (int32_t col = 0; col <= f().GridMax; ++col)
        f().Ground(r, col) = GroundCell{1, 0, 0, 1};
    Human &own = f().Players[0];
    own = Human{};
    own.Camp = c.camp;
    f().SetUpOnSceneLoad();
    EXPECT_EQ(own.Placed, c.placed ? 1 : 0);
    EXPECT_EQ(own.CellY, c.row);
    EXPECT_EQ(own.CellX, c.col);
    EXPECT_EQ(Placements().size(), c.placed ? 1u : 0u);
    // No start areas: the start points stay off the field.
    EXPECT_EQ(f().StartPoints[1].X, -100);
    EXPECT_EQ(f().StartPoints[2].Y, -100);
    if (c.placed)
      f().RemoveCampPresence(0, c.row, c.col, c.camp, 0);
  }
}

TEST_F(BattleSetUp, NpcsOfTheJoinListTakeCampTwoStartCellsAndTheUnplacedLeave) {
  f().WarKind = 12;
  StartArea(1, 30, 10, 3);
  StartArea(2, 10, 10, 3);
  f().Players[0].Camp = 1;
  f().ExpectedNpcCount = 6;
  f().JoinList = {{101, 0, "", 2}, {0, 0, "", 5}, {44003, 0, "", 1}, {101, 0, "头目", 2}};
  f().SetUpOnSceneLoad();
  // The walkable start cell and its eight walkable neighbours allow nine
  // NPCs; the join list names five.
  const char *names[] = {"山贼", "山贼", "", "头目", "头目"};
  for (int32_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(f().Npcs[k].TypeId, k == 2 ? 44003 : 101);
    EXPECT_EQ(f().Npcs[k].FighterId, 100000000 + k * 100000 + f().Npcs[k].TypeId);
    if (k != 2) {
      EXPECT_EQ(f().Npcs[k].Name, names[k]);
    }
    EXPECT_EQ(f().Npcs[k].Camp, 2);
  }
  // Three start cells: the first three NPCs of the list that may stand
  // there take them in order; type 44003 never stands on one.
  const Human &first = f().Npcs[0];
  EXPECT_EQ(first.Placed, 1);
  EXPECT_EQ(first.CellY, 10);
  EXPECT_EQ(first.CellX, 10);
  EXPECT_EQ(first.Life, 300);
  EXPECT_EQ(first.MaxLife, 800);
  EXPECT_EQ(first.Shape, 3);
  EXPECT_EQ(first.BodyRows, 2);
  EXPECT_EQ(f().Npcs[1].CellX, 11);
  EXPECT_EQ(f().Npcs[2].Present, 0);
  EXPECT_EQ(f().Npcs[3].CellX, 12);
  EXPECT_EQ(f().Npcs[4].Present, 0);
  EXPECT_EQ(f().Npcs[5].Present, 0);
  EXPECT_EQ(f().ExpectedNpcCount, 3);
  EXPECT_EQ(f().SceneReady, 1);
  EXPECT_EQ(f().AddNpc.SetUpNpcCount, 3);
}

TEST_F(BattleSetUp, InWarKindOneANpcMayStandBesideItsStartArea) {
  f().Players[0].Camp = 1;
  StartArea(1, 30, 10, 1);
  StartArea(2, 10, 10, 1);
  f().ExpectedNpcCount = 2;
  f().JoinList = {{101, 0, "", 2}};
  f().SetUpOnSceneLoad();
  EXPECT_EQ(f().Npcs[0].CellY, 9);
  EXPECT_EQ(f().Npcs[0].CellX, 9);
  EXPECT_EQ(f().Npcs[1].CellY, 9);
  EXPECT_EQ(f().Npcs[1].CellX, 10);
}

TEST_F(BattleSetUp, TheDisplacementOfAFieldBattleStaysOnTheGrid) {
  // War kind 10 displaces the NPCs of the other camp along the columns; the
  // known random table draws 0 here, so they move three columns (and no
  // rows with seven NPCs expected).
  f().WarKind = 10;
  f().Players[0].Camp = 1;
  StartArea(1, 30, 10, 1);
  StartArea(2, 10, f().GridMax - 3, 2);
  f().ExpectedNpcCount = 7;
  f().JoinList = {{101, 0, "", 2}};
  f().SetUpOnSceneLoad();
  EXPECT_EQ(f().Npcs[0].CellY, 10);
  EXPECT_EQ(f().Npcs[0].CellX, f().GridMax);
  EXPECT_EQ(f().Npcs[0].PosX, f().Cell(10, f().GridMax).PixelX - 81);
  EXPECT_EQ(f().Npcs[1].Present, 1);
}

} // namespace

TEST_F(BattleSetUp, TheOwnLifeComesFromTheRoleElseTheWorldElseTheRoster) {
  Human &own = f().Players[0];
  own.Life = 1000;
  zu_ManManager->slots[0]->Player->maxLife = 0;
  f().SetUpOnSceneLoad();
  EXPECT_EQ(own.Life, 1000);
  EXPECT_EQ(own.MaxLife, 1000);

  zu_Role = std::make_unique<Tzu_Role>();
  zu_Role->Qi = 640;
  zu_Role->QiMax = 800;
  zu_Role->Neili = 75;
  f().SetUpOnSceneLoad();
  EXPECT_EQ(own.Life, 640);
  EXPECT_EQ(own.MaxLife, 800);
  EXPECT_EQ(own.InnerPower, 75);
  zu_Role.reset();
}

TEST_F(BattleSetUp, OnBoardAFightingShipTheOtherCampStepsBack) {
  // War kind 8 displaces the other camp's NPCs only while the boat battle
  // runs (states 3-6), by q + 4 columns toward camp 1.
  const int32_t row = 10, col = 40;
  for (const uint8_t state : {0, 2, 3, 6, 7}) {
    SetUp();
    f().WarKind = 8;
    f().BattleMap = 990000;
    f().Players[0].Camp = 1;
    StartArea(1, 30, 10, 1);
    StartArea(2, row, col, 1);
    f().ExpectedNpcCount = 1;
    f().JoinList = {{101, 0, "", 1}};
    BoatBattleState = state;
    f().SetUpOnSceneLoad();
    const int32_t q = f().SharedRandom(static_cast<uint8_t>((row + 101 % 256 + col) % 256), 4);
    const bool aboard = state >= 3 && state <= 6;
    EXPECT_EQ(f().Npcs[0].CellY, row) << int(state);
    EXPECT_EQ(f().Npcs[0].CellX, aboard ? col - (q + 4) : col) << int(state);
    BoatBattleState = 0;
    TearDown();
  }
  SetUp();
}
