// The eagle flight game (game 8): the hero leaps from eagle to eagle flying
// across a valley at three heights; landing on the top one scrolls the scene
// one stage down; nine stages bring him out.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

struct TEagleRec {
  int32_t X = 0, Y = 0;
  uint8_t Type = 0;
  uint32_t MoveClock = 0, StepClock = 0;
  uint16_t Speed = 0;
  int16_t LeftBound = -10, RightBound = 480;
  bool Carrying = false, MovingLeft = false, MovingRight = true;
};

// Slots 0-2 are the eagles from the bottom up; slot 3 is scratch.
extern std::vector<TEagleRec> EagleList;

class TBigEagle {
public:
  TBigEagle();
  ~TBigEagle();
  TBigEagle(const TBigEagle &) = delete;
  TBigEagle &operator=(const TBigEagle &) = delete;

  std::array<std::unique_ptr<Tzu_PlainPic>, 3> Backgrounds;
  int32_t ScrollSpeed = 18;
  int32_t WingFrame = 1, HeroFrame = 1, Phase = 1;
  int32_t Split = 480, Offset = 0;
  uint32_t WingClock = 0, HeroFrameClock = 0, ScrollClock = 0, SecondsClock = 0, EndMoment = 0, JumpStart = 0;
  uint8_t Lives = 10;
  int16_t Seconds = 121;
  uint8_t Stage = 1;
  int32_t HeroX = 295, HeroY = 350;
  bool FacingLeft = false, FacingRight = true;
  int32_t HeroState = 1; // 0 just fell, 1 standing, 2 leaping, 3 falling, 4 recovering
  bool Won = false, Lost = false, Scrolling = false, Leaping = false, LeapRequested = false, Falling = false;
  // Where the scroll stands: the two lower eagles waiting above the top, and
  // stopped in their new places.
  bool Parked0 = false, Parked1 = false, Stopped0 = false, Stopped1 = false;
  std::unique_ptr<Tzu_Mem8bit> Eagle, EagleMan, UDframe, LRframe;

  // The types of a stage's three eagles.
  void LoadStageTypes();
  // The left press: a leap when the hero can.
  void RequestLeap();
  void Step();
  void Draw();

private:
  void Scroll();
  int32_t Carrier() const;
};

extern std::unique_ptr<TBigEagle> BigEagle;

void HookBigEagle();

} // namespace zu
