// The fire-toad maze and the catching game: the walls counted over three
// frames, a squat that lets a bat pass, the toad and a bat in one frame,
// a win that the closing pause cannot turn into a loss, the time that stops
// at 0; the catcher's target held to the ground, its stop within 9 pixels,
// the figure that walks out after the catch, and the missed count that
// stops at 4.
#include "games/arcade/tqi_catchmanhandle.h"
#include "games/arcade/tqi_firetoadhandle.h"

#include "data/settings/config.h"
#include "games/arcade/timed_arcade_fixture.h"
#include "shell/stage/zu_stage.h"

namespace zu::test {
namespace {

class ToadTest : public TimedArcadeTest {
protected:
  TQI_FireToadHandle &game() { return *QI_FireToadHandle; }
  // Both bats far from the man, in the top corner.
  void BatsAway() {
    for (auto &bat : game().Bats) {
      bat.X = 660;
      bat.Y = 30;
      bat.Heading = 4; // up: held at the top
    }
  }
  // A bat right on the man.
  void BatOnMan() {
    auto &bat = game().Bats[0];
    bat.X = game().ManX;
    bat.Y = game().ManY + 4;
    bat.Heading = 4;
  }
};

TEST_F(ToadTest, ThreeFramesOnAWallMakeTheManFall) {
  Start(15);
  BatsAway();
  game().ManX = 125; // the foot point on the wall cell left of the entrance
  Frame();
  Frame();
  EXPECT_EQ(game().MoveState, 0);
  BatsAway();
  Frame();
  EXPECT_EQ(game().Pose, 2);
  EXPECT_EQ(game().MoveState, 2);
  EXPECT_FALSE(game().Found);
}

TEST_F(ToadTest, ASquattingManLetsABatPass) {
  Start(15);
  BatsAway();
  PressKey(32);
  BatOnMan();
  Frame();
  EXPECT_EQ(game().MoveState, 0);
  ReleaseKey(32);
  BatOnMan();
  Frame();
  EXPECT_EQ(game().MoveState, 2);
  EXPECT_FALSE(game().Found);
}

TEST_F(ToadTest, TheToadWithABatInTheSameFrameIsALoss) {
  Start(15);
  game().ManX = game().ToadX - 19 + 2;
  game().ManY = game().ToadY - 35 + 2;
  BatOnMan();
  Frame();
  EXPECT_EQ(game().MoveState, 2);
  EXPECT_FALSE(game().Found);
}

TEST_F(ToadTest, AFoundToadStaysFoundThroughTheClosingPause) {
  Start(15);
  BatsAway();
  game().ManX = game().ToadX - 19 + 2;
  game().ManY = game().ToadY - 35 + 2;
  Frame();
  ASSERT_TRUE(game().Found);
  ASSERT_TRUE(RunUntilEnd(4000, [this] {
    // A bat on the standing man and the wall under him during the pause.
    BatOnMan();
    game().WallFrames = 5;
  }));
  EXPECT_EQ(MiniGameResult, 1);
}

TEST_F(ToadTest, TheTimeRunsOutAtZero) {
  Start(15);
  ASSERT_TRUE(RunUntilEnd(130000, [this] {
    BatsAway();
    EXPECT_GE(FireToadSecondsLeft, 0);
  }));
  EXPECT_EQ(MiniGameResult, 0);
}

class CatchTest : public TimedArcadeTest {
protected:
  TQI_CatchManHandle &game() { return *QI_CatchManHandle; }
  void Begin(int32_t number) {
    Start(number);
    game().CatcherW = 60;
    game().CatcherH = 90;
    game().FigureW = 40;
    game().FigureH = 48;
  }
};

TEST_F(CatchTest, TheCatcherStaysOnTheGroundAndStopsNearItsTarget) {
  Begin(14);
  Press(90, 400);
  EXPECT_EQ(game().Target, 110); // 80 + half the catcher
  Press(100, 200);               // above the ground: ignored
  EXPECT_EQ(game().Target, 110);
  ASSERT_TRUE(RunUntil([this] { return game().Pose == 1 && game().CatcherX < 120; }, 3000));
  EXPECT_GE(game().CatcherX, 80);
  EXPECT_LE(std::abs(game().CatcherX + 30 - 110), 9);
  for (int i = 0; i < 20; ++i)
    PressKey(39);
  EXPECT_EQ(game().Target, 690); // 720 - half the catcher
}

TEST_F(CatchTest, ACaughtFigureWalksOutSideways) {
  Begin(48);
  game().Spawned = 1;
  auto &f = game().Figure(1);
  f.FrameTimer = std::make_unique<TqiTime>();
  f.GroundTimer = std::make_unique<TqiTime>();
  f.State = 0;
  f.Speed = 1;
  f.X = game().CatcherX;
  f.Y = game().CatcherY - 40;
  Frame();
  ASSERT_EQ(f.State, 1);
  EXPECT_EQ(game().Caught, 1);
  const int32_t x = f.X;
  Frame();
  EXPECT_EQ(f.X, x <= 300 ? x - 3 : x + 3);
  ASSERT_TRUE(RunUntil([&] { return f.State == 3; }, 6000));
}

TEST_F(CatchTest, TheMissedCountStopsAtFour) {
  Begin(14);
  game().Missed = 4;
  game().Spawned = 1;
  auto &f = game().Figure(1);
  f.FrameTimer = std::make_unique<TqiTime>();
  f.GroundTimer = std::make_unique<TqiTime>();
  f.State = 0;
  f.Speed = 3;
  f.X = 700;
  f.Y = 448;
  Frame();
  EXPECT_EQ(f.State, 2);
  EXPECT_EQ(game().Missed, 4);
}

TEST_F(CatchTest, TheGameMastersFiguresFallInOneLaneOnlyWithTheToolsOn) {
  for (const bool tools : {false, true}) {
    SCOPED_TRACE(tools);
    GameMasterFlag = true;
    GmToolsEnabled = tools ? 1 : 0;
    Begin(14);
    Wait(6100);
    ASSERT_TRUE(Running());
    bool allAt500 = true;
    for (int32_t n = 1; n <= game().Spawned; ++n)
      allAt500 = allAt500 && game().Figure(n).X == 500;
    EXPECT_GE(game().Spawned, 3);
    EXPECT_EQ(allAt500, tools);
    zu_SceneCtrl->LeaveMiniGameScene();
    QI_CatchManHandle.reset();
  }
  GameMasterFlag = false;
  GmToolsEnabled = 0;
}

} // namespace
} // namespace zu::test
