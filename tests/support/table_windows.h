// The table games' windows a test left open, freed with the objects they
// retired, so the next test starts without a table; and the table games'
// requests (152) among those the client queued.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "games/table/table_common.h"
#include "games/table/thob_chessmj.h"
#include "games/table/thob_poker.h"
#include "games/table/thob_tablewin.h"
#include "support/stage_harness.h"

namespace zu::test {

inline void FreeTableGameWindows() {
  Hob_ChessMJ.reset();
  Hob_Poker.reset();
  Hob_MsgForm.reset();
  Hob_ScoreForm.reset();
  Hob_PScoreForm.reset();
  DropRetiredTableObjects();
}

// Takes the queued requests and keeps the table games' ones.
inline std::vector<std::string> QueuedTableRequests() {
  std::vector<std::string> out;
  for (const std::string &r : TakeQueuedRequests())
    if (!r.empty() && static_cast<uint8_t>(r[0]) == 0x98)
      out.push_back(r);
  return out;
}

} // namespace zu::test
