// The pet shark in the whole client against the local gateway, in the
// shark pool where the gateway sets shark accounts down: the shark merchant
// sells a shark to a player without one (159/8), the keeper opens the care
// window, which feeds the shark for its price and starts the training game, played with
// scripted mouse moves (the shark chases a bomb now and then) and jumps to
// its end; then the arena's steward opens the fish arena's lobby, a table
// is joined, the ready mark given and the scripted race followed to its
// result lines. A shark renamed at the keeper's takes its seat at the table
// by its new name. Frames: shark_pool.png, shark_care.png, shark_training.png,
// fish_lobby.png, fish_table.png, shark_race.png, shark_result.png and
// renamed_table.png beside the data.
#include <gtest/gtest.h>

#include <string>

#include "games/table/hob_game.h"
#include "games/table/hob_kit.h"
#include "games/table/hob_menu.h"
#include "games/table/hob_sharkmenu.h"
#include "games/table/hob_sharkrace.h"
#include "games/table/table_games.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "platform/input.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr int32_t kSharkPoolScene = 1250;

class PetShark : public test::LiveWorld {
protected:
  PetShark() : LiveWorld(60000, true) {}
  void TearDown() override {
    Hob_TrainShark.reset();
    Hob_SharkGame.reset();
    Hob_SharkRace.reset();
    LiveWorld::TearDown();
  }
  static bool HasShark() { return zu_StageCtrl && zu_StageCtrl->Shark.SharkId != 0; }
  static const Tzu_NPC *PoolPerson(const std::string &name) {
    for (int32_t i = 0; zu_NPCManager && i < zu_NPCManager->UsedCount; ++i)
      if (const Tzu_NPC *n = zu_NPCManager->Slots[static_cast<std::size_t>(i)].get(); n && n->Name == name)
        return n;
    return nullptr;
  }
  static bool InThePool() {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == kSharkPoolScene && !zu_SceneCtrl->WaitingReady &&
           PoolPerson("鲨鱼饲养员");
  }
  // A click on one of the pool's people: the mouse rests over the figure,
  // which makes it the hovered object, and the click runs its service.
  void ClickPoolPerson(const std::string &name) {
    Tzu_NPC *npc = const_cast<Tzu_NPC *>(PoolPerson(name));
    ASSERT_NE(npc, nullptr) << name;
    const int32_t x = npc->X - zu_MapCtrl->ViewX, y = npc->Y - zu_MapCtrl->ViewY - 30;
    zu_StageCtrl->MouseMove(0, x, y);
    Frame();
    zu_MenuHandler->Hover = npc;
    zu_StageCtrl->MouseDown(0, 0, x, y);
    zu_StageCtrl->MouseUp(0, 0, x, y);
    Frame();
  }
};

TEST_F(PetShark, AdoptedInThePoolFedAndTrainedToTheEnd) {
  // The window pictures are loaded before the windows name theirs.
  DumpWindows("news.png");
  InstallTableGameHooks();
  ASSERT_TRUE(EnterWorld("sharkless1", [] { return InThePool() && zu_Role && zu_Role->Money == 12345; }))
      << Transcript();
  EXPECT_FALSE(HasShark());
  DumpScene("shark_pool.png");

  // Without a shark the arena's steward lets nobody in. (Each person is
  // clicked once: an NPC takes no second click within 800 ms.)
  ClickPoolPerson("斗鱼场管事");
  ASSERT_TRUE(RunUntil([] {
    return zu_NoteForm && !zu_NoteForm->systemLines.empty() && zu_NoteForm->systemLines.back().text == "你没有鲨鱼了！";
  }));
  EXPECT_TRUE(Hob_SharkRaceMenu == nullptr || !Hob_SharkRaceMenu->Visible);
  EXPECT_FALSE(LoggedNow("REQ 159 13")) << Transcript();

  // The merchant sells one; the server's record follows.
  ClickPoolPerson("鲨鱼商人");
  ASSERT_TRUE(Logged("REQ 159 08")) << Transcript();
  ASSERT_TRUE(Logged("shark adopted")) << Transcript();
  ASSERT_TRUE(RunUntil(HasShark));
  EXPECT_EQ(zu_StageCtrl->Shark.Name, "小蓝");

  ClickPoolPerson("鲨鱼饲养员");
  ASSERT_TRUE(RunUntil([] { return Hob_SharkMenu && Hob_SharkMenu->Visible; }));
  EXPECT_EQ(Hob_SharkMenu->Texts[5], "30");
  DumpWindows("shark_care.png");

  Hob_SharkMenu->Feed();
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(Logged("REQ 159 0c")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->Shark.Satiety == 40; }));
  EXPECT_EQ(Hob_SharkMenu->Texts[5], "40");
  // The feeding cost the 10000 taels its question named; a second one is
  // more than the money left and changes nothing.
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 2345; })) << Transcript();
  // The feeding's picture runs as the window is painted.
  ASSERT_TRUE(RunUntil([] {
    PaintWindows();
    return !Hob_SharkMenu->FeedAni->Active;
  }));
  Hob_SharkMenu->Feed();
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(Logged("shark feeding refused")) << Transcript();
  EXPECT_EQ(zu_StageCtrl->Shark.Satiety, 40);
  EXPECT_EQ(zu_Role->Money, 2345);

  Hob_SharkMenu->Train();
  ASSERT_TRUE(zu_SceneCtrl->MiniGameActive);
  EXPECT_EQ(zu_SceneCtrl->MiniGame, 57);
  EXPECT_FALSE(Hob_SharkMenu->Visible);
  ASSERT_TRUE(Logged("REQ 159 09")) << Transcript();
  timeoutSeconds = 60;
  // The mouse sweeps up and down the field and the shark jumps now and
  // then; in the game's middle third it chases the first bomb in the field
  // instead, so that it touches bombs.
  bool dumped = false;
  ASSERT_TRUE(PlayMiniGame(50 * 40, [&](int32_t frame) {
    int32_t x = 300 + (frame * 3) % 200, y = 120 + (frame * 5) % 260;
    const bool chase = frame >= 500 && frame < 1000;
    if (chase && Hob_TrainShark)
      for (int32_t b = 1; b <= THob_TrainShark::kBombs; ++b)
        if (const THob_GameUnit *bomb = Hob_TrainShark->Bombs[static_cast<std::size_t>(b)].get();
            bomb && bomb->Visible && bomb->X > 120) {
          x = bomb->X + bomb->Width / 2;
          y = bomb->Y + bomb->Height / 2;
          break;
        }
    zu_MenuHandler->SetMousePos(x, y);
    zu_SceneCtrl->MiniGameMouseMove(0, x, y);
    if (!chase && frame % 90 == 45)
      zu_SceneCtrl->MiniGameMouseDown(mbRight, 0, x, y);
    if (frame == 400 && !dumped) {
      zu_SceneCtrl->DrawMiniGame();
      DumpScene("shark_training.png");
      dumped = true;
    }
  }));
  EXPECT_FALSE(zu_SceneCtrl->MiniGameActive);
  // Each touched bomb went out as it happened, and their count at the end.
  ASSERT_TRUE(Logged("REQ 159 0a")) << Transcript();
  ASSERT_TRUE(Logged("shark touched a bomb")) << Transcript();
  ASSERT_TRUE(Logged("REQ 159 0b")) << Transcript();
  ASSERT_TRUE(Logged("shark training ended with")) << Transcript();
  EXPECT_FALSE(LoggedNow("shark training ended with 0 bombs")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->Shark.TrainingDegree > 120; }));
}

TEST_F(PetShark, AJoinedTableRacesToItsResult) {
  DumpWindows("news.png");
  InstallTableGameHooks();
  ASSERT_TRUE(EnterWorld("shark2", [] { return HasShark() && InThePool(); })) << Transcript();
  ClickPoolPerson("斗鱼场管事");
  ASSERT_TRUE(Logged("REQ 159 13")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Hob_SharkRaceMenu && Hob_SharkRaceMenu->RoomCount == 1; }));
  THob_SharkRaceMenu &lobby = *Hob_SharkRaceMenu;
  lobby.Hovered = 2;
  lobby.ChooseRow();
  EXPECT_EQ(lobby.Joinable, 1);
  DumpWindows("fish_lobby.png");
  lobby.JoinOrOpen();
  ASSERT_TRUE(Logged("REQ 159 19 02 00")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Hob_SharkRaceMenu->RoomMenu && Hob_SharkRaceMenu->RoomMenu->Visible; }));
  THob_SmallMenu &table = *Hob_SharkRaceMenu->RoomMenu;
  EXPECT_FALSE(lobby.Visible);
  EXPECT_EQ(table.OwnNotReady, 1);
  EXPECT_EQ(table.Cells[1][1].Text, "小蓝");
  DumpWindows("fish_table.png");
  table.StartOrReady();
  ASSERT_TRUE(Logged("REQ 159 17 02 00 01")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Hob_SharkRace != nullptr; }));
  EXPECT_FALSE(FishArenaShown());
  EXPECT_EQ(zu_SceneCtrl->MiniGame, 59);
  timeoutSeconds = 40;
  // The deep sea: the racers come in again from the field's right end; the
  // frame is taken once the own shark swims there.
  ASSERT_TRUE(RunUntil([] {
    const THob_SharkRace *r = Hob_SharkRace.get();
    return r && r->State == 3 && r->Background == 2 && r->Racers.size() == 2 && r->Racers[r->Own]->Visible &&
           r->Racers[r->Own]->X < 660;
  }));
  // Nothing is drawn past the field's right edge while they come in.
  for (const auto &racer : Hob_SharkRace->Racers) {
    if (racer->Visible) {
      EXPECT_LE(racer->X + racer->Source.Right - racer->Source.Left, 714);
    }
  }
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
  EXPECT_FALSE(LoggedNow("fish arena left")) << Transcript();
}

TEST_F(PetShark, ARenamedSharkSitsAtTheTableByItsNewName) {
  DumpWindows("news.png");
  InstallTableGameHooks();
  ASSERT_TRUE(EnterWorld("shark3", [] { return HasShark() && InThePool(); })) << Transcript();
  ClickPoolPerson("鲨鱼饲养员");
  ASSERT_TRUE(RunUntil([] { return Hob_SharkMenu && Hob_SharkMenu->Visible; }));
  Hob_SharkMenu->Rename();
  ASSERT_TRUE(RunUntil([] { return zu_TextInputForm && zu_TextInputForm->Visible; }));
  zu_TextInputForm->Editor->SetText("大白鲨");
  zu_TextInputForm->PressConfirm();
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->Shark.Name == "大白鲨"; })) << Transcript();
  Hob_SharkMenu->Close();
  ClickPoolPerson("斗鱼场管事");
  ASSERT_TRUE(RunUntil([] { return Hob_SharkRaceMenu && Hob_SharkRaceMenu->RoomCount == 1; }));
  THob_SharkRaceMenu &lobby = *Hob_SharkRaceMenu;
  lobby.Hovered = 2;
  lobby.ChooseRow();
  lobby.JoinOrOpen();
  ASSERT_TRUE(RunUntil([] { return Hob_SharkRaceMenu->RoomMenu && Hob_SharkRaceMenu->RoomMenu->Visible; }));
  DumpWindows("renamed_table.png");
  EXPECT_EQ(Hob_SharkRaceMenu->RoomMenu->Cells[1][1].Text, "大白鲨");
}

} // namespace
