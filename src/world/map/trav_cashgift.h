// The festival gift burst: the server scatters items on the map; each gift
// flies in from high above (or is thrown and falls, in mode 2), lands on its
// drop spot and becomes an ordinary ground item there.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/rect.h"

namespace zu {

class TRav_CashGift {
public:
  explicit TRav_CashGift(int32_t kind);

  // Aims the flight so that the throw that follows lands on (x, y).
  void AimAtLanding(int32_t x, int32_t y);
  void Move();
  void Draw(int32_t cameraX, int32_t cameraY) const;
  // Screen offset of a ground-plane offset (a, b) at height h.
  static int32_t ProjectX(double a, double b, double h);
  static int32_t ProjectY(double a, double b, double h);

  int32_t Index = 0;
  int32_t X = 0, Y = 0;
  int32_t TargetX = 0, TargetY = 0;
  int32_t LandingX = 0, LandingY = 0;
  int32_t Picture = -1;
  int32_t Speed = 0;
  uint32_t FlightStart = 0, AnimTime = 0, FallStart = 0;
  int32_t OriginX = 0, OriginY = 0;
  uint8_t Frame = 0;
  uint8_t FrameCount = 5;
  uint16_t FrameDelay = 60;
  uint8_t State = 0; // 0 flying, 1 landed, 2 falling
  TRect Source{};
  uint8_t Kind = 1;
  uint16_t ItemId = 0;
  int32_t SmallPicture = -1; // "rmo001"
  double ThrowX = 0, ThrowY = 0;
  double Lift = 0.05;

private:
  void SetSourceRect();
};

// One drop of the server's list: the item and its spot in map pixels.
struct TCashGiftRecord {
  uint16_t ItemId = 0;
  uint16_t X = 0, Y = 0;
};

class TRav_LetCashGift {
public:
  static constexpr int32_t kMaxGifts = 60;

  void Start(int32_t mode, const std::vector<TCashGiftRecord> &records);
  // Moves every gift; landed gifts become ground items.
  void Run();
  // Draws the gifts where they are; changes nothing (the frame's step moves
  // them and frees a finished burst).
  void DrawAll(int32_t cameraX, int32_t cameraY);
  void FreeAll();
  void FreeGift(int32_t index);

  int32_t GiftCount = 0;
  bool Finished = false;
  std::vector<std::unique_ptr<TRav_CashGift>> Gifts;
};

extern std::unique_ptr<TRav_LetCashGift> Rav_LetCashGift;

// Starts a burst unless one is running; at most 60 gifts are held.
void StartCashGiftBurst(int32_t mode, const std::vector<TCashGiftRecord> &records);
// One whole step of the burst with its drawing: the gifts move and draw,
// and a finished burst is freed.
void RunCashGiftBurst(int32_t cameraX, int32_t cameraY);

} // namespace zu
