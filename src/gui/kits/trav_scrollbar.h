// The vertical scroll bar feature windows put beside a list of rows. It adds
// an up button, a down button and a thumb to its owner form, draws the track
// between them, and repeats a step while the track is held. The owner reads
// FirstRow and ShownRows whenever it draws its list.
#pragma once

#include <cstdint>
#include <string>

#include "gui/widgets/tzu_grbasic.h"

namespace zu {

class Tzu_Button;
class Tzu_ScrollButton;

// The span a list's thumb runs along, from `top` (the first row shown) to
// `bottom` (the last page shown), for the windows that draw their own scroll
// column. Both ways round down, so a thumb short of the bottom never shows
// the last page and a list that fits its rows keeps the thumb at the top.
struct TThumbTrack {
  int32_t top = 0;
  int32_t bottom = 0;

  // The first row shown for a thumb at `thumbTop`; 0 when the rows fit.
  constexpr int32_t RowAt(int32_t thumbTop, int32_t rows, int32_t shown) const {
    return rows <= shown ? 0 : (rows - shown) * (thumbTop - top) / (bottom - top);
  }
  // The thumb's place for `firstRow`; the top when the rows fit.
  constexpr int32_t ThumbAt(int32_t firstRow, int32_t rows, int32_t shown) const {
    return rows <= shown ? top : top + (bottom - top) * firstRow / (rows - shown);
  }
};

class TRav_ScrollBar : public Tzu_GrBasic {
public:
  // Creates the buttons and the thumb on the owner first, then links itself.
  explicit TRav_ScrollBar(Tzu_GrBasic *owner);

  int32_t VisibleRows = 0;
  int32_t TrackPicture = -1;
  int32_t BackgroundPicture = -1;
  int32_t RowCount = 0;
  int32_t PageStart = 0;
  int32_t ShownRows = 0;
  int32_t FirstRow = 0;
  int32_t TrackX = 0;
  int32_t TrackY = 0;
  uint16_t TrackWidth = 15;
  uint16_t TrackPictureHeight = 200;
  uint16_t BackgroundHeight = 300;
  uint16_t TrackTopPart = 0;
  uint16_t TrackBottomSource = 0;
  uint8_t RowHeight = 20; // owners set their own row height
  uint16_t TrackLength = 0;
  bool LowerHeld = false;
  bool UpperHeld = false;
  uint32_t LastRepeat = 0;
  uint16_t RepeatInterval = 60;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;

  // Own bounds; the up button goes to the top-left corner, the down button
  // to the bottom; then Relayout.
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void PlaceUpButton(int32_t left, int32_t top, int32_t width, int32_t height);
  void PlaceDownButton(int32_t left, int32_t top, int32_t width, int32_t height);
  // The thumb's bounds only.
  void PlaceThumb(int32_t left, int32_t top, int32_t width, int32_t height);
  void SetUpButtonPicture(const std::string &name);
  void SetDownButtonPicture(const std::string &name);
  void SetThumbPicture(const std::string &name);
  void SetTrackPicture(const std::string &name);
  void SetBackgroundPicture(const std::string &name);

  // Recomputes the track from the buttons' geometry. It forgets the row
  // count, so owners set the count after placing the buttons.
  void Relayout();
  // The row count, the rows shown and the auto-repeat interval (200, 150,
  // 100 or 60 ms as the count grows); the first row stays.
  void SetItemCount(int32_t n);
  void ScrollToTop();
  void ScrollToBottom();
  void ScrollUp();
  void ScrollDown();
  void PlaceThumbFromRow();
  void ThumbMoved();
  void SetVisibleAll(bool visible);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;

private:
  TPoint OwnerCorner() const;
};

} // namespace zu
