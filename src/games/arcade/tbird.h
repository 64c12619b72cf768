// The bird grabbing game (games 5, 25 and 64): birds fly across a courtyard
// with four cages, one of them open; each bird is grabbed, carried and let
// go over the open cage, all within 60 seconds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;
class TRav_Number;

struct TBirdRec {
  int32_t X = 0, Y = 0, StartX = 0, StartY = 0, TargetX = 0, TargetY = 0, DX = 0, DY = 0;
  bool Caged = false, Grabbed = false;
  uint8_t Direction = 3; // 1 right, 2 left, 3 straight
  uint32_t FlightClock = 0;
};

// The birds of the running game; the host sizes it at the start and empties
// it at the end.
extern std::vector<TBirdRec> BirdList;

class TBird {
public:
  TBird(int32_t difficulty, int32_t number);
  ~TBird();
  TBird(const TBird &) = delete;
  TBird &operator=(const TBird &) = delete;

  int32_t Number = 5;
  int32_t Speed = 8;
  std::unique_ptr<Tzu_PlainPic> Background;
  uint32_t WingClock = 0, SecondsClock = 0, BlinkClock = 0, EndMoment = 0;
  int32_t WingFrame = 1, CageBlink = 1;
  bool NotFinished = true;
  int32_t Seconds = 63;
  int32_t Remaining = 0;
  int32_t Active = 0;
  // The line under the cages while the minute runs: "剩", the birds left
  // and the counting word.
  std::string RemainingText() const;
  uint16_t OpenCage = 1;
  uint16_t BeepInterval = 7;
  std::unique_ptr<Tzu_Mem8bit> Bird01, Bird02;
  bool GrabbedThisStep = false;
  // Written by the host, relative to the play area; 0 = none.
  int32_t PressX = 0, PressY = 0, ReleaseX = 0, ReleaseY = 0;
  std::unique_ptr<TRav_Number> Board;

  // The cage boxes (play area), 1..4.
  static bool InCage(uint16_t cage, int32_t x, int32_t y);
  // The bird's body box for the current wing frame.
  bool HitsBody(const TBirdRec &b, int32_t x, int32_t y) const;

  void Step(int32_t mouseX, int32_t mouseY);
  void Draw();

private:
  void NewFlight(TBirdRec &b);
  void Fly(TBirdRec &b);
};

extern std::unique_ptr<TBird> Bird;

void HookBird();

} // namespace zu
