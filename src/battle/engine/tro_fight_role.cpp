// What the battle commands read of the own role, in one place.
#include "battle/engine/tro_fight.h"
#include "platform/msgbox.h"
#include "world/zu_role.h"

namespace zu {

int32_t NineInnerOptionsRoleId = 1069;

int32_t BattleRoleId() { return OwnCharacterId(); }

uint16_t RoleEquippedArt(int32_t slot) {
  // TODO(Tzu_Role): the 15 equipped martial-art slots.
  (void)slot;
  return 0;
}

uint16_t RoleSkillLevel(int32_t art) {
  // TODO(Tzu_Role.GetSkillLevel): the level of an art in the skill list.
  (void)art;
  return 0;
}

bool RoleKnowsArtIn(int32_t first, int32_t last) {
  // TODO(Tzu_Role): the 50 known arts.
  (void)first;
  (void)last;
  return false;
}

uint16_t RoleSchoolId() {
  // TODO(Tzu_Role.GetFactionId): the own school.
  return 0;
}

uint16_t RoleHandWeapon() {
  // TODO(Tzu_Role): the hand-weapon slot of the worn items.
  return 0;
}

uint16_t RoleHandWeaponWord() {
  // TODO(Tzu_Role): the hand-weapon slot's second word.
  return 0;
}

uint16_t RoleHotkeyArt(int32_t hotkey) {
  // TODO(Tzu_WugonForm): the art stored on a hotkey of the martial-arts
  // window.
  (void)hotkey;
  return 0;
}

bool WeaponSkillEffectRunning(const TRO_Fight &f, uint8_t slot) {
  // TODO(TRO_Fight.AttributeWeaponEffects): the effect bytes of the four
  // weapon skills.
  (void)f;
  (void)slot;
  return false;
}

int32_t UnitActionOf(uint8_t warKind, uint8_t unitType) {
  // TODO(FamousFightUnits, Eminent_Fight): the unit tables of the contests
  // give the unit's action (offset 8 of the 14-byte record, offset 10 of the
  // 25-byte record).
  (void)warKind;
  (void)unitType;
  return -1;
}

void ShowBattleMessageBox(const std::string &text) { MessageBox(text, "", MB_OK); }

} // namespace zu
