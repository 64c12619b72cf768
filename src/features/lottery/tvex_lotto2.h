// The lotto prize exchange: after a draw a winning ticket is exchanged for
// prizes, one picked in each of four groups (first to fourth prize). The
// window is built as the slot machine's prize-group window, with the right
// column holding two short groups.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

// The four prize multipliers of the lotto's item prizes (message 151,
// sub-code 42), one per group.
extern std::array<uint32_t, 4> LottoPrizeMultipliers;

class TVex_Lotto2 : public Tzu_Form {
public:
  struct TGroup {
    std::vector<std::string> Names;
    int32_t Count = 0, Top = 0, VisibleRows = 0, HoverRow = -1;
    int32_t PixelStep = 222;
    std::vector<uint8_t> Picked;
    Tzu_Button *Up = nullptr, *Down = nullptr;
    Tzu_ScrollButton *Thumb = nullptr;
  };
  static const std::array<std::vector<uint16_t>, 4> &GroupCodes();

  TVex_Lotto2();
  ~TVex_Lotto2() override;

  std::array<TGroup, 4> Groups;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *ConfirmButton = nullptr;

  // Created when missing and registered, then filled (151/42 and the
  // results window's claim).
  static void Open();
  void FillPrizeLists();
  void Confirm();
  static void Close();
  void TogglePick(int32_t group, int32_t index);
  void ScrollBy(int32_t group, int32_t delta);
  void ThumbMoved(int32_t group);
  int32_t PickedCount(int32_t group) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void PlaceThumb(int32_t group);
  int32_t RowAt(int32_t group, int32_t x, int32_t y) const;
  int32_t background_ = -1, track_ = -1;
};

extern TVex_Lotto2 *Vex_Lotto2;

} // namespace zu
