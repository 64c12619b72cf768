/*
 * Checks the role's own record: its starting values, refilling, clearing, ids, drop positions and
 * array bounds. The tests work on the fixture's fresh role and on the own character in slot 0 of
 * zu_ManManager. Ids and drop positions pass through that character, so they depend on the
 * manager, while vitals, conditions and items sit in the role itself.
 */
#include <gtest/gtest.h>

#include "base/pascal_random.h"
#include "battle/engine/tro_timers.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

using RoleRecord = RoleFixture;

TEST_F(RoleRecord, CreationSetsTheStartingValuesAndTimers) {
  const Tzu_Role &r = Role();
  EXPECT_FLOAT_EQ(r.LoadFactorA, 100000.0f);
  EXPECT_FLOAT_EQ(r.LoadFactorB, 100000.0f);
  EXPECT_EQ(r.RequestTag, 1);
  // An assertion that stops the test, because TimerA is dereferenced next.
  ASSERT_TRUE(r.TimerA && r.TimerB && r.TimerC && r.TimerD && r.SyncInfo);
  EXPECT_EQ(r.TimerA->Idle, 1);
  EXPECT_EQ(r.TotalItems, 0);
  EXPECT_EQ(r.Money, 0u);
  EXPECT_EQ(r.Worn[9].ItemId, 0);
}

TEST_F(RoleRecord, RefillAllFillsTheVitalsAndKeepsCondition17) {
  Tzu_Role &r = Role();
  r.JingMax = 300, r.Jing = 1;
  r.ShenMax = 200, r.Shen = 2;
  r.QiMax = 5000, r.Qi = 3;
  r.NeiliMax = 900, r.Neili = 4;
  // Different non-zero values show both that the others are cleared and that entry 17 keeps its
  // own 18.
  for (long i = 0; i <= 27; ++i)
    r.Conditions[i] = static_cast<int16_t>(i + 1);
  r.RefillAll();
  EXPECT_EQ(r.Jing, 300);
  EXPECT_EQ(r.Shen, 200);
  EXPECT_EQ(r.Qi, 5000);
  EXPECT_EQ(r.Neili, 900);
  for (long i = 0; i <= 27; ++i)
    EXPECT_EQ(r.Conditions[i], i == 17 ? 18 : 0) << i;
}

TEST_F(RoleRecord, IdsLiveInTheOwnPlayerRecord) {
  Tzu_Role &r = Role();
  r.SetFactionId(15);
  r.SetOrgId(40000);
  r.SetPartyId(7);
  EXPECT_EQ(Own().Player->schoolId, 15);
  EXPECT_EQ(r.GetFactionId(), 15);
  // 40000 does not fit a signed 16-bit value, so the id reads back as 40000 - 65536 = -25536.
  EXPECT_EQ(r.GetOrgId(), static_cast<int16_t>(40000));
  EXPECT_EQ(r.GetPartyId(), 7);
  // Without the own character the ids read 0 and setting them does nothing.
  zu_ManManager.reset();
  r.SetFactionId(3);
  EXPECT_EQ(r.GetFactionId(), 0);
}

TEST_F(RoleRecord, DropPositionStaysWithinTenPixelsAndOnTheMap) {
  // A fixed seed makes the draws repeatable. Offsets run from -10 to +9, hence 490 to 509 around
  // 500.
  RandSeed = 12345;
  Own().SetX(500);
  Own().SetY(700);
  for (int i = 0; i < 500; ++i) {
    auto [x, y] = Role().GetDropPosition();
    EXPECT_GE(x, 490);
    EXPECT_LE(x, 509);
    EXPECT_GE(y, 690);
    EXPECT_LE(y, 709);
  }
  // Near the corner an offset could leave the map, as 3 - 10 = -7; the upper ends stay 3 + 9 = 12
  // and 0 + 9 = 9.
  Own().SetX(3);
  Own().SetY(0);
  for (int i = 0; i < 200; ++i) {
    auto [x, y] = Role().GetDropPosition();
    EXPECT_LE(x, 12);
    EXPECT_LE(y, 9);
  }
}

TEST_F(RoleRecord, ClearItemsKeepsTheBeltPouch) {
  Tzu_Role &r = Role();
  r.Bags[3][0].ItemId = 40001;
  // The counts are stored apart from the bag entries, so ClearItems has to zero them as well.
  r.ItemCount[3] = 1;
  r.UsedCount[3] = 1;
  r.TotalItems = 1;
  r.Worn[6].ItemId = 11001;
  r.Shortcut[2].ItemId = 40001;
  r.BeltPouch[0].ItemId = 40002;
  r.ClearItems();
  EXPECT_EQ(r.Bags[3][0].ItemId, 0);
  EXPECT_EQ(r.ItemCount[3], 0);
  EXPECT_EQ(r.UsedCount[3], 0);
  EXPECT_EQ(r.TotalItems, 0);
  EXPECT_EQ(r.Worn[6].ItemId, 0);
  EXPECT_EQ(r.Shortcut[2].ItemId, 0);
  EXPECT_EQ(r.BeltPouch[0].ItemId, 40002);
}

TEST_F(RoleRecord, ArraysAreRangeChecked) {
  Tzu_Role &r = Role();
  // Worn and Pets start at 1, Conditions ends at 27; the index itself throws, before a
  // neighbouring field can be touched.
  EXPECT_THROW(r.Worn[0], ERangeError);
  EXPECT_THROW(r.Conditions[28], ERangeError);
  EXPECT_THROW(r.Bags[1][515], ERangeError);
  EXPECT_THROW(r.Pets[0], ERangeError);
}

} // namespace
} // namespace zu::test
