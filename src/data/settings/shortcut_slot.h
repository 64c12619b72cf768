// One slot of the shortcut bar: the own role's bar and the settings' saved
// pages share the layout.
#pragma once

#include <cstdint>

namespace zu {

// A shortcut slot; the per-page entries of the settings share the layout.
struct TShortcutSlot {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Extra = 0;
  uint8_t Filled = 0;      // 1 when set
  uint16_t EntryIndex = 0; // the bound entry in bag 3
  uint8_t Bound = 0;       // nonzero when bound to a bag-3 entry
  uint8_t Page = 0;        // 1..50, the page current when the slot was placed

  bool operator==(const TShortcutSlot &) const = default;
};

} // namespace zu
