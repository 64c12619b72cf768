#include "battle/fighter_flags.h"

#include "base/le.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "items/zu_itemcommon.h"

namespace zu {

namespace {

// The battle kind, -1 outside a battle.
int32_t BattleKind() { return RO_Fight ? RO_Fight->WarKind : -1; }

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

int32_t BattleWeatherKind() {
  // The battle being entered is the one of the last battle-start message.
  return RO && RO->WarKind == 3 && RO->BattleMap >= 5625 && RO->BattleMap <= 5640 ? 3 : 0;
}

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
