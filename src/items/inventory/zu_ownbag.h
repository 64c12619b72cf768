// Look-ups of the own character's bag that the game tables share.
#pragma once

#include <cstdint>

namespace zu {

// The index of the first bag-3 entry holding the item; -1 when none does.
int32_t FindOwnBagSlotByItemId(uint16_t itemId);

} // namespace zu
