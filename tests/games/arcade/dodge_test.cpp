// The arrow dodging game: the pointer held below the slope, arrows at 45
// degrees shot again once they leave, and a hero who stands still somewhere
// either survives the 62 seconds or is hit.
#include "games/arcade/tenemyfight.h"

#include "games/arcade/arcade_fixture.h"
#include "support/step_until.h"

namespace zu::test {
namespace {

class DodgeTest : public ArcadeTest {};

TEST_F(DodgeTest, ThePointerIsHeldBelowTheSlopesDiagonal) {
  const struct {
    int32_t x, y, outX, outY;
  } cases[] = {{0, 0, 135, 435}, {700, 0, 600, 120}, {300, 100, 300, 345}, {400, 500, 400, 435}, {500, 300, 500, 300}};
  for (const auto &c : cases) {
    int32_t x = c.x, y = c.y;
    TPlayer::ClampPointer(x, y);
    EXPECT_EQ(x, c.outX) << c.x << "," << c.y;
    EXPECT_EQ(y, c.outY) << c.x << "," << c.y;
  }
}

TEST_F(DodgeTest, ArrowsFlyAtFortyFiveDegreesAndAreShotAgainOnceGone) {
  Start(3);
  ASSERT_EQ(ArcherList.size(), 7u);
  // After the two quiet seconds.
  ASSERT_TRUE(StepUntil([&] { Frame(); }, [&] { return EnemyFight->Arrow->Started; }, 500, "the first arrows shot"));
  for (int i = 0; i < 20 && Running(); ++i) {
    Frame();
    for (const TArcherRec &a : ArcherList)
      if (!a.ArrowGone) {
        EXPECT_EQ(a.ArrowX - a.ArrowStartX, a.ArrowY - a.ArrowStartY);
      }
  }
  TArcherRec &a = ArcherList[0];
  a.ArrowStartX = 700;
  Frame();
  if (Running()) {
    EXPECT_TRUE(a.ArrowGone);
  }
  Frame();
  if (Running()) {
    EXPECT_FALSE(a.ArrowGone);
    EXPECT_EQ(a.ArrowStartX, a.X + 20);
  }
}

TEST_F(DodgeTest, AHeroOutOfEveryArrowsLineWinsAndOneInTheirWayLoses) {
  // Archers held below the bottom edge shoot arrows that are gone at once:
  // the hero lasts the 62 seconds.
  Start(3);
  Pointer(600 + 74, 435 + 4);
  ASSERT_TRUE(RunUntilEnd(70000, [] {
    for (TArcherRec &a : ArcherList) {
      a.Y = a.StartY = 600;
      a.WalkClock = zu_NowTime;
    }
  }));
  EXPECT_EQ(MiniGameResult, 1);
  EXPECT_TRUE(Has(TakeQueued(), std::string("\x8A\x13", 2)));

  // Standing in the middle of the slope, he is hit.
  zu_NowTime += 20000;
  Start(3);
  Pointer(450 + 74, 300 + 4);
  ASSERT_TRUE(RunUntilEnd(70000));
  EXPECT_EQ(MiniGameResult, 0);
}

} // namespace
} // namespace zu::test
