// Checks and state updates that item use, the world, the battle engine and
// several server messages share: use refusals by battle kind, the
// synchronised battle mode, the battle weather, the pet backpack, the radius
// a worn item gives, and the server updates of player flags, fighter status
// slots and worn muskets and kites.
#pragma once

#include <cstdint>
#include <string_view>

namespace zu {

// True when refused; the refusal line has then been shown.
bool RefuseUseByBattleKind(uint8_t kind);
bool IsSyncBattleMode();
int32_t BattleWeatherKind();
bool PetBagHoldsBackpack();
int32_t WornItemRadius();
void ApplyFlag3ToFighter(int32_t roleId, uint8_t value);
void ApplyFlagToFighterCondition(int32_t roleId, uint8_t value, int32_t index);
void MarkFlag3Spent();
// Message 190 sub-code 22: old (id, value, quality), new (id, value,
// quality); a payload of another length changes nothing.
void ReplaceMusket(std::string_view payload);
// Message 190 sub-code 23: one byte 0 (the kite broke) or new (id, value,
// quality); another payload changes nothing.
void ReplaceKite(std::string_view payload);
// Message 189 sub-code 20: 9-byte entries (status kind, fighter id, value);
// a trailing part shorter than an entry is ignored.
void SetFighterStatusSlots(std::string_view payload);

} // namespace zu
