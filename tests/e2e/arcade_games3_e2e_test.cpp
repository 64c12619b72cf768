// The third set of arcade games in the whole client, on the sample data
// and the test's clock: each game is started in the world, played a little
// by scripted keys or the pointer and drawn from the sample pictures
// (frames written beside the data as arcade3_game_<n>.png); the catching
// game's first variant with a count (47) is then played to its end, and
// the gateway reads the count it sends along with the start and end
// requests.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/clock.h"
#include "games/arcade/tqi_catchmanhandle.h"
#include "games/arcade/tty_carvebee.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/qitime.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "text/zu_tpu_chin.h"

using namespace zu;

namespace {

int64_t FrameMs() { return static_cast<int64_t>(zu_NowTime); }

class ArcadeGamesThree : public test::LiveWorld {
protected:
  ArcadeGamesThree() : LiveWorld(90000, true) {}

  void TearDown() override {
    SetTimerClocks(nullptr, nullptr);
    LiveWorld::TearDown();
  }
  void Key(uint16_t key) { zu_SceneCtrl->KeyDown(key, 0); }
};

TEST_F(ArcadeGamesThree, EachGameDrawsItsPlayAndTheCatchingCountReachesTheGateway) {
  ASSERT_TRUE(LiveClient::EnterWorld(
      "arcade3", [] { return zu_SceneCtrl && zu_SceneCtrl->SceneNo != 0 && !zu_SceneCtrl->WaitingReady; }));
  LoadWindowPictures();
  // The games' interval timers run on the test's clock too.
  SetTimerClocks(FrameMs, FrameMs);
  const uint8_t mapKind = zu_SceneCtrl->Kind;
  const struct {
    int32_t number, frames;
    uint16_t key; // pressed every 25 frames (0: none)
  } games[] = {{20, 400, 40}, {9, 120, 0},   {19, 120, 0}, {14, 260, 37},
               {60, 200, 39}, {15, 120, 38}, {28, 260, 0}, {27, 200, 38}};
  for (const auto &g : games) {
    SCOPED_TRACE(g.number);
    zu_SceneCtrl->StartMiniGame(g.number);
    ASSERT_EQ(zu_SceneCtrl->Kind, skMiniGame);
    ASSERT_TRUE(PlayMiniGame(g.frames, [&](int32_t f) {
      if (g.key != 0 && f % 25 == 5)
        Key(g.key);
      if ((g.number == 9 || g.number == 19) && ty_CarveBee) {
        // The needle is held and drawn a little along the first stroke.
        const TRect tip = ty_CarveBee->Needle->TipBox;
        if (f == 2) {
          zu_MenuHandler->MouseX = tip.Left + 2;
          zu_MenuHandler->MouseY = tip.Top + 2;
          zu_SceneCtrl->MiniGameMouseDown(0, 0, tip.Left + 2, tip.Top + 2);
        }
        if (f > 2 && f < 40)
          zu_MenuHandler->MouseX = zu_MenuHandler->MouseX + (f < 12 ? 2 : 0);
        if (f > 12 && f < 40)
          zu_MenuHandler->MouseY = zu_MenuHandler->MouseY + 2;
      }
    }));
    ASSERT_TRUE(zu_SceneCtrl->MiniGameActive) << "still at play";
    DumpScene("arcade3_game_" + std::to_string(g.number) + ".png");
    zu_SceneCtrl->LeaveMiniGameScene();
    EXPECT_EQ(zu_SceneCtrl->Kind, mapKind);
  }

  // Variant 1 ends at the first figure that reaches the ground; the count
  // goes to the gateway.
  timeoutSeconds = 120;
  zu_SceneCtrl->MiniGameTime = zu_NowTime - 20000;
  zu_SceneCtrl->StartMiniGame(47);
  ASSERT_TRUE(PlayMiniGame(2000));
  EXPECT_FALSE(zu_SceneCtrl->MiniGameActive);
  EXPECT_EQ(zu_SceneCtrl->Kind, mapKind);
  // The count and the end request leave in one frame; the gateway notes
  // them one after the other.
  ASSERT_TRUE(RunUntil([this] {
    const std::string t = Transcript();
    return t.find("catch score ") != std::string::npos && t.find("mini-game ended") != std::string::npos;
  }));
  const std::string t = Transcript();
  EXPECT_NE(t.find("mini-game started"), std::string::npos) << t;
  EXPECT_NE(t.find("mini-game ended"), std::string::npos) << t;
}

} // namespace
