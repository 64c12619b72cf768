// The animated figure of the appearance and style pickers: its action and
// frame, stepped every 100 ms.
#pragma once

#include <cstdint>

namespace zu {

struct TStylePreview {
  uint8_t action = 2;
  uint8_t frame = 0;
  uint32_t lastStep = 0;
  // Every 100 ms: the frame counts up and the action may change; `slow`
  // plays the longer cycle of the plain bodies.
  void Step(bool slow);
};

} // namespace zu
