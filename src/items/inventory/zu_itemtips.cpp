#include "items/inventory/zu_itemtips.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/nettext.h"
#include "net/zu_commute.h"

namespace zu {

// ---- exchange ----

std::vector<TExchangeEntry> ItemExchangeList(uint16_t itemId) {
  std::vector<TExchangeEntry> out;
  const ItemTableRecord &r = ItemRecordOf(itemId);
  for (size_t i = 0; i < 15; ++i) {
    // Ids take two bytes each, so fifteen of them end at 502, where the one-byte counts begin.
    const uint16_t id = r.u16(472 + 2 * i);
    if (id == 0)
      break;
    out.push_back({id, r.u8(502 + i)});
  }
  return out;
}

std::vector<std::string> ExchangeListLines(uint16_t itemId) {
  std::vector<std::string> lines;
  for (const TExchangeEntry &e : ItemExchangeList(itemId))
    lines.push_back(Format("%sx%d", ItemRecordOf(e.itemId).name(), e.count));
  return lines;
}

void ExchangeChosen(uint16_t itemId, int32_t line) {
  // The line travels as a single byte, hence the limit of 255.
  if (!zu_Commute || line < 1 || line > 255)
    return;
  std::string r("\xA2\x33", 2);
  // The id goes low byte first: 0x1234 is sent as 34 12.
  r += static_cast<char>(itemId & 0xFF);
  r += static_cast<char>(itemId >> 8);
  r += static_cast<char>(line);
  zu_Commute->QueueRequest(r);
}

} // namespace zu
