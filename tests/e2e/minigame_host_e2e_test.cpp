// The mini-game host in the whole client against the local gateway: a
// "contest" account is sent a contest game (169/177, values 5, 1, 0: the
// drinking contest, 62) once its town stands. A stand-in for the drinking game, hooked in by the
// test as the real one hooks itself in, shows the number board and the
// countdown of the sample data, wins after some frames and reports to the
// gateway itself, under the hunt counter the gateway sent first (169/186); the host then gives the map back without a
// start or end request (contest games send neither) and closes the game's dialog state. The game's frame is written
// beside the data (contest_game.png). The real drinking match is then played by the whole client on the screen
// (build/test-tmp/drinking_match/match.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "games/arcade/minigame_contract.h"
#include "games/table/hob_kit.h"
#include "hud/controlbar/zu_controlform.h"
#include "res/zu_graph.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class MiniGameHost : public test::LiveWorld {
protected:
  MiniGameHost() : LiveWorld(40000) {}
  void TearDown() override {
    ClearMiniGameHooks();
    board.reset();
    countdown.reset();
    LiveWorld::TearDown();
  }

  std::unique_ptr<TRav_Number> board;
  std::unique_ptr<THob_Num> countdown;
};

TEST_F(MiniGameHost, AContestGameFromTheServerReportsItselfAndGivesTheMapBack) {
  int steps = 0, created = 0;
  bool alive = false;
  TMiniGameHooks &h = MiniGameHooks(TMiniGameClass::DrinkWine);
  h.Create = [&](const TMiniGameStart &start) {
    ++created;
    alive = start.Number == 62;
    board = std::make_unique<TRav_Number>();
    countdown = std::make_unique<THob_Num>(1);
    countdown->SetBounds(420, 200, 55, 55);
    countdown->Start(12);
  };
  h.Exists = [&] { return alive; };
  h.Step = [&] {
    if (++steps < 50)
      return;
    MiniGameResult = 1;
    QueueContestReport(0);
    zu_SceneCtrl->EndMiniGame();
  };
  h.Draw = [&] {
    ScenePicture->Fill(0x2945);
    board->Draw(7);
    countdown->Render(nullptr);
  };
  h.Free = [&] { alive = false; };

  // The town stands (its scene-ready message taken): the gateway sends the
  // contest game only on the answer to it, so the map's own kind is still
  // the scene's here.
  ASSERT_TRUE(LiveClient::EnterWorld("contest1", [] {
    return zu_SceneCtrl && zu_ControlForm && zu_SceneCtrl->SceneNo != 0 && !zu_SceneCtrl->WaitingReady;
  }));
  const uint8_t mapKind = zu_SceneCtrl->Kind;
  ASSERT_TRUE(RunUntil([] { return zu_SceneCtrl->Kind == skMiniGame; }));
  // The gateway put the contest's hunt counter on the bar before the game:
  // nothing here sets it, and the game's report depends on it.
  EXPECT_EQ(zu_ControlForm->HuntKind, 3);
  EXPECT_EQ(zu_ControlForm->HuntShown, 1);
  EXPECT_EQ(zu_ControlForm->HuntRemaining, 1);
  EXPECT_EQ(zu_SceneCtrl->MiniGame, 62);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(zu_ControlForm->ContestValues, (std::array<uint16_t, 3>{5, 1, 0}));
  ASSERT_TRUE(RunUntil([&] { return steps >= 20; }));
  DumpScene("contest_game.png");

  ASSERT_TRUE(RunUntil([&] { return !alive; }));
  EXPECT_EQ(zu_SceneCtrl->Kind, mapKind);
  EXPECT_EQ(zu_SceneCtrl->MiniGameActive, 0);
  const int stepsAtEnd = steps;
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("contest report 5 1 0 won") != std::string::npos; }));
  EXPECT_EQ(steps, stepsAtEnd); // an ended game is not stepped again
  // The answer takes the counter off the bar again.
  ASSERT_TRUE(RunUntil([] { return zu_ControlForm->HuntKind == 0; }));
  EXPECT_EQ(zu_ControlForm->HuntShown, 0);
  // The won match pays the hundred taels its system line names into the
  // purse (the sample role's 12345 taels).
  ASSERT_TRUE(RunUntil([] { return zu_Role && zu_Role->Money == 12345 + 100; }));
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("REQ 36 05 01") != std::string::npos; }));
  const std::string t = Transcript();
  EXPECT_NE(t.find("contest game sent"), std::string::npos) << t;
  EXPECT_EQ(t.find("mini-game started"), std::string::npos) << t;
  EXPECT_EQ(t.find("mini-game ended"), std::string::npos) << t;
  EXPECT_EQ(t.find("contest report", t.find("contest report") + 1), std::string::npos) << t; // once
}

} // namespace

// The drinking match as the player sees it: both gauges at the table's
// sides stand clear of the windows that stay on the screen (the chat above
// all), so that the rival's filling can be watched.
TEST(DrinkingMatchOnScreen, BothGaugesStandClearOfTheChat) {
  zu::test::SampleWorld world = zu::test::MakeSampleWorld(zu::test::FreshTestFolder("drinking_match"));
  ASSERT_NE(world.gate.port, 0);
  world.steppedClock = true;
  const std::string shot = world.File("match.png");
  // The player drinks for a while; the frame comes once the gateway has
  // sent what it sends in the town after the world entry (the corpse it
  // adds, 131, comes last), the notices of the day among it.
  const std::string script =
      std::string(zu::test::kIntoTheWorld) +
      "5000 wait gate contest game sent\n5100 wait minigame\n7800 down 400 300\n9500 up 400 300\n9600 wait gate MSG "
      "131\n10000 dump " +
      shot + "\n10100 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(world, "contest1", script), 0);
  zu::test::RgbPicture p;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot), p)) << shot;
  // The gauges' insides, (108, 128)-(140, 356) and (648, 128)-(680, 356):
  // nearly every pixel shows the pale gauge or its cyan fill.
  for (const int left : {108, 648}) {
    const int seen = zu::test::CountNear(p, left, 128, left + 32, 356, 230, 225, 200) +
                     zu::test::CountNear(p, left, 128, left + 32, 356, 80, 210, 220);
    EXPECT_GE(seen, 32 * 228 * 95 / 100) << (left < 400 ? "the rival's" : "the hero's");
  }
  // Nor does a notice's red back stand over a gauge's frame, whose top
  // shows how near full the gauge is.
  for (const int left : {104, 644})
    EXPECT_EQ(zu::test::CountNear(p, left, 124, left + 40, 360, 255, 0, 0), 0) << left;
}
