// The bee-netting game (game 13): bees fly about the lower play area, the
// cursor is a net; a netted bee released over the flower in bloom scores.
// Sixty one-second ticks; the bees delivered are the result.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class CBee {
public:
  struct TBeeSlot {
    int32_t State = -1; // -1 free, 1 flying
    int32_t X = 0, Y = 0;
    int32_t Spare = 0;
    int32_t Direction = 1; // 1 right, -1 left
    int32_t Frame = 0;
    int32_t TargetX = 0, TargetY = 0;
  };

  // The net cursors: open, an empty swing, a bee in the net.
  static constexpr int32_t kNetOpen = 19, kNetSwing = 20, kNetFull = 21;
  static constexpr int32_t kFlowerX[3] = {210, 400, 600};
  static constexpr int32_t kFlowerY = 86;

  CBee();
  ~CBee();
  CBee(const CBee &) = delete;
  CBee &operator=(const CBee &) = delete;

  std::unique_ptr<Tzu_PlainPic> Background;
  std::unique_ptr<Tzu_Mem8bit> Sheet;
  std::array<TBeeSlot, 5> Bees{};
  int32_t Blooming = 0;
  int32_t FlowerFrame = 0;
  int32_t Delivered = 0;

  // Shared by every instance.
  static int32_t TicksLeft;
  static uint32_t FlutterMark, FlightMark, TickMark;

  // The game may end inside.
  void Step();
  void Draw();
  void Press(int32_t x, int32_t y);
  void Release(int32_t x, int32_t y);
  // Places a new bee in the first free slot.
  void NewBee();
  void FlightStep();

private:
  void Retarget(TBeeSlot &b);
};

extern std::unique_ptr<CBee> ga_Bee;

void HookBee();

} // namespace zu
