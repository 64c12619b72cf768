// The belt pouch in the whole client against the local gateway, as the
// account "pouch", whose third bag holds a belt pouch (霹雳腰包) and whose
// bags hold medicines: the inventory opens with the pouch row, two
// medicines go into the pouch and one comes out, the pouch with a piece in
// it cannot be dropped, and once emptied it is dropped (the window loses
// its pouch row) and picked up again (the row comes back). Each move waits
// for the gateway's confirmation, as the client leaves its waiting states
// only on the server's word.
#include <gtest/gtest.h>

#include <string>

#include "items/inventory/tzu_itemform.h"
#include "support/live_world.h"
#include "world/map/zu_gditem.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr uint16_t kBeltPouch = 40943, kWoundMedicine = 20001, kStaunchingPowder = 28101;

class BeltPouchWorld : public test::LiveWorld {
protected:
  // An empty bag cell of the current page.
  static Tzu_ItemImage *EmptyCell() {
    for (Tzu_ItemImage *cell : zu_ItemForm->BagCells)
      if (cell && cell->Empty)
        return cell;
    return nullptr;
  }
  // Drops `item` from its bag cell onto pouch cell `slot` until the pouch
  // slot holds it confirmed (a put-in within half a second of the last one
  // is passed over, so the drop is made again until it counts).
  bool PutIn(uint16_t item, int32_t slot) {
    return RunUntil([&] {
      const TBeltPouchSlot &p = zu_Role->BeltPouch[slot];
      if (p.ItemId == 0)
        if (Tzu_ItemImage *cell = UsableBagCellOf(item))
          zu_ItemForm->BagCellDropped(cell, zu_ItemForm->PouchCells[slot]);
      return p.ItemId == item && p.State == 0;
    });
  }
  static int32_t HeldPouches() { return zu_Role->CountItem(kBeltPouch); }
};

TEST_F(BeltPouchWorld, MedicinesGoInAndOutAndThePouchLeavesOnlyEmpty) {
  // The own updates after the world entry (the last of them the skill
  // table) have changed the bags before the pieces are counted. The window
  // pictures are loaded before the windows that use them come.
  ASSERT_TRUE(EnterWorld("pouch", [this] {
    LoadWindowPictures();
    return zu_Role && zu_ItemForm && zu_NoteForm && zu_ManManager && zu_GdItemManager && zu_Role->SkillCount == 2 &&
           zu_Role->CountItem(kBeltPouch) == 1 && zu_Role->CountItem(kStaunchingPowder) >= 2;
  }));
  zu_ItemForm->Open();
  Frame();
  EXPECT_EQ(zu_ItemForm->Layout, 1) << "holding the pouch shows its row";
  const int32_t medicines = zu_Role->CountFreeItem(kWoundMedicine), powders = zu_Role->CountFreeItem(kStaunchingPowder);

  ASSERT_TRUE(PutIn(kWoundMedicine, 0));
  ASSERT_TRUE(PutIn(kStaunchingPowder, 1));
  EXPECT_EQ(zu_Role->CountFreeItem(kWoundMedicine), medicines - 1);
  EXPECT_EQ(zu_Role->CountFreeItem(kStaunchingPowder), powders - 1);
  DumpWindows("pouch_two_in.png");

  // The powder comes back onto an empty cell of its bag, waiting until the
  // gateway confirms it.
  ASSERT_NE(UsableBagCellOf(kStaunchingPowder), nullptr);
  Tzu_ItemImage *empty = EmptyCell();
  ASSERT_NE(empty, nullptr);
  zu_ItemForm->PouchCellDropped(zu_ItemForm->PouchCells[1], empty);
  EXPECT_EQ(zu_Role->BeltPouch[1].ItemId, 0);
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountFreeItem(kStaunchingPowder) == powders; }));
  DumpWindows("pouch_one_out.png");

  // With the medicine still in it the pouch stays.
  Tzu_ItemImage *pouch = UsableBagCellOf(kBeltPouch);
  ASSERT_NE(pouch, nullptr);
  zu_ItemForm->BagCellDropped(pouch, nullptr);
  ASSERT_TRUE(RunUntil([] { return SystemSaidOrQueued("请先卸下霹雳腰包上的东西"); }));
  EXPECT_EQ(HeldPouches(), 1);
  EXPECT_EQ(zu_ItemForm->Layout, 1);

  zu_ItemForm->PouchCellDropped(zu_ItemForm->PouchCells[0], EmptyCell());
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountFreeItem(kWoundMedicine) == medicines; }));
  ASSERT_FALSE(zu_Role->BeltPouchHasItems());

  // Emptied, it goes onto the ground: the window loses the row at once, and
  // the gateway's answer leaves the pouch lying there and gone from the bag.
  pouch = UsableBagCellOf(kBeltPouch);
  ASSERT_NE(pouch, nullptr);
  zu_ItemForm->BagCellDropped(pouch, nullptr);
  EXPECT_EQ(zu_ItemForm->Layout, 2);
  ASSERT_TRUE(RunUntil([] { return !LyingOnGround(kBeltPouch).empty(); })) << "the dropped pouch lies on the ground";
  Tzu_GroundItem *lying = LyingOnGround(kBeltPouch).front();
  EXPECT_EQ(HeldPouches(), 0);
  zu_ItemForm->Open();
  Frame();
  EXPECT_EQ(zu_ItemForm->Layout, 2);
  EXPECT_EQ(UsableBagCellOf(kBeltPouch), nullptr) << "no bag entry waits for the drop any more";
  DumpWindows("pouch_dropped.png");

  // Picked up again, the pouch row comes back.
  lying->DropOnto(zu_ManManager->slots[0].get());
  // The pick-up's entry waits (state 3) until the gateway grants it.
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountFreeItem(kBeltPouch) == 1; }));
  zu_ItemForm->Open();
  Frame();
  EXPECT_EQ(zu_ItemForm->Layout, 1);
  DumpWindows("pouch_picked_up.png");
}

} // namespace
