#include "features/trade/stall_prices.h"

namespace zu {

std::vector<TStallPrice> StallPriceList;

int32_t StallPriceIndexOf(int16_t itemId, int16_t value) {
  for (std::size_t i = 0; i < StallPriceList.size(); ++i)
    if (StallPriceList[i].ItemId == itemId && StallPriceList[i].Value == value)
      return static_cast<int32_t>(i);
  return -1;
}

} // namespace zu
