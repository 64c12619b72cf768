// Message 50's sub-codes 3 to 11: during a field battle, or 10 and 11 at any
// time, the challenge handler hands the whole payload here.
#pragma once

#include <string>

namespace zu {

class Tzu_StageCtrl;

void HandleStageSubMessage(Tzu_StageCtrl &ctrl, const std::string &payload);

} // namespace zu
