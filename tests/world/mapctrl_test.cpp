// The map view: centring, the camera's dead zones, the draw list's order,
// the free-cell searches and the diamond-grid reachability.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/settings/zu_gameset.h"
#include "features/trade/tdul_kdraw.h"
#include "features/trade/tvex_kdraw.h"
#include "gui/manager/tzu_menuhandler.h"
#include "world/map/map_layers.h"
#include "world/world_fixture.h"

namespace zu::test {
namespace {

class MapCtrlTest : public WorldTest {};

TEST_F(MapCtrlTest, CentringClampsToTheMapOrCentresASmallMap) {
  struct Case {
    int32_t width, x, origin;
  } cases[] = {{800, 100, 0}, {800, 700, 0}, {700, 350, -50}, {3200, 100, 0}, {3200, 3150, 2400}, {3200, 1000, 600}};
  for (const Case &c : cases) {
    zu_MapCtrl->SetMapSize(c.width, 600);
    zu_MapCtrl->CenterOn(c.x, 300);
    EXPECT_EQ(zu_MapCtrl->ViewX, c.origin) << c.width << " " << c.x;
  }
}

TEST_F(MapCtrlTest, AMapOfScreenWidthNeverScrollsSideways) {
  zu_MapCtrl->SetMapSize(800, 2400);
  zu_MapCtrl->CenterOn(400, 300);
  zu_MapCtrl->FollowPoint(790, 900);
  EXPECT_EQ(zu_MapCtrl->ViewX, 0);
  EXPECT_EQ(zu_MapCtrl->ViewY, 600);
}

TEST_F(MapCtrlTest, WithoutEdgeScrollingTheCharacterStaysCentred) {
  zu_MapCtrl->CenterOn(1000, 1000);
  zu_MapCtrl->FollowPoint(1300, 1150);
  EXPECT_EQ(zu_MapCtrl->ViewX, 900);
  EXPECT_EQ(zu_MapCtrl->ViewY, 850);
  zu_MapCtrl->FollowPoint(3100, 2350); // the clamp stops the view at the edge
  EXPECT_EQ(zu_MapCtrl->ViewX, 2400);
  EXPECT_EQ(zu_MapCtrl->ViewY, 1800);
}

// A script's "mapclick" finds the pixel of a map point through the view,
// which follows the character but stops at the map's edges: the same
// point lies elsewhere on the screen, or beyond it, as the view moves.
TEST_F(MapCtrlTest, AMapPointsScreenPixelFollowsTheViewAndEndsAtItsEdges) {
  zu_MapCtrl->SetMapSize(12720, 9264);
  struct Case {
    int32_t centreX, centreY; // the character the view was centred on
    int32_t mapX, mapY;
    bool shown;
    int32_t x, y;
  } cases[] = {
      {7104, 2352, 7392, 2352, true, 688, 300},   // ahead of a rider in mid-map
      {7104, 2352, 6704, 2052, true, 0, 0},       // the view's top-left pixel
      {7104, 2352, 7503, 2651, true, 799, 599},   // its bottom-right pixel
      {7104, 2352, 7504, 2352, false, 0, 0},      // one pixel right of the view
      {7104, 2352, 7104, 2652, false, 0, 0},      // one pixel below it
      {7104, 2352, 6703, 2352, false, 0, 0},      // one pixel left of it
      {48, 2640, 48, 2640, true, 48, 300},        // at the western edge the view stops
      {12624, 9168, 12624, 9168, true, 704, 504}, // and at the south-eastern corner
      {12624, 9168, 7104, 2352, false, 0, 0},
  };
  for (const Case &c : cases) {
    zu_MapCtrl->CenterOn(c.centreX, c.centreY);
    int32_t x = 0, y = 0;
    EXPECT_EQ(zu_MapCtrl->ScreenPointOf(c.mapX, c.mapY, x, y), c.shown) << c.mapX << ", " << c.mapY;
    if (c.shown) {
      EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.x, c.y)) << c.mapX << ", " << c.mapY;
    }
  }
}

TEST_F(MapCtrlTest, WithEdgeScrollingTheDeadZoneDependsOnTheWalkingDirection) {
  zu_GameSet = std::make_unique<Tzu_GameSet>();
  zu_GameSet->arrowKeysScroll = 1;
  zu_MapCtrl->CenterOn(1000, 1000); // origin (600, 700)
  auto handler = std::move(zu_MenuHandler);
  zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
  zu_MenuHandler->MouseX = 400; // the mouse in the middle: no edge scroll
  zu_MenuHandler->MouseY = 300;
  own->PlaceAt(1361, 1000, 6);
  own->WalkTo(1500, 1000); // walking right (facing 6)
  zu_MapCtrl->FollowPoint(1361, 1000);
  EXPECT_EQ(1361 - zu_MapCtrl->ViewX, 700);
  zu_MapCtrl->ViewX = 600;
  own->StopWalking();
  zu_MapCtrl->FollowPoint(1361, 1000);
  EXPECT_EQ(1361 - zu_MapCtrl->ViewX, 760);
  zu_MapCtrl->FollowPoint(1300, 1000); // inside the dead zone: no scroll
  EXPECT_EQ(1300 - zu_MapCtrl->ViewX, 699);
  zu_MenuHandler->MouseX = 2; // at the left edge it scrolls by 32
  zu_MapCtrl->FollowPoint(1300, 1000);
  EXPECT_EQ(1300 - zu_MapCtrl->ViewX, 699 + 32);
  zu_MenuHandler = std::move(handler);
  zu_GameSet.reset();
}

TEST_F(MapCtrlTest, TheDrawListSortsByRowThenColumnWithTiesBeforeTheirRun) {
  TObject a, b, c, d, e, f;
  auto &v = *zu_MapCtrl;
  v.AddToDrawList(&a, 0, 10, 50);
  v.AddToDrawList(&b, 0, 10, 50); // equal to entry 0: right after it
  v.AddToDrawList(&c, 0, 5, 60);
  v.AddToDrawList(&d, 0, 5, 60);  // equal to the last: before it
  v.AddToDrawList(&e, 0, 0, 10);  // smallest: first
  v.AddToDrawList(&f, 0, 20, 50); // inside
  const TObject *order[] = {&e, &a, &b, &f, &d, &c};
  ASSERT_EQ(v.EntryCount(), 6);
  for (int32_t i = 0; i < 6; ++i)
    EXPECT_EQ(v.Entry(i).Object, order[i]) << i;
}

TEST_F(MapCtrlTest, TheDrawListSortsLargeRandomInput) {
  std::vector<std::unique_ptr<TObject>> objects;
  uint32_t seed = 12345;
  for (int i = 0; i < 1000; ++i) {
    seed = seed * 1103515245 + 12345;
    objects.push_back(std::make_unique<TObject>());
    zu_MapCtrl->AddToDrawList(objects.back().get(), 0, static_cast<int32_t>(seed >> 8 & 63),
                              static_cast<int32_t>(seed >> 16 & 255));
  }
  for (int32_t i = 1; i < zu_MapCtrl->EntryCount(); ++i) {
    const TDrawEntry &p = zu_MapCtrl->Entry(i - 1), &q = zu_MapCtrl->Entry(i);
    EXPECT_TRUE(p.YKey < q.YKey || (p.YKey == q.YKey && p.XKey <= q.XKey)) << i;
  }
}

TEST_F(MapCtrlTest, The2001stEntryIsRefused) {
  TObject o;
  for (int32_t i = 0; i < Tzu_MapCtrl::kMaxEntries; ++i)
    ASSERT_TRUE(zu_MapCtrl->AddToDrawList(&o, 0, i, i));
  EXPECT_FALSE(zu_MapCtrl->AddToDrawList(&o, 0, 0, 0));
  EXPECT_EQ(zu_MapCtrl->EntryCount(), Tzu_MapCtrl::kMaxEntries);
}

// Both map kinds list the people before the features' things and draw the
// things' overlay before the ground's top, each layer told its own kind.
TEST_F(MapCtrlTest, BothMapKindsDrawTheGroundThePeopleAndTheThingsOfTheirKind) {
  MapLayerHooks &layers = MapLayers();
  const MapLayerHooks saved = layers;
  std::vector<std::string> calls;
  layers = MapLayerHooks{};
  layers.drawGround = [&](Tzu_MapCtrl &, int32_t kind, bool listPieces) {
    calls.push_back("ground " + std::to_string(kind) + (listPieces ? " listed" : ""));
  };
  layers.collectThings = [&](Tzu_MapCtrl &map, int32_t kind) {
    calls.push_back("things " + std::to_string(kind) + " after " + std::to_string(map.EntryCount()));
  };
  layers.drawThingsOver = [&](int32_t kind, int32_t, int32_t) { calls.push_back("over " + std::to_string(kind)); };
  layers.drawGroundTop = [&](int32_t kind, int32_t, int32_t) { calls.push_back("top " + std::to_string(kind)); };
  for (int32_t kind : {0, 1}) {
    calls.clear();
    zu_SceneCtrl->Kind = kind;
    zu_MapCtrl->Draw();
    const std::string k = std::to_string(kind);
    EXPECT_EQ(calls, (std::vector<std::string>{"ground " + k + " listed", "things " + k + " after 1", "over " + k,
                                               "top " + k}))
        << kind;
  }
  layers = saved;
}

TEST_F(MapCtrlTest, SnappingAlwaysLeavesThePointsOwnCell) {
  uint16_t x = 1000, y = 1003;
  EXPECT_TRUE(zu_MapCtrl->SnapToFreeCell(x, y, 50));
  // Ring 1 starts at the top-left neighbour; the offset inside the cell stays.
  EXPECT_EQ(x, 1000 - 16);
  EXPECT_EQ(y, 1003 - 16);
}

TEST_F(MapCtrlTest, SnappingSkipsCharactersAndBlockedCells) {
  // Ring 1 around (62, 62): the top row (61, 61), (62, 61), then the left
  // column (61, 62), (61, 63).
  BlockedCellTest = [](int32_t, int32_t col, int32_t row) { return row == 61 && col <= 62; };
  Other(7, 61 * 16 + 2, 62 * 16 + 2);        // cell (61, 62)
  uint16_t x = 62 * 16 + 5, y = 62 * 16 + 5; // cell (62, 62)
  EXPECT_TRUE(zu_MapCtrl->SnapToFreeCell(x, y, 50));
  EXPECT_EQ(x / 16, 61);
  EXPECT_EQ(y / 16, 63);
  BlockedCellTest = [](int32_t, int32_t, int32_t) { return true; };
  x = y = 1000;
  EXPECT_FALSE(zu_MapCtrl->SnapToFreeCell(x, y, 3));
  EXPECT_EQ(x, 1000);
}

TEST_F(MapCtrlTest, ReservingTwiceGivesTwoCells) {
  zu_MapCtrl->BuildWalkGridAroundOwn();
  std::set<std::pair<int, int>> cells;
  for (int i = 0; i < 3; ++i) {
    uint16_t x = 1000, y = 1000;
    EXPECT_TRUE(zu_MapCtrl->ReserveFreeCell(x, y, 50));
    cells.insert({x / 16, y / 16});
  }
  EXPECT_EQ(cells.size(), 3u);
}

TEST_F(MapCtrlTest, MovingOffABlockedCellTakesTheFirstFreeOffset) {
  BlockedCellTest = [](int32_t, int32_t col, int32_t row) {
    return (col == 10 && row == 10) || (col == 11 && row == 10);
  };
  int32_t x = 165, y = 170;
  zu_MapCtrl->MoveOffBlockedCell(x, y);
  EXPECT_EQ(x, 10 * 16 + 8); // (1, 0) is blocked: (0, -1)
  EXPECT_EQ(y, 9 * 16 + 8);
  x = 500;
  y = 500;
  zu_MapCtrl->MoveOffBlockedCell(x, y);
  EXPECT_EQ(x, 500);
}

// A diamond layer of 16 x 16-pixel cells with a set of blocked cells.
class GridLayer : public TDiamondLayer {
public:
  void PixelToCell(int32_t x, int32_t y, int32_t &cx, int32_t &cy) const override {
    cx = x / 16;
    cy = y / 16;
  }
  void CellToPixel(int32_t cx, int32_t cy, int32_t &x, int32_t &y) const override {
    x = cx * 16;
    y = cy * 16;
  }
  bool IsCellBlocked(int32_t cx, int32_t cy) const override { return blocked.count({cx, cy}) > 0; }
  std::set<std::pair<int32_t, int32_t>> blocked;
};

TEST_F(MapCtrlTest, DiamondReachabilityStaysInsideItsWindow) {
  GridLayer layer;
  zu_MapCtrl->DiamondLayer = &layer;
  EXPECT_TRUE(zu_MapCtrl->IsReachableDiamond(50, 50, 60, 50));
  // A wall at column 55 from row 0 to 100 except one gap far outside the
  // 28 x 28 window.
  for (int32_t row = 0; row <= 100; ++row)
    if (row != 90)
      layer.blocked.insert({55, row});
  EXPECT_FALSE(zu_MapCtrl->IsReachableDiamond(50, 50, 60, 50));
  layer.blocked.erase({55, 52});
  EXPECT_TRUE(zu_MapCtrl->IsReachableDiamond(50, 50, 60, 50));
  EXPECT_FALSE(zu_MapCtrl->IsReachableDiamond(50, 50, 78, 50)); // 28 apart
  zu_MapCtrl->DiamondLayer = nullptr;
}

TEST_F(MapCtrlTest, ABlockedDiamondTargetMovesToTheNearestReachedCell) {
  GridLayer layer;
  zu_MapCtrl->DiamondLayer = &layer;
  layer.blocked.insert({13, 10});
  int32_t x = 13 * 16, y = 10 * 16;
  EXPECT_TRUE(zu_MapCtrl->FindNearReachableDiamond(x, y, 10 * 16, 10 * 16));
  // The reached cell nearest (13, 10) scanning by i then j: (12, 10).
  EXPECT_EQ(x, 13 * 16 - 48);
  EXPECT_EQ(y, 10 * 16 + 48);
  int32_t fx = 30 * 16, fy = 10 * 16;
  EXPECT_FALSE(zu_MapCtrl->FindNearReachableDiamond(fx, fy, 10 * 16, 10 * 16)); // 20 cells away
  zu_MapCtrl->DiamondLayer = nullptr;
}

// Without a layer put in its place, a house map asks its furniture layer's
// walk grid and a headquarters map its building layer's.
TEST_F(MapCtrlTest, TheScenesOwnBuildingLayerAnswersTheDiamondTests) {
  VEX_KDraw = std::make_unique<TVEX_KDraw>();
  VEX_KDraw->Fill(0);
  struct Case {
    int32_t kind;
    bool headquarters, wall, reachable;
  };
  const Case cases[] = {{8, false, false, true},
                        {8, false, true, false},
                        {6, false, false, false}, // no headquarters layer
                        {6, true, false, true}};
  for (const Case &c : cases) {
    zu_SceneCtrl->Kind = c.kind;
    if (c.headquarters) {
      Dul_KDraw = std::make_unique<TDul_KDraw>();
      Dul_KDraw->Fill(0);
    }
    for (int32_t row = 0; row < 300; ++row)
      VEX_KDraw->SetCellBlocked(55, row, c.wall ? 1 : 0);
    EXPECT_EQ(zu_MapCtrl->IsReachableDiamond(50, 50, 60, 50), c.reachable) << c.kind << c.headquarters << c.wall;
  }
  Dul_KDraw.reset();
  VEX_KDraw.reset();
}

} // namespace
} // namespace zu::test
