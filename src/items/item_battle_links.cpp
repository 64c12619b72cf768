/*
 * Forwards the item side's fight questions and commands to hooks held in one shared object,
 * testing each hook first because calling an empty std::function throws.
 */
#include "items/item_battle_links.h"

namespace zu {

ItemBattleLinkHooks &ItemBattleLinks() {
  // Built on first call, so hooks can be registered during static initialisation in any order.
  static ItemBattleLinkHooks hooks;
  return hooks;
}

// Without a hook the default view has running false, so callers see no fight.
ItemFightView ItemFight() { return ItemBattleLinks().fight ? ItemBattleLinks().fight() : ItemFightView{}; }

bool ItemFitsFightWeapon(uint16_t item) {
  return ItemBattleLinks().itemFitsWeapon && ItemBattleLinks().itemFitsWeapon(item);
}

void UseItemInFight(uint16_t item, uint16_t value, uint8_t quality) {
  if (ItemBattleLinks().useItem)
    ItemBattleLinks().useItem(item, value, quality);
}

void CancelFightCommand() {
  if (ItemBattleLinks().cancelPendingCommand)
    ItemBattleLinks().cancelPendingCommand();
}

void NoteFightSummon(uint16_t item) {
  if (ItemBattleLinks().noteSummonItem)
    ItemBattleLinks().noteSummonItem(item);
}

void SetFightClayFigure(int32_t item) {
  if (ItemBattleLinks().setClayFigureEffect)
    ItemBattleLinks().setClayFigureEffect(item);
}

} // namespace zu
