// The hospital game (game 16): four patients lose health while angels come
// down to take them; the medicine pot heals, the needle drives angels away
// (and kills a patient it touches). One patient alive after 60 s wins.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class TDul_Hos {
public:
  struct TPatient {
    int32_t Kind = 0;
    int32_t Health = 200;
    int32_t Frame = 0;
    uint32_t Clock = 0;
  };
  struct TBed {
    int32_t X = 0, GhostY = 0;
  };
  struct TAngel {
    int32_t X = 0, Y = 0, Frame = 0;
    int32_t State = 2; // 0 descending, 2 idle
    int32_t Bed = 0;
  };
  static constexpr int32_t kDescending = 0, kIdle = 2;

  explicit TDul_Hos(int32_t value);
  ~TDul_Hos();
  TDul_Hos(const TDul_Hos &) = delete;
  TDul_Hos &operator=(const TDul_Hos &) = delete;

  int32_t Level = 0;
  bool Lost = false, Ended = false;
  uint32_t LastStep = 0, StartClock = 0, EndMoment = 0;
  std::unique_ptr<Tzu_PlainPic> Background;
  int32_t Tool = 1; // 1 medicine pot, 0 needle
  int32_t ToolFrame = 0;
  std::array<TPatient, 4> Patients{};
  std::array<TBed, 4> Beds{};
  std::array<TAngel, 20> Angels{};
  int32_t ActiveAngels = 0;
  // The outcome, fixed when the game ends.
  int32_t Result = 0;
  std::unique_ptr<Tzu_Mem8bit> PMLeft, PMMid, PMMRight, Angel, PosCan, Sword, Ghost, SKL, SKM, SKR, LifeBar, UDframe,
      LRframe;

  // Screen coordinates; the right button switches the tool.
  void MouseDown(int32_t x, int32_t y, int32_t button);
  void Step();
  void Draw();

private:
  const Tzu_Mem8bit &PatientPicture(int32_t kind) const;
  const Tzu_Mem8bit &DeadPicture(int32_t kind) const;
  void EndGame();
};

extern std::unique_ptr<TDul_Hos> Dul_Hos;

void HookHos();

} // namespace zu
