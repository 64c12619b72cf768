// The Hob widget kit: buttons and item images that report to their owner
// with their ID, a scroll controller that is not itself a widget, two text
// and picture bars placed in screen coordinates, and a modal hint window for
// a few lines of text. The item mall, the inlay and strengthening windows,
// the small map, the offline study window and the shark-race menus are built
// from it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/cell_hover.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"
#include "gui/widgets/tzu_tabbutton.h"

namespace zu {

using HobIdAction = std::function<void(int32_t id)>;

class THob_AddButton : public Tzu_Button {
public:
  explicit THob_AddButton(Tzu_GrBasic *owner) : Tzu_Button(owner) {}

  HobIdAction OnLeftAction;
  HobIdAction OnRightAction;

  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
};

class THob_TabButton : public Tzu_TabButton {
public:
  explicit THob_TabButton(Tzu_GrBasic *owner) : Tzu_TabButton(owner) {}

  HobIdAction OnTabAction;

  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// Pages a list with up and down buttons and a thumb on its owner window. The
// owner draws the track (DrawTrack) from its own painting and reads the
// first and last visible index.
class THob_Scroll {
public:
  // orientation 0 horizontal, 1 vertical
  THob_Scroll(Tzu_GrBasic *owner, uint8_t orientation);
  virtual ~THob_Scroll() = default;
  THob_Scroll(const THob_Scroll &) = delete;
  THob_Scroll &operator=(const THob_Scroll &) = delete;

  int32_t PageSize = 0;
  int32_t Position = 0;
  Tzu_GrBasic *Owner = nullptr;
  int32_t MaxPosition = 0;
  std::function<void()> OnChange;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;
  int32_t TrackPicture = -1;
  uint16_t TrackX = 0, TrackY = 0, TrackWidth = 0, TrackHeight = 0;
  int32_t FirstVisible = 0;
  int32_t LastVisible = 0;
  bool BottomCap = false;

  // (x, y, width, length) relative to the owner's Left and Top; a length of
  // 30 or less raises ERangeError.
  void Setup(int32_t x, int32_t y, int32_t width, int32_t length);
  void SetTrackRect(int32_t x, int32_t y, int32_t width, int32_t height);
  void SetPageSize(int32_t n);
  void SetMax(int32_t n);
  // Ignored for p < 0, p > MaxPosition or p = Position.
  void SetPosition(int32_t p);
  void ScrollUp();
  void ScrollDown();
  void DrawTrack();

  // After every drag step of the thumb.
  virtual void ThumbMoved();
  // Puts the thumb where the position says.
  virtual void PlaceThumb();
};

// Moves by rows instead of pages.
class THob_Scroll2 : public THob_Scroll {
public:
  using THob_Scroll::THob_Scroll;
  void ThumbMoved() override;
  void PlaceThumb() override;

private:
  void RowsFromPosition();
};

// An item cell with a delayed tooltip; the item id lives in Picture.
class THob_ItemImage : public Tzu_Image {
public:
  explicit THob_ItemImage(Tzu_GrBasic *owner);

  uint16_t Count = 0;
  uint8_t ItemByte = 0;
  uint8_t Kind = 0; // 0 plain, 2 priced, 23 not drawn
  uint32_t Price = 0;
  HobIdAction OnLeftAction;
  HobIdAction OnRightAction;
  TCellHover Hover;

  void SetItem(uint16_t itemId, uint16_t count, uint8_t itemByte, uint32_t price, uint8_t kind);

  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
};

// A text button placed in screen coordinates.
class THob_StrBtn : public Tzu_GrBasic {
public:
  explicit THob_StrBtn(Tzu_GrBasic *owner);

  uint8_t FontKind = 0; // 1 large, otherwise small
  uint8_t LargeStyle = 0;
  uint32_t CurrentColor = 0xFFFF;
  int32_t CaptionOffset = 0;
  bool Pressed = false;
  bool Shown = true;
  uint8_t Tag = 0;
  HobIdAction OnClickTag;

  using Tzu_GrBasic::SetCaption; // the plain caption stays callable beside the styled one
  void SetCaption(const std::string &text, uint8_t fontKind, uint8_t style);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// A picture with a caption, placed in screen coordinates.
class THob_ShowBar : public Tzu_GrBasic {
public:
  THob_ShowBar(Tzu_GrBasic *owner, int32_t picture);

  bool Shown = true;
  bool Pressed = false;
  uint8_t Tag = 0;
  HobIdAction OnClickTag;

  void SetCaption(const std::string &s) override { Caption = s; }

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// The modal hint window for up to ten lines of text (one instance, kept).
class THob_ShowHint : public Tzu_Form {
public:
  static constexpr int32_t kLines = 10;
  static constexpr size_t kLineBytes = 128;

  THob_ShowHint();

  bool Shown = false;
  uint8_t FirstLine = 0;
  uint8_t LastLine = 0;
  Tzu_Button *CloseButton = nullptr;
  std::array<std::string, kLines> Lines;

  // Opens the hint with lines[0..last] around the mouse, modal and focused;
  // creates and registers the instance on first use. A last index above 9
  // (or beyond the lines given) raises ERangeError.
  static THob_ShowHint &ShowLines(const std::vector<std::string> &lines, int32_t last);
  void CloseHint();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

// A laid-out text entry of the question and notice window, the choice
// window and the table windows: where a text stands, how wide it wraps, the
// height of its box (the choice window hit-tests it), its line spacing,
// colour and font (0 small, non-zero large). Extra is the spacing the window
// adds to fit a three-line box.
struct THob_StrList {
  std::string Text;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t LineHeight = 0;
  int32_t Reserved = 0;
  int32_t Color = 0;
  uint8_t Lines = 0;
  int32_t Extra = 0;
  uint8_t Font = 0;
};

extern std::unique_ptr<THob_ShowHint> Hob_ShowHint;

// A mall, shark or fish arena window comes up shown, held modal and then
// focused; without a window manager (tools, tests) it is only made visible.
void ShowHobWindow(Tzu_GrBasic *w);
// The other way: hidden and out of the modal lock, or only hidden.
void HideHobWindow(Tzu_GrBasic *w);

} // namespace zu
