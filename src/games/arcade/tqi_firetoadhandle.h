// The fire-toad maze (15): a small man walks a maze by the arrow keys to
// find the fire toad within 120 seconds; the maze walls make him fall and
// two bats strike him unless he squats (space or the left button held).
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "net/qitime.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

class TQI_FireToadHandle {
public:
  static constexpr int32_t kColumns = 64, kRows = 48;
  static constexpr uint32_t kSeconds = 120;

  struct TCell {
    TRect Rect{};
    bool Floor = false;
  };
  struct TBat {
    int32_t X = 0, Y = 0;
    TRect Hit{};
    int32_t Heading = 0; // 0..7
    int32_t Frame = 0;   // 0..3
    TqiTime MoveTimer, FrameTimer;
  };

  TQI_FireToadHandle();
  ~TQI_FireToadHandle();
  TQI_FireToadHandle(const TQI_FireToadHandle &) = delete;
  TQI_FireToadHandle &operator=(const TQI_FireToadHandle &) = delete;

  void KeyDown(uint16_t key);
  void KeyUp(uint16_t key);
  void MouseDown();
  void MouseUp();
  void MouseMove() {}
  // The whole game; it may end inside.
  void Draw();
  void MoveBat(TBat &bat);

  // The maze cell (column 1..64, row 1..48).
  TCell &Cell(int32_t column, int32_t row) { return Maze[static_cast<size_t>((column - 1) * kRows + (row - 1))]; }
  // Whether the stored layout marks the cell as wall.
  static bool IsWall(int32_t column, int32_t row);

  std::array<std::unique_ptr<Tzu_PlainPic>, 3> Backgrounds;
  TqiTime BackgroundTimer;
  int32_t BackgroundNo = 1;
  TqiTime ToadTimer;
  int32_t ToadFrame = 1;
  int32_t ToadX = 650, ToadY = 370;
  std::array<std::unique_ptr<Tzu_Mem8bit>, 4> Toad;
  int32_t ManX = 145, ManY = 440;
  int32_t FootX = 0, FootY = 0;
  TRect Body{};
  uint8_t Direction = 1; // 1 up, 2 left, 3 down, 4 right
  uint8_t Pose = 0;      // 0 standing or walking, 1 squatting, 2 fallen
  uint8_t WalkFrame = 1;
  std::unique_ptr<Tzu_Mem8bit> ManWalk, ManSquat, Fall, BatPicture;
  TqiTime WalkTimer, FallTimer;
  uint8_t MoveState = 0; // 0 waiting, 1 walking, 2 over
  std::array<TCell, kColumns * kRows> Maze;
  int32_t WallFrames = 0;
  std::array<TBat, 2> Bats;
  uint32_t StartTicks = 0;
  bool Found = false;
  TRect ToadBox{};
  uint32_t EndTime = 0;
  bool EndTimeSet = false;

private:
  void Over(bool found);
};

// The seconds left, shown every frame.
extern int32_t FireToadSecondsLeft;
extern std::unique_ptr<TQI_FireToadHandle> QI_FireToadHandle;

void HookFireToad();

} // namespace zu
