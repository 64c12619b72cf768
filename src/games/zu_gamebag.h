// What the games and feature windows ask of the own bags.
#pragma once

#include <cstdint>

namespace zu {

// The index of the first bag-3 entry that holds the item (among the bag's
// used entries); -1 when none does.
int32_t FindOwnBagSlotByItemId(uint16_t itemId);

} // namespace zu
