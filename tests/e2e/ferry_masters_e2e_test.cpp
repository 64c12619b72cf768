// The ferry village's masters in the whole client: a walk along the upper
// row runs into the dice master's place, whose game starts on the way; a
// click on the game's 离开 ends it, and the character stands where the game
// began instead of walking on to where the walk was bound (into the next
// master's place, where the walk led further). Frames beside
// the test's data: ferry_dice.png, ferry_after_dice.png.
#include <gtest/gtest.h>

#include <cstdlib>

#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"

using namespace zu;

namespace {

constexpr uint16_t kVillage = 9021;
// The dice game (骰子庄家, the east end of the upper row).
constexpr int32_t kDiceGame = 21;
// The dice table's 离开 button on the screen.
constexpr int32_t kLeaveX = 548, kLeaveY = 440;

class FerryMasters : public test::LiveWorld {
protected:
  FerryMasters() : LiveWorld(60000) {}

  static Tzu_Man &Own() { return *zu_ManManager->OwnMan; }
  // A click on a map point where the view shows it; the walk it starts runs
  // until the character stands or a game takes the screen.
  void WalkTo(int32_t mapX, int32_t mapY) {
    const int32_t x = mapX - zu_MapCtrl->ViewX, y = mapY - zu_MapCtrl->ViewY;
    ASSERT_TRUE(x > 260 && x < 755 && y > 0 && y < 425) << x << "," << y << " is not on the open map";
    ClickAt(x, y);
    ASSERT_TRUE(RunUntil([&] {
      return zu_SceneCtrl->MiniGameActive ||
             (!Own().IsWalking() && std::abs(Own().X - mapX) <= 1 && std::abs(Own().Y - mapY) <= 1);
    })) << "at "
        << Own().X << "," << Own().Y;
  }
};

TEST_F(FerryMasters, LeavingAGameMetOnAWalkLeavesTheCharacterStanding) {
  ASSERT_TRUE(LiveClient::EnterWorld("pier", [] {
    return zu_SceneCtrl && zu_SceneCtrl->SceneNo == kVillage && !zu_SceneCtrl->WaitingReady && Dul_Event &&
           Dul_Event->NpcCount == 12 && zu_ManManager && zu_ManManager->OwnMan;
  }));
  // The quay's own facing (6) stands in the change of scene.
  EXPECT_NE(Transcript().find("MSG 8 3d 23 48 03 28 02 06\n"), std::string::npos) << Transcript();
  LoadWindowPictures();
  // A click just after the change of scene that set the character on the
  // quay would not walk.
  for (int i = 0; i < 50; ++i)
    Frame();
  // From the quay south, east of the rows, to the height of the upper row.
  WalkTo(840, 640);
  WalkTo(820, 730);
  WalkTo(800, 740);
  ASSERT_FALSE(zu_SceneCtrl->MiniGameActive) << "game " << zu_SceneCtrl->MiniGame << " on the way down";
  // West along the upper row, to a point short of the next master: the
  // east master's place lies on the way.
  WalkTo(680, 740);
  ASSERT_TRUE(zu_SceneCtrl->MiniGameActive);
  ASSERT_EQ(zu_SceneCtrl->MiniGame, kDiceGame);
  const int32_t x = Own().X, y = Own().Y;
  EXPECT_GT(x, 700) << "the game began on the way";
  for (int i = 0; i < 10; ++i)
    Frame();
  DumpScene("ferry_dice.png");
  ClickAt(kLeaveX, kLeaveY);
  // The table's drawing acts on the press, as the game loop draws it.
  ASSERT_TRUE(PlayMiniGame(200));
  ASSERT_FALSE(zu_SceneCtrl->MiniGameActive);
  // Two seconds of the map after the game.
  for (int i = 0; i < 100; ++i)
    Frame();
  DumpScene("ferry_after_dice.png");
  EXPECT_FALSE(zu_SceneCtrl->MiniGameActive) << "game " << zu_SceneCtrl->MiniGame << " started after the dice";
  EXPECT_FALSE(Own().IsWalking());
  EXPECT_EQ(Own().X, x);
  EXPECT_EQ(Own().Y, y);
}

} // namespace
