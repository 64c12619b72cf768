// The world's life cycle through the stage controller: entering the world
// builds the scene controller and its world, the scene change awaits the
// server's scene-ready message, the game clock message sets the clock and the
// playing time, and leaving the world frees it all.
#include <gtest/gtest.h>

#include "base/clock.h"
#include "base/le.h"
#include "data/zu_effect.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_cartmanager.h"
#include "features/trade/tdul_kdraw.h"
#include "gui/manager/tzu_cursor.h"
#include "res/zu_graph.h"
#include "scene/scene_links.h"
#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "shell/stage/tping.h"
#include "shell/stage/zu_stage.h"
#include "support/role_builders.h"
#include "support/stage_harness.h"
#include "world/map/tzu_findpath.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {
namespace {

std::string LoginReply(int32_t roleId) {
  std::string p = Hex("01 00 00 00 00");
  p.push_back(7);
  p += "welcome";
  p.push_back(4);
  p += "Hero";
  p += Hex("0A 0B 0C 0D 0E 0F 10");
  PutI32LE(p, roleId);
  p.push_back(3);
  return p;
}

std::string EnterWorld(int32_t clock, uint16_t scene, uint16_t x, uint16_t y) {
  std::string p;
  PutI32LE(p, clock);
  p += RoleItemList({}) + RoleWornList({});
  std::string rec;
  PutI32LE(rec, 0);
  rec.push_back(4);
  rec += "Hero" + std::string(12, '\0');
  rec.push_back(0);
  rec += std::string(16, '\0');
  PutI32LE(rec, scene);
  PutI32LE(rec, x);
  PutI32LE(rec, y);
  return p + rec + SampleRoleBlock() + RoleLoginTailBytes({});
}

std::vector<uint8_t> Ids(const std::vector<std::string> &requests, std::size_t from) {
  std::vector<uint8_t> ids;
  for (std::size_t i = from; i < requests.size(); ++i)
    ids.push_back(static_cast<uint8_t>(requests[i][0]));
  return ids;
}

class SceneWorld : public ::testing::Test {
protected:
  void SetUp() override {
    Ping = std::make_unique<TPing>();
    h.LoginAndConnect();
    h.Serve(1, LoginReply(4242));
    h.Frames();
    h.Serve(30, EnterWorld(96 * 30 + 8 * 6 + 5, 1000, 400, 300));
    h.Frames();
    ASSERT_EQ(zu_StageCtrl->currentStage, stWorld);
    sentBefore = h.SentRequests().size();
  }
  void TearDown() override { Ping.reset(); }

  StageHarness h;
  std::size_t sentBefore = 0;
};

TEST_F(SceneWorld, EnteringTheWorldBuildsItAndChangesToTheOwnScene) {
  ASSERT_TRUE(zu_SceneCtrl);
  Tzu_SceneCtrl &s = *zu_SceneCtrl;
  EXPECT_TRUE(zu_PlayerManager);
  EXPECT_TRUE(zu_MapCtrl);
  EXPECT_TRUE(Dul_KDraw);
  EXPECT_TRUE(Dul_Event);
  EXPECT_TRUE(Rav_CartManager);
  ASSERT_TRUE(zu_Role);
  EXPECT_EQ(zu_Role->RoleId, 4242);
  ASSERT_TRUE(zu_ManManager);
  ASSERT_NE(zu_ManManager->GetMan(0), nullptr);
  EXPECT_EQ(zu_ManManager->GetMan(0)->RoleId, 4242);
  EXPECT_EQ(s.SceneNo, 1000);
  EXPECT_EQ(s.Kind, skMap16);
  // The path finders of the world, sized for their grids.
  for (auto *f : {zu_FindPath16.get(), zu_ChildFindPath16.get(), zu_NpcFindPath16.get(), zu_FindPath20.get(),
                  zu_ChildFindPath20.get(), zu_NpcFindPath20.get()})
    EXPECT_NE(f, nullptr);
  EXPECT_NE(zu_FindDiamondPath, nullptr);
  EXPECT_NE(zu_ChildFindDiamondPath, nullptr);
  EXPECT_EQ(s.SceneName(s.SceneNo), s.SceneName(1000));
  EXPECT_EQ(s.WaitingReady, 1);
  // The clock: 6 quarters into period 6 of day 30, its odd quarter counted
  // locally.
  EXPECT_EQ(GameKe, 96u * 30 + 8 * 6 + 4);
  EXPECT_EQ(s.Month, 1);
  EXPECT_EQ(s.Day, 0);
  EXPECT_EQ(s.Period, 6);
  EXPECT_EQ(s.Quarter, 5);
}

TEST_F(SceneWorld, SceneReadyEndsTheWaitAndAnswersTheServer) {
  Tzu_SceneCtrl &s = *zu_SceneCtrl;
  h.Serve(49, "");
  h.Frames();
  EXPECT_EQ(s.WaitingReady, 0);
  EXPECT_EQ(Ids(h.SentRequests(), sentBefore), (std::vector<uint8_t>{36, 114}));
  // A second one with nothing pending does nothing.
  h.Serve(49, "");
  h.Frames();
  EXPECT_EQ(h.SentRequests().size(), sentBefore + 2);
}

TEST_F(SceneWorld, MissingSceneReadyIsReplacedAfterTwentySeconds) {
  Tzu_SceneCtrl &s = *zu_SceneCtrl;
  s.ChangeTime = zu_NowTime;
  h.Advance(20000 - 20);
  h.Frames();
  EXPECT_EQ(s.WaitingReady, 1);
  h.Frames();
  EXPECT_EQ(s.WaitingReady, 0);
  EXPECT_EQ(Ids(h.SentRequests(), sentBefore), (std::vector<uint8_t>{36, 114}));
}

TEST_F(SceneWorld, GameClockMessageSetsTheClockAndThePlayingTime) {
  Tzu_SceneCtrl &s = *zu_SceneCtrl;
  h.Serve(49, "");
  h.Frames();
  std::string p;
  PutI32LE(p, 34560 + 96 * 2 + 8 * 11 + 7);
  PutI32LE(p, 480);
  h.Serve(51, p);
  h.Frames();
  EXPECT_EQ(zu_StageCtrl->roleTimeQuarters, 480);
  ASSERT_TRUE(TEffectManager::OnlineTimeSource);
  EXPECT_EQ(TEffectManager::OnlineTimeSource(), 480);
  EXPECT_EQ(s.Year, 1);
  EXPECT_EQ(s.Day, 2);
  EXPECT_EQ(s.Period, 11);
  EXPECT_EQ(s.Quarter, 7);
  EXPECT_EQ(s.Brightness, 26);
  // The clock runs on by itself: 75 s later the next day has begun.
  h.Advance(75000);
  h.Frames();
  EXPECT_EQ(s.Day, 3);
  EXPECT_EQ(s.Period, 0);
  EXPECT_EQ(s.Quarter, 0);
  // A negative time is refused by the handler and changes nothing.
  std::string bad;
  PutI32LE(bad, -5);
  PutI32LE(bad, 0);
  h.Serve(51, bad);
  h.Frames();
  EXPECT_EQ(s.Day, 3);
}

TEST_F(SceneWorld, TheWorldIsDrawnThroughItsLight) {
  Tzu_SceneCtrl &s = *zu_SceneCtrl;
  h.Serve(49, "");
  h.Frames();
  std::vector<uint16_t> back(800 * 600, 0x1234);
  ScenePicture->Fill(0xFFFF);
  s.Brightness = 32;
  s.Tint = 0;
  Tzu_PlainPic *scene = ScenePicture.get();
  s.ComposeFrame(back.data(), 800 * 2);
  EXPECT_EQ(ScenePicture.get(), scene) << "the overlays gave the scene picture back";
  // The scene picture is cleared first; the town's ground is not in this
  // data folder, so the frame is black at any light.
  EXPECT_EQ(back[0], 0);
  EXPECT_EQ(LightMap->At(10, 10), s.Brightness);
  s.Tint = 0x0841;
  s.ComposeFrame(back.data(), 800 * 2);
  EXPECT_EQ(back[12345], 0x0841) << "the tint is added";
  // An unchanged light is kept from frame to frame; a changed one fills the
  // map again, and so does a map written over between frames.
  s.Brightness = 40;
  s.ComposeFrame(back.data(), 800 * 2);
  EXPECT_EQ(LightMap->At(799, 599), 40);
  LightMap->Fill(7);
  s.ComposeFrame(back.data(), 800 * 2);
  EXPECT_EQ(LightMap->At(0, 0), 40);
}

TEST_F(SceneWorld, LeavingTheWorldFreesIt) {
  // The ships exist only when the sea brought them; they go with the world.
  Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  zu_StageCtrl->LeaveStage();
  EXPECT_FALSE(Rav_BoatManager);
  EXPECT_FALSE(Rav_CartManager);
  EXPECT_FALSE(zu_SceneCtrl);
  EXPECT_FALSE(zu_Role);
  EXPECT_FALSE(zu_ManManager);
  EXPECT_FALSE(zu_PlayerManager);
  EXPECT_FALSE(zu_MapCtrl);
  EXPECT_FALSE(Dul_KDraw);
  EXPECT_FALSE(Dul_Event);
  EXPECT_FALSE(zu_FindPath16);
  EXPECT_FALSE(zu_NpcFindPath20);
  EXPECT_FALSE(zu_ChildFindDiamondPath);
}

// A world that ends while a game holds the chat at announcements only
// takes the game's hold with it: the next world's first game gives back the
// mode the player had then, not the one kept from before the last world's.
TEST_F(SceneWorld, AWorldLeftDuringAGameKeepsNoChatModeForTheNext) {
  uint8_t mode = 1;
  const SceneLinkHooks saved = SceneLinks();
  SceneLinks().chatMode = [&mode] { return mode; };
  SceneLinks().setChatMode = [&mode](uint8_t m) { mode = m; };
  ChatAnnouncementsOnlyForMiniGame();
  ASSERT_EQ(mode, 3);
  zu_StageCtrl->LeaveStage();
  mode = 2;
  ChatAnnouncementsOnlyForMiniGame();
  EXPECT_EQ(mode, 3);
  ShowHudAfterMiniGame();
  EXPECT_EQ(mode, 2);
  SceneLinks() = saved;
}

} // namespace
} // namespace zu
