// The assassin ambush runner (games 30 and 61): a hero runs down a road
// while assassins come at him one by one; a sword assassin is cut down by a
// click during its wind-up, a dart is jumped by clicking the hero. Ten
// kills in 60 seconds win, a single strike loses.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "net/qitime.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class Tmox_KillAssassin {
public:
  explicit Tmox_KillAssassin(int32_t number = 30);
  ~Tmox_KillAssassin();
  Tmox_KillAssassin(const Tmox_KillAssassin &) = delete;
  Tmox_KillAssassin &operator=(const Tmox_KillAssassin &) = delete;

  struct TFrame {
    int32_t X = 0, Y = 0;
    std::unique_ptr<Tzu_Mem8bit> Picture;
  };
  struct TAssassinKind {
    TRect Hit;
    std::array<TFrame, 5> Frames;
  };

  static constexpr int32_t kHeroGroundY = 217;

  int32_t Number = 30;
  std::unique_ptr<Tzu_PlainPic> Road;
  std::array<std::unique_ptr<Tzu_PlainPic>, 3> Ground;
  std::array<TAssassinKind, 3> Kinds;
  TRect HeroRect{130, 217, 294, 482};
  int32_t HeroX = 80, HeroY = kHeroGroundY;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 5> HeroPictures;
  int32_t DartX = 292, DartY = 255;
  std::unique_ptr<Tzu_Mem8bit> Dart, Blood;
  TqiTime GroundTimer;
  uint8_t GroundFrame = 0;
  TqiTime RunTimer;
  uint8_t Jumping = 0, Falling = 0, Swinging = 0;
  uint8_t Kind = 0;
  TqiTime FrameTimer;
  uint8_t Frame = 0, FrameHeld = 0;
  uint32_t Frame5Mark = 0, SwingMark = 0;
  uint8_t Leaving = 0;
  uint32_t LeaveMark = 0;
  uint16_t Kills = 0;
  uint8_t Struck = 0, HeroHit = 0, Bleeding = 0;
  // The hero's wound is measured from the assassin's latest strike, so a
  // strike that goes on until the assassin leaves fails 300 ms after it.
  uint32_t HitMark = 0;
  uint8_t Finished = 0;
  uint32_t FinishMark = 0;
  uint8_t Failed = 0;
  uint32_t StartTime = 0;
  TqiTime DartTimer;
  uint8_t DartFlying = 0;
  TqiTime JumpTimer, BloodTimer;
  uint8_t Started = 0, Presses = 0;

  void Draw();
  void Press(int32_t x, int32_t y);

private:
  void DrawAssassin();
  void DrawHero();
};

extern std::unique_ptr<Tmox_KillAssassin> mox_KillAssassin;

void HookKillAssassin();

} // namespace zu
