// The small rules around the shortcut pages and the advanced practice, and
// the shuffled number texts of the draw windows.
#include <cstdio>
#include <vector>

#include "base/pascal_random.h"
#include "data/settings/zu_gameset.h"
#include "hud/controlbar/zu_controlform.h"
#include "items/inventory/zu_itemrules.h"
#include "items/zu_itemcommon.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The settings hold the slots, so a change must be reloaded to show; the control bar does it when
// it exists, otherwise the role.
void ReloadShownPage() {
  if (zu_ControlForm)
    zu_ControlForm->LoadShortcutPage();
  else if (zu_Role)
    zu_Role->LoadShortcutPage();
}

} // namespace

// Pages count from 1 and slots from 0 to 7; a slot is free when its ItemId is 0. Returning after
// the first hit keeps the item from filling every free slot.
void PlaceOnFreeShortcutSlot(uint16_t itemId, uint16_t value, uint8_t quality) {
  if (!zu_GameSet)
    return;
  for (int32_t page = 1; page <= zu_GameSet->ShortcutSlotPageCount(); ++page)
    for (long s = 0; s <= 7; ++s) {
      TShortcutSlot &slot = zu_GameSet->shortcutSlotPages[page][s];
      if (slot.ItemId != 0)
        continue;
      slot.ItemId = itemId;
      slot.Value = value;
      slot.Extra = quality;
      ReloadShownPage();
      return;
    }
}

// Only the first match goes; the same item on a later slot or page stays and needs another call.
void RemoveFromShortcutPages(uint16_t itemId) {
  if (!zu_GameSet)
    return;
  for (int32_t page = 1; page <= zu_GameSet->ShortcutSlotPageCount(); ++page)
    for (long s = 0; s <= 7; ++s) {
      TShortcutSlot &slot = zu_GameSet->shortcutSlotPages[page][s];
      if (slot.ItemId != itemId)
        continue;
      // Assigning a fresh slot resets the value and extra fields together with the id, so nothing
      // of the old item lingers.
      slot = TShortcutSlot{};
      ReloadShownPage();
      return;
    }
}

bool IsAdvancedTrainingMap(int32_t mapId) { return mapId == 10718; }

// The ranges include both ends, and the gaps matter: 1025 and 1027 qualify, 1026 does not.
bool IsAdvancedPracticeArt(int32_t artId) {
  return InRanges(
      artId,
      {{1006, 1025}, {1027, 1029}, {1033, 1036}, {1038, 1040}, {1042, 1044}, {1046, 1047}, {1049, 1050}, {1054, 1055},
       {1105, 1123}, {1125, 1125}, {1129, 1129}, {1202, 1207}, {1209, 1212}, {1214, 1214}, {1217, 1219}, {1303, 1304},
       {1306, 1306}, {1401, 1402}, {1405, 1406}, {1502, 1508}, {1510, 1511}, {1513, 1518}, {1521, 1521}, {1523, 1523},
       {1526, 1528}, {1601, 1609}, {1701, 1703}, {1801, 1802}, {1901, 1903}, {1907, 1907}, {1909, 1909}, {1914, 1914},
       {2204, 2208}, {2303, 2309}, {2311, 2311}, {2314, 2316}, {2401, 2402}, {2405, 2405}, {2505, 2508}, {2510, 2510},
       {2514, 2514}, {2517, 2518}, {2601, 2601}, {2604, 2605}, {2607, 2610}, {2612, 2621}, {2623, 2623}, {2626, 2628},
       {2706, 2706}, {2708, 2708}, {2711, 2711}, {2803, 2803}, {2806, 2806}, {2900, 2903}, {3008, 3008}, {3100, 3105},
       {3107, 3109}, {3202, 3203}, {3205, 3205}, {3207, 3207}, {3210, 3210}, {3303, 3305}, {3308, 3308}, {3313, 3313},
       {3406, 3409}, {3502, 3504}, {3507, 3507}, {3606, 3611}, {3613, 3613}, {3616, 3616}, {3704, 3704}});
}

// Draws from a shrinking list, so each number appears exactly once. In format 1 the draw 3, 10, 1
// becomes " 310 1", which can be cut every two characters as long as n is at most 99.
void ShuffleNumbersToText(uint8_t n, uint8_t format, std::string &out) {
  out.clear();
  if (format > 1)
    return;
  std::vector<std::string> source;
  for (int32_t i = 1; i <= n; ++i)
    source.push_back(std::to_string(i));
  std::vector<std::string> drawn;
  while (!source.empty()) {
    // Random yields 0 up to size - 1, so k is always a valid index; the loop condition keeps the
    // size above zero.
    const int32_t k = Random(static_cast<int32_t>(source.size()));
    drawn.push_back(source[static_cast<std::size_t>(k)]);
    source.erase(source.begin() + k);
  }
  for (const std::string &s : drawn) {
    if (format == 1 && s.size() < 2)
      out += ' ';
    out += s;
  }
}

} // namespace zu
