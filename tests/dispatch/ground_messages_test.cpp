/*
 * Follows items and corpses on the ground through the messages that list, add, take or refuse
 * them. Each test fills the item and body managers directly or by message, dispatches raw
 * payloads, and then looks at the managers, the cursor or the last system line. Items and corpses
 * live in separate tables, though several messages carry both in one record form. An item's State
 * separates one lying free (0) from one with a pick-up or drop still unanswered, and the answers
 * have to find it in that state.
 */
#include "gui/manager/tzu_cursor.h"
#include "world/map/zu_gditem.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class GroundMessages : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_GdItemManager = std::make_unique<Tzu_GdItemManager>();
    zu_BodyManager = std::make_unique<Tzu_BodyManager>();
  }
  // The managers go in reverse order of their making, and before the base fixture.
  void TearDown() override {
    zu_BodyManager.reset();
    zu_GdItemManager.reset();
    WorldMessagesTest::TearDown();
  }
  // The nine-byte record that items and corpses share. Quality stands before the position here but
  // after it in AddItem, so the same numbers appear in a different order in the two calls.
  static Bytes Ground(int id, int value, int quality, int x, int y) {
    return Bytes().u16(id).u16(value).u8(quality).u16(x).u16(y);
  }
  // The same record behind the four-byte id of the role that dropped or took the thing, 13 bytes
  // in all.
  static Bytes Dropped(int32_t role, int id, int value, int quality, int x, int y) {
    return Bytes().i32(role).raw(Ground(id, value, quality, x, y));
  }
  // Gives the slot, or a negative number if nothing matches. The state is part of the match: with
  // the default 0, an item waiting for an answer is not found.
  int32_t ItemAt(int id, int value, int quality, int x, int y, int state = 0) {
    return zu_GdItemManager->Find(static_cast<uint16_t>(id), static_cast<int16_t>(value), static_cast<uint8_t>(quality),
                                  static_cast<uint16_t>(x), static_cast<uint16_t>(y), static_cast<uint8_t>(state));
  }
};

TEST_F(GroundMessages, Message61ReplacesTheGroundAndSkipsEmptyRecords) {
  zu_GdItemManager->AddItem(500, 1, 10, 10, 0);
  // The message holds the whole ground: the item added before is gone, and the record with id 0 is
  // passed over, so three records leave two items.
  Dispatch(61,
           Bytes().raw(Ground(28001, 3, 2, 100, 120)).raw(Ground(0, 3, 2, 1, 1)).raw(Ground(28002, 4, 0, 140, 120)));
  EXPECT_EQ(zu_GdItemManager->liveCount, 2);
  EXPECT_GE(ItemAt(28001, 3, 2, 100, 120), 0);
  EXPECT_GE(ItemAt(28002, 4, 0, 140, 120), 0);
  EXPECT_LT(ItemAt(500, 1, 0, 10, 10), 0);
  // An empty list is valid and clears everything, including the count of used slots.
  Dispatch(61, Bytes());
  EXPECT_EQ(zu_GdItemManager->liveCount, 0);
  EXPECT_EQ(zu_GdItemManager->usedCount, 0);
}

TEST_F(GroundMessages, Message53RemovesItemsAndOddValuedCorpses) {
  zu_GdItemManager->AddItem(28001, 4, 100, 120, 2);
  zu_BodyManager->AddBody(20001, 40193, 1, 200, 220);
  // The second record names a corpse and is matched against the body manager; its quality is sent
  // as 0.
  Dispatch(53, Bytes().raw(Ground(28001, 4, 2, 100, 120)).raw(Ground(40193, 1, 0, 200, 220)));
  EXPECT_EQ(zu_GdItemManager->liveCount, 0);
  EXPECT_EQ(zu_BodyManager->Count, 0);
}

TEST_F(GroundMessages, Message53RemovesTheItemWaitingForTheOwnPickUp) {
  Tzu_GroundItem *item = zu_GdItemManager->AddItem(28001, 4, 100, 120, 2);
  // 1 marks a pick-up that was asked for but not answered. The record carries no state, so the
  // removal has to reach items in this one too.
  item->State = 1;
  Dispatch(53, Ground(28001, 4, 2, 100, 120));
  EXPECT_EQ(zu_GdItemManager->liveCount, 0);
}

TEST_F(GroundMessages, Message13AddsItemsAndCorpsesAndConfirmsTheOwnDrop) {
  Tzu_GroundItem *pending = zu_GdItemManager->AddItem(30001, 2, 400, 300, 0);
  pending->State = 16; // the own drop, not yet confirmed
  Dispatch(13, Bytes()
                   .raw(Dropped(kOwnId, 30001, 2, 0, 400, 300))
                   .raw(Dropped(kOwnId, 58396, 1, 0, 410, 300)) // a corpse even for the own role
                   .raw(Dropped(20001, 28001, 6, 1, 90, 90))
                   .raw(Dropped(20001, 0, 6, 1, 90, 90)));
  EXPECT_EQ(pending->State, 0);
  // The own drop is confirmed in place and not added a second time, and the record with id 0 adds
  // nothing: the confirmed item and 28001 make two.
  EXPECT_EQ(zu_GdItemManager->liveCount, 2);
  EXPECT_GE(ItemAt(28001, 6, 1, 90, 90), 0);
  ASSERT_EQ(zu_BodyManager->Count, 1);
  EXPECT_EQ(zu_BodyManager->Get(0)->Owner, kOwnId);
  EXPECT_EQ(zu_BodyManager->Get(0)->ItemId, 58396);
}

TEST_F(GroundMessages, TheOwnPickUpIsRemovedOnSuccessAndLiesAgainOnRefusal) {
  Tzu_GroundItem *a = zu_GdItemManager->AddItem(28001, 4, 100, 120, 2);
  Tzu_GroundItem *b = zu_GdItemManager->AddItem(28002, 4, 140, 120, 2);
  a->State = 1;
  b->State = 1;
  // 16 grants the pick-up and the item goes; 168 refuses it and the item returns to state 0, free
  // to be taken again.
  Dispatch(16, Ground(28001, 4, 2, 100, 120));
  EXPECT_LT(ItemAt(28001, 4, 2, 100, 120, 1), 0);
  Dispatch(168, Ground(28002, 4, 2, 140, 120));
  EXPECT_EQ(b->State, 0);
  EXPECT_EQ(zu_GdItemManager->liveCount, 1);
}

TEST_F(GroundMessages, Message17TakesAnItemOrACorpse) {
  zu_GdItemManager->AddItem(28001, 4, 100, 120, 2);
  zu_BodyManager->AddBody(20001, 40193, 1, 200, 220);
  Dispatch(17, Dropped(20002, 28001, 4, 2, 100, 120));
  Dispatch(17, Dropped(20002, 40193, 1, 0, 200, 220));
  EXPECT_EQ(zu_GdItemManager->liveCount, 0);
  EXPECT_EQ(zu_BodyManager->Count, 0);
}

TEST_F(GroundMessages, TheServerTakingTheDraggedItemEndsTheDrag) {
  Tzu_GroundItem *item = zu_GdItemManager->AddItem(28001, 4, 100, 120, 2);
  // The cursor holds a plain pointer to the item, so removing the item must also clear it, or the
  // drag would go on with something no longer on the ground.
  zu_Cursor->DraggedObject = item;
  zu_Cursor->SetDragging(true);
  Dispatch(17, Dropped(20002, 28001, 4, 2, 100, 120));
  EXPECT_EQ(zu_Cursor->DraggedObject, nullptr);
  EXPECT_EQ(LastSystem(), "物品已被别人捡走");
}

TEST_F(GroundMessages, CorpseListsFillTheTableAndSkipKindZero) {
  zu_BodyManager->AddBody(1, 2, 3, 4, 5);
  auto corpse = [](int32_t role, int kind, int v1, int v2, int v3) {
    return Bytes().i32(role).u16(kind).u16(v1).u16(v2).u16(v3);
  };
  // 66 replaces the table, so the body added first disappears; 131 below adds to what is there and
  // brings the count to two.
  Dispatch(66, Bytes().raw(corpse(20001, 40193, 1, 300, 310)).raw(corpse(20002, 0, 1, 1, 1)));
  ASSERT_EQ(zu_BodyManager->Count, 1);
  const Tzu_Body *b = zu_BodyManager->Get(0);
  EXPECT_EQ(b->ItemId, 40193);
  EXPECT_EQ(b->ItemValue, 1);
  EXPECT_EQ(b->X, 300);
  EXPECT_EQ(b->Y, 310);
  Dispatch(131, corpse(20003, 40194, 1, 50, 60));
  EXPECT_EQ(zu_BodyManager->Count, 2);
}

TEST_F(GroundMessages, CorpsesAreNamedAfterTheDead) {
  Known(20001, "Lin");
  // The name is settled when the body is added: a known player's name, a general word for an
  // unknown role, and a nameless form for role 0.
  EXPECT_EQ(zu_BodyManager->AddBody(20001, 40193, 1, 1, 1)->Name, "Lin的骸骨");
  EXPECT_EQ(zu_BodyManager->AddBody(20009, 40193, 1, 1, 1)->Name, "某人的骸骨");
  EXPECT_EQ(zu_BodyManager->AddBody(0, 40193, 1, 1, 1)->Name, "无名骸骨");
}

TEST_F(GroundMessages, Message132PutsARefusedCorpseBackWithTheReason) {
  Tzu_Body *own = zu_BodyManager->AddBody(kOwnId, 40193, 1, 10, 10);
  Tzu_Body *other = zu_BodyManager->AddBody(20001, 40194, 1, 20, 20);
  zu_BodyManager->MarkPending(own);
  zu_BodyManager->MarkPending(other);
  // The message gives only item id and value, no owner and no reason. The reason follows from the
  // corpse found: weight for the own one, missing permission for another's.
  Dispatch(132, Bytes().u16(40193).u16(1));
  EXPECT_EQ(own->status, 0);
  EXPECT_EQ(LastSystem(), "负重不足无法捡取");
  Dispatch(132, Bytes().u16(40194).u16(1));
  EXPECT_EQ(other->status, 0);
  EXPECT_EQ(LastSystem(), "你无权捡取此尸体");
  const std::size_t lines = note->systemLines.size();
  Dispatch(132, Bytes().u16(1).u16(1)); // no such corpse: nothing
  EXPECT_EQ(note->systemLines.size(), lines);
}

TEST_F(GroundMessages, Message41NamesOnlyKnownPlayers) {
  Known(20001, "Lin");
  Dispatch(41, Bytes().i32(20001).u8(1));
  EXPECT_EQ(LastSystem(), "Lin授权你捡取他尸体上的物品");
  Dispatch(41, Bytes().i32(20001).u8(2));
  EXPECT_EQ(LastSystem(), "Lin取消授权你捡取他尸体上的物品");
  const std::size_t lines = note->systemLines.size();
  // Neither an unknown code nor an unknown player writes a line, so the count stays the same.
  Dispatch(41, Bytes().i32(20001).u8(3));
  Dispatch(41, Bytes().i32(29999).u8(1));
  EXPECT_EQ(note->systemLines.size(), lines);
}

TEST_F(GroundMessages, AFullGroundDropsFurtherItems) {
  // The remainder keeps x within its 16 bits whatever the number of slots.
  for (int32_t i = 0; i < Tzu_GdItemManager::kSlots; ++i)
    ASSERT_NE(zu_GdItemManager->AddItem(1, 2, static_cast<uint16_t>(i % 60000), 0, 0), nullptr);
  EXPECT_EQ(zu_GdItemManager->AddItem(1, 2, 3, 4, 5), nullptr);
  zu_GdItemManager->RemoveAt(17);
  EXPECT_NE(zu_GdItemManager->AddItem(1, 2, 3, 4, 5), nullptr); // the hole is reused
  // With the rest of the table full, slot 17 is the only place the last item can have gone.
  EXPECT_EQ(zu_GdItemManager->IndexOf(zu_GdItemManager->Get(17)), 17);
}

} // namespace
