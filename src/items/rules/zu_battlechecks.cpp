/*
 * Decides whether the current battle permits an item and applies the server's replacement of worn
 * equipment. The refusal checks read the running battle's kind through BattleKind. ReplaceMusket
 * and ReplaceKite decode their payloads and share ReplaceWornPiece, which updates the role's slot,
 * its items and the own figure's look together.
 */
#include "items/rules/zu_battlechecks.h"

#include "base/le.h"
#include "hud/commands/menu_actions.h"
#include "items/item_battle_links.h"
#include "items/zu_itemcommon.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The battle kind, -1 outside a battle.
int32_t BattleKind() {
  const ItemFightView fight = ItemFight();
  return fight.running ? fight.warKind : -1;
}

// Swaps a worn piece for the one the server names (or none).
void ReplaceWornPiece(int32_t slot, uint16_t oldId, uint16_t oldValue, uint8_t oldQuality, uint16_t newId,
                      uint16_t newValue, uint8_t newQuality, const char *brokenLine) {
  if (!zu_Role)
    return;
  // The slot is marked 18 before the old piece is returned and removed. A new piece sets the state
  // back to 0 below.
  zu_Role->Worn[slot].State = 18;
  zu_Role->ReturnLockedEquip(oldId, oldValue, oldQuality);
  zu_Role->RemoveItem(oldId, oldValue, oldQuality, 0);
  // The own figure's look of the slot follows the worn piece.
  Tzu_Man *own = items::OwnMan();
  if (newId != 0) {
    TRoleEquipSlot &s = zu_Role->Worn[slot];
    s.ItemId = newId;
    s.Value = newValue;
    s.Extra = newQuality;
    s.State = 0;
    if (own)
      ManSetEquipLook(*own, slot, newId, newValue, newQuality);
  } else {
    if (own)
      ManClearEquipLook(*own, slot);
    items::SystemLine(brokenLine);
  }
}

} // namespace

bool RefuseUseByBattleKind(uint8_t kind) {
  const int32_t battle = BattleKind();
  // Returns true so that a condition joined to it with && shows the line only when the use is
  // refused.
  auto refuse = [](const char *line) {
    items::SystemLine(line);
    return true;
  };
  switch (kind) {
  case 0:
    return battle < 0 && refuse("非战斗中,无法使用");
  case 1:
    if (battle == 6)
      return refuse("武林大会,无法使用");
    if (battle == 10)
      return refuse("门派比武,无法使用");
    if (battle == 32)
      return refuse("模拟比武,无法使用");
    return false;
  case 2:
    // Passes outside a battle as well as in battle kind 5.
    return battle >= 0 && battle != 5 && refuse("非总坛战,无法使用");
  case 3:
    // Refuses outside a battle like kind 0, but shows no line.
    return battle < 0;
  case 4:
    return battle == 6 && refuse("武林大会,无法使用");
  default:
    return false;
  }
}

// Outside a battle the kind is -1, so SpecialWar alone decides.
bool IsSyncBattleMode() { return zu_Role && zu_Role->SpecialWar != 0 && BattleKind() != 11; }

bool PetBagHoldsBackpack() { return HudQueryOf("pet bag has backpack") != 0; }

int32_t WornItemRadius() { return zu_Role && zu_Role->Worn[3].ItemId == 45307 ? 6 : 0; }

void ReplaceMusket(std::string_view payload) {
  if (payload.size() != 10)
    return;
  const auto *p = reinterpret_cast<const uint8_t *>(payload.data());
  ReplaceWornPiece(6, GetU16LE(p), GetU16LE(p + 2), p[4], GetU16LE(p + 5), GetU16LE(p + 7), p[9], "火枪已损坏");
}

void ReplaceKite(std::string_view payload) {
  if (!zu_Role)
    return;
  // The payload names only the new kite, so the old one is taken from slot 3 itself.
  const TRoleEquipSlot old = zu_Role->Worn[3];
  const auto *p = reinterpret_cast<const uint8_t *>(payload.data());
  // The size is tested first, so an empty payload is never read.
  if (payload.size() == 1 && p[0] == 0)
    ReplaceWornPiece(3, old.ItemId, old.Value, old.Extra, 0, 0, 0, "风筝已损坏");
  else if (payload.size() == 5)
    ReplaceWornPiece(3, old.ItemId, old.Value, old.Extra, GetU16LE(p), GetU16LE(p + 2), p[4], "风筝已损坏");
}

} // namespace zu
