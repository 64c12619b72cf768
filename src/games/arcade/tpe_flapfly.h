// The fly-stabbing game (27): fifteen flies buzz above a man's head; the
// player stabs at three fixed spots with the left, up and right arrows and
// must kill them all within 50 seconds. Esc leaves at once.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

// One fly: its own picture "FlyLR" (four 45-pixel-high cells) and where it
// is, in play-area coordinates.
class Tpe_Fly {
public:
  Tpe_Fly();
  ~Tpe_Fly();
  Tpe_Fly(const Tpe_Fly &) = delete;
  Tpe_Fly &operator=(const Tpe_Fly &) = delete;

  std::unique_ptr<Tzu_Mem8bit> Picture;
  uint32_t WingTime = 0;
  int32_t X = 0, Y = 0;
  int32_t Dir = 1; // 1..8
  uint32_t DecideTime = 0;
  bool Dead = false;
  bool Hover = false;

  // A flying fly moves and beats its wings; a hovering one stays.
  void Move();
  // A dead fly drops 3 pixels a frame.
  void Fall();
  bool InArea(const TRect &area) const;

private:
  void DrawCell(int32_t left, int32_t right) const;
};

class Tpe_FlapFly {
public:
  static constexpr int32_t kFlyCount = 15;
  static constexpr int32_t kSeconds = 50;

  Tpe_FlapFly();
  ~Tpe_FlapFly();
  Tpe_FlapFly(const Tpe_FlapFly &) = delete;
  Tpe_FlapFly &operator=(const Tpe_FlapFly &) = delete;

  void NewGame();
  void Step();
  // The game may end inside.
  void Draw();
  void KeyDown(uint16_t key);
  void KeyUp(uint16_t key);

  std::unique_ptr<Tzu_PlainPic> Background;
  std::unique_ptr<Tzu_Mem8bit> Man, ManLeft, ManUp, ManRight, Hit, Show;
  int32_t Pose = 0; // 0 at rest, 1 left, 2 up, 3 right
  TRect LeftArea{}, UpArea{}, RightArea{};
  int32_t FlyCount = kFlyCount;
  int32_t Remaining = kFlyCount;
  int32_t HitSpot = 0;
  uint32_t StartTime = 0, StabTime = 0, DoneTime = 0;
  bool Ready = true;
};

// The fifteen flies of the running game.
extern std::array<std::unique_ptr<Tpe_Fly>, Tpe_FlapFly::kFlyCount> FlyTable;
extern std::unique_ptr<Tpe_FlapFly> pe_FlapFly;

void HookFlapFly();

} // namespace zu
