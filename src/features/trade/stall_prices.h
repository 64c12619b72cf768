// The portable stalls' pending prices: a price sent to the server waits in
// the list of its stall kind until the server answers, and the answer then
// applies the waiting entry. The W and the J stall keep separate lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zu {

struct TStallEntry;
class Tzu_Role;
class TStallCtrl;

// One kind of goods of a portable stall, as the own character keeps it.
using TStallItemRec = TStallEntry;

// An entry of a pending price list.
struct TStallPriceRec {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint16_t PriceItemId = 0;
  uint16_t PriceItemCount = 0;
  uint32_t Money = 0;
};

// The pending price list of one stall kind and the stall's price rules.
class TStallCtrl {
public:
  std::vector<TStallPriceRec> Pending;

  void AddPendingPrice(uint16_t itemId, uint16_t value, uint16_t priceItemId, uint16_t priceItemCount, uint32_t money);
  // Removes the first entry of these goods; nothing when there is none.
  void RemovePendingPrice(uint16_t itemId, uint16_t value);
  // The index of the first entry of these goods, -1 when none.
  int32_t FindPendingPrice(uint16_t itemId, uint16_t value) const;
  // A record is priced when any of its three price fields is not 0.
  static bool IsPriced(const TStallEntry &record);
  // The number of priced kinds a business level allows: 1 for levels 1-9,
  // one more per ten levels up to 10 at 90-100; none at 0 or above 100.
  static int32_t PricedKindLimit(int32_t level);
};

extern TStallCtrl w_StallCtrl;
extern TStallCtrl j_StallCtrl;

// The price waiting in the list goes into the own stall's entry of the
// goods; nothing when either is missing.
void ApplyPendingStallPrice(Tzu_Role &role, uint16_t itemId, uint16_t value, const TStallCtrl &ctrl);

} // namespace zu
