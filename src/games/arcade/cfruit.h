// The falling-fruit catching game (games 12 and 54): fruit falls from the
// top of the play area and a walker sent by clicks catches what comes
// within 20 pixels; one kind of six is bad and costs 5 points. The game
// ends when the sixtieth good fruit is released; the score is the result.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class CFruit {
public:
  // The walker who catches the fruit.
  struct Role {
    int32_t X = 400, Y = 405;
    int32_t Mode = 1;      // 1 standing, 2 walking
    int32_t Direction = 0; // 1 right, -1 left, 0 none
    int32_t WalkFrame = 0;
    int32_t TargetX = 400, TargetY = 405;
    int32_t Mood = -1;      // -1 none, 1 hurt, 2 pleased
    int32_t MoodTimer = -1; // -1 idle, else 0..2
  };
  struct TFruitSlot {
    int32_t State = -1; // -1 free, 1 falling
    int32_t Kind = 0;   // 0..4 good, 5 bad
    int32_t X = 0, Y = 0;
  };

  static constexpr int32_t kBadKind = 5, kLastRelease = 60;

  CFruit();
  ~CFruit();
  CFruit(const CFruit &) = delete;
  CFruit &operator=(const CFruit &) = delete;

  std::unique_ptr<Tzu_PlainPic> Background;
  std::unique_ptr<Tzu_Mem8bit> Sheet;
  std::array<TFruitSlot, 20> Slots{};
  Role Walker;
  int32_t SplashX = 0, SplashY = 0;
  int32_t Released = 0;
  int32_t Score = 0;

  // The game may end inside.
  void Step();
  void Draw();
  void Press(int32_t x, int32_t y);

  // The four pace marks every instance shares (system milliseconds).
  static uint32_t FallMark, ReleaseMark, WalkMark, MoodMark;

private:
  void Fall();
  bool ReleaseOne();
  void WalkAndCatch();
};

extern std::unique_ptr<CFruit> ga_Fruit;

void HookFruit();

} // namespace zu
