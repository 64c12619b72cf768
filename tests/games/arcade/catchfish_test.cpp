// The waterfall fish-catching game played through the host: the power bar,
// a strike with too little power or outside the water, near and far
// catches, the pond's limit of fish, and the host's report of game 11.
#include "games/arcade/tqi_catchfishhandle.h"

#include "games/arcade/clocked_arcade_fixture.h"

namespace zu::test {
namespace {

class CatchFishTest : public ClockedArcadeTest {
protected:
  TQI_CatchFishHandle &game() { return *QI_CatchFishHandle; }
  void Charge(int32_t frames) {
    Press(10, 10);
    Frames(frames);
  }
  // A fish of the band swimming right with its body round (x + 60, y + 30),
  // alone in the pond.
  TQI_CatchFishHandle::TFish &Place(bool far, int32_t x, int32_t y) {
    for (auto *band : {&game().Near, &game().Far})
      for (auto &f : *band)
        f.Alive = 0;
    TQI_CatchFishHandle::TFish f;
    f.Column = 1;
    f.Interval = 100000; // it stays where it is
    game().Enter(f, far);
    auto &fish = far ? game().Far.back() : game().Near.back();
    fish.X = x;
    fish.Y = y;
    fish.Direction = 0;
    return fish;
  }
};

TEST_F(CatchFishTest, AStrikeNeedsNineteenSegmentsOverTheWater) {
  Start(11);
  const struct {
    int32_t frames, x, y;
    bool strikes;
  } cases[] = {{18, 360, 410, false}, {30, 20, 100, false}, {19, 500, 600 - 150, true}};
  for (const auto &c : cases) {
    Charge(c.frames);
    Place(false, 300, 380);
    EXPECT_EQ(game().Power, std::min(c.frames, 22));
    Release(c.x, c.y);
    EXPECT_EQ(game().Power, 0);
    EXPECT_EQ(game().Strike.Running, c.strikes);
    Frames(20);
  }
  EXPECT_EQ(game().NearCatches, 0);
}

TEST_F(CatchFishTest, NearFishAreCaughtBeforeAnyFarFishAndFarOnesCountApart) {
  Start(11);
  Charge(25);
  const auto near = Place(false, 300, 380);
  Release(near.X + 60, near.Y + 30);
  EXPECT_EQ(game().NearCatches, 1) << "the near band is searched without a far fish";
  Frames(20);
  Charge(25);
  const auto far = Place(true, 400, 400);
  Release(far.X + 90, far.Y + 30); // one pixel outside a far fish's body
  EXPECT_EQ(game().FarCatches, 0);
  Charge(25);
  Place(true, 400, 400);
  Release(far.X + 60, far.Y + 30);
  EXPECT_EQ(game().FarCatches, 1);
}

// A falling fish drops into the pond on its tenth frame; a swimming one
// shows eleven frames before it turns and starts its count again.
TEST_F(CatchFishTest, FallingFishLandOnTheTenthFrameAndSwimmersTurnAfterTheEleventh) {
  Start(11);
  const struct {
    bool falling;
    int32_t lastFrame;
  } cases[] = {{true, 9}, {false, 10}};
  for (const auto &c : cases) {
    size_t index = 0;
    if (c.falling) {
      index = game().Falling.size();
      game().SpawnFalling(0);
    } else {
      Place(false, 300, 380);
      index = game().Near.size() - 1;
    }
    auto fish = [&]() -> TQI_CatchFishHandle::TFish & {
      return c.falling ? game().Falling[index] : game().Near[index];
    };
    fish().Interval = 30;
    int32_t most = 0;
    const bool done = RunUntil([&] {
      most = std::max(most, fish().Frame);
      return c.falling ? !fish().Alive : (most > 0 && fish().Frame == 0);
    });
    ASSERT_TRUE(done) << (c.falling ? "falling" : "swimming");
    EXPECT_EQ(most, c.lastFrame) << (c.falling ? "falling" : "swimming");
    EXPECT_EQ(fish().Step, c.falling ? c.lastFrame + 1 : 0) << "a falling fish keeps its drop, a swimmer starts anew";
  }
}

TEST_F(CatchFishTest, ThePondHoldsTenAndTheMinuteEndsWithTheReport) {
  Start(11);
  int32_t most = 0;
  ASSERT_TRUE(RunUntilEnd(70000, [&] {
    if (QI_CatchFishHandle)
      most = std::max(most, game().NearAlive + game().FallingAlive);
  }));
  EXPECT_LE(most, 10);
  EXPECT_GT(most, 3);
  EXPECT_TRUE(HasResult(TakeQueued(), 10, 0));
  const auto lines = SystemLines();
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), "基本内功熟练度上升0点") != lines.end());
}

} // namespace
} // namespace zu::test
