// The clickable controls: the picture button and its dialog variants, the
// button that can be dragged onto another control, and the draggable thumb
// that moves along one axis between two positions.
#pragma once

#include <cstdint>
#include <functional>

#include "gui/widgets/tzu_grbasic.h"

namespace zu {

// A button's picture is a horizontal strip of frames of the button's width,
// one per state: 0 normal, 1 pressed.
class Tzu_Button : public Tzu_GrBasic {
public:
  explicit Tzu_Button(Tzu_GrBasic *owner);

  uint8_t FontSize = 0;
  uint32_t PressTime = 0;
  int32_t State = 0;
  std::function<void()> OnClick;
  std::function<void()> OnRightClick;
  std::function<void(int32_t)> OnClickId;
  int32_t GlyphWidth = 8;
  int32_t GlyphHeight = 15;

  // 0, 1, 2 set the glyph cell to 8 x 15, 10 x 19 or 12 x 24; another code
  // changes only FontSize.
  void SetFontSize(uint8_t size);
  void SetCaption(const std::string &s) override;
  void SetLeft(int32_t v) override;
  void SetTop(int32_t v) override;
  void SetWidth(int32_t v) override;
  void SetHeight(int32_t v) override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  // Centres the caption in the button (parent's client coordinates).
  void CentreCaption();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  // A press is ignored while disabled or while the pressed frame shows (a
  // second press within 250 ms is lost).
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  // Returns the pressed frame to normal once more than 250 ms have passed
  // since the press; true at the moment it does.
  bool ReleaseAfterPress();
  void DrawFrame(bool transparent);
  void DrawCaption();
  // Pixel hit test of the current state frame.
  void HitTestFrame(Tzu_MenuHandler &handler);
};

// A dialog button: reports the click at the press, and its form is queued
// for hiding when the pressed frame returns to normal.
class Tzu_ModalButton : public Tzu_Button {
public:
  using Tzu_Button::Tzu_Button;
  void Paint() override;
};

// As the button, with the frame colour-keyed only when Transparent is set.
class Tzu_ModalButton2 : public Tzu_Button {
public:
  using Tzu_Button::Tzu_Button;
  void Paint() override;
};

// The press only shows; when the pressed frame returns to normal the form
// is queued for hiding and then OnClick fires. Acts only while drawn.
class Tzu_DoCloseButton : public Tzu_Button {
public:
  using Tzu_Button::Tzu_Button;
  void Paint() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// A button that follows the mouse while the left button holds it and is
// dropped onto the control under the mouse.
class Tzu_DragButton : public Tzu_GrBasic {
public:
  explicit Tzu_DragButton(Tzu_GrBasic *owner);

  bool Dragging = false;
  uint32_t PressTime = 0;
  int32_t State = 0;
  std::function<void(int32_t)> OnClick;
  // (the dragged button, the control under the mouse or nullptr)
  std::function<void(Tzu_DragButton *, TObject *)> OnDrop;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;
};

// A thumb dragged along one axis between MinPos and MaxPos.
class Tzu_ScrollButton : public Tzu_GrBasic {
public:
  explicit Tzu_ScrollButton(Tzu_GrBasic *owner);

  int32_t MinPos = 0;
  int32_t MaxPos = 0;
  int32_t GrabOffset = 0;
  std::function<void()> OnMove;
  std::function<void()> OnRelease;
  bool Dragging = false;
  uint8_t Axis = 0; // 0 horizontal (Left), 1 vertical (Top), else immovable

  void SetMinPos(int32_t v);
  void SetMaxPos(int32_t v);
  // Moves the thumb so the mouse keeps its grab offset, clamped to
  // MinPos..MaxPos; OnMove fires also when nothing moved.
  void MoveTo(int32_t p);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t *AxisField();
};

// The vertical thumb of a window's list or text: the 10 x 10 "scr005" at
// column `x`, standing at `top` and sliding from there down to `bottom`.
Tzu_ScrollButton *MakeListThumb(Tzu_GrBasic *owner, int32_t x, int32_t top, int32_t bottom);

} // namespace zu
