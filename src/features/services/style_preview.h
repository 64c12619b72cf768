// The animated figure of the appearance and style pickers and of the
// role-creation window: its action and frame, stepped every 100 ms.
#pragma once

#include <cstdint>

namespace zu {

struct TStylePreview {
  uint8_t action = 2;
  uint8_t frame = 0;
  uint32_t lastStep = 0;
  // Every 100 ms of the frame clock: the frame counts up and the action may
  // change. The plain bodies (1, 2 and 128) play the longer cycle.
  void Step(uint8_t body);
};

} // namespace zu
