// The light-foot jumping game (game 4): logs and rocks rise swaying from the
// bottom of a gorge; the hero runs towards the pointer and dashes with the
// buttons, keeps off the spikes at the top and lasts 60 seconds.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;
class TRav_Number;

struct TPlatformRec {
  int32_t X = 0, Y = 0, StartX = 0, StartY = 0;
  int32_t LeftBound = 0, RightBound = 0, CurrentBound = 0;
  int32_t Kind = 1; // 1 log, 2 rock, 3 big rock, 4 breaking log
  uint16_t Frame = 0;
  uint32_t SwayClock = 0, RiseClock = 0, FrameClock = 0;
  bool Broken = false;
};

class TFlyStone {
public:
  TFlyStone();
  ~TFlyStone();
  TFlyStone(const TFlyStone &) = delete;
  TFlyStone &operator=(const TFlyStone &) = delete;

  std::array<TPlatformRec, 6> Platforms{};
  std::unique_ptr<Tzu_PlainPic> Background;
  uint32_t NewPlatformClock = 0, SecondsClock = 0, BreakClock = 0;
  uint32_t NewPlatformDelay = 2500;
  int32_t Seconds = 60;
  int32_t ActivePlatforms = 1;
  uint16_t RiseSpeed = 7, SwaySpeed = 20;
  int32_t CollisionWidth = 0, CollisionHeight = 0;
  std::string KindText = "121131411311311141141211141121";
  bool BreakFlag = false;
  int32_t BreakPlatform = -1;
  std::unique_ptr<Tzu_Mem8bit> Trunk, Rock01, Rock02, Rock03;
  std::unique_ptr<TRav_Number> Board;

  // The collision size and stand offset of a kind.
  static void KindSize(int32_t kind, int32_t &width, int32_t &height, int32_t &standOffset);

  void Step();
  void Draw();

private:
  void Place(TPlatformRec &p);
  void DrawPlatform(const TPlatformRec &p);
};

class TPlayerJump {
public:
  TPlayerJump();
  ~TPlayerJump();
  TPlayerJump(const TPlayerJump &) = delete;
  TPlayerJump &operator=(const TPlayerJump &) = delete;

  int32_t X = 0, Y = 0, StartX = 0, StartY = 0;
  int32_t PointerOffset = 0;
  int32_t HalfWidth = 42;
  uint32_t SpikeClock = 0;
  int32_t Life = 37;
  uint16_t FallSpeed = 7;
  int32_t RunSpeed = 45;
  uint32_t RunClock = 0, AnimClock = 0, EndMoment = 0;
  int32_t RunFrame = 1, IdleFrame = 1;
  bool Falling = false, NotReported = true, RightRunStarted = false, LeftRunStarted = false;
  bool LeftDash = false, RightDash = false; // written by the host
  bool Failed = false;
  std::unique_ptr<Tzu_Mem8bit> Jump01;

  void Step(int32_t pointerX);
  void Draw();
  // The life bar over the hero, drawn on the canvas.
  void DrawLifeBar() const;

private:
  void RestartRun();
};

extern std::unique_ptr<TFlyStone> FlyStone;
extern std::unique_ptr<TPlayerJump> PlayerJump;

void HookFlyStone();

} // namespace zu
