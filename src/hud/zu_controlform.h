// The control bar at the bottom of the world screen.
// TODO(Tzu_ControlForm): only the fields the request builder writes so far.
#pragma once

#include <cstdint>
#include <memory>

namespace zu {

class Tzu_ControlForm {
public:
  // The lottery period last asked for; the answer handler reads it.
  uint16_t lotteryPeriod = 0;
};

extern std::unique_ptr<Tzu_ControlForm> zu_ControlForm;

} // namespace zu
