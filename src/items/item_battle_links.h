// What the item rules read of the running field battle and ask of it: its
// kind and map, the own fighter's life, inner power and row, the command
// bar's state, the locks and effects that bar items, and the battle item
// an item becomes. The battle stands above the items and cannot be
// included here: it fills these links at start-up (RegisterBattleItemLinks,
// battle/battle_item_links.cpp, from InstallBattleLinks). Left empty they
// answer as outside a battle: no fight, nothing fits, nothing happens.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace zu {

// The running field battle as the item rules read it, at the moment it is
// asked for.
struct ItemFightView {
  bool running = false; // a field battle runs; everything else is 0 when not
  uint8_t warKind = 0;
  int32_t battleMap = 0;
  uint8_t joinMode = 0; // 6: the own side only watches
  // The own fighter (player slot 0): life, inner power, row on the grid.
  int32_t ownLife = 0;
  int32_t ownInnerPower = 0;
  uint8_t ownRow = 0;
  bool ownGaugeFull = false;
  uint8_t choiceOpen = 0; // the command bar waits for the action's choice
  uint8_t itemUseLock = 0;
  uint8_t shortcutBarBlocked = 0;
  int32_t clayFigureEffect = 0; // the clay doll whose effect still runs
  // The attribute weapons 1..4 (at 0..3): 1 while the effect runs.
  std::array<uint8_t, 4> attributeWeaponEffects{};
};

struct ItemBattleLinkHooks {
  std::function<ItemFightView()> fight;
  // Whether a clay doll fits the weapon in the own fighter's hand.
  std::function<bool(uint16_t item)> itemFitsWeapon;
  // An item used at a full gauge becomes the pending battle item.
  std::function<void(uint16_t item, uint16_t value, uint8_t quality)> useItem;
  // The command being aimed is dropped and the bar opens again.
  std::function<void()> cancelPendingCommand;
  // A summon item used in the battle.
  std::function<void(uint16_t item)> noteSummonItem;
  // The clay doll whose effect now runs.
  std::function<void(int32_t item)> setClayFigureEffect;
};
ItemBattleLinkHooks &ItemBattleLinks();

ItemFightView ItemFight();
bool ItemFitsFightWeapon(uint16_t item);
void UseItemInFight(uint16_t item, uint16_t value, uint8_t quality);
void CancelFightCommand();
void NoteFightSummon(uint16_t item);
void SetFightClayFigure(int32_t item);

} // namespace zu
