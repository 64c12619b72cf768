// Bags and item entries: adding, removing and settling entries, and the
// queries and bookkeeping over them.
#include <gtest/gtest.h>

#include "data/settings/zu_gameset.h"
#include "gui/manager/tzu_cursor.h"
#include "support/trace_capture.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

constexpr uint16_t kBagOneSword = 10001; // bag 1
constexpr uint16_t kMedicine = 20001;    // bag 2
constexpr uint16_t kWood = 30001;        // bag 3
constexpr uint16_t kTreasure = 50042;    // bag 5
constexpr uint16_t kTimed = 11178;       // bag 1, a timed item
constexpr uint16_t kNoBag = 48001;       // kind 48

// The item table gives each test item a kind, and the kind decides the bag: 10 goes to bag 2, 20
// and 35 to bag 3, 40 and 42 to bag 5, and 48 to none. The number after the kind is the item's
// full Extra, and the next one its weight. Tests that need other values replace the table or a
// single record.
class RoleBags : public RoleFixture {
protected:
  void SetUp() override {
    RoleFixture::SetUp();
    MakeItemTable({{kBagOneSword, 1, 100, 5, 6},
                   {kMedicine, 10, 0, 1},
                   {kWood, 20, 0, 2},
                   {kTool, 35, 50, 1},
                   {kTreasure, 40, 90, 1},
                   {kTimed, 2, 0, 1, 2},
                   {kNoBag, 48},
                   {16013, 5},
                   {47040, 30},
                   {51020, 41},
                   {43002, 30},
                   {52003, 42},
                   {40333, 30},
                   {50060, 41}});
  }
};

TEST_F(RoleBags, AddFillsTheFirstHoleThenAppends) {
  EXPECT_EQ(Role().AddItem(kMedicine, 1, 0, 0), 1);
  EXPECT_EQ(Role().AddItem(kMedicine, 2, 0, 0), 1);
  EXPECT_EQ(Role().AddItem(kBagOneSword, 100, 90, 0), 1);
  EXPECT_EQ(Role().LastBag, 1);
  EXPECT_EQ(Role().RemoveItem(kMedicine, 1, 0, 0), 1);
  // UsedCount reaches to the last filled entry and includes holes, so a removal at the front
  // leaves it at 2. ItemCount counts filled entries only, which is why the two can differ until
  // the hole is filled.
  EXPECT_EQ(Role().UsedCount[2], 2);
  EXPECT_EQ(Role().AddItem(kMedicine, 3, 0, 0), 1);
  EXPECT_EQ(Role().Bags[2][0].Value, 3); // the hole is reused
  EXPECT_EQ(Role().UsedCount[2], 2);
  EXPECT_EQ(Role().ItemCount[2], 2);
  EXPECT_EQ(Role().TotalItems, 3);
  EXPECT_EQ(Role().LastBag, 2);
  EXPECT_EQ(Role().AddItem(kTreasure, 0, 0, 0), 1);
  EXPECT_EQ(Role().LastBag, 2); // a bag-5 add leaves it
  EXPECT_EQ(Role().AddItem(kNoBag, 0, 0, 0), 0);
  EXPECT_EQ(Role().AddItem(777, 0, 0, 0), 0); // no record
}

TEST_F(RoleBags, AddRefusesAt515Items) {
  for (int i = 0; i < 514; ++i)
    ASSERT_EQ(Role().AddItem(kWood, 1, 0, 0), 1);
  // The limit is on the total over the bags, not on one bag: this is item 515, and after it even
  // the empty bag 2 refuses an addition.
  EXPECT_EQ(Role().AddItem(kWood, 1, 0, 0), 1);
  EXPECT_EQ(Role().TotalItems, 515);
  EXPECT_EQ(Role().AddItem(kMedicine, 1, 0, 0), 0);
  EXPECT_EQ(Role().TotalItems, 515);
  EXPECT_EQ(Role().ItemCount[2], 0);
}

TEST_F(RoleBags, TimedItemsWaitWhileAnEquipIsPending) {
  ASSERT_EQ(Role().AddItem(kTimed, 1000, 0, 0), 1);
  // State 18 in a worn slot marks the pending equip. It holds up timed items only while it lasts;
  // once it is 0 the same removal succeeds.
  Role().Worn[4].State = 18;
  EXPECT_EQ(Role().AddItem(kTimed, 1000, 0, 0), 0);
  // The use value reads 1000: no bag entry matches while the equip waits.
  EXPECT_EQ(Role().RemoveItem(kTimed, 1000, 0, 0), 0);
  Role().Worn[4].State = 0;
  EXPECT_EQ(Role().RemoveItem(kTimed, 1000, 0, 0), 1);
}

// Entries 0 to 3 have states 21, 0, 21 and 20. Taking three removes the free entry 1, the bar
// entry 3 and then the first selected one, entry 0, so entry 2 is left. The bar slot bound to
// entry 3 has to be emptied too, or it would point at nothing.
TEST_F(RoleBags, ChangeItemCountRemovesFreeAndBarEntriesBeforeSelectedOnes) {
  Role().AddItem(kWood, 1, 0, 21);
  Role().AddItem(kWood, 1, 0, 0);
  Role().AddItem(kWood, 1, 0, 21);
  Role().AddItem(kWood, 1, 0, 20);
  Role().Shortcut[3] = {kWood, 1, 0, 1, 3, 0, 1};
  Role().ChangeItemCount(kWood, -3, 1);
  EXPECT_EQ(Role().Bags[3][1].ItemId, 0);
  EXPECT_EQ(Role().Bags[3][3].ItemId, 0);
  EXPECT_EQ(Role().Bags[3][0].ItemId, 0); // the first state-21 entry
  EXPECT_EQ(Role().Bags[3][0].State, 0);
  EXPECT_EQ(Role().Bags[3][2].ItemId, kWood);
  EXPECT_EQ(Role().Shortcut[3].ItemId, 0);
  EXPECT_EQ(Role().ItemCount[3], 1);
  EXPECT_EQ(Role().TotalItems, 1);
}

TEST_F(RoleBags, ChangeItemCountReportsAddsTheBagsRefuse) {
  for (int i = 0; i < 515; ++i)
    Role().AddItem(kWood, 1, 0, 0);
  Role().ChangeItemCount(kMedicine, 2, 1);
  EXPECT_EQ(Role().ItemCount[2], 0);
  // The refused additions leave this mark, which shows that the bags no longer agree with the
  // count that was asked for.
  EXPECT_EQ(Role().ItemsOutOfStep, 1);
}

// A server count asks for one addition per unit: once the bags are full the
// rest would be refused one by one, each with a log line.
TEST_F(RoleBags, ChangeItemCountStopsAtAFullBagAndReportsOnce) {
  TraceCapture trace;
  for (int i = 0; i < 512; ++i)
    Role().AddItem(kWood, 1, 0, 0);
  // 512 + 3 = 515, so three units fit. The other 65532 must not be tried one by one.
  Role().ChangeItemCount(kMedicine, 65535, 1);
  EXPECT_EQ(Role().ItemCount[2], 3) << "the three free entries are filled";
  EXPECT_EQ(Role().TotalItems, 515);
  EXPECT_EQ(trace.Count("ChangeItemCount(AddItem refused)"), 1);
  Role().ChangeItemCount(kMedicine, 65535, 2);
  EXPECT_EQ(trace.Count("ChangeItemCount(AddItem refused)"), 2) << "one line per count, not per unit";
}

TEST_F(RoleBags, SettlingDropsPickUpsAndReturnedEntries) {
  Role().AddItem(kWood, 5, 0, 0);
  // A confirmed drop with no entry in state 19 removes a free entry.
  Role().SettleDrop(kWood, 5, true, 0);
  EXPECT_EQ(Role().TotalItems, 0);
  Role().AddItem(kWood, 5, 0, 19);
  // A refused drop gives the entry back: state 19 returns to 0 and the item stays.
  Role().SettleDrop(kWood, 5, false, 0);
  EXPECT_EQ(Role().Bags[3][0].State, 0);
  // A pick-up is entered before it is confirmed. Refusal removes the entry again, and confirmation
  // turns it into a free one with state 0.
  Role().AddPendingPickUp(kMedicine, 1, 0);
  Role().SettlePickUp(kMedicine, 1, false, 0);
  EXPECT_EQ(Role().ItemCount[2], 0);
  Role().AddPendingPickUp(kMedicine, 1, 0);
  Role().SettlePickUp(kMedicine, 1, true, 0);
  EXPECT_EQ(Role().Bags[2][0].State, 0);
  Role().AddItem(kBagOneSword, 9, 9, 5);
  // The listed bit sits in the same byte as the state, so the entry must be found in spite of it.
  // Confirming clears both.
  Role().Bags[1][0].State |= TRoleItemEntry::kListed;
  Role().ConfirmReturnedEntry(kBagOneSword, 9, 9);
  EXPECT_EQ(Role().Bags[1][0].State, 0);
}

TEST_F(RoleBags, FindItemFindsOnlyBarEntries) {
  Role().AddItem(kWood, 1, 0, 0);
  EXPECT_FALSE(Role().FindItem(kWood, 1, 0).found);
  Role().AddItem(kWood, 1, 0, 20);
  auto f = Role().FindItem(kWood, 1, 0);
  EXPECT_TRUE(f.found);
  EXPECT_EQ(f.index, 1);
  EXPECT_EQ(f.bag, 3);
  // Bag 5 is left out of this search, so even an entry in the bar state is not found there.
  Role().AddItem(kTreasure, 0, 0, 20);
  EXPECT_FALSE(Role().FindItem(kTreasure, 0, 0).found);
}

TEST_F(RoleBags, CompareItemCountCountsUsableEntriesAndWornPieces) {
  Role().AddItem(kWood, 1, 0, 19);
  EXPECT_TRUE(Role().CompareItemCount(kWood, 1, 1)); // dropped: not usable
  Role().AddItem(kWood, 1, 0, 4);
  EXPECT_TRUE(Role().CompareItemCount(kWood, 2, 1));
  // An entry in state 2 and a worn piece add up to 2.
  Role().AddItem(kBagOneSword, 1, 100, 2);
  Role().Worn[6].ItemId = kBagOneSword;
  EXPECT_TRUE(Role().CompareItemCount(kBagOneSword, 2, 2));
  // With the last argument true, a piece below its full Extra is left out: 50 of 100 brings the
  // count under 2.
  Role().Bags[1][0].Extra = 50;
  EXPECT_TRUE(Role().CompareItemCountEx(kBagOneSword, 2, 1, true));
  EXPECT_FALSE(Role().CompareItemCount(kBagOneSword, 9, 0));
}

TEST_F(RoleBags, UsableAndListedEntries) {
  Role().AddItem(kWood, 1, 0, 0);
  Role().AddItem(kWood, 1, 0, 16);
  Role().AddItem(47040, 1, 0, 0);
  Role().AddItem(kTreasure, 1, 0, 0);
  EXPECT_TRUE(Role().IsBagEntryUsable(3, 0));
  EXPECT_FALSE(Role().IsBagEntryUsable(3, 1));
  EXPECT_FALSE(Role().IsBagEntryUsable(3, 2)); // restricted goods
  EXPECT_FALSE(Role().IsBagEntryUsable(3, 3)); // empty
  EXPECT_FALSE(Role().IsBagEntryUsable(5, 0));
  // Entries run from 0 to 514, so 515 is the first index out of range and throws, unlike the empty
  // entry above, which is merely not usable.
  EXPECT_THROW(Role().IsBagEntryUsable(3, 515), ERangeError);
  EXPECT_TRUE(Role().CarriesRestrictedGoods());
  // Entry 1 matches the item, value and extra as well, but its state 16 keeps it from being
  // available for listing.
  Role().MarkListedItems(kWood, 1, 0, 250);
  EXPECT_TRUE(Role().IsListedEntryAvailable(3, 0));
  EXPECT_EQ(Role().Bags[3][0].ListPrice, 250);
  EXPECT_FALSE(Role().IsListedEntryAvailable(3, 1));
  Role().ClearListedMarks();
  EXPECT_FALSE(Role().IsListedEntryAvailable(3, 0));
}

TEST_F(RoleBags, FreeCountsTakeTheWholeStateByteOfToolsInHand) {
  Role().AddItem(kWood, 1, 0, 4);
  Role().AddItem(kWood, 1, 0, 4 | TRoleItemEntry::kListed);
  Role().AddItem(kWood, 1, 0, 0);
  // A plain state 4 counts as free. With the listed bit the byte is no longer equal to 4, so that
  // entry drops out: of three pieces, two are counted.
  EXPECT_EQ(Role().CountFreeItem(kWood), 2);
  EXPECT_EQ(Role().CountItem(kWood), 3);
  EXPECT_EQ(Role().CountItemExact(kWood, 1, 0), 2);
  EXPECT_EQ(Role().CountItem(kNoBag), 0);
  Role().AddItem(kTreasure, 1, 7, 0);
  EXPECT_EQ(Role().CountFreeItem(kTreasure), 0);
  EXPECT_EQ(Role().GetBag5ItemQuality(kTreasure), 7);
}

TEST_F(RoleBags, CarriedWeightAndEntryCounts) {
  Role().AddItem(kBagOneSword, 1, 1, 0); // 5
  Role().AddItem(kWood, 1, 0, 20);       // 2
  Role().AddItem(kWood, 1, 0, 4);        // 2 (below 16)
  Role().AddItem(kWood, 1, 0, 17);       // not carried
  Role().AddItem(kTreasure, 1, 0, 0);    // 1
  Role().Worn[6].ItemId = kBagOneSword;  // 5
  // 5 + 2 + 2 + 1 for the entries and 5 for the worn sword make 15. The entry in state 17 weighs
  // nothing but is still an entry, so the counts below include it; CountAllItems adds the worn
  // piece, 5 + 1 = 6.
  EXPECT_EQ(Role().GetCarriedWeight(), 15);
  EXPECT_EQ(Role().CountBagEntries(false), 5);
  EXPECT_EQ(Role().CountBagEntries(true), 4);
  EXPECT_EQ(Role().CountAllItems(), 6);
  EXPECT_EQ(Role().CountItemsWithoutBag5(), 5);
}

TEST_F(RoleBags, ActiveItemsAreDecidedByTheFirstEntryOfTheList) {
  Role().AddItem(52003, 1, 0, 0);
  // This second entry has Extra 1, but the first one found has 0 and ends the search, so no pet
  // item is active yet.
  Role().AddItem(52003, 1, 1, 0);
  EXPECT_EQ(Role().GetActivePetItem(), 0);
  Role().Bags[5][0].Extra = 1;
  EXPECT_EQ(Role().GetActivePetItem(), 52003);
  Role().AddItem(51020, 1, 1, 0);
  EXPECT_EQ(Role().GetActiveEscortGoods(), 51020);
  Role().AddItem(47040, 1, 0, 0);
  EXPECT_EQ(Role().GetActiveEscortGoods(), 0); // bag 3 decides first
  Role().AddItem(43002, 1, 3, 0);
  EXPECT_EQ(Role().GetActiveMercenaryToken(), 43002);
  Role().AddItem(50060, 1, 0, 0);
  EXPECT_EQ(Role().GetBag5TokenKind(), 1);
  Role().AddItem(40333, 1, 0, 17);
  EXPECT_TRUE(Role().HasUsableSpecialItem());
}

// With 150 in the table, an Extra of 100 is grade 0, 90 is grade 1 and 45 is grade 2. An item that
// is not carried gives -1.
TEST_F(RoleBags, WearGrades) {
  MakeItemTable({{kWood, 20, 150}});
  Role().AddItem(kWood, 1, 100, 0);
  EXPECT_EQ(Role().GetItemWear(kWood), 0);
  Role().Bags[3][0].Extra = 90;
  EXPECT_EQ(Role().GetItemWear(kWood), 1);
  Role().Bags[3][0].Extra = 45;
  EXPECT_EQ(Role().GetItemWear(kWood), 2);
  EXPECT_EQ(Role().GetItemWear(12345), -1);
}

TEST_F(RoleBags, CompactingMovesBarBindingsOnEveryPage) {
  zu_GameSet = std::make_unique<Tzu_GameSet>();
  Role().AddItem(kWood, 1, 0, 0);
  Role().AddItem(kWood, 1, 0, 0);
  Role().AddItem(kTool, 7, 50, 20);
  Role().AddItem(kMedicine, 1, 0, 0);
  Role().AddItem(kMedicine, 1, 0, 20);
  // The fifth value is the entry index, 2, because the tool lies behind two pieces of wood. Page
  // 12 is also the current page, so the binding exists twice: in the saved page and in the live
  // bar.
  zu_GameSet->shortcutSlotPages[12][5] = {kTool, 7, 50, 1, 2, 1, 12};
  zu_GameSet->shortcutSlotPage = 12;
  Role().Shortcut[5] = zu_GameSet->shortcutSlotPages[12][5];
  Role().RemoveItem(kWood, 1, 0, 0);
  Role().RemoveItem(kWood, 1, 0, 0);
  Role().RemoveItem(kMedicine, 1, 0, 0);
  // With both pieces of wood gone, the tool moves from entry 2 to entry 0. Both copies of its
  // binding must follow, or the bar would point at an empty entry.
  Role().CompactBags();
  EXPECT_EQ(Role().Bags[3][0].ItemId, kTool);
  EXPECT_EQ(Role().UsedCount[3], 1);
  EXPECT_EQ(zu_GameSet->shortcutSlotPages[12][5].EntryIndex, 0);
  EXPECT_EQ(Role().Shortcut[5].EntryIndex, 0);
  EXPECT_EQ(Role().Bags[2][0].ItemId, kMedicine); // bag 2 moves without bindings
  EXPECT_EQ(Role().ItemCount[3], 1);
  EXPECT_EQ(Role().TotalItems, 2);
  zu_GameSet.reset();
}

TEST_F(RoleBags, EntryExtraPrefersTheToolInHandThenTheBarThenAFreeEntry) {
  zu_GameSet = std::make_unique<Tzu_GameSet>();
  zu_Cursor = std::make_unique<Tzu_Cursor>();
  Role().AddItem(kTool, 7, 50, 0);
  Role().AddItem(kTool, 7, 50, 20);
  Role().Shortcut[2] = {kTool, 7, 50, 1, 1, 1, 1};
  // The cursor's slot says which tool is in hand. Its entry 1 is changed before the free entry 0,
  // although both match, and the new Extra goes into the bar and its saved page as well.
  zu_Cursor->ShortcutSlot = 2;
  Role().ChangeEntryExtra(kTool, 7, 49, 50);
  EXPECT_EQ(Role().Bags[3][1].Extra, 49);
  EXPECT_EQ(Role().Shortcut[2].Extra, 49);
  EXPECT_EQ(zu_GameSet->shortcutSlotPages[1][2].Extra, 49);
  EXPECT_EQ(Role().Bags[3][0].Extra, 50);
  // Entry 1 now has Extra 49, so only entry 0 still matches the old value 50. The change ends its
  // state 4 but must keep the listed bit.
  Role().Bags[3][0].State = 4 | TRoleItemEntry::kListed;
  Role().ChangeEntryExtra(kTool, 7, 48, 50);
  EXPECT_EQ(Role().Bags[3][0].Extra, 48);
  EXPECT_EQ(Role().Bags[3][0].State, TRoleItemEntry::kListed);
  zu_Cursor.reset();
  zu_GameSet.reset();
}

TEST_F(RoleBags, ShortcutWearAndRefresh) {
  Role().Shortcut[0] = {kTool, 7, 1, 1, 0, 1, 1};
  Role().Shortcut[1] = {kTool, 7, 3, 1, 0, 1, 1};
  // The last number picks the slot by its Extra. From 1 it falls to 0 and the slot is emptied;
  // from 3 it falls to 2 and the slot stays.
  Role().WearShortcutSlot(kTool, 7, 1);
  Role().WearShortcutSlot(kTool, 7, 3);
  EXPECT_EQ(Role().Shortcut[0].ItemId, 0);
  EXPECT_EQ(Role().Shortcut[1].Extra, 2);
  Role().AddItem(kTool, 9, 44, 0);
  // The refresh binds the slot to another piece of the same tool, taking over its Value 9, and
  // moves that bag entry to the bar state 20.
  Role().RefreshShortcutSlot(1);
  EXPECT_EQ(Role().Shortcut[1].Value, 9);
  EXPECT_EQ(Role().Bags[3][0].State, 20);
  // 255 is accepted and does nothing that throws, while 8 is past the last slot, 7.
  Role().RefreshShortcutSlot(255);
  EXPECT_THROW(Role().RefreshShortcutSlot(8), ERangeError);
}

TEST_F(RoleBags, BoundItemsLeaveEveryChosenPlace) {
  ItemRecordFields f;
  f.id = kWood;
  f.kind = 20;
  ItemTableRecord rec = MakeItemRecord(f);
  // The byte at 186 has to match the second argument of RemoveBoundItems. The sword's record lacks
  // it, so the sword is the one item left in the bags.
  rec.setU8(186, 3);
  zu_ItemTable->records[zu_ItemTable->idIndex[kWood]] = rec;
  Role().AddItem(kWood, 1, 0, 0);
  Role().AddItem(kBagOneSword, 1, 0, 0);
  Role().BeltPouch[2].ItemId = kWood;
  Role().Worn[1].ItemId = kWood;
  // The first argument is a set of bits for the places to search. This choice covers bag 3 and the
  // belt pouch, so the same item in a worn slot stays.
  Role().RemoveBoundItems(4 | 16, 3, 0);
  EXPECT_EQ(Role().ItemCount[3], 0);
  EXPECT_EQ(Role().TotalItems, 1);
  EXPECT_EQ(Role().BeltPouch[2].ItemId, 0);
  EXPECT_EQ(Role().Worn[1].ItemId, kWood); // worn slots not chosen
}

} // namespace
} // namespace zu::test
