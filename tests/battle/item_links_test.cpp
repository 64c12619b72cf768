// The running fight as the item rules read it through their links, and the
// battle items they start: every link is filled at start-up and answers as
// outside a battle when no fight runs.
#include <array>

#include "battle_fixture.h"
#include "items/item_battle_links.h"

namespace zu::test {
namespace {

using ItemBattleLinksTest = BattleTest;

TEST_F(ItemBattleLinksTest, TheItemsSeeTheRunningFightAndNothingWithoutOne) {
  const ItemBattleLinkHooks &links = ItemBattleLinks();
  ASSERT_TRUE(links.fight && links.itemFitsWeapon && links.useItem && links.cancelPendingCommand &&
              links.noteSummonItem && links.setClayFigureEffect);
  f().WarKind = 12;
  f().BattleMap = 9602;
  f().JoinMode = 6;
  f().Players[0].Life = 1234;
  f().Players[0].InnerPower = 300;
  f().Players[0].CellY = 91;
  f().Players[0].Gauge = 43;
  f().CurrentCommand.ChoiceOpen = 1;
  f().ItemUseLock = 1;
  f().ShortcutBarBlocked = 1;
  f().AttributeWeaponEffects[4] = 1;
  const ItemFightView v = ItemFight();
  EXPECT_TRUE(v.running);
  EXPECT_EQ(v.warKind, 12);
  EXPECT_EQ(v.battleMap, 9602);
  EXPECT_EQ(v.joinMode, 6);
  EXPECT_EQ(v.ownLife, 1234);
  EXPECT_EQ(v.ownInnerPower, 300);
  EXPECT_EQ(v.ownRow, 91);
  EXPECT_TRUE(v.ownGaugeFull);
  EXPECT_EQ(v.choiceOpen, 1);
  EXPECT_EQ(v.itemUseLock, 1);
  EXPECT_EQ(v.shortcutBarBlocked, 1);
  EXPECT_EQ(v.attributeWeaponEffects, (std::array<uint8_t, 4>{0, 0, 0, 1})) << "weapon 4 at index 3";
  SetFightClayFigure(58610);
  EXPECT_EQ(f().ClayFigureEffect, 58610);
  EXPECT_EQ(ItemFight().clayFigureEffect, 58610);

  RO_Fight.reset();
  const ItemFightView none = ItemFight();
  EXPECT_FALSE(none.running);
  EXPECT_EQ(none.warKind, 0);
  EXPECT_EQ(none.clayFigureEffect, 0);
  EXPECT_FALSE(ItemFitsFightWeapon(58603));
  // Without a fight the battle items go nowhere, and nothing fails.
  UseItemInFight(28252, 1, 1);
  CancelFightCommand();
  NoteFightSummon(48007);
  SetFightClayFigure(58610);
}

} // namespace
} // namespace zu::test
