// Message 93: the sub-coded small results and notices.
#pragma once

#include <string>

namespace zu {

class TStageHandlers;

// Reads the sub-code and hands the rest to its reader; unknown sub-codes do
// nothing.
void HandleMessage93(TStageHandlers &ctrl, const std::string &payload);
// The answer of the single duel invitation (sub-code 10): sends the duel
// answer, 1 for yes and 2 for no; a yes turns into a no on the scenes that
// refuse duels and for an own invitation while the own shape refuses them.
void AnswerDuelInvitation(bool yes, int32_t inviterId);

} // namespace zu
