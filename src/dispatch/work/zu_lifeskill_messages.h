// The advanced life skills' answers: message 189 sub-codes 1, 3..10, 19 and
// 34..37; message 188 sub-codes 54..62 and 66 (life skills, owls, followers,
// the numbered-choice talk and the important notice).
#pragma once

#include <cstdint>
#include <string>

namespace zu {

class TStageHandlers;

// The payload after the sub-code.
void HandleAdvancedLifeSkillMessage(TStageHandlers &ctrl, uint8_t subCode, const std::string &payload);
void HandleLifeSkillMarksMessage(TStageHandlers &ctrl, uint8_t subCode, const std::string &payload);

} // namespace zu
