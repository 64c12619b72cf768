// Helpers of the item window unit that fill or answer the shared list window
// and the chat window: an item's exchange list and its request, the game
// tips of "\dat\tip.dat", the running timed effects, and the item links of
// chat lines.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zu {

class Tzu_ItemInfoForm;
class TRav_Form;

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

// A tip of "\dat\tip.dat".
struct TTipRecord {
  std::string number; // at most 5 bytes
  std::string title;  // at most 40 bytes
  std::string text;   // at most 511 bytes; empty = no text
};

// Reads the tips from the file's bytes: a short or damaged file keeps the
// whole records read and logs the rest; lengths are clamped to their fields.
std::vector<TTipRecord> ParseTipFile(const std::string &bytes);
// The tips, read once from "\dat\tip.dat" under the data root.
const std::vector<TTipRecord> &LoadTips();
// The list lines of the tips ("%s.%-35s").
std::vector<std::string> TipListLines();
// The confirm handler of the tip list (line 1-based): an open question
// window closes, and a tip with a text opens it in the question window.
void TipChosen(int32_t line);

// The own character's light-and-shadow overlays in the shared list window:
// one line per playing overlay of drawers 1..3 ("%s  %s": its name and time
// left), whose ids the list keeps row by row.
void FillOverlayList(TRav_Form &list);
// A line (1-based) of that list: asks whether the overlay is to be deleted.
void OverlayChosen(TRav_Form &list, int32_t line);
// Yes sends the deletion (request 159: 58, 3, the overlay id) and closes the
// list.
void DeleteOverlayAnswered(bool ok, int32_t overlayId);

// The line of a coin prize: the item name, blanks up to the header's width,
// and the price.
std::string CoinPrizeLine(const std::string &header, const std::string &name, int32_t price);
// The shared list window shows the prizes for entertainment coins.
void OpenCoinPrizeList();

// One line of the timed-effect list: a name of more than 20 bytes adds no
// line; one shorter than 15 bytes is padded with blanks to 16.
bool EffectLine(const std::string &name, int64_t remainingMs, std::string &line);
// The lines of the own running pills and the timed effects.
std::vector<std::string> EffectListLines();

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
