// Values the server keeps for the own character that only a few windows and
// rules read: the named-value list and the value pairs, the daily-login
// state, the notice values, the meridian and third-turn flags, the lifelong
// NPC school, and the per-battle areas with the special war flag. They stand
// beside the record `Tzu_Role` and start afresh with every new record.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/checked_array.h"

namespace zu {

class Tzu_Role;

struct TRoleKeptValues {
  // The named-value list (message 93/8): value 0 alone, entries 1..5 with
  // their texts.
  struct TNamedValue {
    uint16_t value = 0;
    std::string text;
  };
  CheckedArray<TNamedValue, 0, 5> NamedValues;
  // The five value-and-byte pairs (message 93/8), 1..5.
  struct TValuePair {
    uint16_t value = 0;
    uint8_t byte = 0;
  };
  CheckedArray<TValuePair, 1, 5> ValuePairs;
  // The daily-login state (message 93/4/1): the series word (low byte the
  // day of the series, high byte the claimed flag) and the last day.
  uint16_t DailyLoginWord = 0, DailyLoginLastDay = 0;
  // Values 1 and 2 of the notice of kind 4.
  int32_t NoticeValue1 = 0, NoticeValue2 = 0;
  // Set by the server for players who opened their meridians and who did
  // their third turn (message 188/63 and 188/96).
  uint8_t MeridiansOpened = 0;
  uint8_t ThirdTurnDone = 0;
  // The lifelong NPC school member (message 190/20, 21 and 52).
  uint8_t NpcSchoolLifetimeMember = 0;
  // Cleared at every battle start: the per-battle block, its counter and the
  // battle area, whose content the battle subsystems define.
  std::array<uint8_t, 296> BattleBlock{};
  int32_t BattleCounter = 0;
  std::vector<uint8_t> BattleArea = std::vector<uint8_t>(45602);
  // Set at a battle start for the special wars (war kind 3 on maps
  // 5609..5708, war kinds 5, 15 and 19) unless it is locked.
  uint8_t SpecialWarFlag = 0;
  uint8_t SpecialWarLocked = 0;

  void ResetBattleBlock() {
    BattleBlock.fill(0);
    BattleCounter = 0;
  }
  void ClearBattleArea() { std::fill(BattleArea.begin(), BattleArea.end(), 0); }
  void SetSpecialWarFlag(uint8_t warKind, int32_t map);
};

// The own character's kept values; a new `Tzu_Role` clears them.
extern TRoleKeptValues zu_RoleValues;

// The automatic-work fields as the activity-resume record carries them (11
// bytes): mode, x, y, spot kind, spot entry (32-bit), work phase.
std::array<uint8_t, 11> SaveRoleWorkFields(const Tzu_Role &role);
void RestoreRoleWorkFields(Tzu_Role &role, const std::array<uint8_t, 11> &fields);

} // namespace zu
