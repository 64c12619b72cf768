// Wear and perishing of carried and worn items, drops, the bag sort and the
// item-use refusals of the own character.
#include <gtest/gtest.h>

#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "data/settings/zu_gameset.h"
#include "items/inventory/zu_itemrules.h"
#include "shell/stage/zu_stage.h"
#include "world/map/zu_gditem.h"
#include "world/people/zu_group.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

// Checks how items lose Extra points through use and time, how they leave or enter the bag through
// the ground, and when item use is refused. Tests fill Bags or Worn, call a Role() method, then
// compare the entries, the notice lines and the queued requests. An entry's State marks what it is
// waiting for, and several methods act only on entries in a fitting state. Sent() empties the
// queue it reads, so a later empty result covers every action since the previous call.
constexpr uint16_t kFood = 30010;            // bag 3, kind 21: spoils
constexpr uint16_t kKept = 30011;            // bag 3, kind 28: never spoils
constexpr uint16_t kBagFourMedicine = 34001; // bag 4
constexpr uint16_t kToken = 40001;           // bag 5
constexpr uint16_t kUndroppable = 30012;     // bag 3, cannot be dropped

// Holds a sender for the requests and a ground-item manager for drops. Some tests call SetUp and
// TearDown again for each table row, so both must work repeatedly and leave no fight or stage
// behind.
class RoleWear : public RoleFixture {
protected:
  void SetUp() override {
    RoleFixture::SetUp();
    note.systemLines.clear();
    note.chatLines.clear();
    MakeItemTable({{kFood, 21},
                   {kKept, 28},
                   {kBagFourMedicine, 34},
                   {kSword, 1, 100, 5, 6},
                   {kToken, 40},
                   {33800, 21},
                   {kUndroppable, 20, 0, 1, 0, 5},
                   {47040, 21}});
    StartSender();
    zu_GdItemManager = std::make_unique<Tzu_GdItemManager>();
  }
  void TearDown() override {
    zu_GdItemManager.reset();
    zu_StageCtrl.reset();
    RO_Fight.reset();
    RoleFixture::TearDown();
  }
};

TEST_F(RoleWear, AWearStepLowersExtraAndRemovesTheWornOut) {
  // The differing values keep the foods in separate entries, so each row of bag 3 can be checked
  // by its index.
  ASSERT_EQ(Role().AddItem(kFood, 1, 2, 0), 1);
  ASSERT_EQ(Role().AddItem(kFood, 2, 1, 0), 1);
  ASSERT_EQ(Role().AddItem(kKept, 1, 1, 0), 1);   // kind 28 is skipped
  ASSERT_EQ(Role().AddItem(kFood, 3, 0, 0), 1);   // nothing left: worn out, the step goes on
  ASSERT_EQ(Role().AddItem(kFood, 4, 200, 0), 1); // never wears
  ASSERT_EQ(Role().AddItem(47040, 1, 1, 0), 1);   // escort goods
  // State 17 does not protect the entry: its last point is taken and it goes.
  ASSERT_EQ(Role().AddItem(kBagFourMedicine, 1, 1, 17), 1);
  Role().WearCarriedItems();
  EXPECT_EQ(Role().Bags[3][0].Extra, 1);
  // The emptied place stays open and later entries keep their index. PassTime, in contrast, closes
  // the gaps.
  EXPECT_EQ(Role().Bags[3][1].ItemId, 0);
  EXPECT_EQ(Role().Bags[3][2].ItemId, kKept);
  EXPECT_EQ(Role().Bags[3][3].ItemId, 0);
  EXPECT_EQ(Role().Bags[3][4].Extra, 200);
  EXPECT_EQ(Role().Bags[3][5].ItemId, 0);
  EXPECT_EQ(Role().Bags[4][0].ItemId, 0);
  // Seven items went in and four wore out, each with one line of its own.
  EXPECT_EQ(Role().TotalItems, 3);
  ASSERT_EQ(note.systemLines.size(), 4u);
  EXPECT_EQ(note.systemLines[0].text, "item损坏");
  // The escort goods come after the two worn-out foods in bag 3, so their different line is the
  // third.
  EXPECT_EQ(note.systemLines[2].text, "保镖失败！");
}

TEST_F(RoleWear, AShortcutEntryWearsWithItsSlot) {
  // The shortcut pages live in the settings, so placing an item on the bar needs this object.
  zu_GameSet = std::make_unique<Tzu_GameSet>();
  ASSERT_EQ(Role().AddItem(kFood, 1, 2, 0), 1);
  Role().PutOnShortcutBar(3, 0);
  Role().WearCarriedItems();
  EXPECT_EQ(Role().Bags[3][0].Extra, 1);
  EXPECT_EQ(Role().Shortcut[0].Extra, 1);
  zu_GameSet.reset();
}

TEST_F(RoleWear, Bag5EntriesEndWithTheirNotice) {
  ASSERT_EQ(Role().AddItem(kToken, 1, 1, 0), 1);
  Role().WearCarriedItems();
  EXPECT_EQ(Role().Bags[5][0].ItemId, 0);
  EXPECT_EQ(Role().ItemCount[5], 0);
}

TEST_F(RoleWear, WornPiecesWearAndBreak) {
  Role().Worn[6] = {kSword, 100, 10, 0};
  // The last argument is the Extra the piece has now and the one before it is the new Extra.
  // Falling from 10 to 3 keeps the sword but gives a warning.
  Role().WearEquipment(kSword, 100, 3, 10);
  EXPECT_EQ(Role().Worn[6].Extra, 3);
  EXPECT_EQ(LastLine(), "item 快要损坏");

  RO_Fight = std::make_unique<TRO_Fight>();
  // A nonzero count, so the check below can see that breaking the weapon in a fight clears the
  // prepared arts.
  RO_Fight->Commands[1].ArtCount = 5;
  // The displayed equipment is a separate copy and has to be emptied along with the worn slot.
  Own().EquipLook[3] = {kSword, 100, 3};
  Role().WearEquipment(kSword, 100, 0, 3);
  EXPECT_EQ(Role().Worn[6].ItemId, 0);
  EXPECT_EQ(LastLine(), "!$*!item损坏");
  EXPECT_EQ(note.chatLines.back().text, "item 在战斗中损坏");
  EXPECT_EQ(Own().EquipLook[3].itemId, 0);
  EXPECT_EQ(RO_Fight->Commands[1].ArtCount, 0);

  // A piece just taken off wears in the bag.
  ASSERT_EQ(Role().AddItem(kSword, 100, 8, 2), 1);
  // Nothing is worn in slot 6 any more, so the sword is looked for in the bag, where its Extra of
  // 8 matches the last argument.
  Role().WearEquipment(kSword, 100, 0, 8);
  EXPECT_EQ(Role().TotalItems, 0);
}

TEST_F(RoleWear, TimeSpoilsPerishables) {
  ASSERT_EQ(Role().AddItem(kFood, 1, 5, 0), 1);
  ASSERT_EQ(Role().AddItem(33800, 1, 1, 0), 1);
  ASSERT_EQ(Role().AddItem(kKept, 1, 1, 0), 1);
  // Takes three units from the food: 5 - 3 = 2. Item 33800 has just one unit and the same kind 21,
  // yet it survives both calls.
  Role().PassTime(3);
  EXPECT_EQ(Role().Bags[3][0].Extra, 2);
  Role().PassTime(2); // units equal to Extra: spoiled
  EXPECT_EQ(LastLine(), "item腐坏");
  EXPECT_EQ(Role().CountItem(kFood), 0);
  EXPECT_EQ(Role().CountItem(33800), 1);
  EXPECT_EQ(Role().CountItem(kKept), 1);
  EXPECT_EQ(Role().Bags[3][0].ItemId, 33800); // compacted

  Role().HorseKind = 1;
  Role().HorseStamina = 9;
  Role().PassTime(1);
  // One unit of time costs the horse 4 points of stamina.
  EXPECT_EQ(Role().HorseStamina, 5);
}

TEST_F(RoleWear, DropsWaitOnTheGroundAndInTheBag) {
  ASSERT_EQ(Role().AddItem(kFood, 1, 7, 0), 1);
  Role().DropItem(3, 0);
  // The entry stays in the bag, marked 19, while the drop is pending; the item on the ground is
  // marked 16.
  EXPECT_EQ(Role().Bags[3][0].State, 19);
  ASSERT_EQ(zu_GdItemManager->liveCount, 1);
  EXPECT_EQ(zu_GdItemManager->Get(0)->State, 16);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], '\x0D');

  // The ground list is resent without it: the drop failed.
  zu_GdItemManager->ClearAll();
  EXPECT_EQ(Role().Bags[3][0].State, 0);

  ASSERT_EQ(Role().AddItem(kUndroppable, 1, 0, 0), 1);
  Role().DropItem(3, 1);
  EXPECT_EQ(LastLine(), "此物品无法丢弃");
  Role().Bags[3][0].State = 20;
  // State 20 blocks the drop. The check that nothing was sent comes at the end and covers all
  // three refused drops.
  Role().DropItem(3, 0); // on the shortcut bar
  zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
  zu_StageCtrl->matchFlag = 1;
  // Replaces State 20, so that the match is what refuses this drop and not the shortcut bar.
  Role().Bags[3][0].State = 4;
  Role().DropItem(3, 0);
  EXPECT_EQ(LastLine(), "比赛中无法丢弃物品");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(RoleWear, PickingUpChecksTheLoad) {
  // Gives enough carrying capacity for the first pick-up; it is set to 0 further down to cause the
  // refusal.
  Role().ArmStrength = 20;
  Tzu_GroundItem *g = zu_GdItemManager->AddItem(kFood, 3, 10, 20, 7);
  g->DropOnto(&Own());
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0][0], '\x0F');
  // The request is only queued, but both sides are already marked: the ground item with State 1
  // and its new bag entry with State 3.
  EXPECT_EQ(g->State, 1);
  EXPECT_EQ(Role().Bags[3][0].State, 3);

  Tzu_GroundItem *other = zu_GdItemManager->AddItem(kFood, 4, 10, 20, 7);
  other->DropOnto(nullptr); // not on the own character
  EXPECT_TRUE(Sent().empty());
  Role().ArmStrength = 0;
  // A new table makes the same food far heavier, so together with an arm strength of 0 the load
  // limit must refuse it.
  MakeItemTable({{kFood, 21, 0, 250}});
  other->DropOnto(&Own());
  EXPECT_EQ(LastLine(), "负重不足");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(RoleWear, SortingMovesShortcutBindingsAlong) {
  zu_GameSet = std::make_unique<Tzu_GameSet>();
  ASSERT_EQ(Role().AddItem(kKept, 1, 0, 0), 1);
  ASSERT_EQ(Role().AddItem(kFood, 1, 0, 0), 1);
  // An empty entry inside the used range, which the sort has to leave at the end.
  Role().Bags[3][2] = {};
  Role().UsedCount[3] = 3;
  // Bound is 1 and the entry index is 0. Once the lower id kFood is sorted in front, kKept lies at
  // index 1, and the visible slot and the stored record must both follow it.
  Role().Shortcut[0] = {kKept, 1, 0, 1, 0, 1, 1};
  zu_GameSet->shortcutSlotPages[1][0] = Role().Shortcut[0];
  Role().Bags[3][0].State = 20;
  Role().SortBags();
  EXPECT_EQ(Role().Bags[3][0].ItemId, kFood);
  EXPECT_EQ(Role().Bags[3][1].ItemId, kKept);
  EXPECT_EQ(Role().Bags[3][2].ItemId, 0);
  EXPECT_EQ(Role().Shortcut[0].EntryIndex, 1);
  EXPECT_EQ(zu_GameSet->shortcutSlotPages[1][0].EntryIndex, 1);
  zu_GameSet.reset();
}

TEST_F(RoleWear, ItemUseRefusalsByState) {
  struct Case {
    const char *name;
    // A plain function pointer, so the setups cannot capture anything and receive the fixture as
    // an argument.
    void (*setup)(RoleWear &);
    const char *line;
  };
  const std::vector<Case> cases = {
      {"a no-use scene", [](RoleWear &) { Own().SetScene(2); }, "此场景无法使用此物品"},
      {"on a cart", [](RoleWear &) { Role().RidingCart = 3; }, "坐马车时无法使用此物品"},
      {"on a ship", [](RoleWear &) { Role().OnBoat = 1; }, "坐船时无法使用此物品"},
      {"in a battle", [](RoleWear &) { RO_Fight = std::make_unique<TRO_Fight>(); }, "战斗中无法使用此物品"},
      {"carrying escort goods", [](RoleWear &) { ASSERT_EQ(Role().AddItem(47040, 1, 0, 0), 1); },
       "运镖时无法使用此物品"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // Comes before the row's setup, because the first row replaces this allowed scene with scene
    // 2.
    Own().SetScene(1000);
    c.setup(*this);
    EXPECT_FALSE(Role().CanUseTeleportItem());
    EXPECT_EQ(LastLine(), c.line);
    TearDown();
  }
  // With none of the hindrances present the item is allowed, which shows that the refusals above
  // came from the setups.
  SetUp();
  Own().SetScene(1000);
  EXPECT_TRUE(Role().CanUseTeleportItem());
}

// The summoning items go only in the towns, by the party's leader, and not
// in a battle.
TEST_F(RoleWear, SummonItemRefusals) {
  Tzu_Group group(Own().RoleId, "g");
  struct Case {
    const char *name;
    uint16_t scene;
    bool team, leader, battle;
    const char *line; // nullptr: allowed
  };
  // A battle alone does not refuse in scene 1000, but it does for the leader in scene 2000. Scene
  // 1001 is refused, so the town check goes by the exact scene.
  const Case cases[] = {
      {"a town", 1000, false, false, false, nullptr},
      {"a battle alone", 1000, false, false, true, nullptr},
      {"another scene", 1001, false, false, false, "此场景无法使用此物品"},
      {"a party member", 2000, true, false, false, "队员无法使用此物品"},
      {"the party's leader", 2000, true, true, false, nullptr},
      {"the leader in a battle", 2000, true, true, true, "战斗中无法使用此物品"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Several rows expect similar lines, so old ones are removed to keep a row from passing on its
    // predecessor's text.
    note.systemLines.clear();
    Own().SetScene(c.scene);
    Own().Team = c.team ? &group : nullptr;
    Own().IsTeamLeader = c.leader ? 1 : 0;
    if (c.battle)
      RO_Fight = std::make_unique<TRO_Fight>();
    EXPECT_EQ(Role().CanUseSummonItem(), c.line == nullptr);
    if (c.line) {
      EXPECT_EQ(LastLine(), c.line);
    }
    // The next row must not start inside this row's battle.
    RO_Fight.reset();
  }
  // The group is a local object, so the character must let go of it before the test ends.
  Own().Team = nullptr;
  Own().SetScene(1000);
  Role().RidingCart = 1;
  Role().OnBoat = 1; // the cart is named first
  EXPECT_FALSE(Role().CanUseSummonItem());
  EXPECT_EQ(LastLine(), "坐马车时无法使用此物品");
}

TEST_F(RoleWear, UseByIdAndSmallQueries) {
  ASSERT_EQ(Role().AddItem(kBagFourMedicine, 2, 9, 0), 1);
  EXPECT_FALSE(Role().UseItemById(1, kBagFourMedicine)); // not in bag 3
  // Bag number 3 also covers bag 4, where this medicine lies, while bag 1 finds nothing.
  EXPECT_TRUE(Role().UseItemById(3, kBagFourMedicine));
  EXPECT_EQ(Role().Bags[4][0].State, 17);
  EXPECT_EQ(Sent().size(), 1u);

  Role().HighLifeSkills[0] = {1, 4, 0, 0};
  Role().HighLifeSkills[1] = {2, 4, 7, 0};
  // The two lookups treat a record of level 0 differently. This one passes over it and takes 7
  // from the second record, while IndexOfLifeSkill stops at the first record and returns 0. An
  // index of 255 means not found.
  EXPECT_EQ(Role().GetLifeSkillLevel(0, 4), 7); // skips the level-0 record
  EXPECT_EQ(Role().GetLifeSkillLevel(1, 4), 0);
  EXPECT_EQ(Role().IndexOfLifeSkill(0, 4), 0);
  EXPECT_EQ(Role().IndexOfLifeSkill(3, 4), 255);
  Role().SpecialSkillPoints = {200, 10, 0, 0, 1};
  // The sum of all the points: 200 + 10 + 0 + 0 + 1.
  EXPECT_EQ(Role().GetSpecialSkillPoints(), 211);
}

// A record of the attribute-weapon table: key, item id, the two kind bytes
// and the art id at their places in the server's 25 bytes.
void PutWeaponRecord(int slot, uint16_t key, uint16_t item, uint8_t kind1, uint8_t kind2, uint16_t art) {
  auto &b = zu_StageCtrl->ancientWeaponList[static_cast<size_t>(slot - 1)];
  b = {};
  b[0] = static_cast<uint8_t>(key), b[1] = static_cast<uint8_t>(key >> 8);
  b[6] = static_cast<uint8_t>(item), b[7] = static_cast<uint8_t>(item >> 8);
  b[9] = kind1, b[11] = kind2;
  b[23] = static_cast<uint8_t>(art), b[24] = static_cast<uint8_t>(art >> 8);
}

TEST_F(RoleWear, TheWornWeaponsArtAttributeAsksForAnArt) {
  zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
  EXPECT_EQ(CountSpecialWeaponRecords(), 0);
  // A record matches only if its item id is 11180 and its key equals the worn weapon's value, 77.
  Role().Worn[6] = {11180, 77, 0, 0};
  EXPECT_FALSE(CheckWeaponArtChoice());    // no record of the weapon
  PutWeaponRecord(1, 77, 11181, 0, 11, 0); // another weapon with the key
  PutWeaponRecord(2, 78, 11180, 0, 11, 0); // the weapon with another key
  PutWeaponRecord(3, 77, 11180, 3, 0, 0);  // the first match has no art attribute
  PutWeaponRecord(4, 77, 11180, 11, 0, 0);
  // Slot 4 would ask for an art, but the search ends at slot 3, the first match.
  EXPECT_FALSE(CheckWeaponArtChoice());
  PutWeaponRecord(3, 77, 11180, 0, 11, 0); // kind 11 in the second byte
  EXPECT_TRUE(CheckWeaponArtChoice());
  PutWeaponRecord(3, 77, 11180, 11, 0, 2708); // an art is chosen already
  EXPECT_FALSE(CheckWeaponArtChoice());
  // Only the first twenty records count.
  PutWeaponRecord(20, 1, 12181, 0, 0, 0);
  PutWeaponRecord(21, 1, 12182, 0, 0, 0);
  // Slots 1 to 4 and slot 20 make five; slot 21 is left out.
  EXPECT_EQ(CountSpecialWeaponRecords(), 5);
}

} // namespace
} // namespace zu::test
