#include "features/trade/tqi_sellshandle.h"

#include "world/zu_role.h"

namespace zu {

std::unique_ptr<TQI_SellsHandle> QI_SellsHandle;

void TQI_SellsHandle::ReleaseLotItem(uint16_t itemId, uint16_t value, uint8_t, uint8_t quality) {
  if (!zu_Role)
    return;
  const int32_t bag = Tzu_Role::BagOfItem(itemId);
  if (bag < 1)
    return;
  for (TRoleItemEntry &e : zu_Role->Bags[bag])
    if (e.ItemId == itemId && e.Value == value && e.Extra == quality && e.StateOnly() == kReservedState) {
      e.State = static_cast<uint8_t>(e.State & TRoleItemEntry::kListed);
      return;
    }
}

} // namespace zu
