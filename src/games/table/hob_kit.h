// The table-game kit: the loader of one game picture from a package, the
// sprite-sheet animation, the two-digit countdown, and three small helpers
// other parts of the client share (a duration text, a trimmer of blank ends
// and, in games/zu_ownbag.h, the bag look-up by item id).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/datetime.h" // FormatDuration, which the games show
#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_MenuHandler;
class Tzu_MrgFile;

// The named 8-bit entry of the package at `path` as a picture drawn
// colour-keyed with key 0; the package is closed again. A missing entry gives
// an empty picture, which draws nothing.
std::unique_ptr<Tzu_Mem8bit> LoadGamePicture(const std::string &path, const std::string &entry);

// The text without leading and trailing bytes of value 32 or less and
// without leading and trailing blank double-byte characters (glyph 13094).
std::string TrimBlankEnds(const std::string &text);

// An animation over a sprite sheet of columns x rows frames, drawn at (X, Y).
class THob_Ani {
public:
  enum : uint8_t { kLoop = 1, kOnce = 2, kTimed = 3, kSlideLeft = 4 };

  // A sheet of its own, read from an open package (source 1, mode 1).
  // Columns or rows below 1 raise ERangeError.
  THob_Ani(Tzu_MrgFile &package, const std::string &entry, int32_t columns, int32_t rows);
  // Frames of a picture of the picture database (source 2, mode 0), drawn
  // onto the back surface.
  THob_Ani(int32_t pictureIndex, int32_t frameWidth, int32_t frameHeight, int32_t columns, int32_t rows);
  virtual ~THob_Ani();
  THob_Ani(const THob_Ani &) = delete;
  THob_Ani &operator=(const THob_Ani &) = delete;

  bool Active = false;
  std::unique_ptr<Tzu_Mem8bit> Sheet;
  int32_t PictureIndex = -1;
  int32_t Columns = 1;
  int32_t Rows = 1;
  TRect FrameRect{};
  int32_t X = 0, Y = 0;
  int32_t FrameWidth = 0, FrameHeight = 0;
  uint32_t Interval = 0;
  uint32_t StopAfter = 0; // mode 3; 0 never
  uint32_t LastFrameTime = 0;
  uint32_t StartTime = 0;
  int32_t FrameCounter = 0;
  std::function<void()> OnEnd;
  uint8_t Mode = kLoop;
  uint8_t Source = 1;
  int32_t SlideLimit = 0;

  void Start(int32_t x, int32_t y, uint32_t interval, uint32_t stopAfter);
  void Update();
  void Draw();
  // When active: Update, then Draw (a stop in this update still draws once).
  virtual void Run(Tzu_MenuHandler *handler);

private:
  void Stop();
};

// A countdown of whole seconds drawn as two 55 x 55 digits of "Str_Num".
class THob_Num {
public:
  // Count mode 0 takes the elapsed whole seconds off at each tick, mode 1
  // one second.
  explicit THob_Num(uint8_t countMode);
  ~THob_Num();
  THob_Num(const THob_Num &) = delete;
  THob_Num &operator=(const THob_Num &) = delete;

  int16_t X = 0, Y = 0, Width = 0, Height = 0;
  uint8_t CountMode = 0;
  std::unique_ptr<Tzu_Mem8bit> Digits;
  TRect DigitRects[10]{};
  uint32_t LastTick = 0;
  int32_t Value = 0;
  std::function<void()> OnExpire;
  bool Active = false;

  void SetBounds(int16_t x, int16_t y, int16_t width, int16_t height);
  void Start(int32_t seconds);
  void Tick();
  // Values 0..99: the units digit at (X - 27, Y) when the tens are 0, else
  // the tens at (X - 55, Y) and the units at (X, Y); 0 draws nothing.
  void Draw();
  void Render(Tzu_MenuHandler *handler);
};

} // namespace zu
