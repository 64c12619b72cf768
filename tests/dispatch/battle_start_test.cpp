#include <gtest/gtest.h>

#include "base/le.h"
#include "battle/tro.h"
#include "dispatch/zu_dispatch.h"
#include "features/events/herobattle/tvex_warkind_19_form.h"
#include "features/sea/trav_boatmanager.h"
#include "features/services/tdul_store.h"
#include "features/services/tmox_movingprops.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/controlbar/zu_controlform.h"
#include "items/rules/zu_battlechecks.h"
#include "net/requests/zu_msgsender.h"
#include "scene/tdul_eventpack.h"
#include "scene/tw_weathermanager.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/data_root.h"
#include "support/stage_harness.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

std::string BattleStart(uint16_t battleId, uint8_t warKind, int32_t map, uint16_t npcIndex = 0) {
  std::string p;
  PutU16LE(p, battleId);
  PutI32LE(p, 5);    // value A
  PutU8(p, 1);       // flag
  PutU8(p, 2);       // byte B
  PutU8(p, 0);       // byte C
  PutU8(p, warKind); // war kind
  PutU8(p, 0);       // byte D
  PutU8(p, 0);       // byte E
  PutI32LE(p, map);  // battle map
  PutI32LE(p, 0);    // value F
  PutU16LE(p, npcIndex);
  PutU16LE(p, 0); // word G
  return p;
}

struct BattleStartMessage : ::testing::Test {
  StageHarness h;
  zu::test::TestDataRoot root;
  void SetUp() override {
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_ManManager->slots[0] = std::make_unique<Tzu_Man>();
    zu_ManManager->slots[0]->RoleId = 10001;
    zu_ManManager->usedCount = 1;
    RO = std::make_unique<TRO>();
    RO->MusicOff = 1;
  }
  void TearDown() override {
    // The hero battle's start shows its screen, which the battle's end
    // closes; left shown, it takes the whisper target a chat line's
    // double click chooses in a later test of the same program.
    CloseHeroBattleScreen();
    RO_Fight.reset();
    RO.reset();
    zu_SceneCtrl.reset();
    zu_ManManager.reset();
  }
  bool Dispatch(const std::string &payload) { return GuardedDispatch(MessageTable(), *zu_StageCtrl, 209, payload, -1); }
};

} // namespace

TEST_F(BattleStartMessage, EntersTheBattleAndMakesTheSceneABattleField) {
  zu_ManManager->slots[0]->Anim = 1; // walking
  EXPECT_TRUE(Dispatch(BattleStart(77, 14, 645500)));
  EXPECT_EQ(RO->BattleId, 77);
  EXPECT_EQ(RO->WarKind, 14);
  EXPECT_EQ(RO->BattleEntered, 1);
  ASSERT_NE(RO_Fight, nullptr);
  EXPECT_EQ(RO_Fight->WarKind, 14);
  EXPECT_EQ(RO_Fight->BattleMap, 645500);
  EXPECT_EQ(RO_Fight->FighterCapacity, 250);
  EXPECT_EQ(zu_SceneCtrl->Kind, 2);
  EXPECT_FALSE(zu_ManManager->slots[0]->IsWalking());

  // A battle of an event's effect takes the same values through the event
  // set-up.
  RO_Fight.reset();
  EXPECT_TRUE(Dispatch(BattleStart(78, 3, 5609, 12)));
  EXPECT_EQ(RO_Fight->WarKind, 3);
  EXPECT_EQ(RO_Fight->BattleMap, 5609);
}

TEST_F(BattleStartMessage, AShortPayloadStopsAfterTheWorldHasStepped) {
  zu_ManManager->slots[0]->Anim = 1; // walking
  EXPECT_FALSE(Dispatch(BattleStart(77, 1, 100).substr(0, 23)));
  EXPECT_EQ(RO_Fight, nullptr);
  EXPECT_EQ(zu_SceneCtrl->Kind, 0);
  EXPECT_FALSE(zu_ManManager->slots[0]->IsWalking());
}

TEST_F(BattleStartMessage, OnSomeScenesTheWalkGoesOn) {
  zu_SceneCtrl->SceneNo = 1744;
  zu_ManManager->slots[0]->Anim = 1; // walking
  EXPECT_TRUE(Dispatch(BattleStart(77, 1, 100)));
  EXPECT_TRUE(zu_ManManager->slots[0]->IsWalking());
}

TEST_F(BattleStartMessage, WarKind14StartsTheControlBarsCountersAfresh) {
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  struct Case {
    uint8_t warKind;
    int32_t map;
    bool countersCleared, bannerCleared;
  };
  const Case cases[] = {
      {14, 211200, true, false}, {14, 17133, false, true}, {14, 211400, false, false}, {3, 211200, false, false}};
  for (const Case &c : cases) {
    Tzu_ControlForm &bar = *zu_ControlForm;
    bar.ContestLines[0].name = "甲";
    bar.NpcKillCount = 7;
    bar.Score = 90;
    bar.Turn = 3;
    bar.SecondPhase = 2;
    bar.BannerText = "开战";
    bar.BannerSeconds = 10;
    RO_Fight.reset();
    EXPECT_TRUE(Dispatch(BattleStart(77, c.warKind, c.map))) << c.map;
    EXPECT_EQ(bar.ContestLines[0].name.empty(), c.countersCleared) << c.map;
    EXPECT_EQ(bar.NpcKillCount == 0 && bar.Score == 0 && bar.Turn == 0 && bar.SecondPhase == 0, c.countersCleared);
    EXPECT_EQ(bar.BannerText.empty() && bar.BannerSeconds == 0, c.bannerCleared) << c.map;
  }
  zu_ControlForm.reset();
}

TEST_F(BattleStartMessage, ASeaBattleTakesTheShipOutOfItsInsideView) {
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  auto shipCommands = [this] {
    int n = 0;
    for (const std::string &r : h.QueuedRequests())
      n += r == std::string("\x9c\x28\x02", 3);
    return n;
  };
  EXPECT_TRUE(Dispatch(BattleStart(77, 1, 100)));
  EXPECT_EQ(shipCommands(), 0);
  RO_Fight.reset();
  EXPECT_TRUE(Dispatch(BattleStart(78, 8, 100)));
  EXPECT_EQ(shipCommands(), 1);
  zu_MsgSender.reset();
}

TEST_F(BattleStartMessage, TheSnowfieldBattlesSnowAndSaveTheWeatherSwitch) {
  struct Case {
    uint8_t warKind;
    int32_t map;
    uint8_t weatherOn;
    uint8_t saved; // 0: no forced weather
  } cases[] = {{3, 5625, 1, 1}, {3, 5640, 0, 2}, {3, 5624, 1, 0}, {3, 5641, 1, 0}, {4, 5630, 1, 0}};
  for (const Case &c : cases) {
    RO_Fight.reset();
    W_WeatherManager.reset();
    zu_SceneCtrl->BattleWeather = 0;
    zu_SceneCtrl->WeatherOn = c.weatherOn;
    EXPECT_TRUE(Dispatch(BattleStart(90, c.warKind, c.map)));
    EXPECT_EQ(zu_SceneCtrl->BattleWeather, c.saved) << c.map;
    if (c.saved) {
      ASSERT_NE(W_WeatherManager, nullptr);
      EXPECT_EQ(W_WeatherManager->Kind, 1);
      EXPECT_EQ(W_WeatherManager->Particles.size(), 700u);
      // The battle's end gives the scene its switch back and applies the
      // own map's weather (scene 0 has none: switched on, the snow manager
      // goes; switched off, it stays empty).
      RO_Fight.reset();
      EXPECT_EQ(zu_SceneCtrl->BattleWeather, 0);
      EXPECT_EQ(zu_SceneCtrl->WeatherOn, c.weatherOn);
      if (c.weatherOn) {
        EXPECT_EQ(W_WeatherManager, nullptr);
      } else {
        ASSERT_NE(W_WeatherManager, nullptr);
        EXPECT_TRUE(W_WeatherManager->Particles.empty());
      }
    } else {
      EXPECT_EQ(W_WeatherManager, nullptr);
    }
  }
  W_WeatherManager.reset();
}

// The special war flag is the synchronised-battle flag: in those kinds the
// own fighter's commands wait on the server's go-ahead.
TEST_F(BattleStartMessage, TheSpecialWarFlagFollowsTheWarKindUnlessLocked) {
  zu_Role = std::make_unique<Tzu_Role>();
  struct Case {
    uint8_t warKind;
    int32_t map;
    uint8_t flag;
  } cases[] = {{3, 5608, 0}, {3, 5609, 1}, {3, 5708, 1}, {3, 5709, 0}, {5, 1, 1}, {15, 1, 1}, {19, 1, 1}, {4, 5650, 0}};
  for (const Case &c : cases) {
    RO_Fight.reset();
    zu_Role->SpecialWar = 1 - c.flag;
    EXPECT_TRUE(Dispatch(BattleStart(70, c.warKind, c.map)));
    EXPECT_EQ(zu_Role->SpecialWar, c.flag) << int(c.warKind) << " " << c.map;
    EXPECT_EQ(IsSyncBattleMode(), c.flag == 1) << int(c.warKind) << " " << c.map;
  }
  // Locked, the flag keeps its value.
  zu_Role->SpecialWarLocked = 1;
  zu_Role->SpecialWar = 0;
  RO_Fight.reset();
  EXPECT_TRUE(Dispatch(BattleStart(70, 15, 1)));
  EXPECT_EQ(zu_Role->SpecialWar, 0);
  zu_Role.reset();
}

TEST_F(BattleStartMessage, TheBattleAreasStartEmpty) {
  zu_Role = std::make_unique<Tzu_Role>();
  zu_Role->BattleBlock[5] = 9;
  zu_Role->BattleCounter = 3;
  zu_Role->BattleArea[45601] = 7;
  EXPECT_TRUE(Dispatch(BattleStart(70, 1, 100)));
  EXPECT_EQ(zu_Role->BattleBlock[5], 0);
  EXPECT_EQ(zu_Role->BattleCounter, 0u);
  EXPECT_EQ(zu_Role->BattleArea[45601], 0);
  zu_Role.reset();
}

TEST_F(BattleStartMessage, ATeamMemberWhoFollowsKeepsWalking) {
  Tzu_Man &own = *zu_ManManager->slots[0];
  Tzu_Group group(20001, "队");
  own.Team = &group;
  own.Anim = 1; // walking
  EXPECT_TRUE(Dispatch(BattleStart(77, 1, 100)));
  EXPECT_TRUE(own.IsWalking());
  // The leader stops.
  RO_Fight.reset();
  own.IsTeamLeader = 1;
  EXPECT_TRUE(Dispatch(BattleStart(78, 1, 100)));
  EXPECT_FALSE(own.IsWalking());
  own.Team = nullptr;
}

TEST_F(BattleStartMessage, ASeaBattleLeavesTheShipsDeck) {
  Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  Rav_BoatManager->OnDeck = 1;
  EXPECT_TRUE(Dispatch(BattleStart(77, 8, 100)));
  EXPECT_EQ(Rav_BoatManager->OnDeck, 0);
  Rav_BoatManager.reset();
}

TEST_F(BattleStartMessage, TheFogBattleRaisesTheFogOnceAndLeavingDropsIt) {
  EXPECT_TRUE(Dispatch(BattleStart(80, 14, 645600)));
  EXPECT_EQ(RO->FogCreated, 1);
  EXPECT_NE(mox_MovingPic, nullptr);
  // A second start while the fog stands makes none and leaves the flag down.
  EXPECT_TRUE(Dispatch(BattleStart(81, 14, 645600)));
  EXPECT_EQ(RO->FogCreated, 0);
  RO->LeaveBattle();
  EXPECT_EQ(mox_MovingPic, nullptr);
  // Another battle of that kind or another map has no fog.
  EXPECT_TRUE(Dispatch(BattleStart(82, 14, 645601)));
  EXPECT_EQ(RO->FogCreated, 0);
  EXPECT_EQ(mox_MovingPic, nullptr);
}

// The shop an NPC's effect opened ends with the field battle: stock and
// window go, the window no longer holds the modal state, and the NPC's
// effect ends so the scene's queue goes on after the battle.
TEST_F(BattleStartMessage, AnOpenShopEndsAndItsNpcEffectWithIt) {
  ASSERT_TRUE(zu_MenuHandler);
  zu_SceneCtrl->AddEffect(nullptr)->Kind = 10;
  zu_SceneCtrl->EffectBusy = 1;
  ActiveStore = std::make_unique<TDul_Store>();
  ActiveStoreForm = new TDul_Store_Form();
  TDul_Store_Form *form = ActiveStoreForm;
  zu_MenuHandler->RegisterForm(form);
  zu_MenuHandler->SetModal(true, form);
  EXPECT_TRUE(Dispatch(BattleStart(77, 1, 100)));
  EXPECT_EQ(ActiveStore, nullptr);
  EXPECT_EQ(ActiveStoreForm, nullptr);
  EXPECT_FALSE(zu_MenuHandler->IsRegistered(form));
  EXPECT_NE(zu_MenuHandler->ModalForm, form);
  EXPECT_EQ(zu_SceneCtrl->EffectCount, 0);
  EXPECT_EQ(zu_SceneCtrl->EffectBusy, 0);
  zu_MenuHandler->ProcessQueues();
}
