// The shortcut bar: placing, clearing and releasing slots over the 50
// settings pages.
#include <gtest/gtest.h>

#include "data/settings/zu_gameset.h"
#include "gui/manager/tzu_cursor.h"
#include "items/inventory/tzu_itemform.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

// Checks that three views of the bar agree: the visible slots in Role().Shortcut, the stored
// records in Set().shortcutSlotPages, and the State of the bag entry, which is 20 while its item
// is on the bar. Tests fill bags, slots or pages directly, call a Role() method and read these
// views back. A test that needs a prefilled page on the visible bar sets shortcutSlotPage and then
// calls LoadShortcutPage, because writing a stored record does not touch the visible slots.
constexpr uint16_t kPill = 20001;   // bag 2
constexpr uint16_t kScroll = 16013; // bag 1

class RoleShortcut : public RoleFixture {
protected:
  void SetUp() override {
    RoleFixture::SetUp();
    MakeItemTable({{kPill, 10}, {kTool, 35, 50}, {kScroll, 5}, {30001, 20}});
    zu_GameSet = std::make_unique<Tzu_GameSet>();
  }
  void TearDown() override {
    zu_GameSet.reset();
    RoleFixture::TearDown();
  }
  // Dereferences the global without a check, so it may be used only between SetUp and TearDown.
  Tzu_GameSet &Set() { return *zu_GameSet; }
  // Fills the stored records only. The sixth value, Bound, is 0, and the last repeats the page
  // number, which counts from 1.
  void FillPage(int32_t page) {
    for (long s = 0; s <= 7; ++s)
      Set().shortcutSlotPages[page][s] = {30001, 1, 0, 1, 0, 0, static_cast<uint8_t>(page)};
  }
};

TEST_F(RoleShortcut, PutPlacesOnTheFirstFreeSlotAndMarksTheEntry) {
  Role().AddItem(kTool, 7, 50, 0);
  EXPECT_EQ(Role().PutOnShortcutBar(3, 0), 0);
  const TShortcutSlot &s = Role().Shortcut[0];
  EXPECT_EQ(s.ItemId, kTool);
  EXPECT_EQ(s.Bound, 1);
  EXPECT_EQ(s.Page, 1);
  EXPECT_EQ(Role().Bags[3][0].State, 20);
  EXPECT_EQ(Set().shortcutSlotPages[1][0].ItemId, kTool);
  Role().AddItem(kPill, 2, 0, 0);
  // The tool took slot 0, so the pill lands in slot 1. Unlike the tool from bag 3, it is placed
  // with Bound 0.
  EXPECT_EQ(Role().PutOnShortcutBar(2, 0), 1);
  EXPECT_EQ(Role().Shortcut[1].Bound, 0);
}

TEST_F(RoleShortcut, AFullPageTurnsToTheNext) {
  Role().AddItem(kPill, 2, 0, 0);
  FillPage(7);
  Set().shortcutSlotPage = 7;
  Role().LoadShortcutPage();
  // All eight slots of page 7 are taken, so the result 0 means the first slot of page 8.
  EXPECT_EQ(Role().PutOnShortcutBar(2, 0), 0);
  EXPECT_EQ(Set().shortcutSlotPage, 8);
  EXPECT_EQ(Set().shortcutSlotPages[8][0].ItemId, kPill);
  EXPECT_EQ(Role().Shortcut[0].Page, 8);
}

TEST_F(RoleShortcut, PageFiftyJumpsToAFreeRecordOrRefuses) {
  Role().AddItem(kPill, 2, 0, 0);
  for (int32_t p = 1; p <= 50; ++p)
    FillPage(p);
  // The one free record among the 50 pages. Page 50 has no next page, so the search must find page
  // 4, slot 6.
  Set().shortcutSlotPages[4][6] = {};
  Set().shortcutSlotPage = 50;
  Role().LoadShortcutPage();
  EXPECT_EQ(Role().PutOnShortcutBar(2, 0), 6);
  EXPECT_EQ(Set().shortcutSlotPage, 4);
  EXPECT_EQ(Set().shortcutSlotPages[4][6].ItemId, kPill);
  Role().AddItem(kPill, 3, 0, 0);
  // A refusal also returns 0, the same as a placement in slot 0. Only the State of the bag entry
  // tells the two apart.
  EXPECT_EQ(Role().PutOnShortcutBar(2, 1), 0);
  EXPECT_EQ(Role().Bags[2][1].State, 0); // nothing placed
}

TEST_F(RoleShortcut, ClearingTheLastSlotTurnsThePageOnlyWhenValuesWereZero) {
  Role().AddItem(kPill, 0, 0, 0);
  Role().PutOnShortcutBar(2, 0);
  Role().ClearShortcutSlot(0);
  EXPECT_EQ(Role().Bags[2][0].State, 0);
  EXPECT_EQ(Set().shortcutSlotPage, 2);
  Set().shortcutSlotPage = 1;
  Role().LoadShortcutPage();
  // Wipes the visible slot so that no value from the first half affects the second clearing.
  Role().Shortcut[0] = {};
  // A value of 4 instead of 0 is the difference that keeps the page from turning below.
  Role().AddItem(kPill, 4, 0, 0);
  Role().PutOnShortcutBar(2, 1);
  Role().ClearShortcutSlot(0);
  EXPECT_EQ(Role().Shortcut[0].Value, 4); // the value stays
  EXPECT_EQ(Set().shortcutSlotPage, 1);
  Role().ClearShortcutSlot(8); // outside the bar: nothing
}

TEST_F(RoleShortcut, ReleasingAToolIgnoresUnboundSlots) {
  Role().AddItem(kTool, 7, 50, 20);
  // Bound is 0 here, so the visible slot is left alone while the equal stored record on page 1 is
  // cleared.
  Role().Shortcut[0] = {kTool, 7, 50, 1, 0, 0, 1};
  Set().shortcutSlotPages[1][0] = Role().Shortcut[0];
  Role().RemoveItem(kTool, 7, 50, 20);
  EXPECT_EQ(Role().Shortcut[0].ItemId, kTool);
  EXPECT_EQ(Set().shortcutSlotPages[1][0].ItemId, 0);
}

TEST_F(RoleShortcut, RemovingAScrollClearsItsRecordOnAnotherPage) {
  Role().AddItem(kScroll, 1, 0, 20);
  // The entry index 40 is not where the only scroll lies, so the record has to be found by its
  // item and not by its index.
  Set().shortcutSlotPages[9][3] = {kScroll, 1, 0, 1, 40, 0, 9};
  // Written to the visible bar only. It reaches stored page 1 when the removal turns to page 9,
  // which shows that the old page is saved before the turn.
  Role().Shortcut[0] = {30001, 1, 0, 1, 0, 0, 1};
  Role().RemoveItem(kScroll, 1, 0, 20);
  EXPECT_EQ(Set().shortcutSlotPage, 9);
  EXPECT_EQ(Set().shortcutSlotPages[9][3].ItemId, 0);
  EXPECT_EQ(Set().shortcutSlotPages[1][0].ItemId, 30001); // the shown page was stored
}

TEST_F(RoleShortcut, SwapKeepsTheCurrentPageOnBoth) {
  zu_Cursor = std::make_unique<Tzu_Cursor>();
  zu_Cursor->ShortcutSlot = 4;
  zu_Cursor->Shape = 20;
  Set().shortcutSlotPage = 3;
  Role().Shortcut[1] = {kTool, 1, 1, 1, 5, 1, 1};
  // The two slots start with the stale pages 1 and 2, and the swap must stamp both with the
  // current page 3.
  Role().Shortcut[4] = {kPill, 2, 0, 1, 0, 0, 2};
  Role().SwapShortcutSlots(1, 4);
  EXPECT_EQ(Role().Shortcut[1].ItemId, kPill);
  EXPECT_EQ(Role().Shortcut[4].EntryIndex, 5);
  EXPECT_EQ(Role().Shortcut[1].Page, 3);
  EXPECT_EQ(Role().Shortcut[4].Page, 3);
  EXPECT_EQ(zu_Cursor->Shape, 0); // the cursor was reset
  zu_Cursor.reset();
}

TEST_F(RoleShortcut, RemoveItemFromPagesTakesUpToCount) {
  Role().AddItem(kPill, 2, 0, 20);
  Role().AddItem(kPill, 2, 0, 20);
  Role().AddItem(kPill, 2, 0, 20);
  Set().shortcutSlotPages[2][1] = {kPill, 2, 0, 1, 0, 0, 2};
  Set().shortcutSlotPages[5][0] = {kPill, 2, 0, 1, 1, 0, 5};
  Set().shortcutSlotPages[6][0] = {kPill, 2, 0, 1, 2, 0, 6};
  // Three equal pills lie on pages 2, 5 and 6. A count of 2 takes them in page order, so page 6
  // keeps its record.
  Role().RemoveItemFromShortcutPages(kPill, 2);
  EXPECT_EQ(Set().shortcutSlotPages[2][1].ItemId, 0);
  EXPECT_EQ(Set().shortcutSlotPages[5][0].ItemId, 0);
  EXPECT_EQ(Set().shortcutSlotPages[6][0].ItemId, kPill);
  // The page of the last record taken.
  EXPECT_EQ(Role().ShortcutPageHold, 5);
  // The two released entries count as free again; the third is still held by page 6.
  EXPECT_EQ(Role().CountFreeItem(kPill), 2);
}

TEST_F(RoleShortcut, EmptyBarTest) {
  EXPECT_TRUE(Role().IsShortcutBarEmpty());
  // The Bound flag alone, without an item id, makes the bar count as not empty.
  Role().Shortcut[7].Bound = 1;
  EXPECT_FALSE(Role().IsShortcutBarEmpty());
  Role().EmptyShortcutSlot(7);
  EXPECT_TRUE(Role().IsShortcutBarEmpty());
}

TEST_F(RoleShortcut, ATimedItemTakesOnlyTheRecordSelectedInTheInventory) {
  constexpr uint16_t kTimed = 11178; // its copies differ by use value
  Set().shortcutSlotPages[2][0] = {kTimed, 300, 1, 1, 0, 0, 2};
  Set().shortcutSlotPages[3][0] = {kTimed, 700, 2, 1, 0, 0, 3};
  Role().RemoveItemFromShortcutPages(kTimed, 1);
  EXPECT_EQ(Set().shortcutSlotPages[2][0].ItemId, kTimed) << "nothing is selected";
  EXPECT_EQ(Set().shortcutSlotPages[3][0].ItemId, kTimed);
  Tzu_ItemForm inventory;
  zu_ItemForm = &inventory;
  inventory.CurrentItemId = kTimed;
  inventory.CurrentValue = 700;
  inventory.CurrentQuality = 2;
  // Id, value and quality must all match the selection, so page 3 with 700 and 2 is taken although
  // page 2 comes first.
  Role().RemoveItemFromShortcutPages(kTimed, 1);
  EXPECT_EQ(Set().shortcutSlotPages[2][0].ItemId, kTimed);
  EXPECT_EQ(Set().shortcutSlotPages[3][0].ItemId, 0);
}

} // namespace
} // namespace zu::test
