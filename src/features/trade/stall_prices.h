// The portable stall's remembered prices: the price edits of the stall's
// price windows, kept per goods (item id and value) until the stock entry
// takes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zu {

// A 12-byte record of the list.
struct TStallPrice {
  int16_t ItemId = 0;
  int16_t Value = 0;
  uint16_t Price1 = 0;
  uint16_t Price2 = 0;
  uint32_t Price3 = 0;
};

// TODO(TJ_SetItemPriceForm): the price windows that fill the list are not
// built yet.
extern std::vector<TStallPrice> StallPriceList;

// The record's index, -1 when the goods have none.
int32_t StallPriceIndexOf(int16_t itemId, int16_t value);

} // namespace zu
