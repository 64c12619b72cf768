// What the picture databases and the sprite bank need of the game above
// them: the item table, which the game loads, and the window manager, which
// takes the object a hit-testing draw found under the mouse. The game
// installs the item hooks at start-up, the window manager its own when it
// is made; while they are missing no item has a picture or a look code, and
// a hovered object is only remembered.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zu {

class TObject;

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
  // The object under the mouse, as a hit-testing draw reports it.
  std::function<void(TObject *control)> objectHovered;
};

ResGameHooks &ResHooks();

} // namespace zu
