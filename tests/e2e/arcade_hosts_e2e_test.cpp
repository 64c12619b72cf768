// The arcade masters of the arcade hall in the whole client: the gateway
// places the character among them, a click on a master walks up to him and
// starts his game through his event (request 138/15 goes out, the scene
// becomes the game's), and the game's end runs his praise or comfort. The
// catching master's game (47) is played to its end, whose count the gateway
// reads; the doctor's hospital game (16) is left at once and lost. Frames
// beside the test's data: hosts_hall.png, hosts_game_47.png,
// hosts_comfort.png, hosts_game_16.png, hosts_comfort_16.png; the whole
// client's frame of the hall under the chat: hall_chat.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "base/clock.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_talkform.h"
#include "net/qitime.h"
#include "platform/surface.h"
#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"

using namespace zu;

namespace {

// The arcade hall.
constexpr uint16_t kHall = 9022;

int64_t HostsFrameMs() { return static_cast<int64_t>(zu_NowTime); }

class ArcadeHosts : public test::LiveWorld {
protected:
  ArcadeHosts() : LiveWorld(90000, true) {}

  void TearDown() override {
    SetTimerClocks(nullptr, nullptr);
    LiveWorld::TearDown();
  }
  // Where the player arrives every master's name (8 pixels a byte, 15
  // high, from 40 left of the feet and 82 over them) either reads whole in
  // the clear part of the view (right of the chat window, left of the side
  // bar, above the bottom bar) or lies off the screen's world part.
  static void ExpectNoNameCutAtTheViewsEdges() {
    constexpr int32_t kSideBarLeft = 755, kBottomBarTop = 425;
    ASSERT_NE(zu_NoteForm, nullptr);
    const int32_t clearLeft = zu_NoteForm->Left + zu_NoteForm->Width;
    int shown = 0;
    for (int32_t i = 0; zu_NPCManager && i < zu_NPCManager->UsedCount; ++i) {
      const Tzu_NPC *n = zu_NPCManager->Get(i);
      if (!n || !n->Shown)
        continue;
      const int32_t left = n->X - 40 - zu_MapCtrl->ViewX, top = n->Y - 82 - zu_MapCtrl->ViewY;
      const int32_t right = left + 8 * static_cast<int32_t>(n->Name.size()), bottom = top + 15;
      const bool whole = left >= clearLeft && right <= kSideBarLeft && top >= 0 && bottom <= kBottomBarTop;
      const bool off = right <= 0 || left >= 800 || bottom <= 0 || top >= kBottomBarTop;
      shown += whole;
      EXPECT_TRUE(whole || off) << n->Name << "'s name at " << left << "," << top << " is cut";
    }
    EXPECT_GE(shown, 15) << "masters whose names read where the player arrives";
  }
  // The master's line after a game, then its close by the NPC's arrow.
  void ExpectLineAndClose(const std::string &line, const std::string &frame) {
    ASSERT_TRUE(RunUntil([] { return zu_TalkForm && zu_TalkForm->Visible && zu_TalkForm->LineCount == 2; }));
    Frame();
    PaintWindows();
    EXPECT_EQ(zu_TalkForm->Line(1), line);
    DumpWindows(frame);
    zu_TalkForm->NpcArrow->LeftDown(TShiftState{}, 0, 0);
    ASSERT_TRUE(RunUntil([] { return !zu_TalkForm->Visible && zu_SceneCtrl->EffectBusy == 0; }));
  }
};

TEST_F(ArcadeHosts, AMastersClickStartsHisGameAndItsEndRunsHisLine) {
  ASSERT_TRUE(LiveClient::EnterWorld("arcadehost", [] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == kHall && !zu_SceneCtrl->WaitingReady && Dul_Event &&
           Dul_Event->NpcCount == 28 && zu_TalkForm;
  }));
  LoadWindowPictures();
  SetTimerClocks(HostsFrameMs, HostsFrameMs);
  const uint8_t mapKind = zu_SceneCtrl->Kind;
  for (int i = 0; i < 5; ++i)
    Frame();
  DumpScene("hosts_hall.png");
  ExpectNoNameCutAtTheViewsEdges();

  // The catching master (捕头) on tile (15, 14) offers the first counted
  // catching game. Its count is reported: the last game is long past.
  EXPECT_EQ(Dul_Event->NpcList[16].Name, "捕头");
  zu_SceneCtrl->MiniGameTime = zu_NowTime - 20000;
  // The player's chat shows every line (mode 1); the game holds it at the
  // announcements, and its end gives the player's mode back.
  ASSERT_NE(zu_NoteForm, nullptr);
  ASSERT_EQ(zu_NoteForm->Mode, 1);
  ClickTile(15, 14);
  ASSERT_TRUE(RunUntil([] { return zu_SceneCtrl->MiniGameActive && zu_SceneCtrl->MiniGame == 47; }))
      << "game " << zu_SceneCtrl->MiniGame << " runs";
  EXPECT_EQ(zu_SceneCtrl->Kind, skMiniGame);
  EXPECT_EQ(zu_NoteForm->Mode, 3);
  ASSERT_TRUE(Logged("mini-game started"));
  ASSERT_TRUE(PlayMiniGame(60));
  DumpScene("hosts_game_47.png");
  timeoutSeconds = 120;
  ASSERT_TRUE(PlayMiniGame(2000));
  ASSERT_FALSE(zu_SceneCtrl->MiniGameActive);
  EXPECT_EQ(zu_SceneCtrl->Kind, mapKind);
  EXPECT_EQ(zu_NoteForm->Mode, 1) << "the chat window's mode after the game";
  // Nothing was caught: the game is lost and the master comforts.
  ExpectLineAndClose("胜败乃兵家常事，下回再来。", "hosts_comfort.png");
  ASSERT_TRUE(RunUntil([this] { return LoggedNow("catch score ") && LoggedNow("mini-game ended"); }));

  // The doctor (郎中) on tile (13, 14) offers the hospital game; left at
  // once, it is lost.
  EXPECT_EQ(Dul_Event->NpcList[15].Name, "郎中");
  ClickTile(13, 14);
  ASSERT_TRUE(RunUntil([] { return zu_SceneCtrl->MiniGameActive && zu_SceneCtrl->MiniGame == 16; }));
  EXPECT_EQ(zu_SceneCtrl->Kind, skMiniGame);
  ASSERT_TRUE(PlayMiniGame(40));
  DumpScene("hosts_game_16.png");
  zu_SceneCtrl->MiniGameTime = zu_NowTime - 20000;
  zu_SceneCtrl->EndMiniGame();
  EXPECT_EQ(zu_SceneCtrl->Kind, mapKind);
  ExpectLineAndClose("胜败乃兵家常事，下回再来。", "hosts_comfort_16.png");
}

// The tattoo master (刺青师) on tile (19, 14) offers the tattoo, whose loss
// the client reports to the server rather than to the master's lose event:
// the gateway's answer is the only word the player gets of it, a system
// line of comfort, and no dialogue opens.
TEST_F(ArcadeHosts, ALostTattooIsAnsweredWithComfort) {
  ASSERT_TRUE(LiveClient::EnterWorld("arcadehost", [] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == kHall && !zu_SceneCtrl->WaitingReady && Dul_Event &&
           Dul_Event->NpcCount == 28 && zu_TalkForm && zu_NoteForm;
  }));
  LoadWindowPictures();
  SetTimerClocks(HostsFrameMs, HostsFrameMs);
  for (int i = 0; i < 5; ++i)
    Frame();
  EXPECT_EQ(Dul_Event->NpcList[18].Name, "刺青师");
  ClickNpc("刺青师");
  ASSERT_TRUE(RunUntil([] { return zu_SceneCtrl->MiniGameActive && zu_SceneCtrl->MiniGame == 9; }))
      << "game " << zu_SceneCtrl->MiniGame << " runs";
  ASSERT_TRUE(PlayMiniGame(20));
  // Left before any checkpoint: the carving failed.
  zu_SceneCtrl->MiniGameTime = zu_NowTime - 20000;
  zu_SceneCtrl->EndMiniGame();
  ASSERT_TRUE(RunUntil([this] { return LoggedNow("mini-game result 8 0"); }));
  // A system notice: the chat's system-news kind (12) under its heading.
  ASSERT_TRUE(RunUntil([] {
    const auto &lines = zu_NoteForm->chatLines;
    return std::any_of(lines.begin(), lines.end(), [](const auto &l) {
      return l.kind == 12 && l.text.find("刺字失败。胜败乃兵家常事，下回再来。") != std::string::npos;
    });
  }));
  EXPECT_FALSE(zu_TalkForm->Visible);
  EXPECT_EQ(zu_SceneCtrl->EffectBusy, 0);
}

// The chat window lies over the hall's floor with no ground of its own: its
// coloured lines read only on a dark floor, and faded into the town
// square's light paving that the hall shared. The frame is taken in the
// hall once the sample's chat lines have come; under the lines' column
// few pixels are light grey.
TEST(ArcadeHallOnScreen, TheChatReadsOverTheHallsFloor) {
  const test::SampleWorld world = test::MakeSampleWorld("arcade_hall_chat");
  ASSERT_NE(world.gate.port, 0);
  const std::string shot = world.File("hall_chat.png");
  const std::string script = std::string(test::kIntoTheWorld) + "5000 wait msg 49\n5100 wait map\n5200 wait 9 msg 4\n" +
                             "5300 move 700 560\n5400 wait still\n5500 dump " + shot + "\n5600 quit\n";
  ASSERT_EQ(test::PlayInWorld(world, "arcadehost", script), 0) << world.Transcript();
  test::RgbPicture p;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(shot), p));
  const int lightGrey = test::LightGreyBehindChatLines(p);
  EXPECT_LT(lightGrey, 226 * 150 / 100) << "light grey pixels behind the chat lines";
}

} // namespace
