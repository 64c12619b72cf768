// The weapon kind of an item as the martial-art windows read it.
#pragma once

#include <cstdint>

namespace zu {

// 11..15 for the item kinds 1..5 of the item table (the five weapon
// categories), 0 for any other item or no item.
uint8_t ItemWeaponKind(uint16_t itemId);

} // namespace zu
