// Message 50's sub-codes 3 to 11: during a field battle, or 10 and 11 at any
// time, the challenge handler hands the whole payload here.
#pragma once

#include <string>

namespace zu {

class TStageHandlers;

void HandleStageSubMessage(TStageHandlers &ctrl, const std::string &payload);

} // namespace zu
