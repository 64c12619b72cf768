// Two values of the stage controller that the organisation ranks window
// reads: the sacred beast's feeding amount per unit and the headquarters
// beast value (-1 until the server has told one).
#pragma once

#include <cstdint>

namespace zu {

// The sacred beast's feeding amount per unit, stored by message 169
// sub-codes 53 and 54; 0 until the server has told one.
extern int32_t HqFeedingPerUnit;
// The headquarters beast's fee value, stored by message 194 sub-code 4; -1
// until the server has told one.
extern int32_t HqBeastValue;
// The sea headquarters' holy beast level 0..5 as the server last told it.
extern uint8_t HqBeastLevel;

} // namespace zu
