/*
 * Holds asked-for prices until they are settled and copies a waiting one into the role's own stall
 * stock. Goods are matched by item id and value together, and the first match wins, so with
 * duplicates the oldest entry is the one applied or removed. Applying a price leaves it in the
 * list: RemovePendingPrice is a separate step, and it has to come after the apply, which reads the
 * entry.
 */
#include "features/trade/stall_prices.h"

#include "world/role/zu_role.h"

namespace zu {

TStallCtrl w_StallCtrl;
TStallCtrl j_StallCtrl;

void TStallCtrl::AddPendingPrice(uint16_t itemId, uint16_t value, uint16_t priceItemId, uint16_t priceItemCount,
                                 uint32_t money) {
  Pending.push_back({itemId, value, priceItemId, priceItemCount, money});
}

void TStallCtrl::RemovePendingPrice(uint16_t itemId, uint16_t value) {
  const int32_t at = FindPendingPrice(itemId, value);
  if (at >= 0)
    Pending.erase(Pending.begin() + at);
}

int32_t TStallCtrl::FindPendingPrice(uint16_t itemId, uint16_t value) const {
  for (std::size_t i = 0; i < Pending.size(); ++i)
    if (Pending[i].ItemId == itemId && Pending[i].Value == value)
      return static_cast<int32_t>(i);
  return -1;
}

bool TStallCtrl::IsPriced(const TStallEntry &record) {
  return record.Price1 != 0 || record.Price2 != 0 || record.Price3 != 0;
}

int32_t TStallCtrl::PricedKindLimit(int32_t level) {
  if (level < 1 || level > 100)
    return 0;
  // Level 89 gives 89 / 10 + 1 = 9. Levels from 90 are fixed at 10 because the formula would give
  // 11 for level 100.
  return level >= 90 ? 10 : level / 10 + 1;
}

void ApplyPendingStallPrice(Tzu_Role &role, uint16_t itemId, uint16_t value, const TStallCtrl &ctrl) {
  const int32_t at = role.IndexOfStallItem(static_cast<int16_t>(itemId), static_cast<int16_t>(value));
  const int32_t price = ctrl.FindPendingPrice(itemId, value);
  if (at < 0 || price < 0)
    return;
  const TStallPriceRec &p = ctrl.Pending[static_cast<size_t>(price)];
  TStallEntry &stock = role.StallStock[at];
  stock.Price1 = p.PriceItemId;
  stock.Price2 = p.PriceItemCount;
  stock.Price3 = p.Money;
}

} // namespace zu
