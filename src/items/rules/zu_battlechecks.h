// Checks and state updates that item use, the world, the battle engine and
// several server messages share: use refusals by battle kind, the
// synchronised battle mode, the pet backpack, the radius a worn item gives,
// and the server updates of worn muskets and kites. The server updates of
// the fighters' flags and status slots and the battle weather are the
// battle's (battle/fighter_flags.h).
#pragma once

#include <cstdint>
#include <string_view>

namespace zu {

// True when refused; the refusal line has then been shown.
bool RefuseUseByBattleKind(uint8_t kind);
bool IsSyncBattleMode();
bool PetBagHoldsBackpack();
int32_t WornItemRadius();
// Message 190 sub-code 22: old (id, value, quality), new (id, value,
// quality); a payload of another length changes nothing.
void ReplaceMusket(std::string_view payload);
// Message 190 sub-code 23: one byte 0 (the kite broke) or new (id, value,
// quality); another payload changes nothing.
void ReplaceKite(std::string_view payload);

} // namespace zu
