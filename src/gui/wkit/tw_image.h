// The picture widget of the W kit: a picture (or a rectangle cut out of
// one) with an optional one-line text and press and release events carrying
// its ID. The W select form builds its scroll controls from it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "gui/widgets/tzu_grbasic.h"

namespace zu {

class TW_Image : public Tzu_GrBasic {
public:
  explicit TW_Image(Tzu_GrBasic *owner);

  uint8_t Alignment = 1; // 0 left, 1 centred, 2 right
  std::string Text;
  int32_t TextX = 0; // screen coordinates, fixed when the text is set
  int32_t TextY = 0;
  int32_t TextWidth = 0;
  int32_t TextLineHeight = 16;
  std::function<void(int32_t id)> OnLeftDown;
  std::function<void(int32_t id)> OnLeftUp;
  TRect SourceRect{};

  // Places the text by the alignment and the owner's position now; a later
  // move of the owner leaves it where it was.
  void SetText(const std::string &text);
  // Takes effect at the next SetText.
  void SetAlignment(uint8_t a) { Alignment = a; }

  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void Paint() override {}
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
};

} // namespace zu
