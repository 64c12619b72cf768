// The second set of arcade games in the whole client, on the sample data
// and the test's clock: each game started in the town is played a little by
// a scripted pointer and draws its play area from the sample pictures
// (frames written beside the data as arcade_game_<n>.png); the odd-or-even
// bet is then played to its end and leaves the hall through the gateway,
// and the bee-netting game runs its minute and reports to it. The river
// puzzle is solved and its people stand on land on both banks of the
// sample's river (arcade_river_won.png).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "base/clock.h"
#include "games/arcade/cbee.h"
#include "games/arcade/tbarro_finderror.h"
#include "games/arcade/tmox_oddevengame.h"
#include "games/arcade/tmox_passriver.h"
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

class ArcadeGamesTwo : public test::LiveWorld {
protected:
  ArcadeGamesTwo() : LiveWorld(90000, true) {}

  void Press(int32_t x, int32_t y) {
    zu_MenuHandler->MouseX = x;
    zu_MenuHandler->MouseY = y;
    zu_SceneCtrl->MiniGameMouseDown(0, 0, x, y);
  }
  void Release(int32_t x, int32_t y) { zu_SceneCtrl->MiniGameMouseUp(0, 0, x, y); }
};

TEST_F(ArcadeGamesTwo, EachGameDrawsItsPlayAndTheHallGamesLeaveThroughTheGateway) {
  ASSERT_TRUE(LiveClient::EnterWorld(
      "arcade2", [] { return zu_SceneCtrl && zu_SceneCtrl->SceneNo != 0 && !zu_SceneCtrl->WaitingReady; }));
  LoadWindowPictures();
  const uint8_t mapKind = zu_SceneCtrl->Kind;
  zu_SceneCtrl->gameTableNumber = 4;
  // Each game with the pointer that shows it at play: a press at `pressAt`
  // (the help screens close with it), held until `releaseAt` for the
  // fishing game's power bar.
  const struct {
    int32_t number, frames, pressAt, releaseAt, x, y;
  } games[] = {{23, 560, 2, -1, 400, 300},    {31, 40, 2, -1, 300, 380}, {30, 120, 2, -1, 500, 300},
               {29, 140, 2, -1, 420, 300},    {21, 60, 2, -1, 180, 170}, {22, 320, 300, -1, 280, 210},
               {11, 300, 220, 270, 450, 420}, {32, 40, 2, -1, 300, 200}, {12, 250, 2, -1, 300, 400},
               {13, 250, 2, -1, 400, 350}};
  for (const auto &g : games) {
    SCOPED_TRACE(g.number);
    zu_SceneCtrl->StartMiniGame(g.number);
    ASSERT_EQ(zu_SceneCtrl->Kind, skMiniGame);
    zu_MenuHandler->MouseX = g.x;
    zu_MenuHandler->MouseY = g.y;
    ASSERT_TRUE(PlayMiniGame(g.frames, [&](int32_t f) {
      if (f == g.pressAt)
        Press(g.x, g.y);
      if (f == g.releaseAt)
        Release(g.x, g.y);
      if (g.number == 21 && f == g.pressAt + 1)
        Press(260, 440); // throw
    }));
    ASSERT_TRUE(zu_SceneCtrl->MiniGameActive) << "still at play";
    DumpScene("arcade_game_" + std::to_string(g.number) + ".png");
    zu_SceneCtrl->LeaveMiniGameScene();
    EXPECT_EQ(zu_SceneCtrl->Kind, mapKind);
  }

  // The odd-or-even bet played to its end leaves the hall's table.
  timeoutSeconds = 120;
  zu_SceneCtrl->MiniGameTime = zu_NowTime - 20000;
  zu_SceneCtrl->StartMiniGame(21);
  ASSERT_TRUE(PlayMiniGame(1000, [&](int32_t f) {
    if (f == 2)
      Press(180, 170); // even
    if (f == 3)
      Press(260, 440); // throw
  }));
  EXPECT_FALSE(zu_SceneCtrl->MiniGameActive);
  EXPECT_EQ(zu_SceneCtrl->Kind, mapKind);
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("hall left 5 0") != std::string::npos; }));

  // The bee-netting game runs its sixty ticks and reports to the gateway.
  zu_SceneCtrl->MiniGameTime = zu_NowTime - 20000;
  zu_SceneCtrl->StartMiniGame(13);
  ASSERT_TRUE(PlayMiniGame(4000));
  EXPECT_FALSE(zu_SceneCtrl->MiniGameActive);
  ASSERT_TRUE(RunUntil([this] { return Transcript().find("mini-game result 9 ") != std::string::npos; }));
  const std::string t = Transcript();
  EXPECT_NE(t.find("mini-game started"), std::string::npos) << t;
  EXPECT_NE(t.find("table left"), std::string::npos) << t;
  EXPECT_NE(t.find("mini-game ended"), std::string::npos) << t;
}

// Whether the river picture under a person's feet is land: the banks are
// green, the water blue.
bool StandsOnLand(const Tmox_PassRiver &game, const Tmox_PassRiver::TPerson &p) {
  const Tzu_PlainPic &ground = *game.Background;
  // The picture stands 80 pixels right of the screen's edge.
  const int32_t x = p.X + 25 - 80, y = p.Y + 97;
  if (x < 0 || y < 0 || x >= ground.Width || y >= ground.Height)
    return false;
  const uint16_t c = ground.Pixels[y * ground.Width + x];
  const int32_t green = (c >> 5 & 63) * 255 / 63, blue = (c & 31) * 255 / 31;
  return green > blue + 30;
}

TEST_F(ArcadeGamesTwo, TheRiverPuzzleIsWonWithItsPeopleOnLandOnEitherBank) {
  ASSERT_TRUE(LiveClient::EnterWorld(
      "arcade2", [] { return zu_SceneCtrl && zu_SceneCtrl->SceneNo != 0 && !zu_SceneCtrl->WaitingReady; }));
  LoadWindowPictures();
  zu_SceneCtrl->gameTableNumber = 4;
  zu_SceneCtrl->StartMiniGame(31);
  ASSERT_TRUE(mox_PassRiver && mox_PassRiver->Background);
  Tmox_PassRiver &game = *mox_PassRiver;
  ASSERT_TRUE(PlayMiniGame(2, [&](int32_t f) {
    if (f == 1)
      Press(5, 5); // closes the help
  }));
  for (size_t i = 0; i < game.People.size(); ++i)
    EXPECT_TRUE(StandsOnLand(game, game.People[i])) << "person " << i << " on the near bank";
  // Boards the group, rows across and lands it.
  const auto cross = [&](const std::vector<int32_t> &group) {
    const auto click = [&](int32_t person) {
      const TRect &r = game.People[static_cast<size_t>(person)].Hit;
      Press(r.Left + 25, r.Top + 50);
    };
    for (int32_t p : group)
      click(p);
    Press(457, 456);
    ASSERT_EQ(game.Moving, 1);
    ASSERT_TRUE(RunUntil([&] {
      zu_SceneCtrl->DrawMiniGame();
      return game.Moving == 0;
    }));
    for (int32_t p : group)
      click(p);
  };
  const std::vector<std::vector<int32_t>> crossings{{0, 1}, {0}, {0, 3}, {0, 1}, {2, 4}, {2}, {2, 5}, {5}, {0, 1}, {2},
                                                    {2, 5}, {5}, {5, 6}, {0, 1}, {0, 7}, {0}, {0, 1}};
  for (const auto &group : crossings) {
    cross(group);
    ASSERT_EQ(game.Failed, 0);
  }
  zu_SceneCtrl->DrawMiniGame();
  ASSERT_EQ(MiniGameResult, 1);
  // The last two win on arrival and stay on the raft.
  for (size_t i = 0; i < game.People.size(); ++i)
    if (!game.People[i].OnRaft) {
      EXPECT_TRUE(StandsOnLand(game, game.People[i])) << "person " << i << " on the far bank";
    }
  DumpScene("arcade_river_won.png");
  ASSERT_TRUE(PlayMiniGame(1000));
  EXPECT_FALSE(zu_SceneCtrl->MiniGameActive);
}

} // namespace
