/*
 * Loads colour-keyed pictures from a package, trims text, and runs two pieces driven by the clock:
 * a sprite animation and a countdown of seconds. Both work by polling: Start stamps zu_NowTime and
 * later calls compare the stamp with the clock, so nothing advances unless the owner keeps
 * calling. The animation's Run updates and draws together, while the countdown's Render only draws
 * and needs separate calls to Tick. Their ends are reported through the OnEnd and OnExpire
 * callbacks.
 */
#include "games/table/hob_kit.h"

#include "base/clock.h"
#include "base/errors.h"
#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "text/zu_tpu_chin.h"

namespace zu {

namespace {

// The glyph of the blank double-byte character.
constexpr uint16_t kBlankGlyph = 13094;
constexpr int32_t kDigitSide = 55;

// A lead byte below 0x80 is a single-byte character and is never looked up; a last byte without a
// partner is not a pair.
bool BlankPair(const std::string &s, size_t at) {
  if (at + 1 >= s.size())
    return false;
  const auto lead = static_cast<uint8_t>(s[at]);
  return lead >= 0x80 && Tzu_Chinese::GlyphIndex(lead, static_cast<uint8_t>(s[at + 1])) == kBlankGlyph;
}

} // namespace

std::unique_ptr<Tzu_Mem8bit> LoadGamePicture(const std::string &path, const std::string &entry) {
  auto picture = std::make_unique<Tzu_Mem8bit>();
  Tzu_MrgFile package(path);
  picture->LoadSpriteFromMrg(package, entry);
  picture->SetTransparent(true);
  picture->SetColorKey(0);
  return picture;
}

std::string TrimBlankEnds(const std::string &text) {
  size_t first = 0;
  size_t last = text.size(); // one past the end
  while (first < last) {
    if (static_cast<uint8_t>(text[first]) <= 32)
      ++first;
    else if (first + 2 <= last && BlankPair(text, first))
      first += 2;
    else
      break;
  }
  // Stopping at `first` means a wholly blank text gives an empty string.
  while (last > first) {
    if (static_cast<uint8_t>(text[last - 1]) <= 32)
      --last;
    else if (last - first >= 2 && BlankPair(text, last - 2))
      last -= 2;
    else
      break;
  }
  return text.substr(first, last - first);
}

// ---- THob_Ani ----

THob_Ani::THob_Ani(Tzu_MrgFile &package, const std::string &entry, int32_t columns, int32_t rows) {
  // Checked before the divisions below, which a zero count would break.
  if (columns < 1 || rows < 1)
    throw ERangeError("animation sheet of " + std::to_string(columns) + " x " + std::to_string(rows) + " frames");
  Sheet = std::make_unique<Tzu_Mem8bit>();
  Sheet->LoadSpriteFromMrg(package, entry);
  Sheet->SetTransparent(true);
  Sheet->SetColorKey(0);
  Columns = columns;
  Rows = rows;
  // Whole-number division: a sheet 100 wide with 6 columns gives frames of 16, and the last 4
  // pixels are not shown.
  FrameWidth = Sheet->Width / columns;
  FrameHeight = Sheet->Height / rows;
  FrameRect = {0, 0, FrameWidth, FrameHeight};
  Mode = kLoop;
  Source = 1;
}

THob_Ani::THob_Ani(int32_t pictureIndex, int32_t frameWidth, int32_t frameHeight, int32_t columns, int32_t rows) {
  if (columns < 1 || rows < 1)
    throw ERangeError("animation sheet of " + std::to_string(columns) + " x " + std::to_string(rows) + " frames");
  PictureIndex = pictureIndex;
  FrameWidth = frameWidth;
  FrameHeight = frameHeight;
  Columns = columns;
  Rows = rows;
  FrameRect = {0, 0, frameWidth, frameHeight};
  // Mode 0 matches no case in Update, so the frames repeat until Active is cleared from outside.
  Mode = 0;
  Source = 2;
}

THob_Ani::~THob_Ani() { Active = false; }

void THob_Ani::Start(int32_t x, int32_t y, uint32_t interval, uint32_t stopAfter) {
  X = x;
  Y = y;
  Interval = interval;
  StopAfter = stopAfter;
  Active = true;
  FrameCounter = 0;
  StartTime = zu_NowTime;
  LastFrameTime = 0;
}

// Active is cleared before the callback, so a Start made inside OnEnd stays in force. OnEnd must
// not destroy the animation, because Run still draws after it.
void THob_Ani::Stop() {
  Active = false;
  if (OnEnd)
    OnEnd();
}

void THob_Ani::Update() {
  if (!Active)
    return;
  const uint32_t now = zu_NowTime;
  // At most one frame is advanced per call, so a late call delays frames rather than skipping
  // them.
  if (TicksBetween(LastFrameTime, now) > Interval) {
    LastFrameTime = now;
    const int32_t frames = Columns * Rows;
    if (FrameCounter >= frames)
      FrameCounter %= frames;
    // Frames run left to right, then down: with 6 columns, counter 7 is column 1 of row 1.
    const int32_t column = FrameCounter % Columns;
    const int32_t row = FrameCounter / Columns;
    FrameRect = {column * FrameWidth, row * FrameHeight, (column + 1) * FrameWidth, (row + 1) * FrameHeight};
    ++FrameCounter;
  }
  switch (Mode) {
  case kOnce:
    // The counter is compared before the last column is reached: a sheet
    // of six columns shows frames 0 to 4.
    if (FrameCounter == Columns - 1)
      Stop();
    break;
  case kTimed:
    if (StopAfter != 0 && TicksBetween(StartTime, now) > StopAfter)
      Stop();
    break;
  case kSlideLeft:
    // The step is taken at each Update, whatever the Interval, so the slide's speed follows the
    // call rate.
    X -= 3;
    if (X < SlideLimit)
      Active = false;
    if (OnEnd)
      OnEnd();
    break;
  default:
    break;
  }
}

void THob_Ani::Draw() {
  if (Source == 1) {
    if (Sheet && ScenePicture)
      ScenePicture->DrawRect(X, Y, *Sheet, FrameRect, true);
  } else if (PictureIndex >= 0) {
    GuiCanvas().DrawPictureRect(PictureIndex, true, FrameRect, X, Y);
  }
}

void THob_Ani::Run(Tzu_MenuHandler *) {
  if (!Active)
    return;
  Update();
  Draw();
}

// ---- THob_Num ----

THob_Num::THob_Num(uint8_t countMode) : CountMode(countMode) {
  Digits = LoadGamePicture("pic\\HobGame.mrg", "Str_Num");
  for (int32_t d = 0; d < 10; ++d)
    DigitRects[d] = {kDigitSide * d, 0, kDigitSide * (d + 1), kDigitSide};
}

THob_Num::~THob_Num() = default;

void THob_Num::SetBounds(int16_t x, int16_t y, int16_t width, int16_t height) {
  X = x;
  Y = y;
  Width = width;
  Height = height;
}

void THob_Num::Start(int32_t seconds) {
  LastTick = zu_NowTime;
  Value = seconds;
  Active = true;
}

void THob_Num::Tick() {
  if (!Active)
    return;
  const uint32_t now = zu_NowTime;
  const uint32_t elapsed = TicksBetween(LastTick, now);
  if (Value != 0 && elapsed > 1000) {
    // After 2500 ms, mode 0 takes off 2 and mode 1 takes off 1.
    const int64_t step = CountMode == 0 ? elapsed / 1000 : 1;
    const int64_t left = Value - step;
    // Held at 0 so that a step larger than the rest still meets the expiry test below.
    Value = left < 0 ? 0 : static_cast<int32_t>(left);
    LastTick = now;
  }
  // Reached in the same call that counts down to 0; Start(0) expires at the first Tick.
  if (Value == 0) {
    Active = false;
    if (OnExpire)
      OnExpire();
  }
}

void THob_Num::Draw() {
  if (Value < 0 || Value > 99 || !Digits || !ScenePicture)
    return;
  const int32_t tens = Value / 10, units = Value % 10;
  if (tens == 0 && units == 0)
    return;
  // A lone digit is centred on the 110 pixels that two digits fill, from X - 55 to X + 55.
  if (tens == 0) {
    ScenePicture->DrawRect(X - 27, Y, *Digits, DigitRects[units], true);
    return;
  }
  ScenePicture->DrawRect(X - 55, Y, *Digits, DigitRects[tens], true);
  ScenePicture->DrawRect(X, Y, *Digits, DigitRects[units], true);
}

void THob_Num::Render(Tzu_MenuHandler *) {
  if (Active)
    Draw();
}

} // namespace zu
