// Message 169's sub-codes of the card album and the sacred beast's feeding
// amount.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TStageHandlers;

// The payload after the activity byte; false for another activity.
// 53, 54: the sacred beast's feeding amount per unit (i32).
// 141: the 800-byte placed-card table; 142: one placed-card flag (u16);
// 143: the 50-byte reward-claimed table; 144: one reward-claimed flag (u16
// set id); 145: the answer to a reward claim (0 claimed).
bool HandleContestMessage(TStageHandlers &stage, uint8_t activity, const std::string &rest);

} // namespace zu
