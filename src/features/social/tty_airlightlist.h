// The pop-up list of the sky-lantern window's samples, also the name list
// of the player-name input and the organisation member list. Its layout
// (size, buttons, rows and colours) follows from the background picture it
// is created with.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

class Tty_AirLightList : public Tzu_Form {
public:
  enum TLayout : uint8_t { kSubjects, kWishes, kNames, kMembers };

  // layout: "tnd005", "tnd006", "add007" or "alf001".
  explicit Tty_AirLightList(const std::string &layout);

  int32_t FirstSlot = 0;
  int32_t RowsShown = 0;
  uint8_t Mode = 0; // 0 subjects, 1 wishes, 3 names, 4 members
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;
  int32_t TrackPicture = -1;
  std::string LayoutName;
  std::vector<std::string> Items, Second;
  uint8_t ShowSecond = 0;
  int32_t ItemCount = 0;
  int32_t RowsPerPage = 0;
  int32_t Selected = 0;
  int32_t FirstShown = 0;
  // The owner's step after a row was picked (the item index).
  std::function<void(int32_t)> OnPick;

  TLayout Layout() const { return layout_; }
  void Show(uint8_t mode);
  void Hide();
  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();
  void CloseClick() { FirstShown = 0; }
  // The item of a click at a screen point, -1 for none.
  int32_t ItemAt(int32_t x, int32_t y) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  TRect RowRect(int32_t row, bool forClick) const;
  TLayout layout_ = kSubjects;
};

} // namespace zu
