// What the picture databases and the sprite bank need of the item table,
// which the game loads: the game installs these hooks at start-up; while
// they are missing no item has a picture or a look code.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zu {

// One item's look codes as its record gives them (female, male; the raw
// six-byte fields, not yet upper-cased).
struct ItemLookEntry {
  uint16_t id = 0;
  std::string female;
  std::string male;
};

struct ResGameHooks {
  // The picture number and map picture name of an item; false when unknown.
  std::function<bool(uint16_t itemId, uint16_t &pictureNumber, std::string &sceneName)> itemPicture;
  // Every item record's look codes in table order; empty without a table.
  std::function<std::vector<ItemLookEntry>()> itemLooks;
};

ResGameHooks &ResHooks();

} // namespace zu
