#include <gtest/gtest.h>

#include "base/le.h"
#include "battle/tro_receive.h"
#include "battle_fixture.h"
#include "data/zu_sound.h"
#include "res/zu_file.h"
#include "scene/zu_scene.h"
#include "support/data_root.h"
#include "support/res_builders.h"

using namespace zu;
using zu::test::BattleTest;

using BattleState = BattleTest;

TEST_F(BattleState, ABattleWithoutFightersVisitsEverySlotUpToTheCapacity) {
  EXPECT_EQ(f().RecountFighters(), 0);
  EXPECT_EQ(f().FighterCapacity, 50);
  EXPECT_EQ(f().PlayerCount, 50);
  EXPECT_EQ(f().NpcCount, 50);
  f().WarKind = 13;
  f().RecountFighters();
  EXPECT_EQ(f().FighterCapacity, 250);
  f().WarKind = 12;
  f().BattleMap = 9602;
  f().RecountFighters();
  EXPECT_EQ(f().PlayerCount, 250);
}

TEST_F(BattleState, CountsRunToTheHighestPresentSlotAndTheListCopiesThem) {
  Stand(f().Players[0], kOwnId, 1, 5, 5);
  Stand(f().Players[7], 77, 2, 6, 6);
  Stand(f().Npcs[2], 100200101, 2, 9, 9);
  EXPECT_EQ(f().RecountFighters(), 11);
  EXPECT_EQ(f().PlayerCount, 8);
  EXPECT_EQ(f().NpcCount, 3);
  EXPECT_EQ(f().FighterCapacity, 11);
  f().Players[7].CoopArtName = "合击";
  f().RebuildFighterList();
  EXPECT_EQ(f().Fighters[7].FighterId, 77);
  EXPECT_EQ(f().Fighters[7].CoopArtName, "合击");
  EXPECT_EQ(f().Fighters[7].ListSide, 1);
  EXPECT_EQ(f().Fighters[3].Present, 0);
  EXPECT_EQ(f().Fighters[10].FighterId, 100200101);
  EXPECT_EQ(f().Fighters[10].ListSide, 2);
  EXPECT_EQ(f().FindListedFighter(100200101), 10);
  EXPECT_EQ(f().FindListedFighter(0), -1);
  EXPECT_EQ(f().FindPlayerFighter(77), 7);
  EXPECT_EQ(f().FindPlayerFighter(78), -1);

  f().CountFightersByCamp();
  EXPECT_EQ(f().Camp1Count, 1);
  EXPECT_EQ(f().Camp2Count, 1);
  f().WarKind = 11; // contest battles keep their counts
  Stand(f().Players[3], 33, 2, 7, 7);
  f().CountFightersByCamp();
  EXPECT_EQ(f().Camp2Count, 1);
}

// A fallen fighter is drawn only while it sinks out of sight.
TEST_F(BattleState, ListedFightersAreDrawnUnlessFallenOrHitOutOfSight) {
  Stand(f().Players[0], kOwnId, 1, 5, 5);
  Human &other = Stand(f().Players[1], 55, 2, 6, 6);
  f().RecountFighters();
  f().RebuildFighterList();
  EXPECT_TRUE(f().IsListedFighterDrawn(0));
  EXPECT_TRUE(f().IsListedFighterDrawn(1));
  other.HitAnimation[0] = 1;
  f().RebuildFighterList();
  EXPECT_FALSE(f().IsListedFighterDrawn(1));
  other.Hidden = 2;
  f().RebuildFighterList();
  EXPECT_TRUE(f().IsListedFighterDrawn(1));
  other.Fallen = 1;
  f().RebuildFighterList();
  EXPECT_TRUE(f().IsListedFighterDrawn(1));
  other.FallSteps = kFallSteps;
  f().RebuildFighterList();
  EXPECT_FALSE(f().IsListedFighterDrawn(1));
}

TEST_F(BattleState, EnteringSetsTheCapacityByWarKindAndResetsTheLinks) {
  struct Case {
    uint8_t warKind;
    int32_t map;
    uint8_t capacity;
  } cases[] = {{1, 100, 50},   {5, 1, 250},     {14, 1, 250},   {29, 1, 250}, {3, 21208, 55},
               {3, 5602, 250}, {3, 16016, 250}, {3, 16018, 50}, {16, 1, 50}};
  for (const Case &c : cases) {
    RO_Fight.reset();
    RO->WarKind = c.warKind;
    RO->BattleMap = c.map;
    RO->EnterBattle();
    EXPECT_EQ(f().FighterCapacity, c.capacity) << int(c.warKind) << " " << c.map;
    EXPECT_EQ(f().WarKind, c.warKind);
  }
  EXPECT_EQ(f().Players[4].CompanionIndex, -1);
  EXPECT_EQ(f().Npcs[4].OwnerIndex, -1);
  EXPECT_EQ(f().MouseX, 400);
  EXPECT_EQ(f().MouseY, 300);
  EXPECT_EQ(f().RepeatTarget, -1000);
  ASSERT_NE(f().Players[0].GaugeTimer, nullptr);
  ASSERT_NE(f().Npcs[249].GaugeTimer, nullptr);
  EXPECT_EQ(f().Players[1].GaugeTimer, nullptr);
}

namespace {

// A short silent RIFF/WAVE file.
std::string Wav() { return test::BuildWave(std::string(200, '\0')); }

// A sound form whose packages hold the three battle pieces.
struct MusicFixture {
  MusicFixture() {
    std::vector<std::unique_ptr<Tzu_MrgFile>> packages;
    const std::string tone = Wav();
    packages.push_back(Tzu_MrgFile::FromBytes(
        test::BuildMrgPackage({{"FIGHT", tone}, {"FIGHT3", tone}, {"SEA", tone}, {"TOWN", tone}})));
    soundForm = std::make_unique<TsoundForm>(std::move(packages), true);
    soundForm->ToggleMusic();
    PlayMusic("TOWN");
  }
  ~MusicFixture() { soundForm.reset(); }
};

} // namespace

TEST_F(BattleState, BattleMusicFollowsTheWarKindAndTheMapComesBackAfter) {
  MusicFixture music;
  RO->MusicOff = 0;
  struct Case {
    uint8_t warKind;
    const char *piece;
  } cases[] = {{14, "Fight"}, {15, "Fight3"}, {3, "Fight3"}, {1, "Fight"}};
  RO_Fight.reset();
  for (const Case &c : cases) {
    RO->LeaveBattle();
    PlayMusic("TOWN");
    RO->WarKind = c.warKind;
    RO->EnterBattle();
    EXPECT_EQ(CurrentMusicName(), c.piece) << int(c.warKind);
  }
  RO->LeaveBattle();
  EXPECT_EQ(CurrentMusicName(), "TOWN");
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_SceneCtrl->SceneNo = 9812;
  RO->EnterBattle();
  RO->LeaveBattle();
  EXPECT_EQ(CurrentMusicName(), "sea");
  zu_SceneCtrl.reset();
}

// The scene is set up once the roster has named the fighters: a roster that
// comes a few turns after the start still finds the scene unbuilt. The hero
// battle, which has no roster, sets up at once, and a roster that never
// comes stops holding the scene after its wait.
TEST_F(BattleState, TheSceneWaitsForTheRosterAtMostItsWait) {
  struct Case {
    uint8_t warKind;
    int32_t rosterTurn; // the turn the roster comes on, or -1
    int32_t loadedTurn; // the first turn that finds the scene set up
  } cases[] = {{1, 3, 3}, {1, -1, TRO::kRosterWaitTurns}, {19, -1, 0}};
  for (const Case &c : cases) {
    RO->LeaveBattle();
    RO->WarKind = c.warKind;
    RO->EnterBattle();
    int32_t loaded = -1;
    for (int32_t turn = 0; turn <= TRO::kRosterWaitTurns + 1 && loaded < 0; ++turn) {
      if (turn == c.rosterTurn)
        RO->RosterReceived = 1;
      RO->TickBattle();
      if (RO->SceneLoaded)
        loaded = turn;
    }
    EXPECT_EQ(loaded, c.loadedTurn) << int(c.warKind) << " " << c.rosterTurn;
  }
}

// A battle whose roster places the fighters (no start areas) has them on
// their cells before the grid has its positions; the view still comes to
// the own fighter once the scene stands, its feet in the view's middle, and
// stays there while it stands.
TEST_F(BattleState, TheViewComesToAFighterTheRosterPlacedBeforeTheGrid) {
  zu::test::TestDataRoot root;
  TBattleMap map;
  map.Width = 1600;
  map.Height = 1088;
  map.Side = 69;
  map.Cells.assign(69 * 69, GroundCell{1, 0, 0, 1});
  ASSERT_TRUE(zu::test::WriteMrgPackage(root.Folder() + "FightDat/BattleMap.mrg", {{"1739200", map.Build()}}));
  RO->LeaveBattle();
  RO->WarKind = 28;
  RO->BattleMap = 1739200;
  RO->EnterBattle();
  // The roster: the own fighter alone, on (40, 40).
  std::string roster;
  PutU16LE(roster, 1);
  PutI32LE(roster, kOwnId);
  roster += std::string("\x01\x28\x28\x07", 4);
  PutI32LE(roster, 900);
  roster += std::string(14, '\0');
  ASSERT_EQ(roster.size(), 2u + 26u);
  HandleBattleMessage(220, roster);
  for (int32_t turn = 0; turn < 8; ++turn) {
    RO->TickBattle();
    if (turn < 2)
      continue;
    int32_t x = 0, y = 0;
    ASSERT_TRUE(RO->FighterFeet(0, x, y)) << turn;
    EXPECT_EQ(x, 448) << turn;
    EXPECT_EQ(y, 316) << turn;
  }
}
