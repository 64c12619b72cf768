// Small rules that the item use, the tooltip and the crafting lists ask:
// special battles, battle items, uniforms, recyclable items, weapon lines.
#include "battle/tro.h"
#include "features/growth/tqi_kfmanager.h"
#include "items/inventory/zu_itemrules.h"
#include "items_fixture.h"
#include "shell/stage/zu_stage.h"

namespace zu::test {
namespace {

class ItemRulesTest : public ItemsTest {
protected:
  void TearDown() override {
    RO_Fight.reset();
    ItemsTest::TearDown();
  }
};

TEST_F(ItemRulesTest, UniformEquipmentByIdOrByWornPieces) {
  EXPECT_TRUE(IsUniformEquipment(27174));
  EXPECT_FALSE(IsUniformEquipment(27175));
  EXPECT_FALSE(IsUniformEquipment(0)); // nothing worn
  Role().Worn[3] = {13102, 1, 1, 0};
  EXPECT_TRUE(IsUniformEquipment(0));
}

TEST_F(ItemRulesTest, NonRecyclableFollowsTheTournamentFlag) {
  EXPECT_TRUE(IsNonRecyclableItem(11180));
  EXPECT_TRUE(IsNonRecyclableItem(11179));
  EXPECT_TRUE(IsNonRecyclableItem(63601));
  EXPECT_FALSE(IsNonRecyclableItem(30000));
  EXPECT_FALSE(IsNonRecyclableItem(64001));
  zu_Commute->tournamentFlag = 1;
  EXPECT_FALSE(IsNonRecyclableItem(11180));
  EXPECT_TRUE(IsNonRecyclableItem(11179));
}

TEST_F(ItemRulesTest, BattleWeaponItemRefusals) {
  std::string text = "old";
  BattleWeaponItemRefusal(58605, text);
  EXPECT_EQ(text, ""); // no battle
  RO_Fight = std::make_unique<TRO_Fight>();
  RO_Fight->WarKind = 10;
  BattleWeaponItemRefusal(58603, text);
  EXPECT_EQ(text, "门派比武,无法使用");
  EXPECT_THROW(BattleWeaponItemRefusal(58602, text), ERangeError);
  EXPECT_THROW(BattleWeaponItemRefusal(58636, text), ERangeError);
  // Then the inner force, the killing aura and the weapon, each by the
  // item's tier (58605 is the third: 350 and 20000).
  RO_Fight->WarKind = 1;
  RO_Fight->Players[0].InnerPower = 349;
  Role().KillingAura = 20000;
  BattleWeaponItemRefusal(58605, text);
  EXPECT_EQ(text, "内力不足");
  RO_Fight->Players[0].InnerPower = 350;
  Role().KillingAura = 19999;
  BattleWeaponItemRefusal(58605, text);
  EXPECT_EQ(text, "杀气不足");
  Role().KillingAura = 20000;
  BattleWeaponItemRefusal(58605, text);
  EXPECT_EQ(text, "");           // no weapon in hand: the unbound dolls fit
  Role().Worn[6].ItemId = 15902; // the special weapon that counts as kind 11
  BattleWeaponItemRefusal(58605, text);
  EXPECT_EQ(text, "手上武器不符");
  BattleWeaponItemRefusal(58622, text);
  EXPECT_EQ(text, "");
}

TEST_F(ItemRulesTest, BattleSafeZonesByScene) {
  RO_Fight = std::make_unique<TRO_Fight>();
  struct Case {
    int32_t scene;
    uint8_t row;
    bool safe;
  } cases[] = {{9606, 148, false}, {9606, 149, true},  {9607, 153, true},  {9607, 152, false},
               {9608, 151, true},  {9612, 150, false}, {9613, 152, true},  {9609, 151, false},
               {9610, 147, true},  {9611, 146, false}, {9605, 250, false}, {9614, 250, false}};
  for (const Case &c : cases) {
    Own().Scene = c.scene;
    RO_Fight->Players[0].CellY = c.row;
    EXPECT_EQ(IsInBattleSafeZone(), c.safe) << c.scene << " " << int{c.row};
  }
  RO_Fight.reset();
  EXPECT_FALSE(IsInBattleSafeZone()); // only in a battle
}

TEST_F(ItemRulesTest, SpecialBattles) {
  EXPECT_FALSE(IsSpecialBattle());
  RO_Fight = std::make_unique<TRO_Fight>();
  RO_Fight->WarKind = 14;
  Own().Scene = 4802;
  EXPECT_TRUE(IsSpecialBattle());
  Own().Scene = 4803;
  EXPECT_FALSE(IsSpecialBattle());
  // The special battle numbers of kind 14.
  for (int32_t number : {127500, 127510, 380200, 380300, 380900, 645500, 645600, 819100}) {
    RO_Fight->BattleMap = number;
    EXPECT_TRUE(IsSpecialBattle()) << number;
  }
  for (int32_t number : {127499, 127511, 380201}) {
    RO_Fight->BattleMap = number;
    EXPECT_FALSE(IsSpecialBattle()) << number;
  }
  RO_Fight->WarKind = 13;
  RO_Fight->BattleMap = 127500;
  EXPECT_FALSE(IsSpecialBattle());
  EXPECT_FALSE(IsInBattleSafeZone());
}

TEST_F(ItemRulesTest, WeaponAttributeLines) {
  zu_StageCtrl->ancientWeaponList[0] = {};
  auto &b = zu_StageCtrl->ancientWeaponList[0];
  b[9] = 15; // attribute 1: attack +7
  b[10] = 7;
  b[11] = 7; // attribute 2: kind 7 is no attribute
  b[12] = 3;
  std::string text;
  WeaponAttrText(1, 1, text);
  EXPECT_EQ(text, "属性:攻 +7");
  WeaponAttrText(1, 2, text);
  EXPECT_EQ(text, "尚未设定武器属性");
  EXPECT_THROW(WeaponAttrText(41, 1, text), ERangeError);

  auto &s = zu_StageCtrl->specialWeaponList[1];
  s[10] = 11; // attribute 2 of slot 2: burst with an art
  s[11] = 9;
  s[22] = 0x39;
  s[23] = 0x30; // art 12345
  SpecialWeaponAttrText(2, 2, text);
  EXPECT_EQ(text.rfind("属性:爆 (", 0), 0u);
  EXPECT_NE(text.find(") +9"), std::string::npos);
  EXPECT_THROW(SpecialWeaponAttrText(0, 1, text), ERangeError);
}

} // namespace
} // namespace zu::test
