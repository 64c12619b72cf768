// The poison catching game (games 7 and 49): five throwers toss five poison
// jars at each other; the player snatches jars out of the air and drops the
// kind the cauldron asks for into it, for 60 seconds.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;
class TRav_Number;

struct TJarRec {
  int32_t X = 0, Y = 0, HopY = 0, StartX = 0, StartY = 0, DX = 0, DY = 0;
  int16_t HalfWidth = 46, HalfHeight = 30;
  int16_t HomeX = 0, HomeY = 0;
  uint16_t Speed = 40;
  int32_t Thrower = 1;
  bool Finished = false, RowA = false, RowB = false;
  uint32_t PauseClock = 0, FlightClock = 0;
  int32_t Source = 1, Target = 2;
  int32_t TargetX = 0, TargetY = 0;
  bool Delivered = false, Paused = false, Caught = false, Rising = false, Falling = false;
  bool PausedThisThrow = false;
};

class TPoison {
public:
  explicit TPoison(int32_t number);
  ~TPoison();
  TPoison(const TPoison &) = delete;
  TPoison &operator=(const TPoison &) = delete;

  int32_t Number = 7;
  std::unique_ptr<Tzu_PlainPic> Background;
  uint16_t Score = 0;
  // Two parts that must add up to the score.
  double ScorePartA = 0.0, ScorePartB = 0.01;
  int8_t ThrowsThisVolley = 1, ThrowsFinished = 0;
  int8_t WantedKind = 0;
  std::string ActiveSet;
  int32_t SecondsLeft = 60;
  uint16_t Frame = 1, CauldronFrame = 0;
  uint16_t HeldKind = 0;
  int32_t HandState = 1; // 1 open, 2 grabbing, 3 holding
  uint16_t HandFrame = 0;
  int32_t ArcSpeed = 40;
  uint32_t FrameClock = 0, SecondsClock = 0, HopClock = 0, HeldClock = 0, CauldronClock = 0, HandClock = 0,
           TimeOutMoment = 0;
  bool CaughtThisStep = false, Holding = false, ButtonDown = false;
  std::unique_ptr<Tzu_Mem8bit> Poison01, Poison02, Poison03, Poison04, UDframe, LRframe;
  std::array<TJarRec, 5> Jars{};
  // Written by the host, relative to the play area.
  int32_t PressX = 0, PressY = 0, ReleaseX = 0, ReleaseY = 0;
  bool PressPending = false, ReleasePending = false;
  std::unique_ptr<TRav_Number> Board;

  static void ThrowerPoint(int32_t thrower, int32_t &x, int32_t &y);
  int32_t ScoreParts() const;
  bool InCatchBox(int32_t jar, int32_t x, int32_t y) const;
  void NewVolley();
  void NewWantedKind();

  void Step(int32_t mouseX, int32_t mouseY);
  void Draw(int32_t mouseX, int32_t mouseY);

private:
  void Aim(TJarRec &j, int32_t target);
  void PlaceAt(TJarRec &j, int32_t thrower);
  void Throw(int32_t n);
  void MoveJar(int32_t n);
  void Land(TJarRec &j);
};

extern std::unique_ptr<TPoison> Poison;

void HookPoison();

} // namespace zu
