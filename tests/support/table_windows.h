// The table games' windows a test left open, freed with the objects they
// retired, so the next test starts without a table.
#pragma once

#include "games/table/table_common.h"
#include "games/table/thob_chessmj.h"
#include "games/table/thob_poker.h"
#include "games/table/thob_tablewin.h"

namespace zu::test {

inline void FreeTableGameWindows() {
  Hob_ChessMJ.reset();
  Hob_Poker.reset();
  Hob_MsgForm.reset();
  Hob_ScoreForm.reset();
  Hob_PScoreForm.reset();
  DropRetiredTableObjects();
}

} // namespace zu::test
