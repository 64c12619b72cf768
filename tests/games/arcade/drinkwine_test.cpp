// The drinking contest played through the host: the hero's sips, swallows
// and gauge, the rival's lead when nobody drinks, and the contest report of
// number 62.
#include "games/arcade/tdul_drinkwine.h"

#include "games/arcade/arcade_fixture.h"
#include "support/step_until.h"

namespace zu::test {
namespace {

class DrinkWineTest : public ArcadeTest {
protected:
  TDul_DrinkWine &game() { return *Dul_DrinkWine; }
  // Holds the button until the bowl is drunk dry, then swallows.
  void DrinkOneBowl() {
    Press(400, 300);
    ASSERT_TRUE(StepUntil([&] { Frame(); }, [&] { return !Running() || game().Phase != 1 || game().HeroBowl.Top < 0; },
                          200, "the bowl drunk down to its top or the drinking over"));
    Release(400, 300);
    ASSERT_TRUE(StepUntil([&] { Frame(); }, [&] { return !Running() || (!game().HeroSwallowing && !game().Released); },
                          200, "the swallow ended"));
  }
};

TEST_F(DrinkWineTest, SipsSpeedUpEveryThirdAndASmallSwallowAddsAtMostAPixel) {
  Start(1);
  // After the two-second challenge.
  ASSERT_TRUE(StepUntil([&] { Frame(); }, [&] { return game().Phase == 1; }, 500, "the drinking phase"));
  Press(400, 300);
  std::vector<int32_t> tops{game().HeroBowl.Top};
  for (int i = 0; i < 6; ++i) {
    Frames(8); // 160 ms: one sip
    tops.push_back(game().HeroBowl.Top);
  }
  EXPECT_EQ(tops, (std::vector<int32_t>{53, 53, 53, 49, 45, 41, 33}));

  // A swallow after a short drink: 500 ms lost, a pixel at most gained.
  game().HeroBowl.Top = 49;
  const int32_t gauge = game().HeroGauge.Top;
  Release(400, 300);
  Frames(2);
  EXPECT_TRUE(game().HeroSwallowing);
  Frames(24);
  EXPECT_FALSE(game().HeroSwallowing);
  EXPECT_EQ(game().HeroGauge.Top, gauge - 1);
  EXPECT_EQ(game().HeroBowl.Top, TDul_DrinkWine::kHeroBowlBottom);
}

TEST_F(DrinkWineTest, ARivalDrinkingAloneWinsAndTheContestReportsTheLoss) {
  const struct {
    int32_t number;
    bool heroDrinks;
    int32_t result;
    std::string request;
  } cases[] = {
      {1, false, 0, std::string("\x8A\x13", 2)},
      {1, true, 1, std::string("\x8A\x13", 2)},
      {62, false, 0, std::string("\x31\x7C\x05\x00\x01\x00\x00\x00\x01", 9)},
      {62, true, 1, std::string("\x31\x7C\x05\x00\x01\x00\x00\x00\x00", 9)},
  };
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_ControlForm->HuntKind = 3;
  zu_ControlForm->ContestValues = {5, 1, 0};
  for (const auto &c : cases) {
    SCOPED_TRACE(std::to_string(c.number) + (c.heroDrinks ? " drinking" : " idle"));
    zu_NowTime += 20000;
    Start(c.number);
    if (c.heroDrinks)
      for (int bowl = 0; bowl < 60 && Running() && game().Phase < 2; ++bowl)
        DrinkOneBowl();
    ASSERT_TRUE(RunUntilEnd(120000));
    EXPECT_EQ(MiniGameResult, c.result);
    EXPECT_TRUE(Has(TakeQueued(), c.request));
    EXPECT_EQ(Dul_DrinkWine, nullptr);
  }
  zu_ControlForm.reset();
}

} // namespace
} // namespace zu::test
