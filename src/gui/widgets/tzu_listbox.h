// A self-drawn vertical scroll bar, a plain text list that picks a row by
// click, and a list with a scroll bar, markup rows and configurable colours.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/widgets/tzu_grbasic.h"

namespace zu {

class TRav_ScrollBar;

// The arrows and the track belong to the owner window's background picture;
// the bar draws only its thumb and, for one frame, a pressed arrow.
class Tzu_ScrollBar : public Tzu_GrBasic {
public:
  explicit Tzu_ScrollBar(Tzu_GrBasic *owner);

  bool Dragging = false;
  bool UpPressed = false;
  bool DownPressed = false;
  bool LeftPressed = false; // the horizontal orientation's flags
  bool RightPressed = false;
  uint8_t Orientation = 1; // 1 vertical, 0 horizontal (no window uses it)
  int32_t ArrowStep = 1;
  int32_t PageStep = 4;
  int32_t ArrowWidth = 18;
  int32_t ArrowHeight = 20;
  int32_t TrackWidth = 10;
  int32_t TrackLength = 110;
  int32_t ThumbPos = 0;
  int32_t ThumbWidth = 24;
  int32_t ThumbLength = 20;
  int32_t Position = 0;
  int32_t Min = 0;
  int32_t Max = 0;
  int32_t GrabOffset = 0;
  int32_t UpPicture = -1;
  int32_t DownPicture = -1;
  int32_t ThumbPicture = -1;
  std::function<void()> OnChange; // the user moved the position

  // Enabled exactly when min < max.
  void SetRange(int32_t min, int32_t max, int32_t position);
  // Clamps; the thumb stays and OnChange does not fire.
  void SetPosition(int32_t p);
  // Never below Min; lowers Position; disables when Min = Max.
  void SetMax(int32_t m);
  void RecalcThumb();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t Travel() const { return TrackLength - ThumbLength; }
};

// The 26 x 166 scroll bar beside a grid of item cells (its arrows and thumb
// the pictures scr001 to scr003), shown; the thumb runs between the two
// 20-pixel arrows unless the window's track is shorter.
Tzu_ScrollBar *MakeCellGridScrollBar(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t trackLength = 166 - 2 * 20);

class Tzu_ListBox : public Tzu_GrBasic {
public:
  explicit Tzu_ListBox(Tzu_GrBasic *owner);

  int32_t Selected = -1;
  bool AutoSize = true;
  bool HoverHighlight = true;
  bool Selectable = true;
  uint8_t FontSize = 0;
  std::vector<std::string> Items;
  std::function<void(int32_t index)> OnSelect;
  uint16_t NormalColor = 0xF800;
  uint16_t HoverFontColor = 0x07E0;
  uint16_t HoverBackColor = 0xF800;
  uint16_t SelectedFontColor = 0xFFE0;
  uint16_t SelectedBackColor = 0x001F;
  int32_t GlyphWidth = 8;
  int32_t GlyphHeight = 15;

  virtual void SetFontSize(uint8_t code);
  // Empties the rows and the selection; the size stays.
  virtual void Clear();
  // Appends a row; with AutoSize the box grows to hold it.
  virtual void AddItem(const std::string &text);

  void Paint() override {}
  void Render(Tzu_MenuHandler &handler) override;
  // The first row under the mouse becomes Selected; OnSelect fires with the
  // selection, also when the click missed every row.
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

protected:
  int32_t ItemCount() const { return static_cast<int32_t>(Items.size()); }
};

class TScrollListBox : public Tzu_ListBox {
public:
  // The bar (with its buttons) joins the owner first, the list after it, so
  // the bar is drawn over the list.
  explicit TScrollListBox(Tzu_GrBasic *owner);

  int32_t RowGap = 0;
  TRav_ScrollBar *ScrollBar = nullptr;

  int32_t RowHeight() const { return GlyphHeight + RowGap; }
  int32_t FirstRow() const;

  void SetVisible(bool visible) override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) override;
  void SetFontSize(uint8_t code) override;
  void Clear() override;
  void AddItem(const std::string &text) override;

  void PlaceScrollBar();
  void SetRowGap(int32_t g);
  void SetBarPicture(const std::string &name, int32_t width, int32_t pictureHeight);
  void SetUpButton(const std::string &name, int32_t width, int32_t height);
  void SetDownButton(const std::string &name, int32_t width, int32_t height);
  void SetThumb(const std::string &name, int32_t width, int32_t height);

private:
  void SyncRowHeight();
  TRect SlotRect(int32_t slot, int32_t bytes) const;
};

} // namespace zu
