// The portable stall's stock: up to 50 kinds of goods with their counts and
// prices, kept with the own character and changed by the stall messages.
#include "world/role/role_links.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"

namespace zu {

using namespace role_detail;

namespace {

constexpr uint16_t kMaxStallCount = 1000;

// The open stocking windows follow the stock: a change the server reports
// shows at once (for the W stall too, so that stocked goods do not wait for
// the next opening).
void RefreshStockRow(const TStallEntry &entry, uint8_t returnToBag, bool onlyWhenVisible) {
  if (RoleLinks().stallRowChanged)
    RoleLinks().stallRowChanged(entry, returnToBag != 0, onlyWhenVisible);
}

} // namespace

int32_t Tzu_Role::FirstFreeStallSlot() const {
  for (int32_t i = 0; i <= 49; ++i)
    if (StallStock[i].ItemId == 0)
      return i;
  return -1;
}

int32_t Tzu_Role::IndexOfStallItem(int16_t itemId, int16_t value) const {
  if (itemId == 0)
    return -1;
  for (int32_t i = 0; i <= 49; ++i)
    if (StallStock[i].ItemId == itemId && StallStock[i].Value == value)
      return i;
  return -1;
}

int32_t Tzu_Role::CountStallItems() const {
  int32_t n = 0;
  for (const TStallEntry &e : StallStock)
    n += e.ItemId != 0;
  return n;
}

int32_t Tzu_Role::CountPricedStallItems() const {
  int32_t n = 0;
  for (const TStallEntry &e : StallStock)
    n += e.ItemId != 0 && e.Priced();
  return n;
}

void Tzu_Role::PutStallItem(const TStallEntry &entry) {
  const int32_t at = IndexOfStallItem(entry.ItemId, entry.Value);
  if (at >= 0) {
    TStallEntry &stock = StallStock[at];
    const int32_t sum = stock.Count + entry.Count;
    if (sum > kMaxStallCount) {
      stock.Count = kMaxStallCount;
      Line("再也放不下这样物品");
    } else {
      stock.Count = static_cast<uint16_t>(sum);
    }
    RefreshStockRow(stock, 1, true);
    return;
  }
  const int32_t free = FirstFreeStallSlot();
  if (free < 0)
    return Line("随身摊内的物品种类已达上限");
  StallStock[free] = entry;
  RefreshStockRow(StallStock[free], 1, true);
}

void Tzu_Role::TakeStallItem(int16_t itemId, int16_t value, uint16_t count, uint8_t refresh) {
  const int32_t at = IndexOfStallItem(itemId, value);
  if (at < 0)
    return;
  TStallEntry &stock = StallStock[at];
  stock.Count = count < stock.Count ? static_cast<uint16_t>(stock.Count - count) : 0;
  RefreshStockRow(stock, refresh, false);
  if (stock.Count == 0)
    stock.ItemId = 0;
}

void Tzu_Role::SetStallItemPrice(const TStallEntry &entry) {
  const int32_t at = IndexOfStallItem(entry.ItemId, entry.Value);
  if (at < 0)
    return Line("随身摊内无此样物品");
  TStallEntry &stock = StallStock[at];
  stock.Price1 = entry.Price1;
  stock.Price2 = entry.Price2;
  stock.Price3 = entry.Price3;
}

} // namespace zu
