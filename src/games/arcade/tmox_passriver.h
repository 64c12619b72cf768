// The river-crossing puzzle (game 31): eight people on the left bank, a raft
// for two that only three of them can row, three rules about who may be
// left together, and 120 seconds to bring everybody across.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "net/qitime.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class Tmox_PassRiver {
public:
  Tmox_PassRiver();
  ~Tmox_PassRiver();
  Tmox_PassRiver(const Tmox_PassRiver &) = delete;
  Tmox_PassRiver &operator=(const Tmox_PassRiver &) = delete;

  // The people by index.
  enum : int32_t { kHero = 0, kBandit = 1, kMaster = 2, kWife = 5 };
  static constexpr int32_t kLimitMs = 120000;

  struct TPerson {
    TRect Hit;
    uint8_t OnLeft = 1, OnRight = 0, OnRaft = 0, FacesRight = 0;
    int32_t X = 0, Y = 0;
    std::unique_ptr<Tzu_Mem8bit> LeftPicture;
    uint8_t Seat = 0; // 0 none, 1 front, 2 back
  };

  std::unique_ptr<Tzu_PlainPic> HelpBackground, Background;
  std::array<TPerson, 8> People;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 8> RightPictures;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 3> HitPictures;
  std::unique_ptr<Tzu_Mem8bit> Fight, Boat, GoPicture;
  int32_t GoDbIndex = -1; // the picture-database button of simplified text
  int32_t RaftX = 135, RaftY = 85;
  int32_t FrontX = 0, FrontY = 0, BackX = 0, BackY = 0;
  uint8_t FrontTaken = 0, BackTaken = 0, Moving = 0, RaftSide = 0;
  TRect GoButton{436, 435, 478, 477};
  TqiTime StepTimer;
  uint32_t FailMark = 0;
  uint8_t ConflictFound = 0, Failed = 0, BanditAttack = 0, MasterAttack = 0, WifeAttack = 0;
  TqiTime SuccessTimer;
  uint32_t StartTime = 0;
  uint8_t NoRowerMessage = 0, Started = 0;

  // True when a rule is broken (and the attack is noted).
  bool RuleBroken();
  // True when everybody stands on the right bank.
  bool Solved();

  void Draw();
  void Press(int32_t x, int32_t y);

private:
  void PlaceSeats();
  void MoveTo(TPerson &p, int32_t x, int32_t y);
  uint8_t Side(int32_t i) const { return People[static_cast<size_t>(i)].OnLeft; }
  void DrawAttack();
};

extern std::unique_ptr<Tmox_PassRiver> mox_PassRiver;

void HookPassRiver();

} // namespace zu
