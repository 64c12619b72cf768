// Helpers shared by the implementation files of the own character record.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "world/zu_role.h"

namespace zu {

class Tzu_GameSet;
class TRO_Fight;
struct ItemTableRecord;

namespace role_detail {

// One line in the system message window (colour 0).
void Line(const std::string &text);
// The field battle state while one runs, else nil.
TRO_Fight *Battle();
// The per-role settings, nil when there are none.
Tzu_GameSet *Settings();
// The settings' shown shortcut page (1..50); 1 without settings.
int32_t CurrentPage();
// After a change of an attribute, condition or skill during a battle.
void NoteRoleChanged();
// The item record of an id; nil for an id without a record. A record index
// above 30,000 raises ERangeError.
const ItemTableRecord *RecordOf(uint16_t itemId);

// An id inside one of the closed ranges.
struct IdRange {
  uint16_t lo, hi;
};
inline bool InRanges(uint16_t id, std::initializer_list<IdRange> ranges) {
  for (const IdRange &r : ranges)
    if (id >= r.lo && id <= r.hi)
      return true;
  return false;
}

// Escort goods of bag 3 and bag 5.
bool IsBag3EscortGoods(uint16_t id);
bool IsBag5EscortGoods(uint16_t id);
// The restricted goods of bag 3 (the escort goods without 47161).
bool IsBag3RestrictedGoods(uint16_t id);

// Matching an entry by item, value and extra.
inline bool Matches(const TRoleItemEntry &e, uint16_t id, uint16_t value, uint8_t extra) {
  return e.ItemId == id && e.Value == value && e.Extra == extra;
}

} // namespace role_detail
} // namespace zu
