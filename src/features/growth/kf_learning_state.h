// The learning state the command menu's learning commands and the learning
// window share: learning from the master, and quick point spending.
#pragma once

#include <array>
#include <cstdint>

namespace zu {

struct TLearningState {
  // While the teaching flag is set every art passes the learning check; the
  // learning window clears it and the two master-learning flags when it
  // closes. The master picked for learning is 0 when none was picked.
  uint8_t masterTeaching = 0;
  int32_t learningMasterId = 0;
  std::array<uint8_t, 2> masterLearningFlags{};
  // Quick point spending: points per second, the start of its 480 s limit
  // (0 none) and the start of the quick-learning timer the server sets (0
  // none).
  int32_t quickPointRate = 250;
  uint32_t quickPointLimitStart = 0;
  uint32_t quickLearnTimerStart = 0;
};

// TODO(Tzu_CommandForm learning fields): the command menu keeps these once
// its learning commands are built; until then they live here.
extern TLearningState LearningState;

// The full-effects display setting of the role (0: skill effects draw only
// their "160" frames).
// TODO(Tzu_GameSet full-effects byte): which stored display option holds it.
extern uint8_t FullEffectsSetting;

} // namespace zu
