// Items used in a battle from the bag or the shortcut bar: the pending
// battle item, its command and action, and the summon items.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "hud/zu_noteform.h"
#include "shell/zu_itemtable.h"
#include "world/zu_role.h"

using namespace zu;
using zu::test::OwnFighterTest;

namespace {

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
    const uint16_t index = static_cast<uint16_t>(++zu_ItemTable->count);
    ItemRecordFields fields;
    fields.id = id;
    fields.kind = kind;
    zu_ItemTable->records[index] = MakeItemRecord(fields);
    zu_ItemTable->records[index].setU8(163, area);
    zu_ItemTable->idIndex[id] = index;
  }
};

} // namespace

TEST_F(BattleShortcutItems, AnItemBecomesThePendingItemWithTheCommandOfItsKind) {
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
  EXPECT_EQ(f().PendingObject, 58028);
}

TEST_F(BattleShortcutItems, NothingHappensBeforeTheGaugeIsFull) {
  Item(16001, 6);
  own().Gauge = 42;
  f().UseShortcutItem(16001, 1, 0);
  EXPECT_EQ(own().PendingItem, 0);
  EXPECT_EQ(f().CurrentCommand.CurrentPath[0], 0);
}

TEST_F(BattleShortcutItems, TheBodyguardIsSummonedOnce) {
  f().NoteSummonItem(48005);
  EXPECT_EQ(f().BodyguardSummoned, 1);
  EXPECT_TRUE(note->systemLines.empty());
  f().NoteSummonItem(48005);
  ASSERT_EQ(note->systemLines.size(), 1u);
  EXPECT_EQ(note->systemLines.back().text, "贴身护卫己经被召唤");
  f().NoteSummonItem(48007);
  EXPECT_EQ(f().SummonFrame, 1);
  f().NoteSummonItem(48006); // not a summon the battle notes
  EXPECT_EQ(note->systemLines.size(), 1u);
}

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
