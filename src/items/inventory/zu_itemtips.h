// Helpers of the item window unit: an item's exchange list and its request.
// (The chat window reads and shows its own item links; the game tips, the timed effects, the
// overlays and the coin prizes of the shared list window are the HUD's:
// hud/lists/zu_infolists.h.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zu {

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

} // namespace zu
