// The arrow dodging game (game 3): seven archers roam the upper left of a
// slope and shoot arrows diagonally down to the right; the hero follows the
// pointer in the lower right and must not be hit for 62 seconds.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;
class TRav_Number;

struct TArcherRec {
  int32_t TargetX = 0, TargetY = 0, DX = 0, DY = 0;
  int32_t X = 0, Y = 0, StartX = 0, StartY = 0;
  uint32_t WalkClock = 0;
  int32_t BowFrame = 0;
  int32_t ShotCounter = 0; // counts up every 60 ms while shooting
  bool Shooting = false;
  uint32_t FrameClock = 0;
  int32_t ArrowX = 0, ArrowY = 0, ArrowStartX = 0, ArrowStartY = 0;
  uint32_t ArrowClock = 0;
  bool ArrowGone = false;
  int32_t Waypoint = 0; // the index of the target
};

// The archers of the running game; the host sizes it at the start and
// empties it at the end.
extern std::vector<TArcherRec> ArcherList;

class TArrow {
public:
  TArrow();
  ~TArrow();
  TArrow(const TArrow &) = delete;
  TArrow &operator=(const TArrow &) = delete;

  uint32_t FirstVolleyClock = 0;
  int32_t Speed = 40;
  bool Started = false;
  std::unique_ptr<Tzu_Mem8bit> Dodge01;

  void Step(int32_t seconds);
  void Draw();
};

class TEnemyFight {
public:
  TEnemyFight();
  ~TEnemyFight();
  TEnemyFight(const TEnemyFight &) = delete;
  TEnemyFight &operator=(const TEnemyFight &) = delete;

  uint32_t SecondsClock = 0, WalkFrameClock = 0;
  int32_t Seconds = 62;
  int32_t WalkSpeed = 20;
  int32_t WalkFrame = 1;
  std::vector<int32_t> DepthOrder, DepthKeys;
  std::unique_ptr<TArrow> Arrow;
  std::unique_ptr<Tzu_PlainPic> Background;
  std::unique_ptr<Tzu_Mem8bit> Dodge01;
  std::unique_ptr<TRav_Number> Board;

  void Step();
  void Draw();

private:
  void NewTarget(TArcherRec &a);
};

class TPlayer {
public:
  TPlayer();
  ~TPlayer();
  TPlayer(const TPlayer &) = delete;
  TPlayer &operator=(const TPlayer &) = delete;

  int32_t X = 0, Y = 0, StartX = 0, StartY = 0;
  int32_t HalfWidth = 54, HalfHeight = 72;
  int32_t DX = 0, DY = 0;
  int32_t Speed = 50;
  uint32_t MoveClock = 0, DeathClock = 0, WalkClock = 0, EndMoment = 0;
  int32_t WalkFrame = 1, DeathFrame = 0;
  bool Hit = false, NotReported = true;
  std::unique_ptr<Tzu_Mem8bit> Dodge02;

  // Where the hero heads for: the pointer held below the slope's diagonal.
  static void ClampPointer(int32_t &x, int32_t &y);

  void Step(int32_t pointerX, int32_t pointerY);
  void Draw();
};

extern std::unique_ptr<TPlayer> Player;
extern std::unique_ptr<TEnemyFight> EnemyFight;

void HookPlayerFight();

} // namespace zu
