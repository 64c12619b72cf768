/*
 * Searches the used part of the own role's bag 3 for an item id.
 */
#include "items/inventory/zu_ownbag.h"

#include <algorithm>

#include "world/role/zu_role.h"

namespace zu {

int32_t FindOwnBagSlotByItemId(uint16_t itemId) {
  if (!zu_Role || itemId == 0)
    return -1;
  // The clamp keeps the scan inside the array whatever the stored count says.
  const int32_t used = std::clamp(zu_Role->UsedCount[3], 0, kBagEntries);
  for (int32_t i = 0; i < used; ++i)
    if (zu_Role->Bags[3][i].ItemId == itemId)
      return i;
  return -1;
}

} // namespace zu
