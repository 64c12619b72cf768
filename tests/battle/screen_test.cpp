// The battle screen: the own fighter's panel and the countdown captions.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "platform/surface.h"

using namespace zu;
using zu::test::BattleTest;

using BattleScreen = BattleTest;

TEST_F(BattleScreen, TheOwnPanelFillsTheLifeBarByTheOwnLife) {
  Human &own = Stand(f().Players[0], kOwnId, 1, 5, 5);
  own.Name = "少侠";
  own.MaxLife = 1000;
  const uint16_t red = RGB565(220, 40, 40);
  struct Case {
    int32_t life;
    int32_t lastRedX; // the bar runs from x 576 over 108 pixels
  } cases[] = {{1000, 683}, {500, 629}, {0, -1}, {-30, -1}, {5000, 683}};
  for (const Case &c : cases) {
    own.Life = c.life;
    TDirectDrawSurface screen(800, 600);
    RO->DrawBattle(screen);
    int32_t last = -1;
    for (int32_t x = 560; x < 760; ++x)
      if (screen.Pixel(x, 29) == red)
        last = x;
    EXPECT_EQ(last, c.lastRedX) << c.life;
  }
  // A watcher has no panel.
  f().JoinMode = 6;
  TDirectDrawSurface screen(800, 600);
  RO->DrawBattle(screen);
  EXPECT_NE(screen.Pixel(660, 29), red);
}

TEST_F(BattleScreen, EveryCountdownKindHasItsCaption) {
  for (uint8_t k = 0; k <= 5; ++k) {
    EXPECT_FALSE(CountdownCaption(k).empty());
    for (uint8_t j = 0; j < k; ++j)
      EXPECT_NE(CountdownCaption(k), CountdownCaption(j));
  }
  EXPECT_EQ(CountdownCaption(6), CountdownCaption(0));
}
