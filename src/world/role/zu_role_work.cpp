// Work tools: the tool in hand and the work kind it gives.
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"

namespace zu {

using namespace role_detail;

// Searches a fixed table and sets WorkKind and WorkToolType together: 45023, for instance, gives
// kind 1 and type 45023. An id found in no row clears both to 0, so nothing of the tool held
// before lingers.
void Tzu_Role::SelectWorkTool(int32_t toolId) {
  struct Kind {
    std::initializer_list<int32_t> ids;
    uint8_t kind;
  };
  static const Kind kKinds[] = {
      {{45010, 45023, 45035, 45039}, 1},
      {{45011, 45012, 45024}, 2},
      {{45009, 45022}, 3},
      {{45006, 45020}, 4},
      {{45008}, 5},
      {{45007, 45021, 45034, 45038}, 6},
      {{45013, 45025}, 7},
      {{45014, 45015, 45026, 45027, 45036, 45040}, 9},
      {{45001, 45002, 45018, 45033, 45037}, 10},
      {{45003, 45004, 45019}, 11},
      {{45403, 45423}, 201},
      {{45401, 45421}, 206},
      {{45408, 45428}, 209},
      {{45405, 45425}, 210},
  };
  for (const Kind &k : kKinds)
    for (int32_t id : k.ids)
      if (id == toolId) {
        WorkKind = k.kind;
        WorkToolType = static_cast<uint16_t>(toolId);
        return;
      }
  WorkKind = 0;
  WorkToolType = 0;
}

// Returns the first entry with this id, and only when the id belongs to bag 3 or 4. Otherwise the
// result is the default one, so callers test its found flag before using the value.
Tzu_Role::TItemForUse Tzu_Role::FindItemForUse(uint16_t itemId) {
  const int32_t bag = BagOfItem(itemId);
  if (bag != 3 && bag != 4)
    return {};
  for (int32_t i = 0; i < UsedCount[bag]; ++i) {
    TRoleItemEntry &e = Bags[bag][i];
    if (e.ItemId != itemId)
      continue;
    // Keeps the kListed bit, drops the other old state bits and sets 17; entries of bag 3 are
    // returned with their state unchanged.
    if (bag == 4)
      e.State = static_cast<uint8_t>((e.State & TRoleItemEntry::kListed) | 17);
    return {true, i, e.Value, e.Extra};
  }
  return {};
}

} // namespace zu
