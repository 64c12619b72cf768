// The quick-blade duel (28): each bout eight arrows spin for four seconds
// and stop; the player then types them in order within three seconds. A
// whole correct sequence makes the player's fighter strike, a wrong key or
// the time-out makes the opponent strike; five strikes decide the duel.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class TWic_FastBlade {
public:
  // The sprites in their order of loading.
  enum Sprite : uint8_t {
    Left,
    Right,
    PStop,
    NStop,
    BArr,
    InBG,
    In,
    OArr,
    PAtck1,
    PAtck2,
    NDefe,
    NAtck1,
    NAtck2,
    PDefe,
    Blood,
    SpriteCount
  };
  // The eight clock readings.
  enum Time : uint8_t {
    SpinStep,
    BoutStart,
    CountdownStep,
    OpponentFrame,
    PlayerFrame,
    BloodTime,
    InputStart,
    Decision
  };

  TWic_FastBlade();
  ~TWic_FastBlade();
  TWic_FastBlade(const TWic_FastBlade &) = delete;
  TWic_FastBlade &operator=(const TWic_FastBlade &) = delete;

  void NewBout();
  // The game may end inside.
  void Step();
  void Draw();
  void KeyDown(uint16_t key);
  // Job 5 may end the game.
  void Animate(int32_t job);

  std::unique_ptr<Tzu_PlainPic> Background;
  std::array<std::unique_ptr<Tzu_Mem8bit>, SpriteCount> Sprites;
  bool InputOpen = false, EnteredShown = false, OpponentStrikes = false, AcceptKey = false, PlayerStrikes = false;
  bool OpponentFrame2 = false, PlayerFrame2 = false, TimeoutArmed = false, TimedOut = false, BloodShown = false;
  bool BoutOver = false, DecisionUnset = true;
  int32_t Lives = 5;
  int32_t Hits = 0;
  uint32_t Typed = 0;
  int32_t AnimSteps = 0;
  uint32_t Outcome = 0; // 0 running, 1 won, 2 lost
  bool GameOver = false;
  std::array<uint8_t, 8> Arrows{};
  std::array<uint32_t, 8> Times{};
  bool Spinning = true;
  std::array<uint8_t, 8> TypedArrows{};
  float Countdown = 3.0f;

private:
  void DrawCell(Sprite s, int32_t cell, int32_t x, int32_t y, int32_t side);
  void DrawWhole(Sprite s, int32_t x, int32_t y);
  void DrawBars();
  void DrawBlood(int32_t x, int32_t y);
  void Decide();
};

extern std::unique_ptr<TWic_FastBlade> Wic_FastBlade;

void HookFastBlade();

} // namespace zu
