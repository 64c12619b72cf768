/*
 * Maps an item's table kind to the weapon kind used by the martial-art windows.
 */
#include "hud/zu_weaponkind.h"

#include "data/tables/zu_itemtable.h"

namespace zu {

uint8_t ItemWeaponKind(uint16_t itemId) {
  if (itemId == 0 || !zu_ItemTable)
    return 0;
  const uint8_t kind = ItemRecordOf(itemId).kind();
  // Kind 3 becomes 13, while kinds 0 and 6 both give 0.
  return kind >= 1 && kind <= 5 ? static_cast<uint8_t>(10 + kind) : 0;
}

} // namespace zu
