// Message 93: the sub-coded small results and notices.
#pragma once

#include <string>

namespace zu {

class Tzu_StageCtrl;

// Reads the sub-code and hands the rest to its reader; unknown sub-codes do
// nothing.
void HandleMessage93(Tzu_StageCtrl &ctrl, const std::string &payload);

} // namespace zu
