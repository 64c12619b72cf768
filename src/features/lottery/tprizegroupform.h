// The prize-group window shape shared by the lotto prize exchange and the
// slot machine's prize groups: N groups side by side, each a scrolled list
// of item names in which a click picks or unpicks an item up to the group's
// limit, a close button and a confirm button that sends the picks.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;

template <std::size_t N> class TPrizeGroupForm : public Tzu_Form {
public:
  struct TGroup {
    std::vector<std::string> Names;
    int32_t Count = 0, Top = 0, VisibleRows = 0, HoverRow = -1;
    int32_t PixelStep = 222;
    std::vector<uint8_t> Picked;
    Tzu_Button *Up = nullptr, *Down = nullptr;
    Tzu_ScrollButton *Thumb = nullptr;
  };
  // Where a group's rows lie in the window, how many show at once, and
  // where its scroll controls sit (the up and down buttons' left, the thumb
  // one pixel right of them; the lowest positions counted from the window's
  // bottom).
  struct TGroupPlace {
    int32_t rowsLeft, rowsTop, visibleRows;
    int32_t controlsLeft, upTop, downFromBottom, thumbTop, thumbFromBottom;
  };

  std::array<TGroup, N> Groups;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *ConfirmButton = nullptr;

  // Sends the picks (the confirm button).
  virtual void Confirm() = 0;
  // A left click on a row of a group toggles its item.
  void TogglePick(int32_t group, int32_t index);
  void ScrollBy(int32_t group, int32_t delta);
  void ThumbMoved(int32_t group);
  int32_t PickedCount(int32_t group) const;

  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  // The frame, the background and track pictures, the close button (which
  // calls `close`), the confirm button and every group's scroll controls.
  TPrizeGroupForm(const std::array<TGroupPlace, N> &places, void (*close)());
  virtual int32_t PickLimit(int32_t group) const = 0;
  // The note shown when a full group is clicked once more.
  virtual std::string GroupFullText(int32_t group) const = 0;
  const TGroupPlace &PlaceOf(int32_t group) const { return places_.at(static_cast<std::size_t>(group)); }
  void PlaceThumb(int32_t group);
  int32_t RowAt(int32_t group, int32_t x, int32_t y) const;
  // The group's visible rows at its place: the hovered row yellow on red, a
  // picked one blue on green, the others plain.
  void PaintRows(int32_t group) const;

  int32_t background_ = -1, track_ = -1;

private:
  std::array<TGroupPlace, N> places_;
};

extern template class TPrizeGroupForm<3>;
extern template class TPrizeGroupForm<4>;

} // namespace zu
