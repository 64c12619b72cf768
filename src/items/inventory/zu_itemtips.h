// Helpers of the item window unit: an item's exchange list and its request,
// and the item links of chat lines. (The game tips, the timed effects, the
// overlays and the coin prizes of the shared list window are the HUD's:
// hud/lists/zu_infolists.h.)
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zu {

class Tzu_ItemInfoForm;

// One exchange entry of an item's record: the target item and its count.
struct TExchangeEntry {
  uint16_t itemId = 0;
  uint8_t count = 0;
};

// Up to 15 entries from record offsets 472 (ids) and 502 (counts); the
// first id 0 ends the list.
std::vector<TExchangeEntry> ItemExchangeList(uint16_t itemId);
// The lines of the exchange list ("%sx%d": the target's name and count).
std::vector<std::string> ExchangeListLines(uint16_t itemId);
// Queues the exchange request 162, 51, item id, the chosen line (1-based).
void ExchangeChosen(uint16_t itemId, int32_t line);

// The item links of the chat lines: a count byte (0..5) and 5-byte records.
struct TItemLink {
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t quality = 0;
};
struct TItemLinkTable {
  uint8_t count = 0;
  std::array<TItemLink, 5> links{};
};
// Takes the block off the front of the text into the table. A count above
// 5 or a block shorter than 1 + 5 x count is refused: false, the text and
// the table as they were.
bool ReadItemLinkBlock(std::string &text, TItemLinkTable &table);
bool HasItemLink(const TItemLinkTable &table, const TItemLink &link);
// The tooltip of a chat link.
void ShowItemLinkTip(Tzu_ItemInfoForm &tip, const TItemLink &link, int32_t x, int32_t y, int32_t price);

} // namespace zu
