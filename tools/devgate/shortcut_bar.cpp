// The shortcut bar's sample: an account whose name starts with "shortcut"
// (or "day", the whole day in the sample world) receives three wound powders
// (36) a moment after world entry, which the player can drag onto the bar
// and use from there (the use itself is answered by the own-item feature).
// The client keeps one bag entry per piece and counts a stack by its
// entries, and a use's answer (11) removes one entry per piece used: the
// three powders are three records, so that two remain after one use.
#include <string>

#include "base/le.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

constexpr uint16_t kWoundPowder = 28101;

void GivePowders(Session &s) {
  if (s.account.rfind("shortcut", 0) != 0 && s.account.rfind("day", 0) != 0)
    return;
  // The first nine bytes are not read; then one record (item id, value,
  // quality) per piece.
  std::string items(9, '\0');
  for (int piece = 0; piece < 3; ++piece) {
    zu::PutU16LE(items, kWoundPowder);
    zu::PutU16LE(items, 3);
    items += '\0';
  }
  s.SendAfter(1500, 36, items);
}

} // namespace

DEVGATE_FEATURE(ShortcutBar) { OnWorldEntered(GivePowders); }

} // namespace devgate
