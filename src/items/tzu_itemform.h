// The inventory window's unit.
// TODO(Tzu_ItemForm): the inventory window itself; so far the guard that
// other windows ask before an item leaves the player's hands.
#pragma once

#include <cstdint>

namespace zu {

// True, after the system line "该物品已启用，无法执行此动作", for a timed item
// whose use value is no longer 1000 (it has been activated); false for every
// other item.
bool RefuseActivatedItem(uint16_t itemId, uint16_t value, uint8_t extra);

} // namespace zu
