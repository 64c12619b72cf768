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
  if (!zu_Commute || line < 1 || line > 255)
    return;
  std::string r("\xA2\x33", 2);
  r += static_cast<char>(itemId & 0xFF);
  r += static_cast<char>(itemId >> 8);
  r += static_cast<char>(line);
  zu_Commute->QueueRequest(r);
}

// ---- chat item links ----

bool ReadItemLinkBlock(std::string &text, TItemLinkTable &table) {
  if (text.empty())
    return false;
  const uint8_t count = static_cast<uint8_t>(text[0]);
  if (count > 5 || text.size() < 1 + 5 * static_cast<size_t>(count))
    return false;
  TItemLinkTable read;
  read.count = count;
  const auto *p = reinterpret_cast<const uint8_t *>(text.data()) + 1;
  for (uint8_t i = 0; i < count; ++i, p += 5)
    read.links[i] = {GetU16LE(p), GetU16LE(p + 2), p[4]};
  table = read;
  text.erase(0, 1 + 5 * static_cast<size_t>(count));
  return true;
}

bool HasItemLink(const TItemLinkTable &table, const TItemLink &link) {
  for (uint8_t i = 0; i < std::min<uint8_t>(table.count, 5); ++i) {
    const TItemLink &l = table.links[i];
    if (l.itemId == link.itemId && l.value == link.value && l.quality == link.quality)
      return true;
  }
  return false;
}

void ShowItemLinkTip(Tzu_ItemInfoForm &tip, const TItemLink &link, int32_t x, int32_t y, int32_t price) {
  tip.ShowItem(link.itemId, link.value, link.quality, x, y, price);
}

} // namespace zu
