// The needle-carving game (9, the tattoo; 19, the acupuncture): the player
// drags a golden needle along a drawn character, a path of 69 narrow
// rectangles, and must pass six checkpoints within five minutes. Leaving
// the path or touching one of three moving creatures freezes the needle
// and costs a life; the needle then goes back to the last checkpoint.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_PlainPic;

struct TCarvePoint {
  int32_t X = 0, Y = 0;
};

class Tty_Needle {
public:
  Tty_Needle();
  ~Tty_Needle();
  Tty_Needle(const Tty_Needle &) = delete;
  Tty_Needle &operator=(const Tty_Needle &) = delete;

  void MoveTo(int32_t x, int32_t y);

  std::unique_ptr<Tzu_Mem8bit> Sprite;
  int32_t X = 0, Y = 250;
  TRect TipBox{};
};

// A creature of the acupuncture game: snake (1), centipede (2), spider (3).
class Tty_Insect {
public:
  explicit Tty_Insect(uint8_t kind);
  ~Tty_Insect();
  Tty_Insect(const Tty_Insect &) = delete;
  Tty_Insect &operator=(const Tty_Insect &) = delete;

  void Place(int32_t x, int32_t y);
  bool Hits(const TCarvePoint &p) const;
  void Draw();

  std::unique_ptr<Tzu_Mem8bit> Picture;
  uint8_t Kind = 1;
  uint8_t Shape = 0; // 0 segments, 1 one body
  int32_t X = 0, Y = 0;
  uint8_t Dir = 0;
  TRect Source{};
  TRect BodyBox{};
  std::array<TRect, 7> Segments{};
  uint32_t FrameTime = 0;
  int16_t FrameInterval = 300;
  uint8_t Frame = 1;
  bool Visible = true;
};

class Tty_CarveBee {
public:
  static constexpr int32_t kPathCount = 69, kCheckpoints = 6;
  enum State : uint8_t {
    OnPath = 0,
    OffPath = 1,
    Stung = 2,
    OnCheckpoint = 4,
    Failed = 77,
    Succeeded = 88,
    TimeOver = 99
  };

  Tty_CarveBee();
  ~Tty_CarveBee();
  Tty_CarveBee(const Tty_CarveBee &) = delete;
  Tty_CarveBee &operator=(const Tty_CarveBee &) = delete;

  // The game may end inside.
  void Step();
  void Draw();
  void ReturnNeedle();

  // The host's side: a press inside the tip box grabs the needle, each
  // frame the drag target follows the mouse, a release drops it.
  void Press(int32_t x, int32_t y);
  void FollowMouse(int32_t x, int32_t y);
  void Drop() { Dragging = false; }
  void AddLife();

  static const std::array<TRect, kPathCount> &Path();
  static const std::array<TRect, kCheckpoints> &CheckpointRects();
  static TCarvePoint ReturnPoint(int32_t checkpoint);

  std::unique_ptr<Tzu_Mem8bit> Bee1, Bee2, Bee3, Bee5, Bee6, BeeWord;
  uint32_t ClockFrame = 0, WingFrame = 0;
  std::array<int32_t, 6> BeePositions{}; // x of bees 1..3, then y
  int32_t FlyX = 655, FlyY = 355;
  int32_t Phase1 = 0, Phase2 = 0, Phase3 = 0;
  std::unique_ptr<Tzu_PlainPic> Background;
  int32_t Offset1 = 0, Offset2 = 0, Offset3 = 0;
  bool Ending = false;
  uint32_t EndTime = 0;
  uint32_t OffPathFrames = 0;
  uint8_t Lives = 5;
  std::array<TRect, 3> BeeBoxes{};
  int32_t DragX = 0, DragY = 0;
  bool Dragging = false;
  std::array<bool, kCheckpoints> Visited{};
  uint8_t StateNo = OnPath;
  uint32_t Deadline = 0;
  uint32_t ClockFrameTime = 0, WingTime = 0;
  int32_t SoundFrames = 0;
  uint32_t SecondsLeft = 0;
  bool IsStung = false;
  uint16_t ClockInterval = 150, WingInterval = 80;
  std::array<std::unique_ptr<Tty_Insect>, 3> Insects;
  std::array<int32_t, 6> InsectPositions{};
  bool Acupuncture = false;
  std::string StingText;
  std::unique_ptr<Tty_Needle> Needle;
  int32_t GrabX = 0, GrabY = 0;
  bool OverTip = false;

private:
  void ClockPanel(bool messages);
  void AdvanceClock();
  void FlyAway(int32_t step);
  void DrawBeeCell(int32_t x, int32_t y, int32_t dir, uint32_t frame);
  void MoveBees();
  void MoveInsects();
  // The three paths the creatures follow; the directions differ by game.
  void MovePaths(std::array<int32_t, 6> &pos) const;
  void AdvancePhases();
};

extern std::unique_ptr<Tty_CarveBee> ty_CarveBee;

void HookCarveBee();

} // namespace zu
