// Message 169's sub-codes of the card album, the sacred beast's feeding
// amount and the control bar's hunt counter.
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TStageHandlers;

// The payload after the activity byte; false for another activity.
// 53, 54: the sacred beast's feeding amount per unit (i32).
// 141: the 800-byte placed-card table; 142: one placed-card flag (u16);
// 143: the 50-byte reward-claimed table; 144: one reward-claimed flag (u16
// set id); 145: the answer to a reward claim (0 claimed); 186: the hunt
// counter's kind (u8, 0 none, 1..4) and remaining count (u16), which the
// contest games also read: they report their outcome only under kind 3.
bool HandleContestMessage(TStageHandlers &stage, uint8_t activity, const std::string &rest);

} // namespace zu
