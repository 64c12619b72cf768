// What the stage controller keeps for the items stored outside the bag (the
// rented safe box and the storage boxes) and for the master-and-apprentice
// exchanges, beside it as unit-level records that live as long as the
// program. The message handlers write these tables; the list windows'
// handlers set the selected lines before a withdrawal is asked for, and the
// answer reads them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "base/checked_array.h"

namespace zu {

// One stored item: the bag entry's item id, value word, state byte and
// count, with the item's name (at most 20 bytes) from the item table.
struct TStoredItem {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t State = 0;
  uint16_t Count = 0;
  std::string Name;
};

// A safe-box entry is a stored item of the same shape.
using TSafeBoxEntry = TStoredItem;

struct TStorageTables {
  static constexpr int32_t kSafeBoxEntries = 5000;
  static constexpr int32_t kBoxEntries = 100;
  // Filled in the order received; entries past the last list stay as they
  // were.
  CheckedArray<TStoredItem, 0, kSafeBoxEntries - 1> SafeBox{};
  // The line of the safe-box list picked for a withdrawal, 1-based (0 none).
  int32_t SafeBoxChoice = 0;
  // The count typed for a partial withdrawal of that entry.
  int32_t SafeBoxCount = 0;
  // Rebuilt on every list, sorted by item id.
  CheckedArray<TStoredItem, 0, kBoxEntries - 1> Box{};
  int32_t SelectedBoxLine = 0;
  // The number of kinds the storage-box window says it holds.
  int32_t BoxKinds = 0;
};

struct TApprenticeState {
  // The player whose invitation was last received, and that player's name.
  int32_t InviterId = 0;
  std::string InviterName;
  // The own school's ten trait values (poison, medicine, blade, sword, fist,
  // whip, staff, stabbing, hidden weapons, spear), once the server has told
  // them.
  bool SchoolTraitsReady = false;
  // Each the server's byte less 100.
  std::array<int16_t, 10> SchoolTraits{};
};

extern TStorageTables StageStorage;
extern TApprenticeState StageApprentice;

// The switches 1..10 the server set on a character of the map (1 and 2 the
// two special looks, 3 the hidden name, 4..10 further marks; index 0 is
// switch 1), by role id; kept until the server changes them.
// The same table keeps the hired owl's mark on a character.
struct TCharacterSwitches {
  std::array<uint8_t, 10> On{};
  uint8_t OwlMark = 0;
};
TCharacterSwitches &SwitchesOf(int32_t roleId);
const TCharacterSwitches *FindSwitches(int32_t roleId);
void ClearCharacterSwitches();

} // namespace zu
