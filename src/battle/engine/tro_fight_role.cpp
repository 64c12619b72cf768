// What the battle commands read of the own role, in one place.
#include "battle/battle_links.h"
#include "battle/engine/eminent_fight.h"
#include "battle/engine/tro_fight.h"
#include "data/settings/config.h"
#include "platform/msgbox.h"
#include "world/role/zu_role.h"

namespace zu {

int32_t BattleRoleId() { return OwnCharacterId(); }

int32_t InnerPowerNineOptionsId() { return NineInnerOptionsRoleId; }

bool BattleDebugLinesOn(int32_t ownFighterId) {
  if (DebugFlag == 0 || DebugOption == 0)
    return false;
  for (int32_t id : DebugRoleIds)
    if (id == ownFighterId)
      return true;
  return false;
}

uint16_t RoleEquippedArt(int32_t slot) {
  if (!zu_Role || slot < 0 || slot > 14)
    return 0;
  return zu_Role->EquippedArts[slot];
}

uint16_t RoleSkillLevel(int32_t art) { return zu_Role ? zu_Role->GetSkillLevel(art) : 0; }

bool RoleKnowsArtIn(int32_t first, int32_t last) {
  if (!zu_Role)
    return false;
  for (int32_t art = first; art <= last; ++art)
    if (zu_Role->HasSkill(art))
      return true;
  return false;
}

uint16_t RoleSchoolId() { return zu_Role ? zu_Role->GetFactionId() : 0; }

uint16_t RoleLightFootValue() { return zu_Role ? zu_Role->LightFootValue : 0; }

uint16_t RoleHandWeapon() { return zu_Role ? zu_Role->Worn[6].ItemId : 0; }

uint16_t RoleHandWeaponWord() { return zu_Role ? zu_Role->Worn[6].Value : 0; }

uint16_t RoleHotkeyArt(int32_t hotkey) {
  // The unique-arts list of the martial-arts window by position.
  return BattleUniqueListArt(hotkey);
}

bool WeaponSkillEffectRunning(const TRO_Fight &f, uint8_t slot) {
  return slot >= 1 && slot <= 4 && f.AttributeWeaponEffects[slot] != 0;
}

int32_t UnitActionOf(uint8_t warKind, uint8_t unitType) {
  // The unit tables of the contests give the unit's action (offset 8 of the
  // 14-byte record, offset 10 of the 25-byte record). The records of war kind
  // 11's table are not defined (left out there).
  if (warKind == 13)
    if (const Eminent_Fight *unit = EminentUnit(unitType))
      return unit->Action;
  return -1;
}

void ShowBattleMessageBox(const std::string &text) { MessageBox(text, "", MB_OK); }

} // namespace zu
