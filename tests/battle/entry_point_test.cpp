/*
 * Checks how a side's entry cell is drawn from the start areas of a battle map. Each test writes a
 * package holding the map from EntryMap, sets BattleMap to a map number and calls
 * RandomHqEntryPoint, which returns success and hands back column and row through its last two
 * arguments. The package has to be in the data root before the call, and its entry name must match
 * the number in BattleMap.
 */
#include <gtest/gtest.h>

#include <memory>

#include "base/pascal_random.h"
#include "battle/tro.h"
#include "support/data_root.h"
#include "support/res_builders.h"

using namespace zu;
using zu::test::TestDataRoot;
using zu::test::WriteMrgPackage;

namespace {

// A 10 x 10 map whose start area 1 is the cell (row 2, column 3) and whose
// start area 2 is row 7, columns 4 and 5; (7, 6) is side 2's but blocked.
std::string EntryMap() {
  TBattleMap map;
  map.Width = 960;
  map.Height = 320;
  map.Side = 10;
  map.Cells.assign(100, GroundCell{1, 0, 0, 1});
  map.Cells[2 * 10 + 3].StartArea = 1;
  map.Cells[7 * 10 + 4].StartArea = 2;
  map.Cells[7 * 10 + 5].StartArea = 2;
  map.Cells[7 * 10 + 6] = GroundCell{0, 2, 0, 99};
  return map.Build();
}

} // namespace

TEST(BattleEntryPoint, ASidePicksOneOfItsOwnWalkableStartCells) {
  TestDataRoot root;
  ASSERT_TRUE(WriteMrgPackage(root.Folder() + "FightDat/BattleMap.mrg", {{"9604", EntryMap()}}));
  auto ro = std::make_unique<TRO>();
  ro->BattleMap = 9604;
  RandSeed = 11;
  int32_t x = -1, y = -1;
  ASSERT_TRUE(ro->RandomHqEntryPoint(1, x, y));
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 2);
  bool seen4 = false, seen5 = false;
  // Forty draws from a fixed seed, enough for both cells of side 2 to turn up.
  for (int k = 0; k < 40; ++k) {
    ASSERT_TRUE(ro->RandomHqEntryPoint(2, x, y));
    EXPECT_EQ(y, 7);
    EXPECT_TRUE(x == 4 || x == 5) << x;
    seen4 |= x == 4;
    seen5 |= x == 5;
  }
  EXPECT_TRUE(seen4 && seen5);
  // Side 0 gets a cell as well; which one is left open.
  ASSERT_TRUE(ro->RandomHqEntryPoint(0, x, y));
}

TEST(BattleEntryPoint, NoCellForAnUnknownSideOrMap) {
  TestDataRoot root;
  ASSERT_TRUE(WriteMrgPackage(root.Folder() + "FightDat/BattleMap.mrg", {{"9604", EntryMap()}}));
  auto ro = std::make_unique<TRO>();
  int32_t x = -1, y = -1;
  ro->BattleMap = 9604;
  EXPECT_FALSE(ro->RandomHqEntryPoint(3, x, y));
  ro->BattleMap = 9605;
  EXPECT_FALSE(ro->RandomHqEntryPoint(2, x, y));
  // Both refusals leave the caller's values untouched.
  EXPECT_EQ(x, -1);
  EXPECT_EQ(y, -1);
}
