// The small-game sprite kit: plain objects that the board, card and lottery
// games draw into the work picture themselves instead of building widgets: a
// sprite button, a sprite image, a blinking text label, a message box with up
// to two answer buttons and a countdown timer in hundredths of a second.
// None is registered with the window manager; the owning game creates them,
// calls their hit test and drawing from its own painting, forwards presses
// and frees them. Their hit tests still set the window manager's hover.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/tobject.h"
#include "platform/rect.h"

namespace zu {

class Tzu_Mem8bit;
class Tzu_MenuHandler;
class Tzu_MrgFile;
class Tzu_PlainPic;

// The picture the kit draws into: the frame's work picture (nullptr when
// there is none; then nothing is drawn).
Tzu_PlainPic *SGameWorkPicture();

// A rectangle record for the games' hit areas.
TRect MakeIntRect(int32_t left, int32_t top, int32_t right, int32_t bottom);

class TW_SGameBtn : public TObject {
public:
  // With a package and a name the entry is read as an 8-bit picture (colour
  // key 0); without a package the name is looked up in the picture database.
  TW_SGameBtn(Tzu_MrgFile *package, const std::string &name);
  ~TW_SGameBtn() override;

  uint32_t PressTime = 0;
  uint8_t Frame = 0;
  uint16_t X = 0, Y = 0;
  uint16_t FrameWidth = 0, Height = 0;
  uint8_t Pressed = 0;
  uint8_t Hovered = 0;
  std::unique_ptr<Tzu_Mem8bit> Sprite;
  int32_t PictureIndex = 0;
  uint8_t Mode = 1; // 0 click, 1 press animation, 2 highlighted when away
  uint8_t Enabled = 1;
  std::function<void(int32_t x, int32_t y)> OnClickAt; // mode 0
  std::function<void()> OnClick;                       // modes 1 and 2
  uint8_t Visible = 1;

  void SetBounds(uint16_t x, uint16_t y, uint16_t frameWidth, uint16_t height);
  // Whether the window pixel (x, y) lies on the shown button.
  bool HoverStaysAt(int32_t x, int32_t y) const override;
  void HitTest(Tzu_MenuHandler &handler);
  void Press(int32_t x, int32_t y);
  void Render();

private:
  bool MouseOver() const;
};

class TW_SGameImage : public TObject {
public:
  TW_SGameImage(Tzu_MrgFile *package, const std::string &name);
  ~TW_SGameImage() override;

  std::unique_ptr<Tzu_Mem8bit> Sprite;
  uint32_t Spare = 0;
  int16_t X = 0, Y = 0, Width = 0, Height = 0;
  uint8_t Visible = 1;

  void SetBounds(int16_t x, int16_t y, int16_t width, int16_t height);
  void Render();
};

class TW_SGameLabel : public TObject {
public:
  TW_SGameLabel();

  uint8_t Visible = 1;
  uint8_t Shown = 1;
  uint8_t Blinking = 0;
  uint32_t BlinkTime = 0;
  std::string Text;
  uint32_t Spare = 0;
  uint16_t X = 0, Y = 0, MaxWidth = 0, LineHeight = 0;
  uint32_t OnTime = 500, OffTime = 500;
  uint16_t BackColor = 0;
  uint16_t FontColor = 0xFFFF;

  void SetBounds(uint16_t x, uint16_t y, uint16_t maxWidth, uint16_t lineHeight);
  void SetBlinking(bool on);
  void SetShown(bool on);
  void Render();
};

class TW_SGameMsgForm : public TObject {
public:
  struct TLine {
    std::string text;
    int32_t x = 0, y = 0, width = 0, height = 0;
  };

  TW_SGameMsgForm();
  ~TW_SGameMsgForm() override;

  int32_t Background = -1;
  uint8_t Mode = 0; // 0 no buttons, 1 two buttons, 2 one button
  std::vector<TLine> Lines;
  std::unique_ptr<TW_SGameBtn> YesButton;
  std::unique_ptr<TW_SGameBtn> NoButton;
  uint32_t Tag = 0;
  std::function<void(int32_t answer, uint32_t tag)> OnAnswer;
  uint16_t Left = 302, Top = 228, Width = 196, Height = 144;
  uint8_t Visible = 0;
  std::function<void()> OnClosed; // one-shot

  void ShowMessage(const std::string &text, uint8_t mode, uint32_t tag,
                   std::function<void(int32_t answer, uint32_t tag)> onAnswer);
  // Whether the window pixel (x, y) lies on the shown box.
  bool HoverStaysAt(int32_t x, int32_t y) const override;
  void HitTest(Tzu_MenuHandler &handler);
  // A press on the box itself (the game calls it): answers Yes in mode 0.
  void Press();
  void AnswerYes();
  void AnswerNo();
  void Render();
};

class TW_Timer : public TObject {
public:
  TW_Timer() = default;

  uint32_t LastTick = 0;
  uint8_t Running = 0;
  uint32_t Remaining = 0; // hundredths of a second
  uint32_t Reload = 0;
  int32_t UserValue = 0;
  uint8_t Hours = 0, Minutes = 0, Seconds = 0, Hundredths = 0;
  std::function<void(int32_t userValue)> OnExpired;

  // Each part at most 255, else ERangeError.
  void SetTime(int32_t hours, int32_t minutes, int32_t seconds, int32_t hundredths);
  void SetRemainingAndReload(uint32_t hundredths);
  void SetRemaining(uint32_t hundredths);
  void SetRunning(bool on);
  // Called by the owning game every frame.
  void Tick();

private:
  // Splits Remaining into the display fields (hours above 255 raise).
  void Split();
};

} // namespace zu
