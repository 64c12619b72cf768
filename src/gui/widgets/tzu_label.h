// Text labels (sized to their caption, or fixed with aligned text), the
// label with a hint box, and the item icon control with drag and drop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "gui/widgets/tzu_grbasic.h"

namespace zu {

// The second text colour of a blinking label, from the font colour alone:
// the channels rotate; when that gives the same colour, a brighter swap.
uint16_t BlinkColorOf(uint16_t fontColor);

// A label that measures its caption and can size and centre itself.
class Tzu_Label : public Tzu_GrBasic {
public:
  explicit Tzu_Label(Tzu_GrBasic *owner);

  bool AutoSize = true;
  bool BlinkPhase = false;
  uint32_t BlinkTime = 0;
  int32_t Outlined = 0;
  uint8_t Alignment = 0; // 0 left, 1 centred, 2 right
  uint8_t FontSize = 0;
  int32_t TextWidth = 0;
  int32_t TextHeight = 15;
  bool Blink = false;
  uint16_t BlinkColor = 0;
  // A fixed label (AutoSize off) whose caption is wider than the label
  // shows the whole characters of its head that fit, rather than running
  // past its field; Caption keeps the whole text, which its hint shows
  // (with HasHint) while the mouse rests on the label.
  bool CutToWidth = false;

  void SetCaption(const std::string &s) override;
  void SetFontSize(uint8_t size);
  void SetAutoSize(bool b);
  void SetAlignment(uint8_t a);
  void SetLeft(int32_t v) override;
  void SetTop(int32_t v) override;
  // Moves without clamping, then re-applies AutoSize.
  void MoveTo(int32_t x, int32_t y);
  void SetFontColor(uint16_t c) override;
  void SetBackColor(uint16_t c) override;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void ShowHint() override;

private:
  void Measure();
  // The caption as drawn: the whole of it, or its head cut to the width.
  std::string_view ShownCaption();
  std::string cutCaption_, cutFrom_;
  int32_t cutWidth_ = -1;
};

// A label of the size its owner gives, with the text aligned inside. It is
// drawn but never hovered.
class Tzu_FixedLabel : public Tzu_GrBasic {
public:
  explicit Tzu_FixedLabel(Tzu_GrBasic *owner);

  bool AutoAlign = true;
  bool BlinkPhase = false;
  uint32_t BlinkTime = 0;
  uint8_t Alignment = 0;
  uint8_t FontSize = 0;
  int32_t GlyphWidth = 8;
  int32_t GlyphHeight = 15;
  bool Blink = false;
  uint16_t BlinkColor = 0;

  void SetCaption(const std::string &s) override;
  void SetFontSize(uint8_t size);
  void SetAlignment(uint8_t a);
  void SetLeft(int32_t v) override;
  void SetTop(int32_t v) override;
  void SetFontColor(uint16_t c) override;
  void SetBackColor(uint16_t c) override;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// A fixed label that is hovered and shows its hint in a yellow box.
class TRav_Label : public Tzu_FixedLabel {
public:
  using Tzu_FixedLabel::Tzu_FixedLabel;
  void Render(Tzu_MenuHandler &handler) override;
  void ShowHint() override;
};

// One item icon (Picture holds the item icon number); it can be dragged onto
// other controls and reports double clicks.
class Tzu_Image : public Tzu_GrBasic {
public:
  explicit Tzu_Image(Tzu_GrBasic *owner);

  bool Empty = false;
  bool Dragging = false;
  std::function<void(int32_t)> OnDblClick;
  std::function<void()> OnDragStart;
  // (the dragged image, the control under the mouse or nullptr)
  std::function<void(Tzu_Image *, TObject *)> OnDrop;

  void SetEmpty(bool b) { Empty = b; }

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void DblClick() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;

  // The bag, equipment and shortcut slots do not draw their icon in place
  // while dragged: they leave it to the window manager, which draws the
  // icon they store in DraggedIcon at the pointer. Those slots return true.
  virtual bool UsesSharedDragIcon() const { return false; }
};

} // namespace zu
