// The single-player arcade games in the whole client, on the sample data
// and the test's clock: each game started in the town draws its play area
// from the sample pictures (frames written beside the data as
// arcade_game_<n>.png), and the hospital game left to itself loses and
// ends through the gateway: the start and end requests reach it and the map
// comes back.
#include <gtest/gtest.h>

#include <string>

#include "base/clock.h"
#include "gui/manager/tzu_menuhandler.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/minigame_kinds.h"
#include "scene/zu_scene.h"
#include "support/live_world.h"
#include "text/zu_tpu_chin.h"

using namespace zu;

namespace {

class ArcadeGames : public test::LiveWorld {
protected:
  ArcadeGames() : LiveWorld(60000, true) {}

  // The text renderer comes with the display device, which the in-process
  // client does not open; the games write their texts with it.
  void Fonts() {
    if (TextRenderer)
      return;
    CreateGlyphCacheSurfaces(2);
    LoadFontFilesFrom(DataRoot);
    TextRenderer = std::make_unique<Tzu_Chinese>();
    ownsFonts_ = true;
  }
  void TearDown() override {
    LiveWorld::TearDown();
    if (ownsFonts_) {
      TextRenderer.reset();
      FreeGlyphCacheSurfaces();
    }
  }
  int frames = 0;
  bool ownsFonts_ = false;
};

TEST_F(ArcadeGames, EachGameDrawsItsPlayAreaAndTheHospitalEndsThroughTheGateway) {
  ASSERT_TRUE(LiveClient::EnterWorld(
      "arcade1", [] { return zu_SceneCtrl && zu_SceneCtrl->SceneNo != 0 && !zu_SceneCtrl->WaitingReady; }));
  Fonts();
  const uint8_t mapKind = zu_SceneCtrl->Kind;
  // Games and the pointer that shows them at play.
  const struct {
    int32_t number;
    int32_t mouseX, mouseY;
    int32_t frames;
  } games[] = {{1, 400, 300, 150},  {2, 400, 300, 170}, {3, 500, 400, 160}, {4, 300, 300, 200},
               {5, 400, 300, 200},  {6, 400, 300, 120}, {7, 380, 430, 160}, {8, 400, 300, 100},
               {16, 300, 250, 100}, {24, 500, 300, 40}, {33, 500, 300, 40}};
  for (const auto &g : games) {
    SCOPED_TRACE(g.number);
    zu_SceneCtrl->StartMiniGame(g.number);
    ASSERT_EQ(zu_SceneCtrl->Kind, skMiniGame);
    zu_MenuHandler->MouseX = g.mouseX;
    zu_MenuHandler->MouseY = g.mouseY;
    frames = 0;
    // The in-process client has no display whose frame would draw the
    // game: the test draws it, as the frame does, after every step.
    ASSERT_TRUE(RunUntil([&] {
      if (zu_SceneCtrl->MiniGameActive)
        zu_SceneCtrl->DrawMiniGame();
      return ++frames >= g.frames;
    }));
    DumpScene("arcade_game_" + std::to_string(g.number) + ".png");
    zu_SceneCtrl->LeaveMiniGameScene();
    EXPECT_EQ(zu_SceneCtrl->Kind, mapKind);
  }

  // The hospital game with nobody nursing: every patient dies, the game
  // shows its loss and ends itself.
  timeoutSeconds = 90;
  zu_SceneCtrl->MiniGameTime = zu_NowTime - 20000;
  zu_SceneCtrl->StartMiniGame(16);
  ASSERT_TRUE(RunUntil([] {
    if (zu_SceneCtrl->MiniGameActive)
      zu_SceneCtrl->DrawMiniGame();
    return zu_SceneCtrl->MiniGameActive == 0;
  }));
  EXPECT_EQ(MiniGameResult, 0);
  EXPECT_EQ(zu_SceneCtrl->Kind, mapKind);
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("mini-game ended") != std::string::npos; }));
  const std::string t = Transcript();
  EXPECT_NE(t.find("mini-game started"), std::string::npos) << t;
}

} // namespace
