/*
 * Decides by the item's storage class alone, keeping no state.
 */
#include "features/trade/transferable.h"

#include "data/tables/zu_itemtable.h"

namespace zu {

bool IsItemTransferable(uint16_t itemId, int32_t mode) {
  if (mode != kTransferHandOver && mode != kTransferOwnStore)
    return true;
  // ItemRecordAt range-checks the index the id map gives.
  const uint8_t tradeClass = zu_ItemTable ? ItemRecordAt(ItemIndexOf(itemId)).storageClass() : 0;
  // Without an item table the class is 0, which takes the default branch and lets the item go.
  switch (tradeClass) {
  case 4:
  case 5:
  case 8:
  case 12:
    return false;
  case 9:
    return mode == kTransferOwnStore;
  default:
    return true;
  }
}

} // namespace zu
