// Walking the own character on the diamond grids of house and headquarters
// maps, and the grid those maps walk on.
#include <gtest/gtest.h>

#include "features/trade/tdul_kdraw.h"
#include "features/trade/tvex_kdraw.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "support/stage_harness.h"
#include "support/step_until.h"
#include "world/map/tzu_findpath.h"
#include "world/world_fixture.h"

namespace zu::test {
namespace {

// Exercises the step from a click on a diamond map to the character's arrival. The first two tests
// pin the grid alone: cell and map point conversion, and which cells count as blocked. The fixture
// then builds a house map with an empty grid, and its tests block cells, call WalkOnDiamondMap and
// read three results: the finder's Waypoints, the own character's destination and the queued walk
// requests. WalkOut carries a started walk to its end when a test needs the arrival too.
TEST(DiamondWalkGrid, CellsAndMapPointsConvertBothWays) {
  TKDrawWalkGrid g;
  g.gx = 2880;
  g.gy = 1024;
  int32_t X = 0, Y = 0, x = -1, y = -1;
  g.CellToMapPoint(20, 25, X, Y);
  EXPECT_EQ(X, 1632);
  EXPECT_EQ(Y, 224);
  g.CellToMapPoint(0, 0, X, Y);
  EXPECT_EQ(X, 1392);
  EXPECT_EQ(Y, -496);
  g.MapPointToCell(1632, 224, x, y);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 25);
  // A point near a diamond's corner belongs to the neighbour that holds it.
  g.MapPointToCell(1632 + 47, 224, x, y);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 25);
  // One step in y moves a centre by (+48, +16) and one in x by (-48, +16), so a point is inside
  // while dx/48 + dy/16 stays below 1. Here 40/48 + 10/16 is about 1.46, which puts it in (20,
  // 26); the point 47 to the right gives 47/48 and stays.
  g.MapPointToCell(1632 + 40, 224 + 10, x, y);
  EXPECT_EQ(x, 20);
  EXPECT_EQ(y, 26);
  g.SnapToCellCentre(1640, 230, X, Y);
  EXPECT_EQ(X, 1632);
  EXPECT_EQ(Y, 224);
}

// Reads and writes treat the border differently: a read outside 0..299 answers blocked, while a
// write throws only once it leaves the storage, which is wider than the grid.
TEST(DiamondWalkGrid, CellsOutsideTheGridAreBlockedAndNewGridsBlockEverything) {
  TKDrawWalkGrid g;
  EXPECT_TRUE(g.IsGridCellBlocked(10, 10));
  g.Fill(0);
  EXPECT_FALSE(g.IsGridCellBlocked(10, 10));
  EXPECT_TRUE(g.IsGridCellBlocked(300, 5));
  EXPECT_TRUE(g.IsGridCellBlocked(299, 300));
  EXPECT_TRUE(g.IsGridCellBlocked(-1, 0));
  g.SetCellBlocked(9, 7, 1);
  EXPECT_TRUE(g.IsGridCellBlocked(9, 7));
  EXPECT_FALSE(g.IsGridCellBlocked(8, 7));
  EXPECT_FALSE(g.IsGridCellBlocked(9, 8));
  g.SetCellBlocked(9, 7, 0);
  EXPECT_FALSE(g.IsGridCellBlocked(9, 7));
  EXPECT_NO_THROW(g.SetCellBlocked(303, 300, 1)); // storage, not a grid cell
  EXPECT_THROW(g.SetCellBlocked(304, 0, 1), ERangeError);
}

// Every test starts on a house map (Kind 8) with all cells free and the character on the centre of
// cell (30, 30), map point (1392, 464).
class DiamondWalk : public WorldTest {
protected:
  void SetUp() override {
    WorldTest::SetUp();
    zu_SceneCtrl->Kind = 8;
    VEX_KDraw = std::make_unique<TVEX_KDraw>();
    VEX_KDraw->gx = 2880;
    VEX_KDraw->gy = 1024;
    VEX_KDraw->Fill(0);
    zu_FindDiamondPath = std::make_unique<Tzu_FindDiamondPath>();
    zu_FindDiamondPath->SetSize(28, 28);
    zu_FindDiamondPath->SetMaxPath(224);
    // Centre reads VEX_KDraw, so the layer and its gx and gy must be set before this.
    const auto [ox, oy] = Centre(30, 30);
    own->PlaceAt(ox, oy, 4);
    zu_MapCtrl->CenterOn(ox, oy);
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    // Emptied last, so that WalkRequests counts just what the test's own click queues.
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    zu_MsgSender.reset();
    zu_FindDiamondPath.reset();
    VEX_KDraw.reset();
    Dul_KDraw.reset();
    WorldTest::TearDown();
  }
  static std::pair<int32_t, int32_t> Centre(int32_t x, int32_t y) {
    int32_t X = 0, Y = 0;
    VEX_KDraw->CellToMapPoint(x, y, X, Y);
    return {X, Y};
  }
  int32_t WalkRequests() {
    int32_t n = 0;
    // The emptiness test comes first because r[0] is read as the message number.
    for (const std::string &r : zu_Commute->normalQueue)
      n += !r.empty() && static_cast<uint8_t>(r[0]) == 6;
    return n;
  }
  // Runs frames until the own character stands with no waypoint left; every
  // point it passes must be walkable.
  void WalkOut() {
    bool blocked = false;
    // A fatal failure here leaves only WalkOut, not the calling test, whose own checks still run.
    ASSERT_TRUE(StepUntil(
        [&] {
          Step(20);
          blocked = VEX_KDraw->IsCellBlocked(own->GetX(), own->GetY());
        },
        [&] { return blocked || (own->Anim == 0 && zu_ManManager->PathWalkState < 1); }, 4000,
        "the own character standing with no waypoint left"));
    ASSERT_FALSE(blocked) << own->GetX() << "," << own->GetY();
  }
  StageHarness harness;
};

TEST_F(DiamondWalk, AFreeLineYieldsOneWaypointTheTargetItself) {
  const auto [tx, ty] = Centre(34, 30);
  zu_ManManager->WalkOnDiamondMap(tx + 3, ty + 1);
  ASSERT_EQ(zu_FindDiamondPath->WaypointCount, 1);
  EXPECT_EQ(zu_FindDiamondPath->Waypoints[0][0], tx + 3);
  EXPECT_EQ(zu_FindDiamondPath->Waypoints[0][1], ty + 1);
  EXPECT_EQ(zu_ManManager->PathWalkState, -1);
  EXPECT_EQ(own->DestX, tx + 3);
  EXPECT_EQ(WalkRequests(), 1);
  WalkOut();
  EXPECT_EQ(own->GetX(), tx + 3);
  EXPECT_EQ(own->GetY(), ty + 1);
}

// The offset (6, 2) gives 6/48 + 2/16 = 0.25, well inside the cell. The 4 stands for a path under
// way, which the new click must drop.
TEST_F(DiamondWalk, AClickInTheOwnCellWalksStraightAndEndsAPath) {
  zu_ManManager->PathWalkState = 4;
  const int32_t ox = own->GetX(), oy = own->GetY();
  zu_ManManager->WalkOnDiamondMap(ox + 6, oy + 2);
  EXPECT_EQ(zu_ManManager->PathWalkState, -1);
  EXPECT_EQ(own->DestX, ox + 6);
  EXPECT_EQ(WalkRequests(), 1);
}

TEST_F(DiamondWalk, AWallIsWalkedAroundWaypointByWaypointToTheClickedPoint) {
  for (int32_t y = 25; y <= 35; ++y)
    VEX_KDraw->SetCellBlocked(33, y, 1);
  const auto [tx, ty] = Centre(36, 30);
  zu_ManManager->WalkOnDiamondMap(tx, ty);
  ASSERT_GE(zu_FindDiamondPath->WaypointCount, 2);
  EXPECT_EQ(zu_ManManager->PathWalkState, 1);
  const int32_t waypoints = zu_FindDiamondPath->WaypointCount;
  // The waypoints end with the clicked point, whereas the finder's Corners begin with the goal.
  EXPECT_EQ(zu_FindDiamondPath->Waypoints[static_cast<size_t>(waypoints - 1)][0], tx);
  WalkOut();
  EXPECT_EQ(own->GetX(), tx);
  EXPECT_EQ(own->GetY(), ty);
  EXPECT_EQ(zu_ManManager->PathWalkState, -1);
}

TEST_F(DiamondWalk, WithoutARouteTheCharacterWalksToTheLastFreeSample) {
  // The target cell is walled in on every side.
  for (int32_t x = 33; x <= 35; ++x)
    for (int32_t y = 29; y <= 31; ++y)
      if (!(x == 34 && y == 30))
        VEX_KDraw->SetCellBlocked(x, y, 1);
  const auto [tx, ty] = Centre(34, 30);
  zu_ManManager->WalkOnDiamondMap(tx, ty);
  ASSERT_EQ(zu_FindDiamondPath->WaypointCount, 1);
  const auto &w = zu_FindDiamondPath->Waypoints[0];
  EXPECT_FALSE(VEX_KDraw->IsCellBlocked(w[0], w[1]));
  // The target cell itself is free, so the blocked test above would not notice a waypoint placed
  // there.
  EXPECT_NE(w[0], tx);
  EXPECT_EQ(own->DestX, w[0]);
  EXPECT_EQ(zu_ManManager->PathWalkState, -1);
}

TEST_F(DiamondWalk, ABlockedFirstSampleLeavesTheCharacterStanding) {
  for (int32_t x = 31; x <= 40; ++x)
    for (int32_t y = 20; y <= 40; ++y)
      VEX_KDraw->SetCellBlocked(x, y, 1);
  for (int32_t x = 20; x <= 30; ++x)
    for (int32_t y = 20; y <= 40; ++y)
      if (!(x == 30 && y == 30))
        VEX_KDraw->SetCellBlocked(x, y, 1);
  // The character stands at the edge of its cell facing the wall.
  const auto [cx, cy] = Centre(30, 30);
  // 44/48 + 1/16 is about 0.98, so the character is barely inside its cell and the line to the
  // target enters blocked cell (31, 30) almost at once.
  own->PlaceAt(cx - 44, cy + 1, 4);
  const auto [tx, ty] = Centre(36, 30);
  zu_ManManager->WalkOnDiamondMap(tx, ty);
  EXPECT_EQ(zu_FindDiamondPath->WaypointCount, 0);
  EXPECT_EQ(own->Anim, 0);
  EXPECT_EQ(WalkRequests(), 0);
}

// The house layer stays entirely free here, so standing still at the first click proves that Kind
// 6 reads Dul_KDraw. Both layers share gx and gy, which keeps Centre valid for either.
TEST_F(DiamondWalk, HeadquartersMapsAskTheHeadquartersLayer) {
  zu_SceneCtrl->Kind = 6;
  Dul_KDraw = std::make_unique<TDul_KDraw>(); // every cell blocked
  Dul_KDraw->gx = 2880;
  Dul_KDraw->gy = 1024;
  const auto [tx, ty] = Centre(34, 30);
  zu_ManManager->WalkOnDiamondMap(tx, ty);
  EXPECT_EQ(own->Anim, 0);
  Dul_KDraw->Fill(0);
  zu_ManManager->WalkOnDiamondMap(tx, ty);
  EXPECT_EQ(own->DestX, tx);
}

// The target lies 50 cells away in x, more than the 28-cell window spans. Unlike the walled-in
// target, this one gives no partial walk.
TEST_F(DiamondWalk, ATargetOutsideTheSearchWindowDoesNotStartTheWalk) {
  const auto [tx, ty] = Centre(80, 30);
  for (int32_t y = 0; y < 300; ++y)
    VEX_KDraw->SetCellBlocked(33, y, 1); // no straight line either
  zu_ManManager->WalkOnDiamondMap(tx, ty);
  EXPECT_EQ(own->Anim, 0);
  EXPECT_EQ(WalkRequests(), 0);
}

} // namespace
} // namespace zu::test
