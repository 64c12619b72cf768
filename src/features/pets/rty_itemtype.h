// The item entry the pet windows keep in their lists: item id (0 for an
// empty place), value (count or durability) and quality travel on the wire;
// the rest stays in the client.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

struct Rty_ItemType {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Quality = 0;
  int32_t Extra = 0;
  std::string Text;
  uint8_t Last = 0;

  bool Empty() const { return ItemId == 0; }
  // Same item, value and quality: the three fields the server knows.
  bool SameItem(const Rty_ItemType &o) const { return ItemId == o.ItemId && Value == o.Value && Quality == o.Quality; }
};

// The pet species are item ids 52001..52019 as well.
inline bool IsPetSpecies(int32_t id) { return id >= 52001 && id <= 52019; }

} // namespace zu
