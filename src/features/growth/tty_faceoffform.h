// The appearance change window: a new head style (portrait) and body style
// (sprite set) for the own character, picked with arrows or sliders and
// previewed live; confirming sends request 145.
#pragma once

#include <cstdint>
#include <memory>

#include "features/services/style_preview.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_ScrollButton;

class Tty_FaceOffForm : public Tzu_Form {
public:
  Tty_FaceOffForm();
  ~Tty_FaceOffForm() override;

  uint8_t head = 1, body = 1;
  uint8_t headMax1 = 4, bodyMax1 = 8, headMax2 = 132, bodyMax2 = 134;
  uint8_t purpose = 0;
  TStylePreview Preview;
  bool special = false;   // the own character is in a special form
  bool thirdTurn = false; // the third-turn flag at creation

  Tzu_Button *HeadPrev = nullptr, *HeadNext = nullptr, *BodyPrev = nullptr, *BodyNext = nullptr;
  Tzu_ScrollButton *HeadThumb = nullptr, *BodyThumb = nullptr;
  Tzu_Button *ConfirmButton = nullptr, *CancelButton = nullptr;

  void Open(uint8_t headStyle, uint8_t bodyStyle, uint8_t newPurpose);
  void HeadNextClick();
  void HeadPreviousClick();
  void BodyNextClick();
  void BodyPreviousClick();
  void HeadMoved();
  void BodyMoved();
  void PlaceThumbs();
  void Confirm();
  void Cancel();
  void Close();

  uint8_t Split() const { return special ? 138 : 128; }
  uint8_t RangeStart(uint8_t v) const;
  // The sprite set a body style stands for.
  int32_t BodySet() const;
  // The portrait (first index, kind, number) of the head style.
  void PortraitOf(int32_t &first, int32_t &kind, int32_t &number) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void SetArrows(uint8_t v, uint8_t max1, uint8_t max2, Tzu_Button *prev, Tzu_Button *next);
  uint8_t RangeMax(uint8_t v, uint8_t max1, uint8_t max2) const { return v < Split() ? max1 : max2; }
};

extern std::unique_ptr<Tty_FaceOffForm> ty_FaceOffForm;

// The three openers (NPC service 35: purpose 0; item 40759: 1; the third
// turn: 3): the window is created when missing and opened on the own look
// and shape.
void OpenFaceOffForm(uint8_t purpose);

} // namespace zu
