// The battle screen: the own fighter's panel and the countdown captions.
#include <gtest/gtest.h>

#include <set>

#include "battle/tro_artlist.h"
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
    int32_t lastRedX; // the bar runs from x 572 over 132 pixels
  } cases[] = {{1000, 703}, {500, 637}, {0, -1}, {-30, -1}, {5000, 703}};
  for (const Case &c : cases) {
    own.Life = c.life;
    TDirectDrawSurface screen(800, 600);
    RO->DrawBattle(screen);
    int32_t last = -1;
    for (int32_t x = 560; x < 760; ++x)
      if (screen.Pixel(x, 29) == red)
        last = x;
    EXPECT_EQ(last, c.lastRedX) << c.life;
    // The plate and its life figure end short of the hero battle's map at
    // the right edge (from x 718), the figure inside the plate.
    int32_t plate = 0, figureRight = -1;
    for (int32_t y = 2; y < 58; ++y)
      for (int32_t x = 520; x < 800; ++x) {
        plate += x >= 711 && screen.Pixel(x, y) == RGB565(24, 20, 16);
        if (y < 22 && screen.Pixel(x, y) == RGB565(255, 200, 200))
          figureRight = x;
      }
    EXPECT_EQ(plate, 0) << c.life;
    EXPECT_GT(figureRight, 640) << c.life;
    EXPECT_LE(figureRight, 710) << c.life;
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

// The inner-power list offers its art's ways of use: every row but the
// last (which cancels) says which way it is, not only the art again.
TEST_F(BattleScreen, TheInnerPowerOptionsAreToldApart) {
  TableStructure &e = f().Commands[17];
  e.ArtCount = 7;
  e.Arts[1].ArtId = 1001;
  const std::string art = ArtListRowText(f(), 17, 1).substr(2);
  std::set<std::string> ways;
  for (int32_t row = 1; row <= 6; ++row) {
    const std::string text = ArtListRowText(f(), 17, row);
    EXPECT_EQ(text.rfind(std::to_string(row) + ".", 0), 0u) << text;
    ways.insert(text.substr(2));
  }
  EXPECT_EQ(ways.size(), 6u);
  EXPECT_EQ(ArtListRowText(f(), 17, 2), "2." + art.substr(0, art.size() - 4) + "二式");
  EXPECT_EQ(ArtListRowText(f(), 17, 7), "7.取消");
  EXPECT_EQ(ArtListRowText(f(), 17, 0), "");
}

// A structure's shot shows for 20 drawn frames; then the structure may act
// again (a tower that never ended its shot would never shoot again). On a
// field of structures (a siege) the shot of a standing tower counts each
// frame once too.
TEST_F(BattleScreen, AStructuresActionEndsAfterTwentyFrames) {
  for (const int32_t warKind : {1, 5}) {
    SCOPED_TRACE(warKind);
    f().WarKind = warKind;
    f().StructureCount = 2;
    f().Structures[1].Present = 1;
    f().Structures[1].Number = 1;
    f().Structures[1].ActionState = 2;
    f().Structures[1].ActionFrame = 0;
    TDirectDrawSurface screen(800, 600);
    for (int frame = 1; frame < 20; ++frame)
      RO->DrawBattle(screen);
    EXPECT_EQ(f().Structures[1].ActionState, 2);
    EXPECT_EQ(f().Structures[1].ActionFrame, 19);
    RO->DrawBattle(screen);
    EXPECT_EQ(f().Structures[1].ActionState, 0);
    EXPECT_EQ(f().Structures[1].ActionFrame, 0);
    EXPECT_EQ(f().Structures[0].ActionFrame, 0); // a resting structure stays
  }
}

// Items on the field and the goal cells show on the ground.
TEST_F(BattleScreen, GroundItemsAndGoalCellsAreDrawn) {
  f().ComputeCellPositions();
  f().Cell(40, 40).GroundItem = 501;
  f().Rules.WinCellY = 42;
  f().Rules.WinCellX = 40;
  TDirectDrawSurface screen(800, 600);
  f().ViewX = -(f().Cell(40, 40).BaseX - 300);
  f().ViewY = -(f().Cell(40, 40).BaseY - 200);
  RO->DrawBattle(screen);
  const BattleCell &item = f().Cell(40, 40);
  EXPECT_EQ(screen.Pixel(item.PixelX + 48, item.PixelY + 16), RGB565(230, 200, 90));
  const BattleCell &goal = f().Cell(42, 40);
  bool outlined = false;
  for (int32_t x = goal.PixelX; x < goal.PixelX + 96; ++x)
    outlined = outlined || screen.Pixel(x, goal.PixelY + 16) == RGB565(80, 255, 80);
  EXPECT_TRUE(outlined);
}
