/*
 * Holds the storage and apprentice records and a role-keyed switch table that is built on first
 * use.
 */
#include "data/session/stored_items.h"

#include <unordered_map>

namespace zu {

TStorageTables StageStorage;
TApprenticeState StageApprentice;

namespace {
std::unordered_map<int32_t, TCharacterSwitches> &SwitchTable() {
  static std::unordered_map<int32_t, TCharacterSwitches> table;
  return table;
}
} // namespace

// An unknown role gets a zeroed entry here, while FindSwitches answers null and adds nothing.
TCharacterSwitches &SwitchesOf(int32_t roleId) { return SwitchTable()[roleId]; }

const TCharacterSwitches *FindSwitches(int32_t roleId) {
  const auto it = SwitchTable().find(roleId);
  return it == SwitchTable().end() ? nullptr : &it->second;
}

void ClearCharacterSwitches() { SwitchTable().clear(); }

} // namespace zu
