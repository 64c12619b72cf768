// The shortcut bar's sample: an account whose name starts with "shortcut"
// (or "day", the whole day in the sample world) receives three wound powders
// (36) a moment after world entry, which the player can drag onto the bar
// and use from there (the use itself is answered by the own-item feature).
#include <string>

#include "base/le.h"
#include "devgate/feature.h"

namespace devgate {

namespace {

constexpr uint16_t kWoundPowder = 28101;

void GivePowders(Session &s) {
  if (s.account.rfind("shortcut", 0) != 0 && s.account.rfind("day", 0) != 0)
    return;
  std::string item;
  zu::PutU16LE(item, kWoundPowder);
  zu::PutU16LE(item, 3);
  item += '\0';
  // The first nine bytes are not read; then one item triple per entry.
  s.SendAfter(1500, 36, std::string(9, '\0') + item);
}

} // namespace

DEVGATE_FEATURE(ShortcutBar) { OnWorldEntered(GivePowders); }

} // namespace devgate
