// Helpers shared by the implementation files of the own character record.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

#include "base/chat_out.h"
#include "base/code_sets.h"
#include "world/role/role_links.h"
#include "world/role/zu_role.h"

namespace zu {

class Tzu_GameSet;
struct ItemTableRecord;

namespace role_detail {

// One line in the system message window (colour 0).
constexpr auto Line = &SystemNote;
// The field battle's facts while one runs, else none.
std::optional<RoleBattleFacts> Battle();
// The running battle recounts its skill commands, drops its pending command
// (nothing while none runs).
void BattleRecountSkillCommands();
void BattleCancelPendingCommand();
// The per-role settings, nil when there are none.
Tzu_GameSet *Settings();
// The settings' shown shortcut page (1..50); 1 without settings.
int32_t CurrentPage();
// After a change of an attribute, condition or skill during a battle.
void NoteRoleChanged();
// The item record of an id; nil for an id without a record. A record index
// above 30,000 raises ERangeError.
const ItemTableRecord *RecordOf(uint16_t itemId);

// Escort goods of bag 3 and bag 5.
bool IsBag3EscortGoods(uint16_t id);
bool IsBag5EscortGoods(uint16_t id);
// The restricted goods of bag 3 (the escort goods without 47161).
bool IsBag3RestrictedGoods(uint16_t id);

// Matching an entry by item, value and extra.
inline bool Matches(const TRoleItemEntry &e, uint16_t id, uint16_t value, uint8_t extra) {
  return e.ItemId == id && e.Value == value && e.Extra == extra;
}

// One comparison of the game data's modes: 0 >=, 1 <, 2 =, 3 <>; any other
// mode does not hold. Tables that count their modes from 1 pass mode - 1.
inline bool CompareByMode(int64_t value, int32_t mode, int64_t target) {
  switch (mode) {
  case 0:
    return value >= target;
  case 1:
    return value < target;
  case 2:
    return value == target;
  case 3:
    return value != target;
  default:
    return false;
  }
}

// The index of the first used entry of `bag` that holds the item with its
// value and extra in `state` (the listed mark aside), -1 when none.
inline int32_t IndexInState(const Tzu_Role &r, int32_t bag, uint16_t id, uint16_t value, uint8_t extra, uint8_t state) {
  for (int32_t i = 0; i < r.UsedCount[bag]; ++i) {
    const TRoleItemEntry &e = r.Bags[bag][i];
    if (Matches(e, id, value, extra) && e.StateOnly() == state)
      return i;
  }
  return -1;
}

} // namespace role_detail
} // namespace zu
