#include "items/rules/zu_battlechecks.h"

#include "base/le.h"
#include "battle/tro.h"
#include "hud/commands/menu_actions.h"
#include "items/zu_itemcommon.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The battle kind, -1 outside a battle.
int32_t BattleKind() { return RO_Fight ? RO_Fight->WarKind : -1; }

// Swaps a worn piece for the one the server names (or none).
void ReplaceWornPiece(int32_t slot, uint16_t oldId, uint16_t oldValue, uint8_t oldQuality, uint16_t newId,
                      uint16_t newValue, uint8_t newQuality, const char *brokenLine) {
  if (!zu_Role)
    return;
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

// The contests keep the fighters' flags as they are: the line of the
// contest shows instead. True in a contest.
bool RefuseInContest(int32_t battle) {
  const char *line = battle == 6 || battle == 18 ? "武林大会,无法使用"
                     : battle == 10              ? "门派比武,无法使用"
                     : battle == 32              ? "模拟比武,无法使用"
                                                 : nullptr;
  if (line)
    items::SystemLine(line);
  return line != nullptr;
}

// The first present player fighter with the role id, null when none.
Human *PlayerFighter(int32_t roleId) {
  const int32_t slot = RO_Fight ? RO_Fight->FindPlayerFighter(roleId) : -1;
  return slot >= 0 ? &RO_Fight->Players[slot] : nullptr;
}

} // namespace

bool RefuseUseByBattleKind(uint8_t kind) {
  const int32_t battle = BattleKind();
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
    return battle >= 0 && battle != 5 && refuse("非总坛战,无法使用");
  case 3:
    return battle < 0;
  case 4:
    return battle == 6 && refuse("武林大会,无法使用");
  default:
    return false;
  }
}

bool IsSyncBattleMode() { return zu_Role && zu_Role->SpecialWar != 0 && BattleKind() != 11; }

int32_t BattleWeatherKind() {
  // The battle being entered is the one of the last battle-start message.
  return RO && RO->WarKind == 3 && RO->BattleMap >= 5625 && RO->BattleMap <= 5640 ? 3 : 0;
}

bool PetBagHoldsBackpack() { return HudQueryOf("pet bag has backpack") != 0; }

int32_t WornItemRadius() { return zu_Role && zu_Role->Worn[3].ItemId == 45307 ? 6 : 0; }

void ApplyFlag3ToFighter(int32_t roleId, uint8_t value) {
  const int32_t battle = BattleKind();
  if (battle < 0 || RefuseInContest(battle))
    return;
  if (Human *h = PlayerFighter(roleId))
    h->Kind3Flag = value == 2 ? 0 : value;
}

void ApplyFlagToFighterCondition(int32_t roleId, uint8_t value, int32_t index) {
  if (index < 0 || index > 27)
    return;
  if (Human *h = PlayerFighter(roleId))
    h->Status[index] = value == 1 ? 1 : 0;
}

void MarkFlag3Spent() {
  const int32_t battle = BattleKind();
  if (battle < 0 || RefuseInContest(battle))
    return;
  for (int32_t i = 0; i < RO_Fight->PlayerCount; ++i) {
    Human &h = RO_Fight->Players[i];
    if (h.Present && h.Kind3Flag == 1)
      h.Kind3Flag = 2;
  }
}

void ReplaceMusket(std::string_view payload) {
  if (payload.size() != 10)
    return;
  const auto *p = reinterpret_cast<const uint8_t *>(payload.data());
  ReplaceWornPiece(6, GetU16LE(p), GetU16LE(p + 2), p[4], GetU16LE(p + 5), GetU16LE(p + 7), p[9], "火枪已损坏");
}

void ReplaceKite(std::string_view payload) {
  if (!zu_Role)
    return;
  const TRoleEquipSlot old = zu_Role->Worn[3];
  const auto *p = reinterpret_cast<const uint8_t *>(payload.data());
  if (payload.size() == 1 && p[0] == 0)
    ReplaceWornPiece(3, old.ItemId, old.Value, old.Extra, 0, 0, 0, "风筝已损坏");
  else if (payload.size() == 5)
    ReplaceWornPiece(3, old.ItemId, old.Value, old.Extra, GetU16LE(p), GetU16LE(p + 2), p[4], "风筝已损坏");
}

void SetFighterStatusSlots(std::string_view payload) {
  if (!items::InBattle())
    return;
  for (size_t at = 0; at + 9 <= payload.size(); at += 9) {
    const auto *p = reinterpret_cast<const uint8_t *>(payload.data()) + at;
    const int32_t fighter = static_cast<int32_t>(GetU32LE(p + 1));
    const int32_t value = static_cast<int32_t>(GetU32LE(p + 5));
    if (fighter < 0 || value < 0)
      continue;
    const uint8_t kind = p[0];
    if (fighter >= 100000000) {
      const int32_t npc = (fighter % 100000000) / 100000;
      if (npc > 249)
        continue;
      Human &h = RO_Fight->Npcs[npc];
      if (h.Present && h.FighterId == fighter)
        h.TimedStatuses[0] = Human::TimedStatus{33, kind, 0, value, 0};
      continue;
    }
    // Status kinds 1, 2, 3 and 24 have a slot each; others change nothing.
    const int32_t slot = kind >= 1 && kind <= 3 ? kind - 1 : kind == 24 ? 3 : -1;
    Human *h = slot < 0 ? nullptr : PlayerFighter(fighter);
    if (!h)
      continue;
    static constexpr uint8_t kEffectCodes[4] = {33, 34, 35, 59};
    h->TimedStatuses[static_cast<size_t>(slot)] = Human::TimedStatus{kEffectCodes[slot], kind, 1, value, value};
  }
}

} // namespace zu
