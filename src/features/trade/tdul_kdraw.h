// The headquarters building layer.
// TODO(TDul_KDraw): only the flag the request builder reads so far.
#pragma once

#include <cstdint>
#include <memory>

namespace zu {

class TDul_KDraw {
public:
  // 1 while the player uses a headquarters object of kind 72 or 80.
  uint8_t objectInUse = 0;
};

extern std::unique_ptr<TDul_KDraw> Dul_KDraw;

} // namespace zu
