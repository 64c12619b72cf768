// The home furniture layer: the building-object files, the house scenes'
// record tables, the walk grid and its fixed cells, layout editing and the
// furniture's click targets, and message 187 through the real dispatcher.
#include <gtest/gtest.h>

#include "dispatch/subcodes/zu_message187.h"
#include "features/homes/building_objects.h"
#include "features/homes/draw_lists_check.h"
#include "features/homes/edit_marker_check.h"
#include "features/homes/tkvex_cachepic.h"
#include "features/homes/tmox_houselists.h"
#include "features/homes/tvex_kbuildingnpc.h"
#include "features/homes/vex_playerbox.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tdul_kdraw.h"
#include "features/trade/tvex_homeworkform.h"
#include "features/trade/tvex_kdraw.h"
#include "gui/kits/tdul_listbox.h"
#include "home_fixture.h"
#include "hud/system/zu_formkit.h"
#include "res/zu_file.h"
#include "support/data_root.h"
#include "support/item_cell_tips.h"
#include "support/res_builders.h"
#include "support/trace_capture.h"

namespace zu::test {
namespace {

constexpr uint16_t kHouse = 23011; // ground floor, last digits below 37

// A catalogue of the 77 kinds: one part each (picture 500 + kind) at the
// anchor; kinds 17..32 and 49..52 take 2 x 2 cells, kind 49 2 x 3, the rugs
// are floor coverings.
std::string LayerCatalogue() {
  std::vector<std::string> entries{EncodePkbKindEntry(TPkbKindEntry{})};
  for (int kind = 1; kind <= 77; ++kind) {
    TPkbKindEntry e;
    e.PlacementFlag = kind >= 69 && kind <= 74 ? 7 : 0;
    const uint8_t side = (kind >= 17 && kind <= 32) || (kind >= 50 && kind <= 52) || (kind >= 69 && kind <= 74) ? 2 : 1;
    e.FootX = kind == 49 ? 2 : side;
    e.FootY = kind == 49 ? 3 : side;
    e.Parts.push_back({static_cast<uint16_t>(500 + kind), 0, 0, 0});
    entries.push_back(EncodePkbKindEntry(e));
  }
  return EncodePkbCatalogue(entries);
}

class HomeLayer : public HomeTest {
protected:
  void SetUp() override {
    HomeTest::SetUp();
    VEX_KDraw = std::make_unique<TVEX_KDraw>();
    std::string error;
    ASSERT_TRUE(VEX_KDraw->Pkb.LoadCatalogue(LayerCatalogue(), error)) << error;
    VEX_KDraw->PkbLoaded = true;
    VEX_KDraw->gx = 1152;
    VEX_KDraw->gy = 640;
    zu_SceneCtrl->SceneNo = kHouse;
    zu_SceneCtrl->Kind = skHouseMap;
    home().CurrentType = 1;
    home().CurrentOwner = kOwn;
    VEX_KDraw->SetupHouseFloor(kHouse);
    TakeQueued();
  }
  void TearDown() override {
    for (Tzu_GrBasic *w : {static_cast<Tzu_GrBasic *>(VEX_HomeWorkForm), static_cast<Tzu_GrBasic *>(VEX_HomeStoreForm)})
      if (w) {
        formkit::Unregister(w);
        delete w;
      }
    VEX_KDraw.reset();
    HomeTest::TearDown();
  }
  static bool Serve187(uint8_t sub, const std::string &payload) {
    return GuardedDispatch(MessageTable(), *zu_StageCtrl, 187, std::string(1, static_cast<char>(sub)) + payload, -1);
  }
  static std::string Pieces(std::initializer_list<std::array<uint8_t, 3>> pieces) {
    std::string s;
    for (const auto &p : pieces)
      s += std::string(reinterpret_cast<const char *>(p.data()), 3);
    return s;
  }
  // Starts the layout with `store` as (group number, count) pairs.
  void StartLayout(std::initializer_list<std::pair<uint8_t, uint16_t>> store, const std::string &locked = "") {
    std::string p;
    PutU16LE(p, kHouse);
    PutU8(p, 1);
    PutU8(p, static_cast<uint8_t>(store.size()));
    for (const auto &[g, n] : store) {
      PutU8(p, g);
      PutU16LE(p, n);
    }
    ASSERT_TRUE(Serve187(1, p + locked));
    ASSERT_NE(VEX_HomeWorkForm, nullptr);
  }
  static TVEX_KDraw &k() { return *VEX_KDraw; }
  static TVEX_KBuildingNPC &b() { return *VEX_KBuildingNPC; }
  static int32_t SceneCount() { return b().Counts[static_cast<size_t>(b().CurrentTable)]; }
};

TEST(BuildingObjectFiles, ThePictureTableKeepsItsLimits) {
  TPkbTables t;
  std::string error;
  // Empty: every id finds record 0.
  ASSERT_TRUE(t.LoadObjectTable("", true, error));
  EXPECT_EQ(t.RecordCount(), 0);
  EXPECT_EQ(t.ObjectOf(77).FrameCount, 0);
  // Two records of picture 5 (the later wins), a lifted picture and a tail
  // of four bytes that is no record.
  std::string bytes = EncodePkbObjectRec({5, 0, 1, 0, 0}) + EncodePkbObjectRec({113, 1, 0, 7, 0}) +
                      EncodePkbObjectRec({5, 2, 3, 0, 0}) + "tail";
  ASSERT_TRUE(t.LoadObjectTable(bytes, true, error));
  EXPECT_EQ(t.RecordCount(), 3);
  EXPECT_EQ(t.ObjectOf(5).FrameCount, 3);
  EXPECT_EQ(t.ObjectOf(5).AnchorMode, 2);
  EXPECT_EQ(t.ObjectOf(113).DepthLift, 23);
  // The headquarters files are not lifted.
  ASSERT_TRUE(t.LoadObjectTable(bytes, false, error));
  EXPECT_EQ(t.ObjectOf(113).DepthLift, 7);
  // A lift that would leave its byte and a 2002nd record are refused; the
  // table loaded before stays.
  EXPECT_FALSE(t.LoadObjectTable(EncodePkbObjectRec({219, 0, 0, 240, 0}), true, error));
  EXPECT_FALSE(t.LoadObjectTable(std::string(9 * 2002, '\0'), true, error));
  EXPECT_EQ(t.ObjectOf(113).DepthLift, 7);
  // So is a table of nothing but zeros (a zeroed file), down to one record.
  for (const std::size_t size : {9u, 9u * 3 + 4})
    EXPECT_FALSE(t.LoadObjectTable(std::string(size, '\0'), true, error)) << size;
  EXPECT_EQ(t.ObjectOf(113).DepthLift, 7);
}

TEST(BuildingObjectFiles, TheCatalogueUnmasksSwapsAndRefusesBadEntries) {
  TPkbKindEntry e;
  e.PlacementFlag = 7;
  e.ValueA = 12345;
  e.FootX = 2;
  e.FootY = 3;
  e.Parts = {{443, 1, -2, 0}, {444, 0, 0, 0}, {17, 0, 0, 0}};
  TPkbKindEntry tooMany;
  tooMany.Parts.resize(52);
  TPkbTables t;
  std::string error;
  const std::string file =
      EncodePkbCatalogue({EncodePkbKindEntry({}), EncodePkbKindEntry(e), EncodePkbKindEntry(tooMany)});
  ASSERT_TRUE(t.LoadCatalogue(file, error)) << error;
  EXPECT_EQ(t.KindCount(), 3);
  TPkbKindEntry out;
  ASSERT_TRUE(t.ReadKindEntry(1, true, out));
  EXPECT_EQ(out.PlacementFlag, 7);
  EXPECT_EQ(out.ValueA, 12345u);
  EXPECT_EQ(out.FootX, 2);
  EXPECT_EQ(out.FootY, 3);
  ASSERT_EQ(out.Parts.size(), 3u);
  EXPECT_EQ(out.Parts[0].PictureId, 444);
  EXPECT_EQ(out.Parts[0].OffsetY, -2);
  EXPECT_EQ(out.Parts[1].PictureId, 443);
  EXPECT_EQ(out.Parts[2].PictureId, 17);
  ASSERT_TRUE(t.ReadKindEntry(1, false, out));
  EXPECT_EQ(out.Parts[0].PictureId, 443);
  EXPECT_FALSE(t.ReadKindEntry(2, true, out)); // 52 parts
  EXPECT_FALSE(t.ReadKindEntry(3, true, out)); // beyond the count
  // More than 1000 kinds, and sizes that run past the file.
  std::string big;
  PutU16LE(big, 1001);
  EXPECT_FALSE(t.LoadCatalogue(big + std::string(4 * 1002, '\0'), error));
  std::string cut;
  PutU16LE(cut, 1);
  PutU32LE(cut, 500);
  EXPECT_FALSE(t.LoadCatalogue(cut + "abc", error));
  // A zeroed catalogue: no kinds in a file longer than its count, which
  // would leave every piece without its parts.
  EXPECT_FALSE(t.LoadCatalogue(std::string(4096, '\0'), error));
  EXPECT_NE(error.find("no kinds"), std::string::npos) << error;
  // An empty catalogue of its count alone is no damage.
  EXPECT_TRUE(t.LoadCatalogue(std::string(2, '\0'), error)) << error;
}

TEST(BuildingObjectFiles, PicturesAreNamedAndCachedInRotation) {
  EXPECT_EQ(TKVEX_CachePic::PictureName(7), "t00007");
  EXPECT_EQ(TKVEX_CachePic::PictureName(443), "t00443");
  TVEX_KDraw layer;
  TKVEX_CachePic &c = *layer.CachePic;
  for (int16_t id = 1; id <= 50; ++id)
    EXPECT_EQ(c.GetSlot(id), id - 1);
  EXPECT_EQ(c.GetSlot(7), 6);  // a hit
  EXPECT_EQ(c.GetSlot(51), 0); // the oldest slot goes first
  EXPECT_EQ(c.SlotPicture(0), 51);
  int32_t dx = 0, dy = 0;
  TKVEX_CachePic::Nudge(113, dx, dy);
  EXPECT_EQ(dx, 10);
  EXPECT_EQ(dy, -20);
  TKVEX_CachePic::Nudge(444, dx, dy);
  EXPECT_EQ(dx, -25);
  TKVEX_CachePic::Nudge(500, dx, dy);
  EXPECT_EQ(dx, 0);
}

TEST(HeadquartersObjectFiles, KindsTakeTheHeadquartersFlagsAndObjectsTheirFootprints) {
  std::vector<std::string> entries{EncodePkbKindEntry({})};
  for (int kind = 1; kind <= 110; ++kind) {
    TPkbKindEntry e;
    e.PlacementFlag = kind == 5 ? 4 : 0;
    e.FootX = kind == 12 ? 2 : 1;
    e.FootY = kind == 12 ? 3 : 1;
    e.Parts.push_back({444, 0, 0, 0});
    entries.push_back(EncodePkbKindEntry(e));
  }
  Dul_KDraw = std::make_unique<TDul_KDraw>();
  std::string error;
  ASSERT_TRUE(Dul_KDraw->Pkb.LoadCatalogue(EncodePkbCatalogue(entries), error));
  Dul_KDraw->PkbLoaded = true;
  const struct {
    uint16_t kind;
    bool read;
    uint8_t flag, layer;
  } kinds[] = {{5, true, 4, 2}, {12, true, 0, 1}, {100, true, 1, 1}, {106, true, 7, 0}, {111, false, 0, 1}};
  for (const auto &c : kinds) {
    EXPECT_EQ(Dul_KDraw->ReadKindEntry(c.kind), c.read) << c.kind;
    EXPECT_EQ(Dul_KDraw->PlacementFlag, c.flag) << c.kind;
    EXPECT_EQ(Dul_KDraw->LayerOfFlag(), c.layer) << c.kind;
  }
  ASSERT_TRUE(Dul_KDraw->ReadKindEntry(12));
  EXPECT_EQ(Dul_KDraw->Parts.at(0).PictureId, 444); // no swap here
  // A placed object covers its kind's footprint in the floor's table.
  TDul_KBuildingNPC &b = GetKBuildingNPC();
  b.PlaceObject(12, 40, 50);
  b.PlaceObject(5, 42, 50);
  const TDul_KBuildingNPC::Table &floor = b.Floors[static_cast<size_t>(TDul_KBuildingNPC::CurrentFloor())];
  EXPECT_EQ(floor[0].FootX, 2);
  EXPECT_EQ(floor[0].FootY, 3);
  EXPECT_EQ(floor[0].Layer, 1);
  EXPECT_EQ(floor[1].Layer, 2);
  Dul_KBuildingNPC.reset();
  Dul_KDraw.reset();
}

// Each layer reads its picture table and catalogue from the data folder
// when the table is there; a file it refuses is named in the error log and
// leaves the layer without a catalogue.
TEST(BuildingObjectFiles, EachLayerNamesTheFileItRefuses) {
  const std::string table = EncodePkbObjectRec({1, 0, 0, 0, 0}),
                    catalogue = EncodePkbCatalogue({EncodePkbKindEntry({})});
  const std::string tooManyRecords(9 * 2002, '\0'), zeroed(9 * 3, '\0'), tooManyKinds = "\xE9\x03";
  const struct {
    const char *what;
    bool home;
    std::string table, catalogue;
    const char *refused; // null: both read
  } cases[] = {
      {"home", true, table, catalogue, nullptr},
      {"home table", true, tooManyRecords, catalogue, "Vex_Kbjs.pkb refused: more than 2001 picture records"},
      {"home table zeroed", true, zeroed, catalogue, "Vex_Kbjs.pkb refused: its 3 records hold nothing but zeros"},
      {"home catalogue", true, table, tooManyKinds, "Vex_Kcbs.pkb refused: more than 1000 kinds"},
      {"headquarters", false, table, catalogue, nullptr},
      {"headquarters table", false, tooManyRecords, catalogue, "dul_Kbjs.pkb refused: more than 2001 picture records"},
      {"headquarters catalogue", false, table, tooManyKinds, "dul_Kcbs.pkb refused: more than 1000 kinds"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const TestDataRoot root;
    TraceCapture trace;
    const std::string prefix = root.Folder() + "pic/" + (c.home ? "Vex" : "Dul");
    ASSERT_TRUE(WriteFileBytes(prefix + "_Kbjs.pkb", c.table));
    ASSERT_TRUE(WriteFileBytes(prefix + "_Kcbs.pkb", c.catalogue));
    bool loaded = false;
    if (c.home) {
      loaded = std::make_unique<TVEX_KDraw>()->PkbLoaded;
    } else {
      loaded = std::make_unique<TDul_KDraw>()->PkbLoaded;
      Dul_KBuildingNPC.reset();
    }
    EXPECT_EQ(loaded, c.refused == nullptr);
    if (c.refused)
      EXPECT_NE(trace.Errors().find(c.refused), std::string::npos) << trace.Errors();
    else
      EXPECT_EQ(trace.Errors().find("refused"), std::string::npos) << trace.Errors();
  }
  // A table cut inside a record keeps its whole records and names the file.
  const TestDataRoot root;
  TraceCapture trace;
  ASSERT_TRUE(
      WriteFileBytes(root.Folder() + "pic/Vex_Kbjs.pkb", table + EncodePkbObjectRec({2, 1, 0, 0, 0}).substr(0, 6)));
  ASSERT_TRUE(WriteFileBytes(root.Folder() + "pic/Vex_Kcbs.pkb", catalogue));
  const auto draw = std::make_unique<TVEX_KDraw>();
  EXPECT_TRUE(draw->PkbLoaded);
  EXPECT_EQ(draw->Pkb.RecordCount(), 1);
  EXPECT_NE(trace.Errors().find("Vex_Kbjs.pkb: its last 6 bytes are no whole record"), std::string::npos)
      << trace.Errors();
}

TEST_F(HomeLayer, HouseScenesPickTheirTablesAndFloors) {
  const struct {
    int32_t scene, table;
  } tables[] = {{23001, 2}, {24001, 3}, {23059, 118}, {1300, 0}, {23060, -1}, {24099, -1}};
  for (const auto &t : tables)
    EXPECT_EQ(TVEX_KDraw::TableOfScene(t.scene), t.table) << t.scene;
  k().Style = 1;
  home().CurrentType = 1;
  k().SetupHouseFloor(23037);
  EXPECT_EQ(k().PlaceRect.Left, 16);
  EXPECT_EQ(k().PlaceRect.Top, 18);
  EXPECT_EQ(k().PlaceRect.Right, 23);
  EXPECT_EQ(k().PlaceRect.Bottom, 24);
}

TEST_F(HomeLayer, TheGridConvertsPointsAndCells) {
  k().gx = 2880;
  k().gy = 1024;
  int32_t x = 0, y = 0;
  k().CellToMapPoint(20, 25, x, y);
  EXPECT_EQ(x, 1632);
  EXPECT_EQ(y, 224);
  k().CellToMapPoint(0, 0, x, y);
  EXPECT_EQ(x, 1392);
  EXPECT_EQ(y, -496);
  k().MapPointToCell(1632, 224, x, y);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 25);
  k().Fill(0);
  EXPECT_TRUE(k().IsGridCellBlocked(300, 5));
  EXPECT_TRUE(k().IsGridCellBlocked(299, 300));
  EXPECT_FALSE(k().IsGridCellBlocked(299, 299));
}

TEST_F(HomeLayer, DeletingAndMovingMarkTheCellUnderTheMouse) {
  StartLayout({{1, 1}});
  ExpectEditMarkers(k(), VEX_HomeWorkForm->State);
}

TEST_F(HomeLayer, DrawListsStaySortedByDepthThenSortX) { ExpectSortedDrawLists(k()); }

// A piece's record, on the floor and in the working table alike, keeps its
// kind, its cell, its extent and whether it blocks walking.
TEST_F(HomeLayer, APiecesRecordKeepsItsCellExtentAndBlocking) {
  b().PlaceFurniture(49, 20, 25);
  b().PlaceFurniture(69, 22, 20);
  const int32_t working = b().AddWorkingRecord(69, 23, 21, 2, 2);
  ASSERT_GE(working, 0);
  const struct {
    const TFurnitureRec &r;
    int kind, x, y, layer, footX, footY;
  } cases[] = {{b().Record(0), 49, 20, 25, 1, 2, 3},
               {b().Record(1), 69, 22, 20, 0, 2, 2},
               {b().Working[static_cast<std::size_t>(working)], 69, 23, 21, 0, 2, 2}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(c.r.Kind, c.kind);
    EXPECT_EQ(c.r.X, c.x);
    EXPECT_EQ(c.r.Y, c.y);
    EXPECT_EQ(c.r.Layer, c.layer);
    EXPECT_EQ(c.r.FootX, c.footX);
    EXPECT_EQ(c.r.FootY, c.footY);
    EXPECT_EQ(c.r.ItemCode, 0);
  }
}

TEST_F(HomeLayer, FurnitureBlocksItsFootprintAndRugsNothing) {
  b().PlaceFurniture(49, 20, 25); // 2 x 3
  b().PlaceFurniture(69, 22, 20); // a rug
  b().MarkActiveModules();
  k().RebuildWalkGrid();
  for (int32_t x = 19; x <= 20; ++x)
    for (int32_t y = 23; y <= 25; ++y)
      EXPECT_TRUE(k().IsGridCellBlocked(x, y)) << x << "," << y;
  EXPECT_FALSE(k().IsGridCellBlocked(18, 24));
  EXPECT_FALSE(k().IsGridCellBlocked(22, 20));
  EXPECT_FALSE(k().IsGridCellBlocked(21, 19));
  // The rug lies in the floor list and its module stays inactive.
  EXPECT_EQ(k().ListCounts[0], 1);
  EXPECT_EQ(k().ListCounts[1], 1);
  EXPECT_EQ(b().Modules[1]->Active, 0);
  EXPECT_EQ(b().Modules[0]->Active, 1);
  // Outside the walk rectangle everything is blocked; the door cell of this
  // floor is open.
  EXPECT_TRUE(k().IsGridCellBlocked(16, 20));
  EXPECT_FALSE(k().IsGridCellBlocked(24, 22));
  // Clearing the floor opens every cell until the next rebuild.
  b().ClearCurrentFloor();
  EXPECT_FALSE(k().IsGridCellBlocked(0, 0));
}

TEST_F(HomeLayer, TheUpperFloorPathOpensByTheDoorState) {
  zu_SceneCtrl->SceneNo = 24001;
  k().WalkRect = {18, 19, 27, 29};
  const struct {
    uint8_t style, door;
    bool path1, path10, path11;
  } cases[] = {
      {7, 2, true, true, true}, {1, 2, false, false, true}, {1, 1, false, false, false}, {1, 0, true, true, true}};
  // path cells (17, 26) first, (12, 21) tenth, (11, 20) eleventh: open reads
  // as not blocked; with style 7 the walk rectangle alone decides.
  for (const auto &c : cases) {
    k().Style = c.style;
    k().UpperDoor = c.door;
    k().RebuildWalkGrid();
    EXPECT_FALSE(k().IsGridCellBlocked(28, 23));
    EXPECT_FALSE(k().IsGridCellBlocked(28, 24));
    EXPECT_EQ(k().IsGridCellBlocked(17, 26), c.path1) << int(c.style) << "/" << int(c.door);
    EXPECT_EQ(k().IsGridCellBlocked(12, 21), c.path10) << int(c.style) << "/" << int(c.door);
    EXPECT_EQ(k().IsGridCellBlocked(11, 20), c.path11) << int(c.style) << "/" << int(c.door);
    EXPECT_EQ(k().IsGridCellBlocked(18, 25), c.style != 7) << int(c.style);
  }
}

TEST_F(HomeLayer, AHouseLayoutIsRememberedAcrossVisits) {
  ASSERT_TRUE(Serve187(3, std::string("\x01\x02", 2) + Pieces({{1, 18, 19}, {25, 22, 21}, {69, 20, 23}})));
  EXPECT_EQ(home().InstalmentsLeft, 2);
  EXPECT_EQ(SceneCount(), 3);
  EXPECT_EQ(b().CurrentTable, 22);
  // Elsewhere and back: the same pieces before any message.
  zu_SceneCtrl->SceneNo = 21005;
  b().SelectTableOfScene(21005);
  zu_SceneCtrl->SceneNo = kHouse;
  EnterHouseScene(kHouse);
  EXPECT_EQ(SceneCount(), 3);
  EXPECT_EQ(b().Record(1).Kind, 25);
  EXPECT_TRUE(k().IsGridCellBlocked(21, 20));
  EXPECT_EQ(k().ListCounts[1], 2);
}

TEST_F(HomeLayer, BadHouseMessagesAreDroppedWhole) {
  std::string tooMany("\x01\x00", 2);
  for (int i = 0; i < 121; ++i)
    tooMany += Pieces({{1, 18, 19}});
  std::string layoutStart;
  PutU16LE(layoutStart, kHouse);
  const std::string bad[][2] = {
      {std::string(1, '\3'), tooMany},                                              // 121 pieces
      {std::string(1, '\3'), std::string("\x01\x00\x01\x12", 4)},                   // a piece cut short
      {std::string(1, '\1'), layoutStart + std::string("\x01\x01\x17\x01\x00", 5)}, // group 23
      {std::string(1, '\1'), layoutStart + std::string("\x01\x00\x79\x11\x13", 5)}, // slot 121
  };
  for (const auto &m : bad) {
    EXPECT_FALSE(Serve187(static_cast<uint8_t>(m[0][0]), m[1]));
    EXPECT_EQ(SceneCount(), 0);
    EXPECT_EQ(VEX_HomeWorkForm, nullptr);
    EXPECT_EQ(zu_SceneCtrl->Kind, skHouseMap);
  }
}

TEST_F(HomeLayer, StallsAreLimitedToOneOfEachOnTheGroundFloor) {
  StartLayout({{5, 2}, {6, 1}});
  ASSERT_EQ(zu_SceneCtrl->Kind, skHomeLayout);
  k().SelectFurnitureKind(17);
  EXPECT_TRUE(k().PlaceCurrentKindAt(19, 20));
  EXPECT_FALSE(k().PlaceCurrentKindAt(22, 24));
  EXPECT_EQ(LastSystemText(), "一楼收购摊只能布置一个");
  EXPECT_EQ(k().BuyingStalls, 1);
  EXPECT_EQ(k().Groups[4].InStore, 1);
  // A stall whose store is empty raises no counter.
  k().Groups[5].InStore = 0;
  k().SelectFurnitureKind(21);
  EXPECT_FALSE(k().PlaceCurrentKindAt(22, 24));
  EXPECT_EQ(k().SellingStalls, 0);
  EXPECT_EQ(k().CurrentKind, 0);
  // Upstairs no stall at all.
  zu_SceneCtrl->SceneNo = kHouse + 1;
  k().SelectFurnitureKind(17);
  EXPECT_FALSE(k().PlaceCurrentKindAt(22, 24));
  EXPECT_EQ(LastSystemText(), "二楼不能布置收购摊");
}

TEST_F(HomeLayer, Placing121PiecesIsRefusedWithoutTakingFromTheStore) {
  StartLayout({{20, 200}});
  k().PlaceRect = {0, 0, 299, 299};
  k().SelectFurnitureKind(75);
  for (int i = 0; i < 120; ++i)
    ASSERT_TRUE(k().PlaceCurrentKindAt(100 + i % 12, 100 + i / 12)) << i;
  EXPECT_FALSE(k().PlaceCurrentKindAt(200, 200));
  EXPECT_EQ(LastSystemText(), "布置物不能超过120件物品");
  EXPECT_EQ(k().Groups[19].InStore, 80);
}

TEST_F(HomeLayer, UndoSwapsTablesStoreAndStalls) {
  StartLayout({{5, 1}, {13, 2}});
  k().SelectFurnitureKind(17);
  b().TakeSnapshot();
  ASSERT_TRUE(k().PlaceCurrentKindAt(19, 20));
  EXPECT_EQ(k().Groups[4].InStore, 0);
  k().UndoToSnapshot();
  EXPECT_EQ(b().WorkingCount, 0);
  EXPECT_EQ(k().Groups[4].InStore, 1);
  EXPECT_EQ(k().BuyingStalls, 0);
  k().UndoToSnapshot();
  EXPECT_EQ(b().WorkingCount, 1);
  EXPECT_EQ(k().Groups[4].InStore, 0);
  EXPECT_EQ(k().BuyingStalls, 1);
}

TEST_F(HomeLayer, DeletingSkipsLockedPiecesAndTriesTheNext) {
  ASSERT_TRUE(Serve187(3, std::string("\x01\x00", 2) + Pieces({{69, 20, 22}, {1, 20, 22}})));
  // Slot 1 (the rug, lower) stays free; slot 2 (the cabinet) is locked.
  StartLayout({}, std::string("\x02\x14\x16", 3));
  VEX_HomeWorkForm->State = 1;
  k().DeletePieceAt(20, 22);
  EXPECT_EQ(b().Working[0].Kind, 0); // the rug went back to the store
  EXPECT_EQ(b().Working[1].Kind, 1);
  EXPECT_EQ(k().Groups[17].InStore, 1);
  k().DeletePieceAt(20, 22);
  EXPECT_EQ(LastSystemText(), "此家俱内尚有物品,不能删除");
  EXPECT_EQ(b().Working[1].Kind, 1);
}

TEST_F(HomeLayer, APickedUpPieceFollowsTheMouseUntilTheNextPressAfterARelease) {
  ASSERT_TRUE(Serve187(3, std::string("\x01\x00", 2) + Pieces({{5, 18, 19}, {9, 22, 22}})));
  StartLayout({});
  k().ViewX = k().ViewY = 0;
  const auto pressAt = [](int32_t x, int32_t y) {
    k().CellToMapPoint(x, y, k().MouseX, k().MouseY);
    k().EditPress(0);
    k().EditStep();
  };
  VEX_HomeWorkForm->TextButtons[3]->OnClick(); // move
  pressAt(18, 19);
  EXPECT_EQ(VEX_HomeWorkForm->State, 3);
  EXPECT_EQ(k().CurrentKind, 5);
  EXPECT_EQ(k().Groups[1].InStore, 1);
  // Held down, the next frames do not put it down yet.
  k().EditStep();
  EXPECT_EQ(b().WorkingCount, 1);
  k().EditRelease(0);
  pressAt(20, 21);
  EXPECT_EQ(b().WorkingCount, 2);
  EXPECT_EQ(b().Working[0].X, 20);
  EXPECT_EQ(k().CurrentKind, 0);
  EXPECT_EQ(k().Groups[1].InStore, 0);
  // A put-down on an occupied cell fails: the piece stays in the store.
  VEX_HomeWorkForm->TextButtons[3]->OnClick();
  k().EditRelease(0);
  pressAt(20, 21);
  k().EditRelease(0);
  pressAt(22, 22);
  EXPECT_EQ(k().CurrentKind, 0);
  EXPECT_EQ(b().WorkingCount, 1);
  EXPECT_EQ(k().Groups[1].InStore, 1);
}

TEST_F(HomeLayer, FinishingSendsTheLayoutAndARefusalShowsTheSceneAgain) {
  ASSERT_TRUE(Serve187(3, std::string("\x01\x00", 2) + Pieces({{1, 18, 19}})));
  StartLayout({{15, 1}});
  TakeQueued();
  k().SelectFurnitureKind(57);
  ASSERT_TRUE(k().PlaceCurrentKindAt(21, 21));
  VEX_HomeWorkForm->FinishLayout();
  EXPECT_EQ(zu_SceneCtrl->Kind, skHouseMap);
  EXPECT_EQ(Queued1(), Req(157, 2, Pieces({{1, 18, 19}, {57, 21, 21}})));
  ASSERT_TRUE(Serve187(2, std::string(1, '\2')));
  EXPECT_EQ(LastSystemText(), "布置玩家的家失败");
  EXPECT_EQ(SceneCount(), 1);
  EXPECT_EQ(k().ListCounts[1], 1);
  EXPECT_FALSE(k().IsGridCellBlocked(21, 21));
}

TEST_F(HomeLayer, AnAcceptedLayoutBecomesTheScenesAndAnEmptyOneSendsNoPieces) {
  StartLayout({{15, 1}});
  TakeQueued();
  VEX_HomeWorkForm->FinishLayout();
  EXPECT_EQ(Queued1(), Req(157, 2));
  StartLayout({{15, 1}});
  k().SelectFurnitureKind(57);
  ASSERT_TRUE(k().PlaceCurrentKindAt(21, 21));
  VEX_HomeWorkForm->FinishLayout();
  ASSERT_TRUE(Serve187(2, std::string(1, '\1')));
  EXPECT_EQ(SceneCount(), 1);
  EXPECT_EQ(b().Record(0).Kind, 57);
}

TEST_F(HomeLayer, FurnitureUseDependsOnTheHousesUser) {
  ASSERT_TRUE(Serve187(3, std::string("\x01\x00", 2) + Pieces({{3, 18, 19}, {25, 22, 21}, {77, 23, 25}})));
  TakeQueued();
  struct Case {
    uint32_t tenant;
    int slot;
    std::string sent;
  };
  // The owner is a visitor while a tenant is set.
  const Case cases[] = {{0, 0, Req(157, 5, "\x01")}, {20001, 1, Req(158, 34)}, {20001, 2, Req(158, 33)}, {0, 1, ""}};
  for (const Case &c : cases) {
    home().CurrentTenant = c.tenant;
    b().Modules[static_cast<size_t>(c.slot)]->Click();
    const auto q = TakeQueued();
    EXPECT_EQ(q.empty() ? std::string() : q[0], c.sent) << c.slot;
  }
  // The keeper's bed asks first.
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(Queued1(), Req(158, 35));
}

TEST_F(HomeLayer, APiecesAuthorisedNamesAreListedOnlyForStorageAndStalls) {
  // Slot 1 holds a bed (kind 3, group 1), slot 2 a piece of group 7.
  ASSERT_TRUE(Serve187(3, std::string("\x01\x00", 2) + Pieces({{3, 18, 19}, {25, 22, 21}})));
  const std::string names("\x00\x04"
                          "Lina\x02"
                          "ab",
                          9);
  for (uint8_t slot : {0, 2}) {
    home().SelectedFurnitureSlot = slot;
    ASSERT_TRUE(Serve187(9, names));
    EXPECT_EQ(mox_PermitFriListForm, nullptr) << int{slot};
  }
  home().SelectedFurnitureSlot = 1;
  ASSERT_TRUE(Serve187(9, names));
  ASSERT_NE(mox_PermitFriListForm, nullptr);
  EXPECT_EQ(mox_PermitFriListForm->Names, (std::vector<std::string>{"Lina", "ab"}));
  // A name running past the message leaves the list as it was.
  EXPECT_FALSE(Serve187(9, std::string("\x00\x05"
                                       "ab",
                                       4)));
  EXPECT_EQ(mox_PermitFriListForm->Names, (std::vector<std::string>{"Lina", "ab"}));
}

TEST_F(HomeLayer, TheFurnitureStoreListsNamedGroupsWithTheirCounts) {
  std::string p;
  PutU16LE(p, kHouse);
  for (const auto &[kind, count] : {std::pair<uint8_t, uint16_t>{57, 2}, {99, 3}, {41, 1}}) {
    PutU8(p, kind);
    PutU16LE(p, count);
  }
  ASSERT_TRUE(Serve187(4, p));
  ASSERT_NE(VEX_HomeStoreForm, nullptr);
  const auto &rows = VEX_HomeStoreForm->List->Items;
  ASSERT_EQ(rows.size(), 2u); // kind 99 has no group
  EXPECT_EQ(rows[0],
            std::string("红桧木椅") + std::string(12, ' ') + "2" + std::string(13, ' ') + "2" + std::string(13, ' '));
  EXPECT_EQ(rows[1].substr(0, 8), "锦缎屏风");
  // Another scene's store opens nothing; 78 entries are too many.
  VEX_HomeStoreForm->Close();
  std::string other;
  PutU16LE(other, kHouse + 1);
  ASSERT_TRUE(Serve187(4, other + p.substr(2)));
  EXPECT_EQ(VEX_HomeStoreForm, nullptr);
  std::string many;
  PutU16LE(many, kHouse);
  for (int i = 0; i < 78; ++i)
    many += std::string("\x39\x01\x00", 3);
  EXPECT_FALSE(Serve187(4, many));
  EXPECT_EQ(VEX_HomeStoreForm, nullptr);
}

// Cabinets 1 (40 places) and 5 (20 places) and bookcase 9 in slots 1..3.
class HomeStorage : public HomeLayer {
protected:
  void SetUp() override {
    HomeLayer::SetUp();
    ASSERT_TRUE(Serve187(3, std::string("\x01\x00", 2) + Pieces({{1, 17, 19}, {5, 17, 21}, {9, 17, 23}})));
    TakeQueued();
  }
  static std::string Records(int n, uint16_t id) {
    std::string s;
    for (int i = 0; i < n; ++i) {
      PutU16LE(s, static_cast<uint16_t>(id + i));
      PutU16LE(s, 1);
      PutU8(s, 0);
    }
    return s;
  }
  static std::string Item(uint8_t slot, uint16_t id, uint16_t value) {
    std::string s(1, static_cast<char>(slot));
    PutU16LE(s, id);
    PutU16LE(s, value);
    return s;
  }
};

TEST_F(HomeStorage, ACabinetShowsWhatItCanReachAndStoresOnlyWhenConfirmed) {
  const struct {
    uint8_t slot;
    int records, kept;
  } cases[] = {{1, 41, 40}, {2, 41, 20}};
  for (const auto &c : cases) {
    ASSERT_TRUE(Serve187(5, std::string{static_cast<char>(c.slot), 1}));
    ASSERT_NE(vex_PlayerBoxHandle, nullptr);
    EXPECT_EQ(Queued1(), Req(157, 6, std::string(1, static_cast<char>(c.slot))));
    ASSERT_TRUE(Serve187(6, std::string(1, static_cast<char>(c.slot)) + Records(c.records, 30001)));
    EXPECT_EQ(vex_PlayerBoxHandle->Count, c.kept) << int(c.slot);
    // A full store sends nothing.
    EXPECT_FALSE(vex_PlayerBoxHandle->StoreItem(10001, 1, 0));
    EXPECT_TRUE(TakeQueued().empty());
  }
  // Room again after a take-out: the slot empties at once, the count falls
  // when the server confirms it, and a store shows only once confirmed.
  vex_PlayerBoxItemForm->TakeOutItem(0, 0);
  EXPECT_EQ(vex_PlayerBoxHandle->Store[0][0].ItemId, 0);
  EXPECT_EQ(vex_PlayerBoxHandle->Count, 20);
  TakeQueued();
  std::string out = Item(2, 30001, 1);
  out += '\0';
  ASSERT_TRUE(Serve187(8, out));
  EXPECT_EQ(vex_PlayerBoxHandle->Count, 19);
  EXPECT_TRUE(vex_PlayerBoxHandle->StoreItem(10001, 7, 3));
  EXPECT_EQ(Queued1(), Req(157, 7, std::string("\x02\x11\x27\x07\x00\x03", 6)));
  EXPECT_EQ(vex_PlayerBoxHandle->Store[0][0].ItemId, 0);
  ASSERT_TRUE(Serve187(7, Item(2, 10001, 7)));
  EXPECT_EQ(vex_PlayerBoxHandle->Store[0][0].ItemId, 10001);
  EXPECT_EQ(vex_PlayerBoxHandle->Store[0][0].Extra, 3);
  EXPECT_EQ(vex_PlayerBoxHandle->Count, 20);
  EXPECT_EQ(LastSystemText().rfind("您已经成功存入", 0), 0u);
  vex_PlayerBoxItemForm->CloseButton->OnClick();
  EXPECT_EQ(vex_PlayerBoxHandle, nullptr);
  EXPECT_EQ(Queued1(), Req(157, 14, "\x02"));
}

// A storage cell shows its item with the item's tooltip after a rest, and
// nothing once the item is taken out.
TEST_F(HomeStorage, ACellShowsItsItemUntilItIsTakenOut) {
  zu_Role->Bags[3][0] = TRoleItemEntry{56001, 1, 0, 1, 0};
  zu_Role->UsedCount[3] = 1;
  ASSERT_TRUE(Serve187(5, std::string{3, 1}));
  ASSERT_NE(vex_PlayerBookItemForm, nullptr);
  THomeStorageCell &cell = *vex_PlayerBookItemForm->ManualCells[0][0];
  ExpectTooltipAfterRest(cell, 56001, [&] { cell.Paint(); });
  canvas.Clear();
  cell.Paint();
  EXPECT_FALSE(cell.Empty);
  EXPECT_EQ(cell.Picture, 56001);
  const TRect r = cell.ScreenRect();
  EXPECT_EQ(canvas.icons, (std::vector<std::pair<int32_t, TPoint>>{{56001, {r.Left, r.Top}}}));
  vex_PlayerBookItemForm->CellDrop(cell);
  canvas.Clear();
  cell.Paint();
  EXPECT_TRUE(cell.Empty);
  EXPECT_EQ(cell.Picture, 0);
  EXPECT_TRUE(canvas.icons.empty());
}

TEST_F(HomeStorage, ABookcaseListsSixManualsAndGetsATakenOutOneBack) {
  for (int i = 0; i < 7; ++i)
    zu_Role->Bags[3][i] = TRoleItemEntry{static_cast<uint16_t>(56001 + i), 1, 0, 1, 0};
  zu_Role->UsedCount[3] = 7;
  ASSERT_TRUE(Serve187(5, std::string{3, 1}));
  ASSERT_NE(vex_PlayerBookHandle, nullptr);
  VEX_PlayerBookHandle &h = *vex_PlayerBookHandle;
  EXPECT_EQ(h.Manuals[0][0].ItemId, 56001);
  EXPECT_EQ(h.Manuals[1][0].ItemId, 56002);
  EXPECT_EQ(h.Manuals[1][2].ItemId, 56006);
  vex_PlayerBookItemForm->CellDrop(*vex_PlayerBookItemForm->ManualCells[0][0]);
  EXPECT_EQ(h.Manuals[0][0].ItemId, 0);
  std::string back = Item(3, 56001, 1);
  back += '\0';
  ASSERT_TRUE(Serve187(8, back));
  EXPECT_EQ(h.Manuals[0][0].ItemId, 56001);
}

TEST_F(HomeStorage, RefusalsAndBadSlotsOpenNothing) {
  EXPECT_FALSE(Serve187(5, std::string{121, 1}));
  EXPECT_FALSE(Serve187(6, std::string(1, '\1') + "abc"));
  ASSERT_TRUE(Serve187(5, std::string{1, 3}));
  EXPECT_EQ(LastSystemText(), "您无权使用此柜");
  std::string busy{1, 2};
  PutU32LE(busy, 20001);
  ASSERT_TRUE(Serve187(5, busy));
  EXPECT_EQ(LastSystemText(), "阿飞正在使用此家俱");
  EXPECT_EQ(vex_PlayerBoxHandle, nullptr);
}

} // namespace
} // namespace zu::test

namespace zu::test {
namespace {

// The trigger objects of a house scene by its plot type and floor: even
// scenes take the type group's ground floor, odd ones the upper floor that
// the type's style allows.
TEST(HouseTriggers, TheSetFollowsThePlotTypeAndTheFloor) {
  struct Case {
    int32_t scene;
    uint8_t type;
    int32_t set;
  };
  const Case cases[] = {{23000, 1, 23002},  {23001, 1, 23001},  {23001, 3, 23004},  {23000, 9, 23038},
                        {23001, 8, 23037},  {23001, 10, 23006}, {24000, 12, 24002}, {24001, 12, 24001},
                        {24001, 14, 24003}, {24000, 17, 24026}, {24001, 18, 24025}, {24001, 19, 24007},
                        {24000, 0, 0},      {24001, 21, 0}};
  for (const Case &c : cases)
    EXPECT_EQ(HouseTriggerSet(c.scene, c.type), c.set) << c.scene << " type " << int{c.type};
}

} // namespace
} // namespace zu::test
