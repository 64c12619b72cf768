// The waterfall fish-catching game (games 11 and 53): fish drop down a
// waterfall into a pond and swim in a near and a far band; the player
// charges a power bar with the held button and strikes where it is let go.
// Sixty seconds of play, then the host reports the catch.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "net/qitime.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class TQI_CatchFishHandle {
public:
  TQI_CatchFishHandle();
  ~TQI_CatchFishHandle();
  TQI_CatchFishHandle(const TQI_CatchFishHandle &) = delete;
  TQI_CatchFishHandle &operator=(const TQI_CatchFishHandle &) = delete;

  struct TFish {
    int32_t X = 0, Y = 0;
    int32_t Frame = 0;
    int32_t Column = 0;
    const Tzu_Mem8bit *Picture = nullptr; // one of the game's fish pictures
    TqiTime Timer;
    int32_t Interval = 0;
    int32_t Step = 0;
    uint8_t Alive = 0;
    int32_t Direction = 0; // 0 right, 1 down, 2 left, 3 up
    // One frame and one step on when the fish lives and its interval has
    // passed.
    bool Advance();
  };

  // An animation: its frame, timer, interval and whether it runs.
  struct TAnim {
    int32_t Frame = 0;
    TqiTime Timer;
    int32_t Interval = 0;
    uint8_t Running = 0;
    int32_t X = 0, Y = 0;
    // One frame on when the interval has passed.
    bool Tick();
  };

  static constexpr int32_t kMaxPower = 22, kStrikePower = 19;

  std::unique_ptr<Tzu_PlainPic> Background;
  TqiTime SpawnTimer, PowerTimer, SpareTimer, EndTimer;
  TAnim Waterfall, Hand, Strike, CatchSplash, MissSplash, CursorAnim, Snow;
  std::unique_ptr<Tzu_Mem8bit> WaterfallPicture, HandPicture, StrikePicture, CatchPicture, MissPicture;
  std::vector<TFish> Falling, Near, Far;
  int32_t NearAlive = 0, FarAlive = 0, FallingAlive = 0;
  std::unique_ptr<Tzu_Mem8bit> FallingFish, NearFish, FarFish;
  std::unique_ptr<Tzu_Mem8bit> PowerBack, PowerFrame, ScoreIcon, ScoreIcon2;
  std::unique_ptr<Tzu_Mem8bit> CursorPicture, CursorPicture2;
  TRect WaterfallRect{234, 277, 576, 320};
  TRect PondRect{40, 320, 782, 500};
  int32_t Power = 0;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 3> Segments; // red, yellow, green
  uint8_t Pressed = 0;
  std::unique_ptr<Tzu_Mem8bit> SnowPicture;
  uint32_t StartTime = 0;
  uint8_t Finished = 0;
  int32_t Limit = 60;
  uint8_t CaughtLast = 0;
  int32_t ReleaseX = 0, ReleaseY = 0;
  int32_t NearCatches = 0, FarCatches = 0;

  // A fish whose body lies under (x, y), by band.
  static TRect NearBody(const TFish &f);
  static TRect FarBody(const TFish &f);
  // The picture of power segment i (0..21).
  const Tzu_Mem8bit *SegmentPicture(int32_t i) const;

  void Step() {}
  void Draw();
  void Press(int32_t button, uint16_t shift, int32_t x, int32_t y);
  void Release(int32_t x, int32_t y);
  // Drops a falling fish at column c (0..3).
  void SpawnFalling(int32_t column);
  // A falling fish enters a band.
  void Enter(const TFish &from, bool far);

private:
  void Update();
  bool TryCatch(std::vector<TFish> &band, bool far, int32_t x, int32_t y);
};

extern std::unique_ptr<TQI_CatchFishHandle> QI_CatchFishHandle;

void HookCatchFish();

} // namespace zu
