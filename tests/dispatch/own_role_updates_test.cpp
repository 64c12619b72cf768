// The server's updates of the own role: items used up and added, equipment
// worn and taken off, art slots, the skill table, attributes, wear of worn
// pieces, per-player values, the ground's settling of the own drops and
// pick-ups, a death's corpse and the scene-ready clamp of the walked
// distance.
#include <array>

#include "battle/engine/tro_fight.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tdul_work.h"
#include "features/services/tmox_highlevelskill.h"
#include "hud/commands/zu_commandform.h"
#include "net/netcommon.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "world/map/zu_gditem.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr uint16_t kFood = 30001;   // kind 18: a used-up refill comes back
constexpr uint16_t kHerb = 30002;   // kind 20, bag 3
constexpr uint16_t kSword = 10101;  // bag 1, slot 6
constexpr uint16_t kForm = 11128;   // a school-form weapon
constexpr uint16_t kCoat = 20201;   // bag 2, slot 2
constexpr uint16_t kHelmet = 20101; // bag 2, slot 1

// Gives the world an item table with six items, a ground and a body manager. The handlers find an
// item's bag and slot through the table, so an item used by a test has to be registered with Item
// first.
class OwnRoleUpdates : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_ItemTable = std::make_unique<ItemTable>();
    Item(kFood, 18, 0, "饭团");
    Item(kHerb, 20, 0, "草药");
    Item(kSword, 6, 6, "长剑");
    Item(kForm, 6, 6, "门派剑");
    Item(kCoat, 12, 2, "布衣");
    Item(kHelmet, 12, 1, "头盔");
    zu_GdItemManager = std::make_unique<Tzu_GdItemManager>();
    zu_BodyManager = std::make_unique<Tzu_BodyManager>();
  }
  void TearDown() override {
    zu_BodyManager.reset();
    zu_GdItemManager.reset();
    zu_ItemTable.reset();
    WorldMessagesTest::TearDown();
  }
  void Item(uint16_t id, uint8_t kind, uint8_t category, const char *name) {
    ItemRecordFields f;
    f.id = id;
    f.kind = kind;
    f.category = category;
    f.name = name;
    // Counted up before use, so the first item takes record 1 and record 0 stays empty.
    const int index = ++records;
    zu_ItemTable->records[index] = MakeItemRecord(f);
    // The record is found by way of this index; a record without it could not be reached by its
    // id.
    zu_ItemTable->idIndex[id] = static_cast<uint16_t>(index);
  }
  // The entry of the item in its bag, nil when it holds none.
  const TRoleItemEntry *Entry(uint16_t id, uint16_t value, uint8_t extra) const {
    // Looks for an entry equal in id, value and extra. The pointer leads into the live bag, so a
    // message sent later can change what it shows.
    const int32_t bag = Tzu_Role::BagOfItem(id);
    for (const TRoleItemEntry &e : zu_Role->Bags[bag])
      if (e.ItemId == id && e.Value == value && e.Extra == extra)
        return &e;
    return nullptr;
  }
  // Counts entries, not amounts: two herbs with value 4 count as 2.
  int Count(uint16_t id) const {
    int n = 0;
    for (const TRoleItemEntry &e : zu_Role->Bags[Tzu_Role::BagOfItem(id)])
      n += e.ItemId == id;
    return n;
  }
  // The nine bytes that describe an item on the ground. Messages 16, 53 and 168 carry them alone,
  // 13 and 17 after a role id.
  static Bytes Ground(int id, int value, int quality, int x, int y) {
    return Bytes().u16(id).u16(value).u8(quality).u16(x).u16(y);
  }
  int records = 0;
};

// ---- ground settling ----

struct SettleCase {
  const char *name;
  // 3 is an entry waiting for its pick-up, 19 one waiting for its drop, and 0 is settled.
  uint8_t entryState;  // the own entry before the message
  uint8_t groundState; // the ground item (1 pick-up asked, 16 own drop)
  uint8_t message;
  bool entryStays;
  // Read only when the entry stays.
  uint8_t entryStateAfter;
};

// The same ground item ends differently by message. A waiting drop, state 19, is removed when
// message 13 lists it on the ground, but goes back to 0 when message 61 clears the ground. A
// waiting pick-up is kept by 16 and lost with 17, 53 and 61.
TEST_F(OwnRoleUpdates, TheGroundMessagesSettleTheOwnDropsAndPickUps) {
  const SettleCase cases[] = {
      {"pick-up confirmed", 3, 1, 16, true, 0},           {"pick-up gone to another", 3, 1, 53, false, 0},
      {"pick-up taken by another", 3, 1, 17, false, 0},   {"pick-up on a cleared ground", 3, 1, 61, false, 0},
      {"confirmed pick-up put back", 0, 1, 168, true, 3}, {"drop listed on the ground", 19, 16, 13, false, 0},
      {"drop on a cleared ground", 19, 16, 61, true, 0},
  };
  for (const SettleCase &c : cases) {
    SCOPED_TRACE(c.name);
    // Every case uses the same herb, so an entry or ground item left from the case before would
    // answer the search.
    zu_Role->ClearItems();
    zu_GdItemManager->ClearAll();
    ASSERT_EQ(zu_Role->AddItem(kHerb, 4, 2, c.entryState), 1);
    Tzu_GroundItem *g = zu_GdItemManager->AddItem(kHerb, 4, 100, 120, 2);
    g->State = c.groundState;
    // The cases differ in what stands before the ground record: a role id for 13 and 17, nothing
    // for the others, and no payload at all for 61.
    switch (c.message) {
    case 13:
      Dispatch(13, Bytes().i32(kOwnId).raw(Ground(kHerb, 4, 2, 100, 120)));
      break;
    case 17:
      Dispatch(17, Bytes().i32(20001).raw(Ground(kHerb, 4, 2, 100, 120)));
      break;
    case 61:
      Dispatch(61, "");
      break;
    default:
      Dispatch(c.message, Ground(kHerb, 4, 2, 100, 120));
    }
    const TRoleItemEntry *e = Entry(kHerb, 4, 2);
    // Asserted in both directions, so that an entry that should have gone also fails the case.
    ASSERT_EQ(e != nullptr, c.entryStays);
    if (e) {
      EXPECT_EQ(e->State, c.entryStateAfter);
    }
  }
}

// The goods 58396-58398 and 37147 are counted by the advanced-skill state in
// steps of 100: the first copy picked up adds, a second adds nothing, and
// only the drop of the last copy takes the 100 away again.
TEST_F(OwnRoleUpdates, OnlyTheFirstAndTheLastCopyOfACountedGoodMoveItsBonus) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  constexpr uint16_t kMoonGood = 58397;
  Item(kMoonGood, 20, 0, "月石");
  auto pickUp = [&](uint16_t id) {
    // State 3 must be there before message 16, which confirms a pick-up that was asked for.
    zu_Role->AddItem(id, 2, 0, 3); // asked for, waiting for the server
    Dispatch(16, Ground(id, 2, 0, 100, 120));
  };
  auto drop = [&] {
    // Entry returns a const pointer, but the bags themselves are not const, so the write is
    // allowed. With two equal copies it marks only the first.
    const_cast<TRoleItemEntry *>(Entry(kMoonGood, 2, 0))->State = 19; // handed to the ground, waiting
    Dispatch(13, Bytes().i32(kOwnId).raw(Ground(kMoonGood, 2, 0, 100, 120)));
  };
  // The good 58397 counts in the second of the four places; the other three must stay 0
  // throughout.
  const std::array<int32_t, 4> none{}, moon{0, 100, 0, 0};
  // A herb goes through the same pick-up first, to show that the bonus depends on the item and not
  // on the message.
  pickUp(kHerb);
  EXPECT_EQ(mox_HighLevelSkill->carriedGoodsBonus, none) << "not a counted good";
  pickUp(kMoonGood);
  EXPECT_EQ(mox_HighLevelSkill->carriedGoodsBonus, moon) << "the first copy";
  pickUp(kMoonGood);
  EXPECT_EQ(mox_HighLevelSkill->carriedGoodsBonus, moon) << "a second copy";
  drop();
  EXPECT_EQ(Count(kMoonGood), 1);
  EXPECT_EQ(mox_HighLevelSkill->carriedGoodsBonus, moon) << "one copy is left";
  drop();
  EXPECT_EQ(Count(kMoonGood), 0);
  EXPECT_EQ(mox_HighLevelSkill->carriedGoodsBonus, none) << "the last copy went";
  mox_HighLevelSkill.reset();
}

// ---- message 11 ----

TEST_F(OwnRoleUpdates, UsedUpPiecesGoWaitingOnesFirst) {
  zu_Role->AddItem(kHerb, 1, 0, 0);
  // The waiting entry stands between two settled ones, so code that simply took the first match
  // would remove the wrong one.
  zu_Role->AddItem(kHerb, 1, 0, 17);
  zu_Role->AddItem(kHerb, 1, 0, 0);
  Dispatch(11, Bytes().u16(kHerb).u16(1).u8(0).u8(1));
  EXPECT_EQ(Count(kHerb), 2);
  // An emptied place has item id 0 and is skipped; its old state says nothing.
  for (const TRoleItemEntry &e : zu_Role->Bags[3])
    EXPECT_TRUE(e.ItemId == 0 || e.State != 17) << "the entry waiting for its use went first";
  // Five are asked for and two are left. Both go, and the total stops at 0.
  Dispatch(11, Bytes().u16(kHerb).u16(1).u8(0).u8(5)); // more than held
  EXPECT_EQ(Count(kHerb), 0);
  EXPECT_EQ(zu_Role->TotalItems, 0);
}

// With a count of 0 nothing is used up. The food, kind 18, comes back as an entry with the value
// in the message, while the herb, kind 20, adds nothing.
TEST_F(OwnRoleUpdates, ACountOfZeroGivesBackOnlyARefill) {
  Dispatch(11, Bytes().u16(kHerb).u16(1).u8(0).u8(0));
  EXPECT_EQ(zu_Role->TotalItems, 0);
  Dispatch(11, Bytes().u16(kFood).u16(3).u8(0).u8(0));
  ASSERT_NE(Entry(kFood, 3, 0), nullptr);
  EXPECT_EQ(Entry(kFood, 3, 0)->State, 0);
  EXPECT_FALSE(Dispatch(11, Bytes().u16(kFood).u16(3).u8(0))) << "the count byte is missing";
}

// ---- message 36 ----

TEST_F(OwnRoleUpdates, AddedItemsFollowNineSkippedBytes) {
  // A record has five bytes: id, value and extra. The third one here has only four, so two items
  // arrive and the rest is ignored without refusing the message.
  Dispatch(36, Bytes()
                   .raw(std::string(9, '\x7f'))
                   .u16(kHerb)
                   .u16(2)
                   .u8(1)
                   .u16(kCoat)
                   .u16(5)
                   .u8(9)
                   .u16(kHerb)
                   .u16(7)); // a cut record is not read
  EXPECT_EQ(zu_Role->TotalItems, 2);
  EXPECT_NE(Entry(kHerb, 2, 1), nullptr);
  EXPECT_NE(Entry(kCoat, 5, 9), nullptr);
}

// ---- messages 23 and 24 ----

TEST_F(OwnRoleUpdates, TheOwnPutOnIsConfirmedAndShown) {
  // State 18 marks a piece put on locally that still waits for the server's word.
  zu_Role->Worn[6] = {kSword, 30, 50, 18};
  zu_Role->Worn[2] = {kCoat, 8, 40, 18};
  // After the role id come groups of six bytes: slot, item, value and extra. The slot value 255
  // means that the server refused the piece, so the coat leaves the body again.
  Dispatch(23, Bytes().i32(kOwnId).u8(6).u16(kSword).u16(30).u8(50).u8(255).u16(kCoat).u16(8).u8(40));
  EXPECT_EQ(zu_Role->Worn[6].State, 0);
  // Looks are numbered differently from body slots: the weapon of slot 6 appears in look 3.
  EXPECT_EQ(own->EquipLook[3].itemId, kSword);
  // The refused put-on came back into the bag.
  EXPECT_EQ(zu_Role->Worn[2].ItemId, 0);
  ASSERT_NE(Entry(kCoat, 8, 40), nullptr);
  EXPECT_EQ(Entry(kCoat, 8, 40)->State, 0);
}

TEST_F(OwnRoleUpdates, ASchoolFormPieceIsWornStraightFromTheBag) {
  // Nothing is prepared in Worn here: the message itself has to find the piece in the bag, move it
  // to the body and take it off the item total.
  zu_Role->AddItem(kForm, 1, 200, 0);
  Dispatch(23, Bytes().i32(kOwnId).u8(6).u16(kForm).u16(1).u8(200));
  EXPECT_EQ(zu_Role->Worn[6].ItemId, kForm);
  EXPECT_EQ(zu_Role->Worn[6].State, 0);
  EXPECT_EQ(zu_Role->TotalItems, 0);
}

TEST_F(OwnRoleUpdates, AnOwnSlotOutsideTheBodyRefusesTheWholeMessage) {
  zu_Role->Worn[6] = {kSword, 30, 50, 18};
  // Values just outside the nine body slots, and one just below the refusal mark 255. The good
  // first group stays in state 18, so all slots are checked before any is confirmed.
  for (int bad : {0, 10, 254}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Dispatch(23, Bytes().i32(kOwnId).u8(6).u16(kSword).u16(30).u8(50).u8(bad).u16(kSword).u16(30).u8(50)));
    EXPECT_EQ(zu_Role->Worn[6].State, 18);
  }
}

// Of another character only the looks are kept, so value and extra have no effect here. Code 26
// clears the weapon look and code 10 the helmet look.
TEST_F(OwnRoleUpdates, OthersShowTheirWornLooks) {
  Tzu_Man &other = Other(20001, 420, 300);
  Dispatch(23, Bytes().i32(20001).u8(1).u16(kHelmet).u16(2).u8(3).u8(6).u16(kSword).u16(4).u8(5));
  EXPECT_EQ(other.EquipLook[1].itemId, kHelmet);
  EXPECT_EQ(other.EquipLook[3].itemId, kSword);
  Dispatch(24, Bytes().i32(20001).u8(26));
  EXPECT_EQ(other.EquipLook[3].itemId, 0);
  Dispatch(24, Bytes().i32(20001).u8(10));
  EXPECT_EQ(other.EquipLook[1].itemId, 0);
  EXPECT_TRUE(Dispatch(23, Bytes().i32(20999).u8(1).u16(kHelmet).u16(2).u8(3))) << "nobody in view: nothing";
}

TEST_F(OwnRoleUpdates, TheOwnTakeOffIsConfirmedAndTheUnwearCodesMoveBack) {
  // A piece taken off waits in state 2 until the server confirms.
  zu_Role->AddItem(kCoat, 8, 40, 2);
  ManSetEquipLook(*own, 1, kHelmet, 1, 1);
  Dispatch(24, Bytes().i32(kOwnId).u8(2).u8(0));
  EXPECT_EQ(Entry(kCoat, 8, 40)->State, 0);
  // Code 21 moves slot 1 back and clears its look; 26 the weapon.
  zu_Role->Worn[1] = {kHelmet, 1, 1, 0};
  zu_Role->Worn[6] = {kSword, 30, 50, 0};
  ManSetEquipLook(*own, 6, kSword, 30, 50);
  // Codes in the twenties are 20 plus the slot: 21 frees slot 1 and 26 slot 6. The pieces go back
  // to the bags with value and extra unchanged.
  Dispatch(24, Bytes().i32(kOwnId).u8(21).u8(26));
  EXPECT_EQ(zu_Role->Worn[1].ItemId, 0);
  EXPECT_EQ(zu_Role->Worn[6].ItemId, 0);
  EXPECT_EQ(own->EquipLook[1].itemId, 0);
  EXPECT_EQ(own->EquipLook[3].itemId, 0);
  EXPECT_NE(Entry(kHelmet, 1, 1), nullptr);
  EXPECT_NE(Entry(kSword, 30, 50), nullptr);
  // Code 11 takes every school-form piece away, worn or carried.
  zu_Role->Worn[6] = {kForm, 1, 200, 0};
  zu_Role->AddItem(kForm, 1, 200, 0);
  // TotalItems counts the bags and not the body. Two pieces vanish, but only the carried one
  // lowers the total, and the worn one must not come back into a bag.
  const int32_t before = zu_Role->TotalItems;
  Dispatch(24, Bytes().i32(kOwnId).u8(11));
  EXPECT_EQ(zu_Role->Worn[6].ItemId, 0);
  EXPECT_EQ(zu_Role->TotalItems, before - 1);
}

// ---- message 110 ----

TEST_F(OwnRoleUpdates, AnArtSlotTakesTheArtAndARepeatSaysItFailed) {
  Dispatch(110, Bytes().u8(14).u16(5101));
  EXPECT_EQ(zu_Role->EquippedArts[14], 5101);
  EXPECT_TRUE(note->systemLines.empty());
  // The slot already holds art 5101, so a second message with the same art is read as a failed
  // switch and brings the line; the slot keeps its art.
  Dispatch(110, Bytes().u8(14).u16(5101));
  EXPECT_EQ(LastSystem(), "武功切换失败, 请稍候再试");
  EXPECT_EQ(zu_Role->EquippedArts[14], 5101);
  // Slot 14 was accepted above, and 15 is refused.
  EXPECT_FALSE(Dispatch(110, Bytes().u8(15).u16(5102)));
}

// ---- message 170 ----

TEST_F(OwnRoleUpdates, TheSkillTableKeepsWholeRecordsUpToFifty) {
  struct Case {
    std::size_t bytes;
    int stored;
  };
  // A record has eight bytes. 401 bytes are 50 records and one byte over, 7 bytes are none, 17 are
  // two and one over, and 480 would be 60 but stop at the table's 50.
  for (const Case &c : {Case{401, 50}, Case{7, 0}, Case{17, 2}, Case{8 * 60, 50}}) {
    SCOPED_TRACE(c.bytes);
    // A mark in the last place: when fewer than 50 records arrive, it must be gone, which shows
    // that the old table was cleared and not just overwritten from the front.
    zu_Role->Skills[49].ArtId = 999;
    std::string p;
    for (std::size_t i = 0; p.size() + 8 <= c.bytes; ++i)
      p += Bytes().u16(static_cast<int>(100 + i)).u16(static_cast<int>(i)).i32(static_cast<int32_t>(1000 + i));
    // Fills up to the wanted length with the bytes of an unfinished record.
    p.resize(c.bytes, '\x01');
    Dispatch(170, p);
    EXPECT_EQ(zu_Role->SkillCount, c.stored);
    if (c.stored > 0) {
      // Record i holds art 100 + i and experience 1000 + i, so with 17 bytes the last stored one
      // is place 1 with 101 and 1001.
      EXPECT_EQ(zu_Role->Skills[c.stored - 1].ArtId, 100 + c.stored - 1);
      EXPECT_EQ(zu_Role->Skills[c.stored - 1].Exp, 1000 + c.stored - 1);
    }
    if (c.stored < 50) {
      EXPECT_EQ(zu_Role->Skills[49].ArtId, 0) << "the table was cleared";
    }
  }
}

// ---- message 123 ----

TEST_F(OwnRoleUpdates, AttributesAreSetByCode) {
  // One message can set several attributes, each as a code byte and a number in the form of
  // Int5ToStr. Code 60 is the money and 21 is JingMax.
  Dispatch(123, Bytes().u8(60).raw(Int5ToStr(123456)).u8(21).raw(Int5ToStr(300)));
  EXPECT_EQ(zu_Role->Money, 123456u);
  EXPECT_EQ(zu_Role->JingMax, 300);
  // The first record is complete, but because the second is cut the money does not become 5.
  EXPECT_FALSE(Dispatch(123, Bytes().u8(60).raw(Int5ToStr(5)).u8(21))) << "a cut record";
  EXPECT_EQ(zu_Role->Money, 123456u);
}

// ---- message 147 ----

TEST_F(OwnRoleUpdates, WornPiecesWearAndBreak) {
  zu_Role->Worn[6] = {kSword, 30, 6, 0};
  ManSetEquipLook(*own, 6, kSword, 30, 6);
  // The payload is item, value, the old extra and the new one. The old extra helps to find the
  // piece, which is why the next message has to say 3 where this one said 6.
  Dispatch(147, Bytes().u16(kSword).u16(30).u8(6).u8(3));
  EXPECT_EQ(zu_Role->Worn[6].Extra, 3);
  EXPECT_EQ(LastSystem(), "长剑 快要损坏");
  // A new extra of 0 breaks the piece: the slot and its look are emptied, and the news appears
  // both as a system line and in the chat.
  Dispatch(147, Bytes().u16(kSword).u16(30).u8(3).u8(0));
  EXPECT_EQ(zu_Role->Worn[6].ItemId, 0);
  EXPECT_EQ(LastSystem(), "!$*!长剑损坏");
  EXPECT_EQ(LastChat(), "长剑损坏");
  EXPECT_EQ(own->EquipLook[3].itemId, 0);
  // A piece just taken off breaks in its bag.
  zu_Role->AddItem(kCoat, 8, 2, 2);
  Dispatch(147, Bytes().u16(kCoat).u16(8).u8(2).u8(0));
  EXPECT_EQ(zu_Role->TotalItems, 0);
}

// ---- message 138 ----

TEST_F(OwnRoleUpdates, PerPlayerValuesReachKnownPlayersOnly) {
  Tzu_Player &a = Known(20001, "a");
  Tzu_Player &b = Known(20002, "b");
  // Records of an id and a value, four bytes each, follow sub-code 3. The unknown id 29999 is
  // passed over with its value, so b still reads its own 80, and the odd byte at the end is
  // ignored.
  Dispatch(138, Bytes().u8(3).i32(20001).i32(250).i32(29999).i32(7).i32(20002).i32(80).u8(1));
  EXPECT_EQ(a.battleValue, 250);
  EXPECT_EQ(b.battleValue, 80);
}

// Step 1 wears the carried pieces one step, step 2 is the hunger and thirst
// tick; neither touches what the other looks after.
TEST_F(OwnRoleUpdates, RefreshStepsWearTheCarriedItemsOrRunTheHungerTick) {
  constexpr uint16_t kTorch = 30005; // kind 22: wears while carried
  Item(kTorch, 22, 0, "火把");
  zu_Role->AddItem(kTorch, 4, 5, 0);
  zu_Role->CombatExp = 1000;
  zu_Role->Satiety = 50;
  Dispatch(138, Bytes().u8(1));
  EXPECT_NE(Entry(kTorch, 4, 4), nullptr) << "one wear step";
  EXPECT_EQ(zu_Role->Satiety, 50);
  Dispatch(138, Bytes().u8(2));
  // With a CombatExp of 1000 one tick takes 4 points, from 50 to 46.
  EXPECT_EQ(zu_Role->Satiety, 46);
  EXPECT_NE(Entry(kTorch, 4, 4), nullptr) << "the hunger tick wears nothing";
}

// ---- message 29 ----

TEST_F(OwnRoleUpdates, AnotherRolesDeathLeavesACorpseAndRemovesTheCharacter) {
  Other(20001, 420, 300);
  // After the role id comes the kind of corpse, which becomes the item id of the body.
  Dispatch(29, Bytes().i32(20001).u16(40193).u16(1).u16(420).u16(300).u16(0));
  EXPECT_EQ(ManOf(20001), nullptr);
  ASSERT_EQ(zu_BodyManager->Count, 1);
  EXPECT_EQ(zu_BodyManager->Get(0)->ItemId, 40193);
  Other(20002, 420, 300);
  // With kind 0 the character still has to leave the view, although nothing is left on the ground.
  Dispatch(29, Bytes().i32(20002).u16(0).u16(1).u16(420).u16(300).u16(0));
  EXPECT_EQ(zu_BodyManager->Count, 1) << "kind 0 leaves no corpse";
  EXPECT_EQ(ManOf(20002), nullptr);
}

// ---- message 49 ----

TEST_F(OwnRoleUpdates, TheSceneReadyClampsTheWalkedDistance) {
  struct Case {
    uint8_t missed;
    float before, after;
  };
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  // With EncounterMissed at 1 the distance starts again from 0. At 0 it is held to 750, so 900 is
  // cut and 700 stays, and at 2 even 900 is left as it is.
  for (const Case &c : {Case{1, 500, 0}, Case{0, 900, 750}, Case{0, 700, 700}, Case{2, 900, 900}}) {
    SCOPED_TRACE(c.before);
    zu_Role->EncounterMissed = c.missed;
    zu_Role->EncounterDistance = c.before;
    zu_Role->WorkPhase = 5;
    // Set in every round because the message uses it up. The check after the loop relies on this:
    // it sends message 49 again without setting the flag.
    zu_SceneCtrl->WaitingReady = 1;
    Dispatch(49, "");
    EXPECT_EQ(zu_Role->EncounterDistance, c.after);
    EXPECT_EQ(zu_Role->WorkPhase, 0);
  }
  // No scene change pending: the role is left alone.
  zu_Role->EncounterMissed = 1;
  zu_Role->EncounterDistance = 300;
  Dispatch(49, "");
  EXPECT_EQ(zu_Role->EncounterDistance, 300);
  zu_SceneCtrl.reset();
}

// ---- message 49: the saved activity goes on ----

class ResumedActivity : public OwnRoleUpdates {
protected:
  // Resuming an activity reaches into the work, the advanced skills and the request queues, so all
  // of them must exist before message 49 is sent.
  void SetUp() override {
    OwnRoleUpdates::SetUp();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    Dul_Work = std::make_unique<TDul_Work>();
    mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
    before = harness.QueuedRequests().size(); // nothing of the set-up counts
  }
  void TearDown() override {
    mox_HighLevelSkill.reset();
    Dul_Work.reset();
    zu_MsgSender.reset();
    zu_SceneCtrl.reset();
    OwnRoleUpdates::TearDown();
  }
  // The requests queued by the scene ready (the world fixture has no
  // connection, so they wait in the queues), each from its id byte.
  std::vector<std::string> SceneReady(const TActivityResume &r) {
    // The saved record has to be in place before the message, which carries no data itself and
    // resumes from what it finds there.
    zu_StageCtrl->resume = r;
    zu_SceneCtrl->WaitingReady = 1;
    Dispatch(49, "");
    std::vector<std::string> all = harness.QueuedRequests();
    // Only the requests added by this call are returned. This relies on the queues growing during
    // a test and never being emptied.
    std::vector<std::string> mine(all.begin() + static_cast<long>(before), all.end());
    // Moves the mark forward, so a second call in the same test does not report the requests of
    // the first.
    before = all.size();
    return mine;
  }
  // Compares only the beginning of each request, so a test can name the id and sub-code and leave
  // the rest open. A request shorter than the wanted start does not match.
  static bool Has(const std::vector<std::string> &sent, const std::string &start) {
    for (const std::string &r : sent)
      if (r.compare(0, start.size(), start) == 0)
        return true;
    return false;
  }
  static std::string Dump(const std::vector<std::string> &sent) {
    std::string out;
    for (const std::string &r : sent) {
      // Read as unsigned, so that an id such as 158 is printed as 158 and not as a negative
      // number.
      for (unsigned char c : r)
        out += std::to_string(c) + " ";
      out += "| ";
    }
    return out;
  }
  std::size_t before = 0;
};

TEST_F(ResumedActivity, TheOwlGoesOutAgainAndGatheringIsAskedBack) {
  TActivityResume r;
  // Bit 8 sends the owl out with advancedByte as its errand, and bit 1 asks for the gathering.
  // Each must bring its own request from the same record.
  r.flagBits = 8 | 1;
  r.advancedByte = 3;
  std::vector<std::string> sent = SceneReady(r);
  EXPECT_TRUE(Has(sent, Bytes().u8(158).u8(51).u8(3))) << Dump(sent);
  EXPECT_TRUE(Has(sent, Bytes().u8(158).u8(37))) << Dump(sent);
  EXPECT_EQ(LastSystem(), "枭出去罗");
  EXPECT_EQ(mox_HighLevelSkill->owlErrand, 3);
  r.flagBits = 8;
  // Errand 3 went out, 4 must not, although bit 8 is still set.
  r.advancedByte = 4;
  sent = SceneReady(r);
  EXPECT_FALSE(Has(sent, Bytes().u8(158).u8(51))) << "owl byte 4 stays home";
}

// Mining resumed without a pending item value opens the deep mine for good;
// the other work kinds leave it shut.
TEST_F(ResumedActivity, ResumedMiningOpensTheDeepMine) {
  for (uint8_t type : {3, 4, 5})
    SceneReady([&] {
      // Builds a record with just the one field set, so that nothing but the activity type can
      // have an effect.
      TActivityResume r;
      r.activityType = type;
      return r;
    }());
  EXPECT_EQ(Dul_Work->DeepMineAllowed, 0);
  TActivityResume r;
  r.activityType = 2;
  // These cases have to come before the one that opens the mine, because the permission stays once
  // it is given.
  r.pendingWorkValue = 7;
  SceneReady(r);
  EXPECT_EQ(Dul_Work->DeepMineAllowed, 0) << "a pending item value goes on without it";
  r.pendingWorkValue = 0;
  SceneReady(r);
  EXPECT_EQ(Dul_Work->DeepMineAllowed, 1);
  EXPECT_EQ(zu_Role->WorkState, 2);
}

// Advanced work asks for the study servant when the money allows it and
// remembers that it is hired; without the money only the line shows.
TEST_F(ResumedActivity, TheStudyServantIsHiredWhenTheMoneyAllows) {
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  TActivityResume r;
  r.activityType = 6;
  r.flagBits = 2;
  // One below the price: 999 brings only the line, and 1000 is exactly enough to hire.
  zu_Role->Money = 999;
  std::vector<std::string> sent = SceneReady(r);
  EXPECT_FALSE(Has(sent, Bytes().u8(158).u8(55))) << Dump(sent);
  EXPECT_EQ(LastSystem(), "金钱不足 无法雇用书僮");
  EXPECT_EQ(zu_CommandForm->StudyServantHired, 0);
  zu_Role->Money = 1000;
  sent = SceneReady(r);
  EXPECT_TRUE(Has(sent, Bytes().u8(158).u8(55).u8(1))) << Dump(sent);
  EXPECT_EQ(zu_CommandForm->StudyServantHired, 1);
  zu_CommandForm.reset();
}

TEST_F(ResumedActivity, TheSavedShortcutsAreBoundAgain) {
  // A shortcut is bound to an entry found in the bags, so the herb must be carried with the same
  // value and extra as in the saved bytes.
  zu_Role->AddItem(kHerb, 4, 2, 0);
  TActivityResume r;
  r.activityType = 6;
  auto &slot = r.shortcuts[2][1]; // page 3, slot 2
  // The id is saved with its low byte first: 30002 is 0x7532, which gives 0x32 and then 0x75. The
  // value follows at byte 2 and the extra at byte 4.
  slot[0] = kHerb & 0xFF;
  slot[1] = kHerb >> 8;
  slot[2] = 4;
  slot[4] = 2;
  r.shortcuts[4][0][0] = kCoat & 0xFF; // not carried: nothing
  r.shortcuts[4][0][1] = kCoat >> 8;
  SceneReady(r);
  // The herb lands in Shortcut[0] although it was saved on page 3, slot 2; the coat that is not
  // carried takes no place.
  EXPECT_EQ(zu_Role->Shortcut[0].ItemId, kHerb);
  EXPECT_EQ(zu_Role->Shortcut[0].Value, 4);
  EXPECT_EQ(zu_Role->Shortcut[1].ItemId, 0);
}

TEST_F(ResumedActivity, NothingWithoutAPendingSceneChange) {
  TActivityResume r;
  r.activityType = 8;
  r.advancedItem = 63200;
  // The record is complete and only WaitingReady is missing, so the flag alone decides whether
  // message 49 resumes it.
  zu_StageCtrl->resume = r;
  Dispatch(49, "");
  EXPECT_EQ(zu_Role->WorkState, 0);
}

TEST_F(OwnRoleUpdates, TheMastersItemsArriveWithHisWarningLetter) {
  Item(58119, 20, 0, "警告函");
  // Two herbs, the letter with a count of 0 and a cut record.
  Dispatch(119, Bytes().u16(kHerb).u16(0).u8(0).u8(2).u16(58119).u16(0).u8(0).u8(0).u16(kHerb).u8(0));
  EXPECT_EQ(Count(kHerb), 2);
  EXPECT_EQ(Count(58119), 0);
  EXPECT_EQ(LastSystem(), "你的师父寄警告函给你  ");
}

TEST_F(OwnRoleUpdates, LeavingTheSchoolByItsResult) {
  constexpr uint16_t kLetter = 58137, kArt = 1001;
  Item(kLetter, 20, 0, "脱离书");
  struct Case {
    uint8_t result;
    const char *line;
    int lettersLeft;
    uint16_t schoolAfter, levelAfter;
  };
  // Results 1 and 5 end the membership and use up four of the five letters; 1 also halves the
  // level of the art from 10 to 5. Result 3 only lowers it to 8, without a line. Result 4 shows
  // the farewell line and halves the level but leaves school and letters alone, and 2 and 9 change
  // nothing in the role.
  const Case cases[] = {{1, "你已经脱离门派", 1, 0, 5},  {2, "无法背叛门派", 5, 10, 10},  {3, "", 5, 10, 8},
                        {4, "你已经脱离门派", 5, 10, 5}, {5, "你已经脱离门派", 1, 0, 10}, {9, "", 5, 10, 10}};
  for (const Case &c : cases) {
    // Items, school, art and lines are set up afresh for each case, since result 1 would leave the
    // next one without a school and with a single letter.
    zu_Role->ClearItems();
    for (int n = 0; n < 5; ++n)
      zu_Role->AddItem(kLetter, 0, 0, 0);
    Tzu_Player &me = Known(kOwnId, "少侠");
    me.schoolId = 10;
    own->Player = &me;
    zu_Role->SetSkill(kArt, 10, 0);
    // The three values add up to 12, so one sum tells whether they were all kept or all cleared.
    zu_Role->SchoolValues = {3, 4, 5};
    note->systemLines.clear();
    Dispatch(124, Bytes().u8(c.result));
    // Leaving the school takes the rank and both school values with it.
    EXPECT_EQ(zu_Role->SchoolValues[0] + zu_Role->SchoolValues[1] + zu_Role->SchoolValues[2],
              c.schoolAfter == 0 ? 0 : 12)
        << int(c.result);
    // The lines were emptied above, so for a silent result an empty last line means that nothing
    // was written.
    EXPECT_EQ(LastSystem(), c.line) << int(c.result);
    EXPECT_EQ(Count(kLetter), c.lettersLeft) << int(c.result);
    EXPECT_EQ(zu_Role->GetFactionId(), c.schoolAfter) << int(c.result);
    EXPECT_EQ(zu_Role->GetSkillLevel(kArt), c.levelAfter) << int(c.result);
  }
}

} // namespace

namespace {

// The resumed advanced work writes its record back: its start, kind, item
// or byte and tool, and the gathering kind with the saved materials.
TEST_F(ResumedActivity, TheAdvancedWorkRecordTakesTheSavedValues) {
  zu_NowTime = 123456;
  TActivityResume r;
  r.activityType = 8;
  // The pending value becomes the work kind of the record, which is checked as WorkKind 2 below.
  r.pendingWorkValue = 2;
  r.advancedItem = 63200;
  r.heldTool = 7;
  std::vector<std::string> sent = SceneReady(r);
  EXPECT_TRUE(Has(sent, Bytes().u8(158).u8(89).u16(63200))) << Dump(sent);
  EXPECT_EQ(Dul_Work->WorkStart, 123456u);
  EXPECT_EQ(Dul_Work->WorkItem, 63200);
  EXPECT_EQ(Dul_Work->WorkByte, 0);
  EXPECT_EQ(Dul_Work->ToolByte, 7);
  EXPECT_EQ(Dul_Work->WorkKind, 2);
  // 300 does not fit into a byte either, so the request changes to the byte form, 158 and 49, with
  // work byte 0 and the saved tool 7. The item of the first resume must be cleared.
  r.advancedItem = 300; // neither an advanced item nor a work byte
  sent = SceneReady(r);
  EXPECT_TRUE(Has(sent, Bytes().u8(158).u8(49).u8(0).u8(7))) << Dump(sent);
  EXPECT_EQ(Dul_Work->WorkItem, 0);

  TActivityResume g;
  g.flagBits = 2;
  g.materials[0] = {501, 3, 1};
  // A place counts as used only when its first value is set, so the two nines are dropped and not
  // copied.
  g.materials[2] = {0, 9, 9}; // no first value: not put back
  // A new time, so that the start of the gathering cannot be confused with the one stamped by the
  // work before.
  zu_NowTime = 200000;
  sent = SceneReady(g);
  EXPECT_TRUE(Has(sent, Bytes().u8(158).u8(37))) << Dump(sent);
  EXPECT_EQ(Dul_Work->GatheringKind, 2);
  EXPECT_EQ(Dul_Work->Materials[0].a, 501);
  EXPECT_EQ(Dul_Work->Materials[0].b, 3);
  EXPECT_EQ(Dul_Work->Materials[2].b, 0);
  EXPECT_EQ(Dul_Work->WorkStart, 200000u);
}

} // namespace
