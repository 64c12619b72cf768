// Items used in a battle from the bag or the shortcut bar: the pending
// battle item, its command and action, and the summon items.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle_fixture.h"
#include "data/tables/zu_itemtable.h"
#include "hud/chat/zu_noteform.h"
#include "world/role/zu_role.h"

using namespace zu;
using zu::test::OwnFighterTest;

namespace {

// Gives the own fighter three skills with different levels, so that the level an action takes
// shows which skill it used, and an item table that each test fills with the items it needs.
class BattleShortcutItems : public OwnFighterTest {
protected:
  void SetUp() override {
    OwnFighterTest::SetUp();
    zu_Role->AdvSkills[8].Level = 80;  // poison
    zu_Role->AdvSkills[9].Level = 90;  // medicine
    zu_Role->AdvSkills[14].Level = 70; // throwing
    zu_ItemTable = std::make_unique<ItemTable>();
  }

  // An item of a kind whose area byte (after the category) is `area`.
  static void Item(uint16_t id, uint8_t kind, uint8_t area = 0) {
    // Appends a record and points the id at it. Adding an id again leaves the old record in place
    // and moves the id to the new one.
    const uint16_t index = static_cast<uint16_t>(++zu_ItemTable->count);
    ItemRecordFields fields;
    fields.id = id;
    fields.kind = kind;
    zu_ItemTable->records[index] = MakeItemRecord(fields);
    // This has to follow the assignment above, which replaces the whole record.
    zu_ItemTable->records[index].setU8(163, area);
    zu_ItemTable->idIndex[id] = index;
  }
};

} // namespace

TEST_F(BattleShortcutItems, AnItemBecomesThePendingItemWithTheCommandOfItsKind) {
  // The level names the skill behind the action: 70 is throwing, 90 medicine and 80 poison. The
  // reach is only a lower bound.
  struct Case {
    uint16_t id;
    uint8_t kind;
    uint8_t command;
    int32_t action;
    uint16_t level;
    uint8_t leastReach;
  } cases[] = {
      {16001, 6, 4, 801401, 70, 3},                                 // a hidden weapon is thrown
      {28100, 18, 6, 801001, 90, 2},                                // a pill heals
      {28110, 20, 6, 801001, 90, 2}, {28120, 32, 5, 800901, 80, 2}, // a poison
      {58028, 30, 5, 800901, 80, 2},                                // a ghost-pet item aims at a field object
  };
  for (const Case &c : cases) {
    Item(c.id, c.kind, 4);
    // Cleared for each row, or the command 6 left by one pill would satisfy the check for the
    // next. RepeatArmed is set for the same reason: its later 0 must come from the call.
    f().CurrentCommand.CurrentPath[0] = 0;
    f().RepeatArmed = 1;
    f().UseShortcutItem(c.id, 77, 3);
    EXPECT_EQ(own().PendingItem, c.id);
    EXPECT_EQ(own().PendingItemValue, 77);
    EXPECT_EQ(own().PendingItemQuality, 3);
    EXPECT_EQ(own().PendingItemKind, c.kind);
    EXPECT_EQ(own().PendingItemIndex, ItemIndexOf(c.id));
    EXPECT_EQ(own().PendingItemCount, 1);
    EXPECT_EQ(f().CurrentCommand.CurrentPath[0], c.command) << c.id;
    EXPECT_EQ(own().ArtId, c.action) << c.id;
    EXPECT_EQ(own().ArtLevel, c.level) << c.id;
    EXPECT_GE(own().ArtRange, c.leastReach) << c.id;
    EXPECT_EQ(own().ArtArea, 4);
    EXPECT_EQ(f().RepeatArmed, 0);
  }
  // Read after the loop, so it shows what the last row, the ghost-pet item, leaves behind.
  EXPECT_EQ(f().PendingObject, 58028);
}

TEST_F(BattleShortcutItems, NothingHappensBeforeTheGaugeIsFull) {
  Item(16001, 6);
  // A gauge at 42 is not full, so neither the pending item nor the command may change.
  own().Gauge = 42;
  f().UseShortcutItem(16001, 1, 0);
  EXPECT_EQ(own().PendingItem, 0);
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 0);
}

TEST_F(BattleShortcutItems, TheBodyguardIsSummonedOnce) {
  f().NoteSummonItem(48005);
  EXPECT_EQ(f().BodyguardSummoned, 1);
  EXPECT_TRUE(note->systemLines.empty());
  // The first summon only sets the flag and prints nothing; the repeat is what prints the line.
  f().NoteSummonItem(48005);
  ASSERT_EQ(note->systemLines.size(), 1u);
  EXPECT_EQ(note->systemLines.back().text, "贴身护卫己经被召唤");
  f().NoteSummonItem(48007);
  EXPECT_EQ(f().SummonFrame, 1);
  f().NoteSummonItem(48006); // not a summon the battle notes
  EXPECT_EQ(note->systemLines.size(), 1u);
}

// Only 12001 gets an item record; the 159xx weapons find their dolls without one. Weapon 0 is the
// empty hand, which takes 58603 but not 58612.
TEST_F(BattleShortcutItems, AClayDollFitsTheWeaponInHand) {
  Item(12001, 2); // a weapon of kind 12
  struct Case {
    uint16_t weapon, doll;
    bool fits;
  } cases[] = {
      {0, 58603, true},     {0, 58631, true},      {0, 58612, false},    {12001, 58603, false},
      {12001, 58615, true}, {12001, 58621, false}, {15902, 58621, true}, // the special weapon of kind 11
      {15905, 58633, true}, {15906, 58624, true},  {15901, 58605, true}, // 15901 counts as no weapon kind
      {0, 58636, false},    {12001, 58602, false},
  };
  for (const Case &c : cases) {
    zu_Role->Worn[6].ItemId = c.weapon;
    EXPECT_EQ(f().ItemFitsWeapon(c.doll), c.fits) << c.weapon << " " << c.doll;
  }
}

namespace {

// The own fighter arrives on a cell holding a ground item.
class BattleGroundItems : public BattleShortcutItems {
protected:
  // The base set-up comes first because it creates the table the items go into. The connection is
  // needed for the pick-up requests that Arrive collects.
  void SetUp() override {
    BattleShortcutItems::SetUp();
    Connect();
    Item(40421, 1);       // a tiger tally
    Item(58027, 1);       // a ghost-pet item
    Item(1234, 1);        // an ordinary drop, light
    WeighedItem(2345, 9); // and a heavy one
  }

  // The weight is written after Item, because the lookup by id finds the record only once it has
  // been added.
  static void WeighedItem(uint16_t id, uint8_t weight) {
    Item(id, 1);
    zu_ItemTable->records[zu_ItemTable->idIndex[id]].setU8(183, weight);
  }

  // What arriving on the cell with that item sends and prints.
  std::pair<bool, std::string> Arrive(uint16_t item) {
    // Sent and LastLine both give only what is new, so a line printed for one item does not show
    // up in the result for the next. A request other than the expected 228 fails the check here
    // instead of passing as "not picked up".
    f().Cell(own().CellY, own().CellX).GroundItem = item;
    f().PickUpOnArrival();
    const auto sent = Sent();
    const bool pickedUp = sent.size() == 1 && sent[0] == zu::test::U8(228) + zu::test::BytesOf({20, 20});
    EXPECT_TRUE(pickedUp || sent.empty()) << sent.size();
    return {pickedUp, LastLine()};
  }

  // Spreads the entries over bags 1 and 2 with 200 places each, so at most 400 fit: 299 gives
  // counts of 200 and 99. A smaller later call lowers the counts but leaves the old item ids in
  // their places.
  void FillBag(int32_t entries) {
    for (int32_t i = 0; i < entries; ++i)
      zu_Role->Bags[1 + i / 200][i % 200].ItemId = 1234;
    for (int32_t b = 1; b <= 2; ++b)
      zu_Role->UsedCount[b] = std::min(std::max(entries - (b - 1) * 200, 0), 200);
  }
};

} // namespace

TEST_F(BattleGroundItems, ArrivingOnAnItemPicksItUpByTheWarKindsRules) {
  struct Case {
    uint8_t war;
    int32_t map;
    uint16_t item;
    bool pickedUp;
    const char *line;
  };
  // War kind 23 takes even the heavy item, 11 takes the tally but not the ordinary drop, and 19
  // refuses the light drop that 1 accepts. A refusal may be silent: 58027 prints nothing in war
  // kind 1 but gets the weight line in war kind 12 on map 9601.
  const Case cases[] = {
      {23, 100, 2345, true, ""},
      {11, 100, 40421, true, ""},
      {11, 100, 1234, false, ""},
      {1, 100, 1234, true, ""},
      {1, 100, 2345, false, "负重不足,无法捡拾"},
      {1, 100, 58027, false, ""},
      {12, 9601, 58027, false, "负重不足,无法捡拾"},
      {19, 100, 1234, false, ""},
      {5, 100, 40421, true, ""},
  };
  for (const Case &c : cases) {
    f().WarKind = c.war;
    f().BattleMap = c.map;
    const auto [pickedUp, line] = Arrive(c.item);
    EXPECT_EQ(pickedUp, c.pickedUp) << int(c.war) << " " << c.item;
    EXPECT_EQ(line, c.line) << int(c.war) << " " << c.item;
  }
  // Nothing lies there: nothing happens.
  EXPECT_EQ(Arrive(0), std::make_pair(false, std::string()));
}

TEST_F(BattleGroundItems, ATigerTallyOfTheHeadquartersBattleNeedsRoomAndAnOpenBattle) {
  f().WarKind = 5;
  // The limit lies between these two fills: 299 entries leave room for the tally and 300 do not.
  FillBag(299);
  EXPECT_EQ(Arrive(40421), std::make_pair(true, std::string()));
  FillBag(300);
  EXPECT_EQ(Arrive(40421), std::make_pair(false, std::string("空间不足")));
  // The bag is emptied first so that the refusal can only come from the decided battle, which has
  // its own line.
  FillBag(0);
  f().HqBattleDecided = 1;
  EXPECT_EQ(Arrive(40421), std::make_pair(false, std::string("胜败已定,无法捡拾虎符")));
}

TEST_F(BattleGroundItems, BoostTimersAnnounceTheirEndAfterTheirDuration) {
  struct Case {
    uint8_t war;
    int32_t map;
    int32_t timer;
    int64_t duration;
  };
  // The duration depends on the war kind and map as well as the timer: timer 2 runs 120000 in war
  // kind 13 but 30000 in war kind 11.
  for (const Case &c :
       {Case{13, 100, 0, 60000}, Case{13, 100, 2, 120000}, Case{13, 9602, 1, 30000}, Case{11, 100, 2, 30000}}) {
    f().WarKind = c.war;
    f().BattleMap = c.map;
    // A reference to the slot itself, so the last check of the loop sees StepBoostTimers free the
    // timer. It hides the fixture's clock, which is why that one is reached through this.
    auto &clock = f().ItemClocks[static_cast<size_t>(c.timer)];
    clock = std::make_unique<TGTime>();
    clock->Text = "甲";
    // Time runs on from row to row and the timer counts from its creation. One unit before the
    // duration nothing is printed; exactly at it the end is announced, for timer 0 as "甲使用狂暴丹结束".
    this->clock.Advance(c.duration - 1);
    f().StepBoostTimers();
    EXPECT_EQ(LastLine(), "") << c.timer;
    this->clock.Advance(1);
    f().StepBoostTimers();
    const char *items[] = {"狂暴丹", "铁甲丸", "不平衡慢跑鞋"};
    EXPECT_EQ(LastLine(), std::string("甲使用") + items[c.timer] + "结束");
    EXPECT_FALSE(clock) << "freed";
  }
  // Other war kinds leave the timers alone.
  f().WarKind = 1;
  f().ItemClocks[0] = std::make_unique<TGTime>();
  // Longer than the longest duration above, 120000, so the timer survives because of the war kind
  // and not for want of time.
  clock.Advance(200000);
  f().StepBoostTimers();
  EXPECT_TRUE(f().ItemClocks[0]);
}
