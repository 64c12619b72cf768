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
  // The master-and-apprentice services: what the apprentice list does with
  // a chosen name (1 expel, 2 send a warning, 3 cancel a warning), the
  // player looked up as a master, the one picked to learn from, whether a
  // learning request went out and the bow to the master was made, and
  // whether an invitation to become a disciple waits for its answer.
  uint8_t ApprenticeListMode = 0;
  int32_t QueriedPlayer = 0;
  int32_t LearningTarget = 0;
  uint8_t LearningRequested = 0;
  uint8_t BowedToMaster = 0;
  uint8_t InvitationPending = 0;
};

// The command menu's learning fields, kept here beside the learning code
// that reads and writes them.
extern TLearningState LearningState;

// The full-effects display setting of the role (0: skill effects draw only
// their "160" frames).
// Which of the settings window's options holds it is not known, so it
// stays on unless set.
extern uint8_t FullEffectsSetting;

} // namespace zu
