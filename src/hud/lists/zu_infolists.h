// The information lists of the shared list window that the command menu
// opens: the game tips of "\dat\tip.dat", the own character's running timed
// effects and light-and-shadow overlays, and the prizes for entertainment
// coins.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zu {

class TRav_Form;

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

} // namespace zu
