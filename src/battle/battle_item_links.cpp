/*
 * Fills the item rules' link table with captureless lambdas that look up RO_Fight each time they
 * run. One registration therefore serves battle after battle, and a call made while no battle runs
 * does nothing, or answers false or a default-built view.
 */
#include "battle/battle_item_links.h"

#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "items/item_battle_links.h"

namespace zu {

void RegisterBattleItemLinks() {
  ItemBattleLinkHooks &links = ItemBattleLinks();
  links.fight = [] {
    ItemFightView v;
    if (!RO_Fight)
      return v;
    const TRO_Fight &f = *RO_Fight;
    v.running = true;
    v.warKind = f.WarKind;
    v.battleMap = f.BattleMap;
    v.joinMode = f.JoinMode;
    v.ownLife = f.Players[0].Life;
    v.ownInnerPower = f.Players[0].InnerPower;
    v.ownRow = f.Players[0].CellY;
    v.ownGaugeFull = f.IsOwnGaugeFull();
    v.choiceOpen = f.CurrentCommand.ChoiceOpen;
    v.itemUseLock = f.ItemUseLock;
    v.shortcutBarBlocked = f.ShortcutBarBlocked;
    v.clayFigureEffect = f.ClayFigureEffect;
    // The fight numbers these flags 1 to 4 and the view counts from 0, so flag 1 lands in element
    // 0 and flag 4 in element 3.
    for (int32_t k = 1; k <= 4; ++k)
      v.attributeWeaponEffects[static_cast<size_t>(k - 1)] = f.AttributeWeaponEffects[k];
    return v;
  };
  links.itemFitsWeapon = [](uint16_t item) { return RO_Fight && RO_Fight->ItemFitsWeapon(item); };
  links.useItem = [](uint16_t item, uint16_t value, uint8_t quality) {
    if (RO_Fight)
      RO_Fight->UseShortcutItem(item, value, quality);
  };
  links.cancelPendingCommand = [] {
    if (RO_Fight)
      RO_Fight->CancelPendingCommand();
  };
  links.noteSummonItem = [](uint16_t item) {
    if (RO_Fight)
      RO_Fight->NoteSummonItem(item);
  };
  links.setClayFigureEffect = [](int32_t item) {
    if (RO_Fight)
      RO_Fight->ClayFigureEffect = item;
  };
}

} // namespace zu
