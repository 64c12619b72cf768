// The pet shark in the whole client against the local gateway: the care
// window feeds the shark and starts the training game, which is played
// with scripted mouse moves and jumps to its end; then the fish arena's
// lobby, a table joined, the ready mark and the scripted race followed to
// its result lines. Frames: shark_care.png, shark_training.png,
// fish_lobby.png, fish_table.png, shark_race.png and shark_result.png
// beside the data.
#include <gtest/gtest.h>

#include <string>

#include "games/table/hob_game.h"
#include "games/table/hob_menu.h"
#include "games/table/hob_sharkmenu.h"
#include "games/table/hob_sharkrace.h"
#include "games/table/table_games.h"
#include "gui/tzu_menuhandler.h"
#include "hud/tzu_dialogs.h"
#include "platform/input.h"
#include "scene/zu_scene.h"
#include "shell/zu_stage.h"
#include "support/live_world.h"

using namespace zu;

namespace {

class PetShark : public test::LiveWorld {
protected:
  PetShark() : LiveWorld(60000, true) {}
  void TearDown() override {
    Hob_TrainShark.reset();
    Hob_SharkGame.reset();
    Hob_SharkRace.reset();
    LiveWorld::TearDown();
  }
  bool Sent(const std::string &line) const { return Transcript().find(line) != std::string::npos; }
  bool WaitSent(const std::string &line) {
    return RunUntil([&] { return Sent(line); });
  }
  static bool HasShark() { return zu_StageCtrl && zu_StageCtrl->Shark.SharkId != 0; }
};

TEST_F(PetShark, TheCareWindowFeedsAndTheTrainingGamePlaysToItsEnd) {
  // The window pictures are loaded before the windows name theirs.
  DumpWindows("news.png");
  InstallTableGameHooks();
  ASSERT_TRUE(EnterWorld("shark1", HasShark));
  RunSharkNpcCommand(147);
  ASSERT_NE(Hob_SharkMenu, nullptr);
  ASSERT_TRUE(Hob_SharkMenu->Visible);
  EXPECT_EQ(Hob_SharkMenu->Texts[5], "30");
  DumpWindows("shark_care.png");

  Hob_SharkMenu->Feed();
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(WaitSent("REQ 159 0c")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->Shark.Satiety == 40; }));
  EXPECT_EQ(Hob_SharkMenu->Texts[5], "40");

  Hob_SharkMenu->Train();
  ASSERT_TRUE(zu_SceneCtrl->MiniGameActive);
  EXPECT_EQ(zu_SceneCtrl->MiniGame, 57);
  EXPECT_FALSE(Hob_SharkMenu->Visible);
  ASSERT_TRUE(WaitSent("REQ 159 09")) << Transcript();
  timeoutSeconds = 60;
  // The mouse sweeps up and down the field and the shark jumps now and then.
  bool dumped = false;
  ASSERT_TRUE(PlayMiniGame(50 * 40, [&](int32_t frame) {
    const int32_t x = 300 + (frame * 3) % 200, y = 120 + (frame * 5) % 260;
    zu_MenuHandler->SetMousePos(x, y);
    zu_SceneCtrl->MiniGameMouseMove(0, x, y);
    if (frame % 90 == 45)
      zu_SceneCtrl->MiniGameMouseDown(mbRight, 0, x, y);
    if (frame == 400 && !dumped) {
      zu_SceneCtrl->DrawMiniGame();
      DumpScene("shark_training.png");
      dumped = true;
    }
  }));
  EXPECT_FALSE(zu_SceneCtrl->MiniGameActive);
  ASSERT_TRUE(WaitSent("REQ 159 0b")) << Transcript();
  ASSERT_TRUE(WaitSent("shark training ended with")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->Shark.TrainingDegree > 120; }));
}

TEST_F(PetShark, AJoinedTableRacesToItsResult) {
  DumpWindows("news.png");
  InstallTableGameHooks();
  ASSERT_TRUE(EnterWorld("shark2", HasShark));
  RunSharkNpcCommand(148);
  ASSERT_TRUE(WaitSent("REQ 159 13")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Hob_SharkRaceMenu && Hob_SharkRaceMenu->RoomCount == 1; }));
  THob_SharkRaceMenu &lobby = *Hob_SharkRaceMenu;
  lobby.Hovered = 2;
  lobby.ChooseRow();
  EXPECT_EQ(lobby.Joinable, 1);
  DumpWindows("fish_lobby.png");
  lobby.JoinOrOpen();
  ASSERT_TRUE(WaitSent("REQ 159 19 02 00")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Hob_SharkRaceMenu->RoomMenu && Hob_SharkRaceMenu->RoomMenu->Visible; }));
  THob_SmallMenu &table = *Hob_SharkRaceMenu->RoomMenu;
  EXPECT_FALSE(lobby.Visible);
  EXPECT_EQ(table.OwnNotReady, 1);
  EXPECT_EQ(table.Cells[1][1].Text, "小蓝");
  DumpWindows("fish_table.png");
  table.StartOrReady();
  ASSERT_TRUE(WaitSent("REQ 159 17 02 00 01")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Hob_SharkRace != nullptr; }));
  EXPECT_FALSE(FishArenaShown());
  EXPECT_EQ(zu_SceneCtrl->MiniGame, 59);
  timeoutSeconds = 40;
  ASSERT_TRUE(RunUntil([] { return Hob_SharkRace && Hob_SharkRace->State == 3 && Hob_SharkRace->Background == 2; }));
  zu_SceneCtrl->DrawMiniGame();
  DumpScene("shark_race.png");
  ASSERT_TRUE(RunUntil([] { return Hob_SharkRace && Hob_SharkRace->State == 4; }));
  const THob_SharkRace &race = *Hob_SharkRace;
  ASSERT_EQ(race.ResultLines.size(), 4u);
  EXPECT_EQ(race.ResultLines[0].rfind("第一名  小蓝", 0), 0u) << race.ResultLines[0];
  EXPECT_EQ(race.ResultLines[3], "恭喜第一名获得澜屿币  2000两");
  ASSERT_TRUE(PlayMiniGame(100));
  zu_SceneCtrl->DrawMiniGame();
  DumpScene("shark_result.png");
  // The race ends by itself seven seconds after the result.
  ASSERT_TRUE(RunUntil([] { return !zu_SceneCtrl->MiniGameActive; }));
  EXPECT_FALSE(Sent("fish arena left")) << Transcript();
}

} // namespace
