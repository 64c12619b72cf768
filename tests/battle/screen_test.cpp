// The battle screen: the own fighter's panel and the countdown captions.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "battle/tro_artlist.h"
#include "battle_fixture.h"
#include "platform/surface.h"
#include "scene/zu_scene.h"
#include "support/scene_text.h"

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

// On the lots of the hero field the hero-battle screen draws the lots'
// overview over the field's top right (from x 607, down to y 120): there
// the plate stands below it, its life bar and gauge clear of it; elsewhere,
// the governor's fort included, at the top.
TEST_F(BattleScreen, TheOwnPanelStandsBelowTheHeroFieldsOverview) {
  Human &own = Stand(f().Players[0], kOwnId, 1, 5, 5);
  own.Name = "少侠";
  own.MaxLife = 1000;
  own.Life = 1000;
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  const uint16_t red = RGB565(220, 40, 40), plate = RGB565(24, 20, 16);
  struct Case {
    uint8_t warKind;
    int32_t scene;
    bool below;
  } cases[] = {{19, 17164, true},  {19, 17128, true},  {19, 17129, true}, {19, 17172, true},
               {19, 17001, false}, {19, 17173, false}, {5, 17164, false}};
  for (const Case &c : cases) {
    f().WarKind = c.warKind;
    zu_SceneCtrl->SceneNo = c.scene;
    TDirectDrawSurface screen(800, 600);
    RO->DrawBattle(screen);
    const int32_t barY = c.below ? 29 + 122 : 29;
    EXPECT_EQ(screen.Pixel(600, barY), red) << c.scene << " " << int(c.warKind);
    EXPECT_EQ(screen.Pixel(703, barY), red) << c.scene << " " << int(c.warKind);
    int32_t under = 0;
    for (int32_t y = 0; y < 122; ++y)
      for (int32_t x = 520; x < 800; ++x)
        under += screen.Pixel(x, y) == plate;
    EXPECT_EQ(under == 0, c.below) << c.scene << " " << int(c.warKind);
  }
  zu_SceneCtrl.reset();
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

// The teleport and flee spots of a battle's map carry their word on the
// cell, in the font the screen writes with: centred on every spot cell the
// word's glyphs stand in the spot's colour, and no pixel of either colour
// lies off the spot cells of that colour, whichever cell the view is
// centred on. A war kind that does not ask for a map's spots marks none.
TEST_F(BattleScreen, TheSpotsOfTheMapAreMarkedOnTheirCells) {
  zu::test::SceneText text;
  const uint16_t teleportColour = RGB565(190, 150, 255), fleeColour = RGB565(255, 240, 150);
  using Cells = std::vector<std::pair<int32_t, int32_t>>;
  struct Case {
    uint8_t warKind;
    int32_t map;
    Cells teleports, flees;
  } cases[] = {
      // Both kinds of special spot.
      {28,
       1739200,
       {{21, 14}, {21, 15}, {22, 14}, {22, 15}, {43, 32}, {44, 33}, {45, 34}, {46, 35}},
       {{30, 41}, {31, 42}, {32, 43}, {33, 44}}},
      // The teleport spots of the event maps and their flee zone.
      {23,
       1711400,
       {{40, 55}, {40, 56}, {41, 55}, {41, 56}},
       {{30, 36}, {30, 37}, {30, 38}, {30, 39}, {44, 33}, {45, 33}, {46, 33}, {47, 33}}},
      // The second set of teleport spots, in its own war kind only.
      {25,
       1735800,
       {{12, 17}, {12, 18}, {12, 19}, {12, 20}, {12, 21}, {12, 22}, {23, 14}, {23, 15}, {23, 16}, {23, 17}},
       {}},
      {23, 1735800, {}, {}},
      {1, 1739200, {}, {}},
      {27, 1711400, {}, {}},
  };
  for (const Case &k : cases) {
    const std::string where = std::to_string(k.warKind) + " on " + std::to_string(k.map);
    f().WarKind = k.warKind;
    f().BattleMap = k.map;
    RO->CollectSpotCells();
    EXPECT_EQ(RO->SpotCells().size(), k.teleports.size() + k.flees.size()) << where;
    // The cells to centre the view on: each spot, and one plain cell.
    Cells views = k.teleports;
    views.insert(views.end(), k.flees.begin(), k.flees.end());
    views.push_back({35, 35});
    for (const auto &[vr, vc] : views) {
      f().ViewX = -(f().Cell(vr, vc).BaseX - 352);
      f().ViewY = -(f().Cell(vr, vc).BaseY - 200);
      TDirectDrawSurface screen(800, 600);
      RO->DrawBattle(screen);
      const auto onCellOf = [&](const Cells &cells, int32_t x, int32_t y) {
        for (const auto &[r, c] : cells) {
          const BattleCell &cell = f().Cell(r, c);
          if (x >= cell.PixelX && x < cell.PixelX + 96 && y >= cell.PixelY && y < cell.PixelY + 32)
            return true;
        }
        return false;
      };
      int32_t stray = 0;
      for (int32_t y = 0; y < 565; ++y)
        for (int32_t x = 0; x < 800; ++x) {
          const uint16_t p = screen.Pixel(x, y);
          stray +=
              (p == teleportColour && !onCellOf(k.teleports, x, y)) || (p == fleeColour && !onCellOf(k.flees, x, y));
        }
      EXPECT_EQ(stray, 0) << where << ", view on " << vr << "," << vc;
      const bool flee = onCellOf(k.flees, f().Cell(vr, vc).PixelX + 48, f().Cell(vr, vc).PixelY + 16);
      const bool teleport = onCellOf(k.teleports, f().Cell(vr, vc).PixelX + 48, f().Cell(vr, vc).PixelY + 16);
      if (!flee && !teleport)
        continue;
      // The word's glyphs inside the diamond, clear of its outline, one
      // either side of the cell's centre line.
      const int32_t cx = f().Cell(vr, vc).PixelX + 48, cy = f().Cell(vr, vc).PixelY + 16;
      int32_t left = 0, right = 0;
      for (int32_t y = cy - 8; y < cy + 8; ++y)
        for (int32_t x = cx - 20; x < cx + 20; ++x)
          if (screen.Pixel(x, y) == (flee ? fleeColour : teleportColour))
            ++(x < cx ? left : right);
      EXPECT_GT(left, 0) << where << ", spot " << vr << "," << vc;
      EXPECT_GT(right, 0) << where << ", spot " << vr << "," << vc;
    }
  }
}

namespace {

// What the screen found when it walked the whole grid every frame: every
// cell placed at its map position shifted by the view, the cells with a
// range mark and those with a terrain piece (war kinds 4 and 9) or an item
// in grid order, and those cells' visibility.
struct WholeWalk {
  std::vector<BattleCell> cells; // rows and columns 0..GridMax
  std::vector<std::pair<int32_t, int32_t>> marked, lying;
};

WholeWalk WalkWholeGrid(const TRO_Fight &f) {
  WholeWalk w;
  const bool terrain = f.WarKind == 4 || f.WarKind == 9;
  for (int32_t r = 0; r <= f.GridMax; ++r)
    for (int32_t c = 0; c <= f.GridMax; ++c) {
      BattleCell cell = f.Cell(r, c);
      cell.PixelX = cell.BaseX + f.ViewX;
      cell.PixelY = cell.BaseY + f.ViewY;
      const bool marked = cell.MoveMark || cell.SkillMark || cell.AreaMark;
      const bool lying = (terrain && cell.TerrainKind != 0) || cell.GroundItem != 0;
      if (marked)
        w.marked.push_back({r, c});
      if (lying)
        w.lying.push_back({r, c});
      if (marked || lying)
        cell.Visible = cell.PixelX <= 899 && cell.PixelX >= -96 && cell.PixelY <= 699 && cell.PixelY >= -32;
      w.cells.push_back(cell);
    }
  return w;
}

} // namespace

// The screen looks only at the cells handed out for writing and those that
// held something: frame after frame it places and draws on the cells the
// walk over the whole grid did. Marks on the grid's edges and corners and
// on both sides of a 64-column boundary, marks and items that come and go,
// terrain that shows only in its war kinds, fighters whose move range
// follows them, and a view that scrolls, jumps and comes back.
TEST_F(BattleScreen, TheCellsDrawnAreThoseTheWholeGridHolds) {
  const int32_t last = f().GridMax;
  Human &own = Stand(f().Players[0], kOwnId, 1, 20, 20);
  own.MoveRange = 3;
  own.ArtRange = 4;
  f().PlayerCount = 1;
  struct Step {
    const char *what;
    std::function<void()> act;
  };
  const Step steps[] = {
      {"nothing on the grid", [] {}},
      {"marks in the corners and on the edges",
       [&] {
         for (auto [r, c] : {std::pair{0, 0}, {0, last}, {last, 0}, {last, last}, {0, 30}, {30, last}})
           f().Cell(r, c).MoveMark = 1;
       }},
      {"marks beside a 64-column boundary",
       [&] {
         for (int32_t c : {62, 63, 64, 65})
           f().Cell(10, c).SkillMark = 1;
       }},
      {"the view scrolls", [&] { f().ViewX -= 48, f().ViewY -= 16; }},
      {"a still view", [] {}},
      {"the corner marks cleared",
       [&] {
         f().Cell(0, 0).MoveMark = 0;
         f().Cell(last, last).MoveMark = 0;
       }},
      {"an item dropped and another picked up",
       [&] {
         f().Cell(40, 41).GroundItem = 301;
         f().Cell(41, 40).GroundItem = 302;
       }},
      {"", [&] { f().Cell(40, 41).GroundItem = 0; }},
      {"terrain outside its war kinds", [&] { f().Cell(35, 36).TerrainKind = 2; }},
      {"the war kind that shows terrain", [&] { f().WarKind = 4; }},
      {"and back", [&] { f().WarKind = 1; }},
      {"the move range around the own fighter",
       [&] { f().CurrentCommand.CurrentPath[0] = 1, f().MarkActionRange(1, 0); }},
      {"the fighter moves on and the range follows",
       [&] {
         // Read without handing the cells out: only the cleared ones are.
         const TRO_Fight &cf = f();
         for (int32_t r = 0; r <= last; ++r)
           for (int32_t c = 0; c <= last; ++c)
             if (cf.Cell(r, c).MoveMark && r > 17 && r < 24 && c > 17 && c < 24)
               f().Cell(r, c).MoveMark = 0;
         own.CellY = 22, own.CellX = 23;
         f().MarkActionRange(1, 0);
       }},
      {"a skill range under a view that jumped before it",
       [&] {
         f().ViewX = 600;
         f().ViewY = -200;
         f().CurrentCommand.CurrentPath[0] = 2;
         f().MarkActionRange(2, 0);
       }},
      {"the skill marks cleared", [&] { f().ClearSkillAndAreaMarks(); }},
      {"a mark placed for a view that then came back",
       [&] {
         const int32_t x = f().ViewX;
         f().ViewX = x + 96;
         f().CurrentCommand.CurrentPath[0] = 18;
         own.ArtMoveRange = 1;
         f().MarkActionRange(2, 0);
         f().ViewX = x;
       }},
      {"the fighter leaves the field: every mark cleared",
       [&] {
         own.Present = 0;
         for (int32_t r = 0; r <= last; ++r)
           for (int32_t c = 0; c <= last; ++c) {
             BattleCell &cell = f().Cell(r, c);
             cell.MoveMark = cell.SkillMark = cell.AreaMark = 0;
           }
       }},
      {"the cells placed anew", [&] { f().ComputeCellPositions(); }},
      {"an area mark at the far corner", [&] { f().Cell(last, last).AreaMark = 1; }},
  };
  TDirectDrawSurface screen(800, 600);
  for (const Step &step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    const TRO_Fight &cf = f();
    const WholeWalk expected = WalkWholeGrid(cf);
    RO->DrawBattle(screen);
    EXPECT_EQ(RO->MarkedCells(), expected.marked);
    EXPECT_EQ(RO->LyingCells(), expected.lying);
    std::vector<std::pair<int32_t, int32_t>> differing;
    for (int32_t r = 0; r <= last; ++r)
      for (int32_t c = 0; c <= last; ++c) {
        const BattleCell &want = expected.cells[static_cast<size_t>(r * (last + 1) + c)];
        const BattleCell &got = cf.Cell(r, c);
        if (got.PixelX != want.PixelX || got.PixelY != want.PixelY || got.Visible != want.Visible)
          differing.push_back({r, c});
      }
    EXPECT_TRUE(differing.empty()) << differing.size() << " cells differ, the first " << differing[0].first << ", "
                                   << differing[0].second;
  }
}

// Fighters are drawn in depth order: one further down the screen in front,
// and of two on one line the one listed first behind. Their foot shadows
// (in their camps' colours) overlap, so the colour where they overlap tells
// which was drawn last.
TEST_F(BattleScreen, FightersOnOneLineKeepTheirListOrder) {
  f().ComputeCellPositions();
  f().ViewX = f().ViewY = 0;
  const auto shadowAt = [&](int32_t first, int32_t second, int32_t firstDy) {
    for (Human *h : {&f().Players[0], &f().Players[1]})
      *h = Human{};
    Stand(f().Players[0], kOwnId, static_cast<uint8_t>(first), 5, 5);
    Stand(f().Players[1], 10002, static_cast<uint8_t>(second), 5, 5);
    // The feet 42 pixels apart across, the first `firstDy` lower.
    f().Players[0].PosX = 200, f().Players[0].PosY = 150 + firstDy;
    f().Players[1].PosX = 242, f().Players[1].PosY = 150;
    f().PlayerCount = 2;
    f().RebuildFighterList();
    TDirectDrawSurface screen(800, 600);
    RO->DrawBattle(screen);
    // The feet of the second stand at x 242 + 129, y 150 + 107: the left
    // end of its shadow's middle row meets the first shadow's right end.
    return screen.Pixel(242 + 129 - 22, 150 + 107);
  };
  const uint16_t blue = RGB565(60, 140, 255), red = RGB565(240, 70, 50);
  EXPECT_EQ(shadowAt(1, 2, 0), red);  // one line: the second listed in front
  EXPECT_EQ(shadowAt(2, 1, 0), blue); // whatever its camp
  EXPECT_EQ(shadowAt(1, 2, 1), blue); // the first one pixel lower: in front
}
