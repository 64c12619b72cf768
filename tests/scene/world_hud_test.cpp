// The team portrait strip and the world map window: the portraits and the
// health bars of a team in battle, the member named under the mouse, and
// the world map's pages, arrows and the points where places lie.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "gui/gui_fixture.h"
#include "net/zu_texttables.h"
#include "res/tzu_cachepicdb.h"
#include "scene/tdul_grouppicform.h"
#include "scene/tdul_mapform.h"
#include "scene/zu_scene.h"
#include "support/data_root.h"
#include "support/res_builders.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"

namespace zu {
namespace {

// Sets up a team of three whose looks cover the strip's cases: 1 and 128 have a portrait, 0 has
// none. The battle tests make RO_Fight themselves.
class TeamStripTest : public test::GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    ASSERT_TRUE(test::WriteMrgPackage(root.Folder() + "pic/menu.mrg",
                                      {{"hbd201", test::BuildPicture16(36, 36, std::vector<uint16_t>(36 * 36, 1))},
                                       {"hgd201", test::BuildPicture16(36, 36, std::vector<uint16_t>(36 * 36, 2))}}));
    zu_CachePicDB = std::make_unique<Tzu_CachePicDB>(root.Folder() + "pic/menu.mrg");
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_GroupManager = std::make_unique<Tzu_GroupManager>();
    const int32_t ids[] = {501, 502, 503};
    const uint8_t looks[] = {1, 128, 0};
    const char *names[] = {"甲", "乙", "丙"};
    for (int i = 0; i < 3; ++i) {
      players.push_back(std::make_unique<Tzu_Player>(ids[i]));
      players.back()->name = names[i];
      players.back()->look = looks[i];
      Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->AddMan(ids[i]));
      // The man only points at the player. The players vector keeps it alive until the fixture is
      // destroyed, which is after TearDown.
      m->Player = players.back().get();
      men.push_back(m);
    }
    zu_GroupManager->AddGroup(501, "队");
    Tzu_Group *g = zu_GroupManager->FindGroup(501);
    g->Leader = men[0];
    g->AddMember(men[1]);
    g->AddMember(men[2]);
    zu_GroupManager->OwnGroup = g;
  }
  // Takes the globals down in the reverse order of SetUp, so the group goes before the men it
  // points to. RO_Fight goes first, and the next test starts without a battle.
  void TearDown() override {
    RO_Fight.reset();
    zu_GroupManager.reset();
    zu_ManManager.reset();
    zu_SceneCtrl.reset();
    zu_CachePicDB.reset();
    GuiTest::TearDown();
  }
  // Fills one battle slot and raises PlayerCount to cover it, never lowering it. Filling slot 4
  // after slot 0 gives 5; the slots between stay as they were.
  void Fighter(int slot, int32_t id, int32_t life, int32_t maxLife) {
    Human &h = RO_Fight->Players[slot];
    h.Present = 1;
    h.FighterId = id;
    h.Life = life;
    h.MaxLife = maxLife;
    RO_Fight->PlayerCount = static_cast<uint8_t>(std::max<int>(RO_Fight->PlayerCount, slot + 1));
  }

  test::TestDataRoot root;
  std::vector<std::unique_ptr<Tzu_Player>> players;
  std::vector<Tzu_Man *> men;
  TDul_GroupPicForm strip;
};

// Cells are 38 pixels apart and a portrait starts 2 pixels in, so the second lies at 38 + 2 = 40.
// The third member has look 0 and adds no picture.
TEST_F(TeamStripTest, PortraitsSitSideBySideAndLooksWithoutAPictureGetNone) {
  strip.Render(mh());
  ASSERT_EQ(canvas.pictures.size(), 2u);
  EXPECT_EQ(canvas.pictures[0].index, zu_CachePicDB->GetFacePicture(0, 2, 1));
  EXPECT_EQ(canvas.pictures[0].x, 2);
  EXPECT_EQ(canvas.pictures[1].index, zu_CachePicDB->GetFacePicture(1, 2, 1));
  EXPECT_EQ(canvas.pictures[1].x, 40);
  EXPECT_TRUE(canvas.fills.empty()) << "no health bars outside a battle";
  // Without a team nothing is drawn.
  canvas.Clear();
  zu_GroupManager->OwnGroup = nullptr;
  strip.Render(mh());
  EXPECT_TRUE(canvas.pictures.empty());
}

// The expected widths fit life * 36 / (maxLife + 1) cut to whole pixels: 33 * 36 / 101 gives 11, 1
// * 36 / 2 gives 18, and 100 of 100 gives 35, not 36. With 2000000000 the product does not fit in
// 32 bits, so that case needs wider arithmetic.
TEST_F(TeamStripTest, HealthBarsInBattle) {
  zu_SceneCtrl->Kind = skFieldBattle;
  RO_Fight = std::make_unique<TRO_Fight>();
  struct Case {
    int32_t life, maxLife, width;
    // 1 of 1 is full life and still gets yellow, while 100 of 100 gets green: the colours here go
    // with the width of the bar, not with the share of life.
    uint16_t colour;
  } cases[] = {
      {100, 100, 35, 0x07E0}, {33, 100, 11, 0xFFE0}, {1, 1, 18, 0xFFE0}, {2000000000, 2000000000, 35, 0x07E0},
      {5, 100, 1, 0xF800},
  };
  for (const Case &c : cases) {
    canvas.Clear();
    Fighter(0, 501, c.life, c.maxLife);
    strip.Render(mh());
    ASSERT_EQ(canvas.fills.size(), 1u) << c.life << "/" << c.maxLife;
    EXPECT_EQ(canvas.fills[0].first, (TRect{2, 40, 2 + c.width, 44}));
    EXPECT_EQ(canvas.fills[0].second, c.colour);
  }
  // The last present fighter of an id counts; members who do not fight get
  // no bar.
  Fighter(3, 502, 0, 100);
  // 502 now has two present slots. The later one gives 50 * 36 / 100 = 18; the earlier, with life
  // 0, would give 0.
  Fighter(4, 502, 50, 99);
  EXPECT_EQ(TDul_GroupPicForm::HealthBarWidth(502), 18);
  EXPECT_EQ(TDul_GroupPicForm::HealthBarWidth(503), 0);
}

// The mark needs war kind 14 and map 1739700 together; each of the last two cases breaks one of
// them. No fighter slot is filled here, so the mark comes from the id list alone.
TEST_F(TeamStripTest, TheOrderMarkGoesToTheFirstFourMarkedFightersOfTheOneBattle) {
  zu_SceneCtrl->Kind = skFieldBattle;
  RO_Fight = std::make_unique<TRO_Fight>();
  RO_Fight->MarkedFighterIds[3] = 502; // fourth entry: marked
  RO_Fight->MarkedFighterIds[4] = 503; // fifth entry: not
  struct Case {
    uint8_t warKind;
    int32_t map;
    bool marked;
  } cases[] = {{14, 1739700, true}, {14, 1739701, false}, {13, 1739700, false}};
  for (const Case &c : cases) {
    RO_Fight->WarKind = c.warKind;
    RO_Fight->BattleMap = c.map;
    canvas.Clear();
    strip.Render(mh());
    std::vector<test::TextCall> marks;
    for (const test::TextCall &t : canvas.texts)
      if (t.text == "令")
        marks.push_back(t);
    ASSERT_EQ(marks.size(), c.marked ? 1u : 0u) << int(c.warKind) << " " << c.map;
    if (c.marked) {
      EXPECT_EQ(marks[0].x, 38 + 20); // the second cell, member 502
      EXPECT_EQ(marks[0].y, 21);
      EXPECT_EQ(marks[0].style, 1);
      EXPECT_EQ(marks[0].fontColor, 0xF800);
      EXPECT_EQ(marks[0].maxWidth, 16);
    }
  }
}

// x 45 falls in the second cell, which starts at 38. Render must come first: it sets Hover and
// Hint, and ShowHint then writes the name 10 right of and 20 below the mouse, at 45 + 10 and 10 +
// 20.
TEST_F(TeamStripTest, TheMemberUnderTheMouseIsNamed) {
  mh().MouseX = 45;
  mh().MouseY = 10;
  strip.Render(mh());
  EXPECT_EQ(mh().Hover, &strip);
  EXPECT_EQ(strip.Hint, "乙");
  canvas.Clear();
  strip.ShowHint();
  ASSERT_EQ(canvas.texts.size(), 1u);
  EXPECT_EQ(canvas.texts[0].x, 55);
  EXPECT_EQ(canvas.texts[0].y, 30);
  EXPECT_EQ(canvas.texts[0].fontColor, 0xFFE0);
}

// The map is held by pointer so that it is made after the managers and destroyed before them. The
// one man added is the own man, whose scene the map follows.
class WorldMapTest : public test::GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_ManManager->OwnMan = zu_ManManager->GetMan(zu_ManManager->AddMan(10001));
    map = std::make_unique<TDul_MapForm>();
  }
  void TearDown() override {
    map.reset();
    zu_ManManager.reset();
    zu_SceneCtrl.reset();
    GuiTest::TearDown();
  }
  std::unique_ptr<TDul_MapForm> map;
};

// A position in a region is scaled by 0.0313 and added to the region's base, without the fraction:
// 3200 * 0.0313 = 100.16, so 395 becomes 495 and -6 becomes 94. The value -2000 keeps a point off
// the pages, as even column -1 shifts it only to -1600.
TEST_F(WorldMapTest, PointsOfRegionsAndFixedScenes) {
  struct Case {
    int32_t kind, scene, px, py, x, y;
  } cases[] = {
      {0, 1000, 3200, 3200, 495, 94},  {0, 1000, 0, 0, 395, -6},
      {0, 9350, 0, 0, 1197, -620},                              // truncated toward zero
      {0, 9353, 500, 500, 1426, -521}, {0, 9112, 0, 0, 8, 254}, // inside group 91 the range wins
      {0, 9140, 0, 0, -2000, -2000},   {1, 1234, 0, 0, 76, 162},
      {1, 1850, 0, 0, 522, 257},       {1, 1869, 0, 0, 0, 0},
      {1, 2450, 0, 0, -2000, -2000},   {1, 15940, 0, 0, 215, 86},
      {1, 16090, 0, 0, -250, 110},     {1, 9999, 0, 0, 0, 0}, // no entry: the picture's corner
  };
  for (const Case &c : cases) {
    int32_t x = 0, y = 0;
    map->OwnPoint(c.kind, c.scene, c.px, c.py, x, y);
    EXPECT_EQ(x, c.x) << c.scene;
    EXPECT_EQ(y, c.y) << c.scene;
  }
  // The three copies differ: group 17 and group 49.
  int32_t x = 0, y = 0;
  map->MarkPoint({1705, 0, 0}, x, y);
  EXPECT_EQ(x, 16);
  EXPECT_EQ(y, 129);
  map->TargetPoint(4901, 0, 0, x, y);
  EXPECT_EQ(x, 1011);
  EXPECT_EQ(y, 565);
  map->TargetPoint(9501, 0, 0, x, y);
  EXPECT_EQ(x, -2000);
  map->TargetPoint(16030, 0, 0, x, y);
  // 12816 * 0.0313 is 401.14, cut to 401, less 6 gives 395. 19200 * 0.0313 is 600.96, cut to 600,
  // less 6 gives 594.
  EXPECT_EQ(x, static_cast<int32_t>(12816 * 0.0313) - 6);
  EXPECT_EQ(y, static_cast<int32_t>(19200 * 0.0313) - 6);
}

// A press that does not move the page comes in two forms. Left from (2, -1) and right from (0, 1)
// are refused and ManualPage stays 0; at a limit, such as left from column -1, the flag is still
// set. Right from (0, -1) also brings the row back to 0.
TEST_F(WorldMapTest, ArrowsMoveThePageWithinItsRules) {
  struct Case {
    int32_t column, row;
    void (TDul_MapForm::*press)();
    int32_t wantColumn, wantRow;
    bool manual;
  } cases[] = {
      {2, 0, &TDul_MapForm::ScrollUp, 2, -1, true},     {2, 0, &TDul_MapForm::ScrollLeft, 1, 0, true},
      {2, -1, &TDul_MapForm::ScrollLeft, 2, -1, false}, {0, 1, &TDul_MapForm::ScrollRight, 0, 1, false},
      {0, -1, &TDul_MapForm::ScrollRight, 1, 0, true},  {2, 1, &TDul_MapForm::ScrollRight, 3, 1, true},
      {-1, 0, &TDul_MapForm::ScrollLeft, -1, 0, true},  {0, -1, &TDul_MapForm::ScrollUp, 0, -1, true},
      {2, -1, &TDul_MapForm::ScrollUp, 2, -2, true},    {1, 0, &TDul_MapForm::ScrollUp, 1, 0, true},
      {3, 1, &TDul_MapForm::ScrollDown, 3, 1, true},
  };
  for (const Case &c : cases) {
    map->PageColumn = c.column;
    map->PageRow = c.row;
    // Cleared for each case, or the flag of an earlier press would hide a refused one.
    map->ManualPage = 0;
    ((*map).*c.press)();
    EXPECT_EQ(map->PageColumn, c.wantColumn) << c.column << "," << c.row;
    EXPECT_EQ(map->PageRow, c.wantRow) << c.column << "," << c.row;
    EXPECT_EQ(map->ManualPage != 0, c.manual) << c.column << "," << c.row;
  }
}

TEST_F(WorldMapTest, TheOpenMapFollowsTheOwnSceneAndBlinksTheMarkers) {
  zu_SceneCtrl->Kind = skScene20;
  zu_ManManager->GetMan(0)->Scene = 1234;
  map->PageRow = 1;
  map->MarkCount = 5;
  // Open empties the mark list, so a mark has to be added after it, as below.
  map->Open();
  EXPECT_TRUE(map->Visible);
  EXPECT_EQ(map->MarkCount, 0);
  map->Marks[0] = {1000, 3200, 3200};
  map->MarkCount = 1;
  map->Render(mh());
  // Scene 1234 (kind 1) chooses column 0 and keeps the row: page (0, 1),
  // offset (0, 300).
  EXPECT_EQ(map->PageColumn, 0);
  EXPECT_EQ(map->PageRow, 1);
  const int32_t own = canvas.PictureIndex("inf005"), mark = canvas.PictureIndex("inf006");
  auto find = [&](int32_t index) {
    for (const test::PictureCall &p : canvas.pictures)
      if (p.index == index)
        return &p;
    return static_cast<const test::PictureCall *>(nullptr);
  };
  const test::PictureCall *o = find(own);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->x, 76);
  // A marker is drawn at its map point less the page offset, even when the result is negative: 162
  // - 300 = -138.
  EXPECT_EQ(o->y, 162 - 300);
  EXPECT_EQ(o->src, (TRect{12, 0, 24, 12}));
  const test::PictureCall *m = find(mark);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->x, 495);
  EXPECT_EQ(m->y, 94 - 300);
  EXPECT_EQ(mh().Hover, map.get());
  // The next frame leaves the markers out.
  canvas.Clear();
  map->Render(mh());
  EXPECT_EQ(find(own), nullptr);
}

// A page shifts its labels by 400 per column and 300 per row: page (2, -2) turns 1400, -532 into
// 600, 68. DrawLabels is called directly, since Render may choose another column. On page (3, 1) a
// label is still written at y -490.
TEST_F(WorldMapTest, LabelsNameTheRegionsTownsAndCavesAtTheirPoints) {
  struct Case {
    int32_t column, row;
    std::string text;
    int32_t x, y;
    uint16_t colour;
  } cases[] = {
      {0, 0, PlaceNames[1], 34, 27, 0xFFFF},                   // the table's first region is label 0
      {0, 0, PlaceNames[22], 16, 129, 0xFFFF},                 // label 21
      {0, 0, VillageNames[10], 103, 60, 0xFFFF},               //
      {0, 0, CaveNames[0], 506, 253, 0xFFE0},                  // caves are yellow
      {2, -2, PlaceNames[48], 1400 - 800, -532 + 600, 0x001F}, // blue, above the main pages
      {3, 1, VillageNames[15], 1380 - 1200, -190 - 300, 0x001F},
      {2, 0, CaveNames[3], 939 - 800, 466, 0xFFE0},
  };
  for (const Case &c : cases) {
    map->PageColumn = c.column;
    map->PageRow = c.row;
    canvas.Clear();
    map->DrawLabels();
    const test::TextCall *found = nullptr;
    for (const test::TextCall &t : canvas.texts)
      if (t.text == c.text)
        found = &t;
    ASSERT_NE(found, nullptr) << c.column << "," << c.row << " " << c.x;
    EXPECT_EQ(found->x, c.x);
    EXPECT_EQ(found->y, c.y);
    EXPECT_EQ(found->fontColor, c.colour);
    EXPECT_EQ(found->maxWidth, 100);
    EXPECT_EQ(found->lineHeight, 15);
    EXPECT_TRUE(found->transparent);
  }
}

} // namespace
} // namespace zu
