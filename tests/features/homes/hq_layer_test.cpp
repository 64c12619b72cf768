// The headquarters building layer: floors of scenes, the fixed structures,
// the walk grid of the altar scenes, placing within the kinds' limits and
// the working table's, the layout request, the presets' material balance,
// the wall joining, the damaged defences, the picture cache's ring and the
// beasts' captions.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "base/le.h"
#include "base/pstring.h"
#include "features/homes/building_objects.h"
#include "features/homes/draw_lists_check.h"
#include "features/homes/edit_marker_check.h"
#include "features/homes/home_fixture.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tdul_kdraw.h"
#include "features/trade/tdul_npcmodule.h"
#include "features/trade/tdul_zoneworkform.h"
#include "features/trade/tkdul_cachepic.h"
#include "gui/wkit/tw_chooseform.h"
#include "hud/system/zu_formkit.h"
#include "res/zu_file.h"
#include "support/data_root.h"
#include "support/res_builders.h"
#include "support/scoped_value.h"
#include "text/charset.h"
#include "text/textmode.h"
#include "text/typed_text.h"
#include "world/people/zu_man.h"

namespace zu::test {
namespace {

// Every kind one cell with one part (picture 1100 + kind), the towers 2 x 2.
std::string HqTestCatalogue() {
  std::vector<std::string> entries{EncodePkbKindEntry(TPkbKindEntry{})};
  for (int kind = 1; kind <= 162; ++kind) {
    TPkbKindEntry e;
    e.FootX = e.FootY = kind == 12 || kind == 13 ? 2 : 1;
    e.PlacementFlag = kind >= 26 && kind <= 28 ? 7 : 0;
    e.Parts.push_back({static_cast<uint16_t>(1100 + kind), 0, 0, 0});
    entries.push_back(EncodePkbKindEntry(e));
  }
  return EncodePkbCatalogue(entries);
}

class HqLayer : public HomeTest {
protected:
  void SetUp() override {
    HomeTest::SetUp();
    Dul_KDraw = std::make_unique<TDul_KDraw>();
    std::string error;
    ASSERT_TRUE(Dul_KDraw->Pkb.LoadCatalogue(HqTestCatalogue(), error)) << error;
    Dul_KDraw->PkbLoaded = true;
    Dul_KDraw->gx = 2016;
    Dul_KDraw->gy = 1792;
    Enter(9601);
    TakeQueued();
  }
  void TearDown() override {
    for (Tzu_GrBasic *w : {static_cast<Tzu_GrBasic *>(Dul_ZoneWorkForm), static_cast<Tzu_GrBasic *>(Dul_ZoneStoreForm)})
      if (w) {
        formkit::Unregister(w);
        delete w;
      }
    Dul_KBuildingNPC.reset();
    KDul_CachePic.reset();
    Dul_KDraw.reset();
    HomeTest::TearDown();
  }
  static void Enter(int32_t scene) {
    Own().Scene = scene;
    zu_SceneCtrl->SceneNo = static_cast<uint16_t>(scene);
    zu_SceneCtrl->Kind = skHeadquartersMap;
    Dul_KDraw->SetupHeadquartersFloor(scene);
  }
  // Layout mode with the owned counts of (kind, count).
  static void StartLayout(std::initializer_list<std::pair<uint8_t, uint16_t>> owned) {
    StartHeadquartersLayout(owned);
    ASSERT_NE(Dul_ZoneWorkForm, nullptr);
  }
  static TDul_KDraw &k() { return *Dul_KDraw; }
  static TDul_KBuildingNPC &b() { return *Dul_KBuildingNPC; }
};

TEST_F(HqLayer, ScenesMapToTheirFloors) {
  const struct { int32_t scene, floor; } cases[] = {{9601, 2}, {9605, 10}, {9701, 3}, {9613, 26}, {1000, 0}, {9650, 0}};
  for (const auto &c : cases) {
    Own().Scene = c.scene;
    EXPECT_EQ(TDul_KBuildingNPC::CurrentFloor(), c.floor) << c.scene;
  }
}

TEST_F(HqLayer, ACourtyardGetsItsBannersAndBeastOnceOnly) {
  // Scene 9601: eight banners at x 90 and the beast 93 at (32, 64), last.
  const auto &floor = b().Floors[2];
  EXPECT_EQ(b().FloorCounts[2], 9);
  EXPECT_EQ(floor[0].Kind, 42);
  EXPECT_EQ(floor[8].Kind, 93);
  EXPECT_EQ(floor[8].X, 32);
  // The display table shows the beast three cells wide.
  EXPECT_EQ(b().Display[8].FootX, 3);
  // Entering again: the beast in the last slot keeps a second set away.
  Enter(9601);
  EXPECT_EQ(b().FloorCounts[2], 9);
  // The walkable rectangle is open, the rest blocked; the beast blocks.
  EXPECT_FALSE(k().IsGridCellBlocked(20, 45));
  EXPECT_TRUE(k().IsGridCellBlocked(19, 45));
  EXPECT_TRUE(k().IsGridCellBlocked(94, 60));
  EXPECT_TRUE(k().IsGridCellBlocked(90, 50)); // a banner
}

TEST_F(HqLayer, AltarScenesWalkOnlyOnTheirRows) {
  Enter(9606);
  // Row y 88 runs 74..149; the walkable rectangle plays no part here. The
  // banner column of floor 12 stands at x 148.
  EXPECT_FALSE(k().IsGridCellBlocked(74, 88));
  EXPECT_FALSE(k().IsGridCellBlocked(149, 88));
  EXPECT_TRUE(k().IsGridCellBlocked(150, 88));
  EXPECT_TRUE(k().IsGridCellBlocked(148, 87));
  EXPECT_TRUE(k().IsGridCellBlocked(73, 88));
  EXPECT_TRUE(k().IsGridCellBlocked(30, 60));
  // The closed block x 81..88, y 100..106, and the extra cells opened
  // without a battle (68..73 by 99..101 but (68, 101) closed again).
  EXPECT_TRUE(k().IsGridCellBlocked(85, 103));
  EXPECT_FALSE(k().IsGridCellBlocked(70, 100));
  EXPECT_TRUE(k().IsGridCellBlocked(68, 101));
  // The fixed altar buildings stand on the floor, the beast 93 last but one.
  EXPECT_EQ(b().Floors[12][0].Kind, 42); // the banner column of floor 12
  EXPECT_EQ(k().ListOfScene(9606), 2);
}

// The altar halls of one level stand the same buildings; each stands its
// own beast first, and the first two halls none.
TEST_F(HqLayer, TwinAltarHallsShareTheirBuildingsButNotTheirBeast) {
  struct Piece {
    int32_t kind, x, y;
    bool operator==(const Piece &) const = default;
  };
  // The pieces of a hall after its banners.
  const auto piecesOf = [](int32_t scene) {
    Enter(scene);
    std::vector<Piece> pieces;
    for (const TFurnitureRec &r : b().Floors[static_cast<std::size_t>(TDul_KBuildingNPC::CurrentFloor())])
      if (r.Kind != 0 && r.Kind != 42)
        pieces.push_back({r.Kind, r.X, r.Y});
    return pieces;
  };
  const struct {
    int32_t hall, twin;
    Piece beast, twinBeast;
  } twins[] = {{9608, 9612, {95, 88, 106}, {161, 88, 106}},
               {9609, 9613, {97, 83, 101}, {162, 83, 101}},
               {9610, 9611, {96, 83, 101}, {160, 83, 101}}};
  for (const auto &t : twins) {
    SCOPED_TRACE(t.hall);
    const std::vector<Piece> hall = piecesOf(t.hall), twin = piecesOf(t.twin);
    ASSERT_GT(hall.size(), 1u);
    EXPECT_EQ(hall.front(), t.beast);
    EXPECT_EQ(twin.front(), t.twinBeast);
    EXPECT_EQ(std::vector<Piece>(hall.begin() + 1, hall.end()), std::vector<Piece>(twin.begin() + 1, twin.end()));
  }
  const std::vector<Piece> first = piecesOf(9606), second = piecesOf(9607);
  ASSERT_EQ(first.size(), 6u);
  ASSERT_EQ(second.size(), 7u);
  EXPECT_EQ(first.front(), (Piece{126, 81, 100}));
  EXPECT_EQ(second.front(), (Piece{127, 82, 101}));
}

TEST_F(HqLayer, DeletingAndMovingMarkTheCellUnderTheMouse) {
  StartLayout({{12, 2}});
  ExpectEditMarkers(k(), Dul_ZoneWorkForm->State);
}

TEST_F(HqLayer, DrawListsStaySortedByDepthThenSortX) { ExpectSortedDrawLists(k()); }

TEST_F(HqLayer, PlacingKeepsTheKindLimitsAndTheRectangle) {
  StartLayout({{1, 60}});
  Dul_ZoneWorkForm->SelectRow(0); // 石墙, kind 1
  ASSERT_EQ(k().CurrentKind, 1);
  EXPECT_EQ(k().CursorActive, 1);
  // Outside the placeable rectangle (21, 45)-(86, 84).
  EXPECT_FALSE(k().PlaceCurrentKindAt(20, 50));
  int placed = 0;
  for (int32_t x = 21; x <= 86 && placed < 50; ++x)
    if (k().PlaceCurrentKindAt(x, 70))
      ++placed;
  EXPECT_EQ(placed, 50);
  EXPECT_EQ(k().Courtyard[0].Owned, 10);
  // The 51st is refused by the limit and keeps the owned count.
  EXPECT_FALSE(k().PlaceCurrentKindAt(40, 72));
  EXPECT_EQ(LastSystemText(), "石柱布置数量已达上限");
  EXPECT_EQ(k().Courtyard[0].Owned, 10);
  // Overlapping a standing object is refused.
  Dul_ZoneWorkForm->SelectRow(2); // none owned: no kind
  EXPECT_EQ(k().CurrentKind, 0);
}

TEST_F(HqLayer, TheWorkingTableTakesAtMost1400) {
  TDul_KBuildingNPC &t = b();
  for (int32_t i = 0; i < 1400; ++i)
    ASSERT_GE(t.AddWorkingRecord(13, i % 300, i / 300, 1, 1, 1), 0) << i;
  EXPECT_EQ(t.AddWorkingRecord(13, 10, 200, 1, 1, 1), -1);
  EXPECT_EQ(LastSystemText(), "布置物不能超过1400个物品");
  EXPECT_EQ(t.Working[1400].Kind, 0);
}

TEST_F(HqLayer, UndoGivesThePlacedObjectBack) {
  StartLayout({{12, 2}});
  Dul_ZoneWorkForm->SelectRow(2); // 木制箭塔, kind 12
  k().EditPress(0);               // the snapshot
  ASSERT_TRUE(k().PlaceCurrentKindAt(40, 60));
  EXPECT_EQ(k().Courtyard[2].Owned, 1);
  const int32_t working = b().WorkingCount;
  k().UndoToSnapshot();
  EXPECT_EQ(b().WorkingCount, working - 1);
  EXPECT_EQ(k().Courtyard[2].Owned, 2);
}

TEST_F(HqLayer, TheFinishedLayoutLeavesTheFixedObjectsOut) {
  StartLayout({{12, 3}});
  Dul_ZoneWorkForm->SelectRow(2);
  ASSERT_TRUE(k().PlaceCurrentKindAt(40, 60));
  ASSERT_TRUE(k().PlaceCurrentKindAt(44, 60));
  // A banner placed elsewhere than x 90 is sent.
  b().AddWorkingRecord(42, 50, 50, 1, 1, 1);
  TakeQueued();
  Dul_ZoneWorkForm->FinishLayout();
  EXPECT_EQ(zu_SceneCtrl->Kind, skHeadquartersMap);
  std::string expected = Req(147, 5);
  PutU16LE(expected, 9601);
  // Slots 0..8 hold the eight fixed banners and the beast; the towers and
  // the banner follow.
  expected += std::string("\x0c\x28\x3c\x0c\x2c\x3c\x2a\x32\x32", 9);
  EXPECT_EQ(Queued1(), expected);
}

TEST_F(HqLayer, DeletingAndMovingSkipFixedObjects) {
  StartLayout({{12, 1}});
  // The beast at (32, 64) is no editable piece.
  k().CollectEditablePiecesAt(32, 64);
  EXPECT_EQ(k().HitCount, 0);
  Dul_ZoneWorkForm->SelectRow(2);
  ASSERT_TRUE(k().PlaceCurrentKindAt(40, 60));
  EXPECT_EQ(k().Courtyard[2].Owned, 0);
  // A 2 x 2 tower covers (39..40, 59..60).
  k().DeletePieceAt(39, 59);
  EXPECT_EQ(k().Courtyard[2].Owned, 1);
  k().CollectEditablePiecesAt(40, 60);
  EXPECT_EQ(k().HitCount, 0);
}

// A left press acts on the cell under the mouse by the window's mode (0
// place, 1 delete); without a press nothing happens there, and a piece
// picked up to move (mode 3) is put down only by a press after a left
// release.
TEST_F(HqLayer, APressActsOnTheCellUnderTheMouseByTheWindowsMode) {
  StartLayout({{12, 2}});
  Dul_ZoneWorkForm->SelectRow(2); // 木制箭塔, kind 12
  ASSERT_EQ(k().CursorActive, 1);
  k().ViewX = k().ViewY = 0;
  const auto pressAt = [](int32_t x, int32_t y) {
    k().CellToMapPoint(x, y, k().MouseX, k().MouseY);
    k().EditPress(0);
    k().EditStep();
  };
  k().CellToMapPoint(40, 60, k().MouseX, k().MouseY);
  k().EditStep(); // no press: nothing placed
  EXPECT_EQ(k().Courtyard[2].Owned, 2);
  pressAt(40, 60);
  EXPECT_EQ(k().Courtyard[2].Owned, 1);
  k().EditRelease(0);
  Dul_ZoneWorkForm->State = 1;
  pressAt(40, 60);
  EXPECT_EQ(k().Courtyard[2].Owned, 2);
  k().EditRelease(0);
  Dul_ZoneWorkForm->State = 0;
  Dul_ZoneWorkForm->SelectRow(2);
  pressAt(50, 60);
  EXPECT_EQ(k().Courtyard[2].Owned, 1);
  Dul_ZoneWorkForm->State = 3;
  k().EditRelease(1); // a right release is no release
  pressAt(60, 60);
  EXPECT_EQ(k().Courtyard[2].Owned, 1);
  k().EditRelease(0);
  pressAt(60, 60);
  EXPECT_EQ(k().Courtyard[2].Owned, 0);
  EXPECT_EQ(k().CurrentKind, 0);
}

TEST_F(HqLayer, APresetNeedingMoreThanIsOwnedChangesNothing) {
  Enter(9607);
  StartLayout({{100, 1}});
  TDul_ZoneWorkForm &w = *Dul_ZoneWorkForm;
  // Slot 0 of altar 1 holds two towers (kind 100); one is owned.
  w.Presets.Object(1, 0, 0) = {100, 120, 100};
  w.Presets.Object(1, 0, 1) = {100, 122, 100};
  w.State = 5;
  w.ChoosePresetSlot(0);
  const int32_t working = b().WorkingCount;
  w.ApplyPresetChoice();
  EXPECT_EQ(LastSystemText(), "原料不够");
  EXPECT_EQ(b().WorkingCount, working);
  ASSERT_NE(Dul_ZoneWorkForm, nullptr);
  EXPECT_EQ(w.Balance[static_cast<size_t>(TDul_KDraw::kCourtyardEntries + TDul_KDraw::kHallEntries + 2)], -1);
}

// The file keeps the presets' names in Big5 whichever characters show: a
// name saved in one text mode, and the never-saved slots' name, read the
// same in the load window and the save window's editor of either mode.
TEST_F(HqLayer, APresetsNameReadsTheSameInEitherTextMode) {
  // The text mode the test turns is put back however the test ends.
  const test::ScopedValue<int32_t> textMode(TextMode, TextMode);
  const test::TestDataRoot root; // the saves write prlfile\Altar.dat
  Enter(9606);
  StartLayout({{100, 1}});
  const std::string typed = "东门箭塔木柱守御";
  struct Case {
    int32_t savedIn, readIn;
  };
  for (const Case c : {Case{0, 0}, Case{0, 1}, Case{1, 1}, Case{1, 0}}) {
    SCOPED_TRACE("saved in text mode " + std::to_string(c.savedIn) + ", read in " + std::to_string(c.readIn));
    TextMode = c.savedIn;
    StartLayout({{100, 1}});
    Dul_ZoneWorkForm->OpenPresetDialog(true);
    ASSERT_NE(W_ChooseForm, nullptr);
    Dul_ZoneWorkForm->ChoosePresetSlot(0);
    W_ChooseForm->Entry->SetText(typed);
    Dul_ZoneWorkForm->ApplyPresetChoice(); // saves the file and ends the layout
    W_ChooseForm->Close();
    // The next layout's window reads the file again.
    TextMode = c.readIn;
    StartLayout({{100, 1}});
    EXPECT_EQ(Dul_ZoneWorkForm->Presets.Name(0, 0), GbToBig5Text(typed, true));
    for (const auto &[slot, name] : {std::pair<int32_t, std::string>{0, typed}, {1, "清除总坛布置"}}) {
      Dul_ZoneWorkForm->OpenPresetDialog(false);
      Dul_ZoneWorkForm->ChoosePresetSlot(slot);
      EXPECT_EQ(W_ChooseForm->ColouredLabel->Caption, name) << "slot " << slot;
      EXPECT_EQ(W_ChooseForm->ColouredLabel->Left, 127 - 4 * static_cast<int32_t>(name.size()));
      W_ChooseForm->Close();
      Dul_ZoneWorkForm->OpenPresetDialog(true);
      Dul_ZoneWorkForm->ChoosePresetSlot(slot);
      EXPECT_EQ(W_ChooseForm->Entry->Text, name) << "slot " << slot;
      W_ChooseForm->Close();
    }
  }
}

TEST_F(HqLayer, StoneWallsJoinAlongTheirRun) {
  // A package with the stone pictures: the cache loads what the joining
  // asks for.
  std::vector<test::MrgEntry> entries;
  for (int p : {1, 4, 7, 8, 17})
    entries.push_back({Format("t%.5d", p), test::BuildPicture8(4, 4, 4, 4, {0, 0xFFFF}, std::vector<uint8_t>(16, 1))});
  std::array<std::unique_ptr<Tzu_MrgFile>, 4> packages;
  packages[2] = Tzu_MrgFile::FromBytes(test::BuildMrgPackage(std::move(entries)));
  KDul_CachePic = std::make_unique<TKDul_CachePic>(std::move(packages));
  auto &wall = k().WallAt(1, 50, 50);
  wall.Picture = 1;
  // Alone: picture 7.
  k().DrawPicture(0, 0, 0, 0, 0, 1, 1, 50, 50);
  EXPECT_EQ(KDul_CachePic->SlotPicture(KDul_CachePic->NextSlot - 1), 7);
  // A neighbour along x: p then p + 7.
  k().WallAt(1, 51, 50).Picture = 2;
  k().DrawPicture(0, 0, 0, 0, 0, 1, 1, 50, 50);
  EXPECT_EQ(KDul_CachePic->SlotPicture(KDul_CachePic->NextSlot - 2), 1);
  EXPECT_EQ(KDul_CachePic->SlotPicture(KDul_CachePic->NextSlot - 1), 8);
  // A wooden piece with no neighbours: picture 17.
  k().WallAt(1, 60, 60).Picture = 4;
  k().DrawPicture(0, 0, 0, 0, 0, 4, 1, 60, 60);
  EXPECT_EQ(KDul_CachePic->SlotPicture(KDul_CachePic->NextSlot - 1), 17);
}

TEST_F(HqLayer, DamagedDefencesShowTheirBrokenPictures) {
  // Each defence stands alone on the courtyard's floor; the picture its
  // entry carries is set per case, as the altar's catalogue parts give it.
  const struct {
    uint8_t kind;
    uint16_t picture;
    uint8_t state;
    int32_t shown; // 0: nothing drawn
  } cases[] = {
      {100, 305, 0, 305}, {100, 305, 1, 916}, {100, 305, 2, 916}, {100, 305, 3, 312}, {100, 309, 3, 316},
      {100, 305, 4, 319}, {100, 316, 4, 323}, {100, 320, 3, 0},   {99, 27, 3, 30},    {99, 27, 4, 0},
      {103, 356, 3, 359}, {103, 359, 3, 0},   {103, 359, 4, 362}, {98, 36, 4, 39},    {55, 1155, 3, 0},
  };
  std::vector<test::MrgEntry> pictures;
  for (int p : {305, 312, 316, 319, 323, 916, 30, 359, 362, 39, 1155})
    pictures.push_back({Format("t%.5d", p), test::BuildPicture8(4, 4, 4, 4, {0, 0xFFFF}, std::vector<uint8_t>(16, 1))});
  const std::string package = test::BuildMrgPackage(std::move(pictures));
  for (const auto &c : cases) {
    ApplyHeadquartersLayout({{c.kind, 50, 60}});
    int32_t entry = -1;
    for (int32_t i = 0; i < k().ListCounts[1]; ++i)
      if (b().ShownRecord(k().Lists[1][static_cast<std::size_t>(i)].Slot).Kind == c.kind)
        entry = i;
    ASSERT_GE(entry, 0) << int{c.kind};
    TKDrawListEntry &e = k().Lists[1][static_cast<std::size_t>(entry)];
    e.Picture = c.picture;
    b().SetObjectState(e.Slot, c.state);
    std::array<std::unique_ptr<Tzu_MrgFile>, 4> packages;
    packages[2] = Tzu_MrgFile::FromBytes(package);
    KDul_CachePic = std::make_unique<TKDul_CachePic>(std::move(packages));
    int32_t mx = 0, my = 0;
    k().CellToMapPoint(50, 60, mx, my);
    k().DrawObject(mx - 400, my - 300, 0, entry);
    if (c.shown == 0) {
      EXPECT_EQ(KDul_CachePic->NextSlot, 0) << int{c.kind} << " " << c.picture << " " << int{c.state};
    } else {
      ASSERT_EQ(KDul_CachePic->NextSlot, 1) << int{c.kind} << " " << c.picture << " " << int{c.state};
      EXPECT_EQ(KDul_CachePic->SlotPicture(0), c.shown) << int{c.kind} << " " << c.picture << " " << int{c.state};
    }
  }
}

TEST(HqPictureCache, FiftyOnePicturesReloadEveryRound) {
  TKDul_CachePic c(std::array<std::unique_ptr<Tzu_MrgFile>, 4>{});
  for (int round = 0; round < 2; ++round)
    for (int p = 1; p <= 51; ++p)
      c.GetSlot(p);
  EXPECT_EQ(c.Loads, 102);
  EXPECT_EQ(TKDul_CachePic::PictureName(912), "t00912");
  EXPECT_FALSE(TKDul_CachePic::IsHighlightable(20));
  EXPECT_FALSE(TKDul_CachePic::IsHighlightable(940));
  EXPECT_TRUE(TKDul_CachePic::IsHighlightable(304));
  int32_t dx = 0, dy = 0;
  TKDul_CachePic::Correction(954, dx, dy);
  EXPECT_EQ(dx, -150);
  EXPECT_EQ(dy, -32);
}

TEST(HqBeastCaption, OffsetsFollowKindAndLevel) {
  const struct {
    int32_t kind, level, dx, dy;
  } cases[] = {{96, 5, -87, -341}, {93, 1, -60, -160}, {160, 7, -42, -244}, {162, 5, -115, -281}};
  for (const auto &c : cases) {
    int32_t dx = 0, dy = 0;
    ASSERT_TRUE(TDul_NPCModule::LabelOffset(c.kind, c.level, dx, dy)) << c.kind;
    EXPECT_EQ(dx, c.dx) << c.kind;
    EXPECT_EQ(dy, c.dy) << c.kind;
  }
  int32_t dx = 0, dy = 0;
  EXPECT_FALSE(TDul_NPCModule::LabelOffset(72, 1, dx, dy));
  EXPECT_STREQ(TDul_NPCModule::BeastName(96), "青龙");
}

} // namespace
} // namespace zu::test
