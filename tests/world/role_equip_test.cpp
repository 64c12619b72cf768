// Worn equipment and the belt pouch: putting on, taking off, the settling
// by the server's messages and the pouch moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "battle/tro.h"
#include "features/services/tmox_highlevelskill.h"
#include "hud/commands/zu_commandform.h"
#include "world/role_fixture.h"

namespace zu::test {
namespace {

// Follows equipment and pouch items as they move between the bags, the worn slots and the belt
// pouch. Equip, unequip and pouch moves change the role at once and send their message, and the
// moved entry holds a non-zero State until the matching confirmation clears it. A refused equip is
// undone by ReturnLockedEquip, and unwear codes move pieces with no message sent back. Small
// helpers build the expected messages, and the fixture supplies the item table, the sender and the
// objects that the role works with. The tests share the clock zu_NowTime, because moves that come
// too close together are ignored.
constexpr uint16_t kSword2 = 11002;       // bag 1, weapon slot 6
constexpr uint16_t kRobe = 21001;         // bag 2, slot 2
constexpr uint16_t kGun = 14901;          // bag 1, slot 6
constexpr uint16_t kSchoolWeapon = 11128; // bag 1, slot 6
constexpr uint16_t kSchoolRobe = 20047;   // bag 2, slot 2
constexpr uint16_t kHat = 11500;          // bag 1, slot 1
constexpr uint16_t kHerb = 30001;         // bag 3
constexpr uint16_t kSealed = 30002;       // bag 3, may not be stored
constexpr uint16_t kUniform = 58404;      // bag 3, a uniform piece
constexpr uint16_t kHeavy = 30003;        // bag 3, weight 50

// The low byte goes first: 11002 is 0x2AFA and becomes FA 2A.
std::string Word(uint16_t v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }
// Seven bytes in all: the request byte, the slot, two bytes each for id and value, and one for
// extra.
std::string Equip(int slot, uint16_t id, uint16_t value, uint8_t extra) {
  return std::string{'\x15', static_cast<char>(slot)} + Word(id) + Word(value) + static_cast<char>(extra);
}
// An unequip message names the slot alone, not the piece in it.
std::string Unequip(int slot) { return std::string{'\x16', static_cast<char>(slot)}; }
// Sub-code 14 puts an item into the pouch and 15 takes one out; the rest has the layout of an
// equip message, without a pouch slot.
std::string Pouch(int sub, uint16_t id, uint16_t value, uint8_t extra) {
  return std::string{'\x98', static_cast<char>(sub)} + Word(id) + Word(value) + static_cast<char>(extra);
}

// Tests that loop over cases call SetUp and TearDown by hand to get a fresh role each time, and
// finish with one more SetUp so that the framework's own TearDown has a built fixture to take
// down.
class RoleEquip : public RoleFixture {
protected:
  void SetUp() override {
    RoleFixture::SetUp();
    note.systemLines.clear();
    // The second number is the kind, which decides the bag, the fourth the weight and the fifth
    // the worn slot. kUniform ends with the same 4 as kSealed, so the table row alone does not
    // explain why the pouch takes only the uniform.
    MakeItemTable({{kSword, 1, 100, 5, 6},
                   {kSword2, 1, 100, 5, 6},
                   {kRobe, 10, 80, 3, 2},
                   {kGun, 1, 100, 5, 6},
                   {kContest, 1, 100, 5, 6},
                   {kSchoolWeapon, 1, 100, 5, 6},
                   {kSchoolRobe, 10, 80, 3, 2},
                   {kHat, 1, 80, 1, 1},
                   {kHerb, 20, 0, 1},
                   {kSealed, 20, 0, 1, 0, 4},
                   {kUniform, 20, 0, 1, 0, 4},
                   {kHeavy, 20, 0, 50}});
    StartSender();
    mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
    zu_CommandForm = std::make_unique<Tzu_CommandForm>();
    Role().ArmStrength = 20; // carries 100
  }
  void TearDown() override {
    RO_Fight.reset();
    zu_CommandForm.reset();
    mox_HighLevelSkill.reset();
    RoleFixture::TearDown();
  }
  // The next equip or pouch move is past the 500 ms spacing.
  static void Later() { zu_NowTime += 600; }
  // Replaces the global battle, so a reference from an earlier call is no longer valid after the
  // next one.
  static TRO_Fight &StartBattle(uint8_t warKind) {
    RO_Fight = std::make_unique<TRO_Fight>();
    RO_Fight->WarKind = warKind;
    return *RO_Fight;
  }
};

TEST_F(RoleEquip, EquipIntoAnEmptySlotWaitsForTheServerAndLowersTheCounters) {
  ASSERT_EQ(Role().AddItem(kSword, 100, 90, 0), 1);
  // The arguments are the worn slot, the bag and the entry in that bag.
  Role().Equip(6, 1, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Equip(6, kSword, 100, 90)});
  EXPECT_EQ(Role().Worn[6].ItemId, kSword);
  // State 18 marks a worn piece that waits for the server's answer.
  EXPECT_EQ(Role().Worn[6].State, 18);
  EXPECT_EQ(Role().Bags[1][0].ItemId, 0);
  EXPECT_EQ(Role().ItemCount[1], 0);
  EXPECT_EQ(Role().TotalItems, 0);

  // A second equip 300 ms later does nothing, without a line.
  ASSERT_EQ(Role().AddItem(kSword2, 100, 90, 0), 1);
  // Only 300 ms have passed, which is under the 500 ms spacing. The step below makes it 600 ms, so
  // that refusal comes from the waiting slot and not from the clock.
  zu_NowTime += 300;
  Role().Equip(6, 1, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(note.systemLines.empty());

  // While the first waits, equipping into its slot sends nothing.
  zu_NowTime += 300;
  Role().Equip(6, 1, 0);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Role().Bags[1][0].ItemId, kSword2);

  Role().ConfirmEquip(6, kSword, 100, 90);
  EXPECT_EQ(Role().Worn[6].State, 0);
  EXPECT_EQ(mox_HighLevelSkill->lastAttackDefenceMode, 0);
}

TEST_F(RoleEquip, SwappingKeepsTheTotalAndLeavesTheOldPieceWaiting) {
  // Writing the worn slot directly leaves the counters alone, so only the new sword in the bags is
  // counted.
  Role().Worn[6] = {kSword, 100, 90, 0};
  ASSERT_EQ(Role().AddItem(kSword2, 100, 70, 0), 1);
  RO_Fight = std::make_unique<TRO_Fight>();
  RO_Fight->Commands[1].ArtCount = 5; // stale until the recount
  Role().Equip(6, 1, 0);
  // The unequip message has to come before the equip message, as the slot must be free for the new
  // piece.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Unequip(6), Equip(6, kSword2, 100, 70)}));
  EXPECT_EQ(Role().TotalItems, 1);
  // The old sword takes the entry that the new one just left, so one piece out and one in keep the
  // total at 1. Being a reference, e also shows the State cleared by the confirmation further
  // down.
  const TRoleItemEntry &e = Role().Bags[1][0];
  EXPECT_EQ(e.ItemId, kSword);
  EXPECT_EQ(e.Extra, 90);
  EXPECT_EQ(e.State, 2);
  EXPECT_EQ(RO_Fight->Commands[1].ArtCount, 0);

  Role().ConfirmUnequip(6);
  EXPECT_EQ(e.State, 0);
  EXPECT_EQ(mox_HighLevelSkill->lastAttackDefenceMode, 1);
}

TEST_F(RoleEquip, RefusalsShowTheirLineAndChangeNothing) {
  struct Case {
    const char *name;
    uint16_t item;
    uint16_t value;
    int slot;
    std::function<void(RoleEquip &)> setup;
    const char *line; // nullptr: a silent refusal
  };
  // The value of a row matters for the gun, and its setup puts the battle or scene in place that
  // causes the refusal. Rows without a battle must be refused on the piece, slot or scene alone.
  const std::vector<Case> cases = {
      {"an unloaded gun", kGun, 3, 6, [](RoleEquip &) {}, "这把枪尚未装填子弹 无法装备"},
      {"an attribute weapon still working", kSword, 1, 6,
       [](RoleEquip &) { StartBattle(1).AttributeWeaponEffects[2] = 1; }, "属性武器效果尚未结束,无法卸下此装备"},
      {"the clay figure", kRobe, 1, 2, [](RoleEquip &) { StartBattle(1).ClayFigureEffect = 5; },
       "绝学泥偶效用仍在,不得使用此指令"},
      {"another weapon class in a self-made art bout", kSword, 1, 6,
       [](RoleEquip &) {
         StartBattle(9);
         zu_CommandForm->selfMadeWeaponClass = 12;
       },
       "自创武功时只能换同性质武器"},
      {"a contest prize at the conference scene", kContest, 1, 6, [](RoleEquip &) { Own().SetScene(1744); },
       "武林大会中无法使用此装备"},
      {"a contest prize in a conference battle", kContest, 1, 6, [](RoleEquip &) { StartBattle(18); },
       "武林大会中无法使用此装备"},
      {"a banned piece in a school contest", kSword, 1, 6,
       [](RoleEquip &) {
         StartBattle(10);
         Role().SetFactionId(19);
       },
       "门派竞技中无法使用此装备"},
      {"the wrong slot", kSword, 1, 3, [](RoleEquip &) {}, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once; this run replaces that fixture, so that a battle
    // or scene from the case before cannot cause the refusal.
    SetUp();
    // The robe is of kind 10 and lands in bag 2, while the other pieces in the table are of kind 1
    // and land in bag 1.
    const int bag = c.item == kRobe ? 2 : 1;
    ASSERT_EQ(Role().AddItem(c.item, c.value, 0, 0), 1);
    c.setup(*this);
    Role().Equip(c.slot, bag, 0);
    EXPECT_TRUE(Sent().empty());
    // A null line stands for silence, which works because SetUp empties the system lines and
    // LastLine() then gives an empty string.
    EXPECT_EQ(LastLine(), c.line ? c.line : "");
    EXPECT_EQ(Role().Bags[bag][0].ItemId, c.item);
    EXPECT_EQ(Role().Worn[c.slot].ItemId, 0);
    TearDown();
  }
  // Each case ended with TearDown, so the fixture is built again for the one the framework still
  // runs.
  SetUp();
}

TEST_F(RoleEquip, SelfMadeArtBoutsKeepTheWeaponUnlessTheArtIsUnarmed) {
  Role().Worn[6] = {kSword, 100, 90, 0};
  StartBattle(9);
  // Class 11 needs a weapon in the hand, so unequip is refused; with class 18, the unarmed one,
  // the same call goes through.
  zu_CommandForm->selfMadeWeaponClass = 11;
  Role().Unequip(6);
  EXPECT_EQ(LastLine(), "自创武功时不能卸下武器");
  EXPECT_TRUE(Sent().empty());
  zu_CommandForm->selfMadeWeaponClass = 18;
  // A leftover count that must drop to 0, showing that taking the weapon off makes the battle
  // count its arts again.
  RO_Fight->Commands[1].ArtCount = 5;
  Role().Unequip(6);
  EXPECT_EQ(Sent(), std::vector<std::string>{Unequip(6)});
  EXPECT_EQ(Role().Worn[6].ItemId, 0);
  EXPECT_EQ(Role().Bags[1][0].ItemId, kSword);
  EXPECT_EQ(Role().Bags[1][0].State, 2);
  EXPECT_EQ(RO_Fight->Commands[1].ArtCount, 0);
}

TEST_F(RoleEquip, RestrictedSchoolsKeepTheirPiecesInASchoolContest) {
  Role().Worn[2] = {kRobe, 80, 80, 0};
  Role().Worn[6] = {kSword, 100, 90, 0};
  // For faction 23 the refusal covers the robe in slot 2 but not the weapon in slot 6.
  Role().SetFactionId(23);
  StartBattle(10);
  Role().Unequip(2);
  EXPECT_EQ(LastLine(), "门派竞技中无法卸下此装备");
  Role().Unequip(6); // the weapon may come off
  EXPECT_EQ(Sent(), std::vector<std::string>{Unequip(6)});
}

TEST_F(RoleEquip, ARefusedEquipComesBackIntoTheBags) {
  ASSERT_EQ(Role().AddItem(kRobe, 80, 70, 0), 1);
  Role().Equip(2, 2, 0);
  Sent();
  // The refused piece is found by id, value and extra. It returns with State 0, not as a waiting
  // entry, and the total goes from 0 back to 1.
  Role().ReturnLockedEquip(kRobe, 80, 70);
  EXPECT_EQ(Role().Worn[2].ItemId, 0);
  EXPECT_EQ(Role().Bags[2][0].ItemId, kRobe);
  EXPECT_EQ(Role().Bags[2][0].State, 0);
  EXPECT_EQ(Role().TotalItems, 1);
}

TEST_F(RoleEquip, UnwearCodesMoveSlotsBackAndClearTheirLooks) {
  struct Case {
    int code;
    std::vector<int> movedBack;
    bool lookOneCleared, weaponLookCleared;
  };
  // Codes 21, 22 and 26 empty the slot of their last digit, 13 empties slot 6, and 10 empties
  // slots 1 and 2. Code 30 moves none of the three. Look 1 goes with slot 1 and look 3 with slot
  // 6, so code 22 clears neither.
  const std::vector<Case> cases = {
      {22, {2}, false, false}, {21, {1}, true, false},    {26, {6}, false, true},
      {13, {6}, false, true},  {10, {1, 2}, true, false}, {30, {}, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.code);
    SetUp();
    Role().Worn[1] = {kHat, 80, 80, 0};
    Role().Worn[2] = {kRobe, 80, 80, 0};
    Role().Worn[6] = {kSword, 100, 90, 0};
    Own().EquipLook[1] = {kHat, 80, 80};
    Own().EquipLook[3] = {kSword, 100, 90};
    Role().ApplyUnwearCode(c.code);
    for (int slot : {1, 2, 6}) {
      const bool back = std::find(c.movedBack.begin(), c.movedBack.end(), slot) != c.movedBack.end();
      // Comparing both sides checks that the listed slots were emptied and also that the others
      // kept their piece.
      EXPECT_EQ(Role().Worn[slot].ItemId == 0, back) << "slot " << slot;
    }
    // The worn pieces were set without touching the counters, so the total counts exactly those
    // that came back.
    EXPECT_EQ(Role().TotalItems, static_cast<int>(c.movedBack.size()));
    EXPECT_EQ(Own().EquipLook[1].itemId == 0, c.lookOneCleared);
    EXPECT_EQ(Own().EquipLook[3].itemId == 0, c.weaponLookCleared);
    EXPECT_TRUE(Sent().empty());
    TearDown();
  }
  SetUp();
}

TEST_F(RoleEquip, SchoolFormPiecesLeaveBagsAndBody) {
  Role().Worn[2] = {kSchoolRobe, 80, 80, 0};
  Role().RemoveSchoolFormItems();
  EXPECT_EQ(Role().Worn[2].ItemId, 0);
  EXPECT_EQ(Role().TotalItems, 0); // clearing worn slots leaves the counters

  ASSERT_EQ(Role().AddItem(kSchoolWeapon, 100, 90, 0), 1);
  ASSERT_EQ(Role().AddItem(kSword, 100, 90, 0), 1);
  ASSERT_EQ(Role().AddItem(kSchoolRobe, 80, 80, 0), 1);
  Role().Worn[6] = {kSchoolWeapon, 100, 90, 0};
  // The bags hold three pieces and the worn weapon joins them. Then both school weapons go, which
  // leaves the sword and the school robe, a total of 2.
  Role().ApplyUnwearCode(12); // the worn weapon too, then every school weapon
  EXPECT_EQ(Role().Worn[6].ItemId, 0);
  EXPECT_EQ(Role().CountItem(kSchoolWeapon), 0);
  EXPECT_EQ(Role().CountItem(kSword), 1);
  EXPECT_EQ(Role().CountItem(kSchoolRobe), 1);
  EXPECT_EQ(Role().TotalItems, 2);

  // The robe is taken from the bags by id, value and extra and put straight into slot 2, so the
  // total falls from 2 to 1.
  Role().EquipSchoolForm(kSchoolRobe, 80, 80, 2);
  EXPECT_EQ(Role().Worn[2].ItemId, kSchoolRobe);
  EXPECT_EQ(Role().TotalItems, 1);
}

TEST_F(RoleEquip, TakeOffItemSendsOnlyForTheExactConfirmedPiece) {
  // The piece matches in full but is still waiting with State 18, so it may not be taken off yet.
  Role().Worn[6] = {kSword, 100, 90, 18};
  EXPECT_FALSE(Role().TakeOffItem(kSword, 100, 90));
  Role().Worn[6].State = 0;
  // Extra is 91 instead of 90; a piece that differs in one value is not the one meant.
  EXPECT_FALSE(Role().TakeOffItem(kSword, 100, 91));
  EXPECT_FALSE(Role().TakeOffItem(kHerb, 1, 0)); // no equipment slot
  EXPECT_TRUE(Role().TakeOffItem(kSword, 100, 90));
  EXPECT_EQ(Sent(), std::vector<std::string>{Unequip(6)});
  EXPECT_EQ(Role().Worn[6].ItemId, 0);
  EXPECT_EQ(Role().TotalItems, 0); // the server brings it back
}

TEST_F(RoleEquip, PouchPutInToAnEmptySlotLowersTheCountersByOne) {
  ASSERT_EQ(Role().AddItem(kHerb, 3, 0, 0), 1);
  // The arguments are the pouch slot, the bag and the entry. A stack of three herbs is one entry,
  // so the counters fall by one and not by three.
  Role().PutInBeltPouch(2, 3, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Pouch(14, kHerb, 3, 0)});
  EXPECT_EQ(Role().TotalItems, 0);
  EXPECT_EQ(Role().ItemCount[3], 0);
  // State 22 is the waiting mark for an item put into the pouch, and the bag it came from is
  // remembered beside it.
  EXPECT_EQ(Role().BeltPouch[2].State, 22);
  EXPECT_EQ(Role().BeltPouch[2].SourceBag, 3);
  EXPECT_TRUE(Role().BeltPouchHasItems());
  Role().ConfirmPouchEntry(kHerb, 3, 0);
  EXPECT_EQ(Role().BeltPouch[2].State, 0);
}

TEST_F(RoleEquip, PouchPutInToAnOccupiedSlotBringsTheOldItemBackWaiting) {
  Role().SetBeltPouchSlot(kUniform, 1, 0, 0, 2);
  ASSERT_EQ(Role().AddItem(kHerb, 3, 0, 0), 1);
  Role().PutInBeltPouch(2, 3, 0);
  // The old item is taken out before the new one is put in. In the bags it waits with State 5 and
  // makes up for the herbs that left, so the total stays 1.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Pouch(15, kUniform, 1, 0), Pouch(14, kHerb, 3, 0)}));
  EXPECT_EQ(Role().TotalItems, 1);
  EXPECT_EQ(Role().Bags[3][0].ItemId, kUniform); // the entry just emptied
  EXPECT_EQ(Role().Bags[3][0].State, 5);
  EXPECT_EQ(Role().BeltPouch[2].ItemId, kHerb);
}

TEST_F(RoleEquip, PouchRefusals) {
  ASSERT_EQ(Role().AddItem(kSealed, 1, 0, 0), 1);
  Role().PutInBeltPouch(0, 3, 0);
  EXPECT_EQ(LastLine(), "此物品不可存放");
  Later();
  ASSERT_EQ(Role().AddItem(kUniform, 1, 0, 0), 1);
  Role().PutInBeltPouch(0, 3, 1); // uniform pieces may go in
  EXPECT_EQ(Role().BeltPouch[0].ItemId, kUniform);
  // Confirmed so that the entry is no longer waiting when the scene checks below are tried.
  Role().ConfirmPouchEntry(kUniform, 1, 0);
  Sent();

  // Both scenes refuse the same uniform piece, but each has its own line.
  Own().SetScene(1744);
  Role().TakeFromBeltPouch(0);
  EXPECT_EQ(LastLine(), "特殊场景,请装备统一装备");
  Own().SetScene(1710);
  Role().TakeFromBeltPouch(0);
  EXPECT_EQ(LastLine(), "特殊场景,不能取出此物品");
  EXPECT_TRUE(Sent().empty());

  // Too heavy to carry, then no room although the weight allows it.
  Role().SetBeltPouchSlot(kHeavy, 1, 0, 0, 1);
  // At this strength the 50 of kHeavy, on top of the sealed item still in the bags, is more than
  // can be carried.
  Role().ArmStrength = 10;
  Role().TakeFromBeltPouch(1);
  EXPECT_EQ(LastLine(), "负重超载，无法拿霹雳腰包上的东西");
  Role().ArmStrength = 200;
  // With the sealed item these make 300 entries, which leaves no room for another. The strength of
  // 200 keeps weight from being the reason.
  for (int i = 0; i < 299; ++i)
    ASSERT_EQ(Role().AddItem(kHerb, 1, 0, 0), 1);
  Role().TakeFromBeltPouch(1);
  EXPECT_EQ(LastLine(), "空间不足，无法拿霹雳腰包上的东西");
  EXPECT_TRUE(Sent().empty());
}

TEST_F(RoleEquip, TakingFromThePouchSendsAndWaitsInTheBags) {
  Role().SetBeltPouchSlot(kHerb, 4, 0, 0, 5);
  Role().TakeFromBeltPouch(5);
  EXPECT_EQ(Sent(), std::vector<std::string>{Pouch(15, kHerb, 4, 0)});
  // The pouch counts as empty at once, although the herbs still wait with State 5 in the bags.
  EXPECT_FALSE(Role().BeltPouchHasItems());
  EXPECT_EQ(Role().Bags[3][0].State, 5);
  Role().TakeFromBeltPouch(5); // empty now
  EXPECT_TRUE(Sent().empty());
}

} // namespace
} // namespace zu::test
