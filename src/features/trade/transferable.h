// Whether an item may leave the player at all: handed to someone or
// something else (mode 0: another player, the auction, a cabinet, the
// escort agency, the pets) or put into one of the player's own stores (mode
// 1: the bank, the safe boxes). The answer rests on the item's trade class;
// each window adds its own fixed exceptions and prints its own refusal.
#pragma once

#include <cstdint>

namespace zu {

constexpr int32_t kTransferHandOver = 0;
constexpr int32_t kTransferOwnStore = 1;

// Classes 4, 5, 8 and 12 never leave the player in modes 0 and 1; class 9
// may go into an own store but not to anyone else. Any other mode answers
// true without looking the item up. No side effects.
bool IsItemTransferable(uint16_t itemId, int32_t mode);

} // namespace zu
