// The acupoint memory game (games 2, 18 and 46): points on a figure light up
// one after another and are then clicked in the same order; every level
// adds two points.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class THitLight {
public:
  struct TPoint {
    int32_t X = 0, Y = 0;
    uint32_t Clock = 0;
    uint16_t Frame = 0;
  };

  THitLight(int32_t value, int32_t mode);
  ~THitLight();
  THitLight(const THitLight &) = delete;
  THitLight &operator=(const THitLight &) = delete;

  std::unique_ptr<Tzu_PlainPic> Background;
  uint32_t ShowClock = 0, LevelDoneMoment = 0, FlashClock = 0, EndMoment = 0;
  std::unique_ptr<Tzu_Mem8bit> Hit01, Hit02;
  uint16_t Level = 3;
  int16_t Next = 0;
  int16_t DoneCount = 0;
  int32_t FlashFrame = 0, FlashX = 0, FlashY = 0;
  std::vector<int32_t> Sequence, Hits;
  std::array<TPoint, 20> Points{};
  bool InputPhase = false, LevelFinished = false, Failed = false, Won = false;
  uint8_t SingleValue = 0;
  uint8_t FinalLevel = 11;
  int16_t Shown = 0;
  // The last left press, relative to the play area (0, 0 when none).
  int32_t ClickX = 0, ClickY = 0;

  // The point whose box holds (x, y), -1 for none.
  int32_t PointAt(int32_t x, int32_t y) const;

  void Step();
  void Draw();

private:
  void NewSequence();
  void DrawPoints();
  void ClearClick() { ClickX = ClickY = 0; }
};

extern std::unique_ptr<THitLight> HitLight;

void HookHitLight();

} // namespace zu
