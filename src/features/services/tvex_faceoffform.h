// The two style pickers: the head and body style of the player's child
// (sent as an appearance change of kind 2) and the stall carpet with the
// stall keeper's style (sent as stall command 45), each stepped with arrows
// or a thumb while an animated figure previews the choice.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "features/services/style_preview.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_ScrollButton;

class TVex_FaceOffForm : public Tzu_Form {
public:
  static constexpr int32_t kHeadThumbLow = 87, kHeadThumbHigh = 138;
  static constexpr int32_t kBodyThumbLow = 248, kBodyThumbHigh = 299;

  TVex_FaceOffForm();
  ~TVex_FaceOffForm() override;

  TStylePreview Preview;
  uint8_t Head = 1, Body = 1;
  uint8_t HeadEnd1 = 4, BodyEnd1 = 8, HeadEnd2 = 132, BodyEnd2 = 134;
  int32_t Purpose = 0;
  Tzu_Button *PrevHead = nullptr, *NextHead = nullptr, *PrevBody = nullptr, *NextBody = nullptr;
  Tzu_ScrollButton *HeadThumb = nullptr, *BodyThumb = nullptr;
  Tzu_Button *ConfirmButton = nullptr, *CancelButton = nullptr;

  void Open(uint8_t head, uint8_t body, int32_t purpose);
  void NextHeadClick();
  void PrevHeadClick();
  void NextBodyClick();
  void PrevBodyClick();
  void HeadThumbMoved();
  void BodyThumbMoved();
  void PlaceHeadThumb();
  void PlaceBodyThumb();
  void Confirm();
  void Cancel();

  // The first and last style of the set a value belongs to.
  static uint8_t SetStart(uint8_t v) { return v >= 128 ? 128 : 1; }
  uint8_t HeadEnd(uint8_t v) const { return v >= 128 ? HeadEnd2 : HeadEnd1; }
  uint8_t BodyEnd(uint8_t v) const { return v >= 128 ? BodyEnd2 : BodyEnd1; }

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void ApplyArrows();
};

class TVex_FaceOffForm2 : public Tzu_Form {
public:
  static constexpr uint8_t kCarpets = 10, kStyles = 16;

  TVex_FaceOffForm2();
  ~TVex_FaceOffForm2() override;

  TStylePreview Preview;
  uint8_t Carpet = 1, Style = 1;
  std::array<int32_t, kCarpets> CarpetPictures{};
  Tzu_Button *PrevCarpet = nullptr, *NextCarpet = nullptr, *PrevStyle = nullptr, *NextStyle = nullptr;
  Tzu_ScrollButton *CarpetThumb = nullptr, *StyleThumb = nullptr;
  Tzu_Button *ConfirmButton = nullptr, *CancelButton = nullptr;

  void Open(uint8_t carpet, uint8_t style);
  void NextCarpetClick();
  void PrevCarpetClick();
  void NextStyleClick();
  void PrevStyleClick();
  void CarpetThumbMoved();
  void StyleThumbMoved();
  void PlaceCarpetThumb();
  void PlaceStyleThumb();
  void Confirm();
  void Cancel();
  // The figure shape a role style previews: 11..18 for styles 1..8,
  // 138..145 for 9..16.
  static int32_t StyleShape(uint8_t style) { return style <= 8 ? style + 10 : style + 129; }

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern std::unique_ptr<TVex_FaceOffForm> Vex_FaceOffForm;
extern std::unique_ptr<TVex_FaceOffForm2> Vex_FaceOffForm2;

// The child's appearance item: the picker opens on the child's two look
// bytes.
void OpenChildStylePicker(uint8_t head, uint8_t body, int32_t purpose);
// The portable stall's free place: the picker opens on carpet 1, style 1.
void OpenStallStylePicker();
// Leaving the world: both pickers go.
void FreeStylePickers();

} // namespace zu
