// The inner-force keeping game (game 29): six people in a row, each with a
// circle of inner force that drains at random; a click refills one step.
// Any circle running out loses, 60 seconds without that win.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "net/qitime.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class Tmox_InterForce {
public:
  Tmox_InterForce();
  ~Tmox_InterForce();
  Tmox_InterForce(const Tmox_InterForce &) = delete;
  Tmox_InterForce &operator=(const Tmox_InterForce &) = delete;

  // Past this many steps a circle is out; the drain never counts further.
  static constexpr uint8_t kDrainOut = 16;
  static constexpr int32_t kCircleSize = 35;

  struct TPerson {
    TRect Hit;
    int32_t X = 0, Y = 255;
    uint8_t Drain = 0; // 0 a full circle, above 15 out
    std::unique_ptr<Tzu_Mem8bit> Standing, Circle, Fallen;
  };

  std::unique_ptr<Tzu_PlainPic> Background;
  std::array<TPerson, 6> People;
  std::unique_ptr<Tzu_Mem8bit> OwnFigure, Round;
  uint32_t LastDrain = 0;
  TqiTime SuccessTimer;
  uint32_t FailMark = 0;
  uint8_t Failed = 0;
  int32_t FallX = 15, FallY = 10;
  uint32_t StartTime = 0;
  uint8_t Finished = 0, Started = 0;

  // One more drain step for person i, held at kDrainOut.
  void AddDrain(int32_t i);
  // The circle strip's frame for a drain, kept inside the strip.
  int32_t CircleFrame(const TPerson &p) const;

  void Draw();
  void Press(int32_t x, int32_t y);

private:
  void DrainStep();
};

extern std::unique_ptr<Tmox_InterForce> mox_InterForce;

void HookInterForce();

} // namespace zu
