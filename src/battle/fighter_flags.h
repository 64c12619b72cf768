// What several server messages outside the battle's own change in the
// running battle: the player fighters' kind-3 flag and conditions, the
// fighters' timed status slots; and the weather of the battle being
// entered.
#pragma once

#include <cstdint>
#include <string_view>

namespace zu {

// The weather of the battle of the last battle-start message: 3 on the
// battle maps 5625 to 5640 of war kind 3, else 0.
int32_t BattleWeatherKind();
void ApplyFlag3ToFighter(int32_t roleId, uint8_t value);
void ApplyFlagToFighterCondition(int32_t roleId, uint8_t value, int32_t index);
void MarkFlag3Spent();
// Message 189 sub-code 20: 9-byte entries (status kind, fighter id, value);
// a trailing part shorter than an entry is ignored.
void SetFighterStatusSlots(std::string_view payload);

} // namespace zu
