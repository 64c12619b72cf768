/*
 * Draws a scrolling pop-up list and reports the row that was clicked, with geometry and colours
 * taken from one table entry chosen by picture name. The owner fills Items and sets RowsPerPage,
 * then calls Show, which takes the counts that scrolling works with. The arrows and the thumb move
 * FirstShown, and Render and ItemAt add it to a row number to find the item. A hit row is stored
 * in Selected and passed to OnPick.
 */
#include "features/social/tty_airlightlist.h"

#include <algorithm>

#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"

namespace zu {

namespace {

using namespace formkit;

// Positions count from the window's corner. The hover test and the click test have left edges of
// their own, drawFrom and clickFrom, but share rowRight.
struct AlTListLayout {
  const char *name;
  int32_t width, height;
  int32_t upX, upY, downX, downY;
  int32_t thumbX, thumbMin, thumbMax;
  int32_t trackX, trackY, trackRows; // trackRows 0: no track
  int32_t textX, textY, drawFrom, clickFrom, rowRight;
  // Colours: hovered (back, font), other rows (back, font), selected font.
  uint16_t hoverBack, hoverFont, plainFont, selectedFont;
};

// The entries must stay in the order of TLayout, because AlLayoutOf uses the enum value as the
// index.
constexpr AlTListLayout kAlLayouts[] = {
    {"tnd005", 86, 107, 70, 6, 70, 90, 72, 17, 81, 72, 6, 85, 5, 5, 10, 5, 224, 0xF800, 0xFFE0, 0xFFFF, 0xFFE0},
    {"tnd006", 474, 107, 458, 3, 458, 92, 460, 13, 83, 460, 6, 92, 5, 5, 10, 5, 448, 0xF800, 0xFFE0, 0xF800, 0xFFE0},
    {"add007", 254, 300, 230, 13, 230, 276, 232,    23,     266,    231,
     15,       270, 15,  15,  15, 15,  230, 0x07E0, 0x001F, 0x0841, 0x001F},
    {"alf001", 599, 422, 518, 87, 518, 314, 520, 98, 304, 0, 0, 0, 75, 90, 75, 75, 525, 0xF800, 0xFFE0, 0xFFFF, 0xFFE0},
};

constexpr int32_t kAlRowStep = 17, kAlRowHeight = 16, kAlSecondColumnX = 150;

const AlTListLayout &AlLayoutOf(Tty_AirLightList::TLayout l) { return kAlLayouts[static_cast<std::size_t>(l)]; }

} // namespace

Tty_AirLightList::Tty_AirLightList(const std::string &layout) : LayoutName(layout) {
  // A name that matches no entry leaves the layout at kSubjects.
  for (std::size_t i = 0; i < std::size(kAlLayouts); ++i)
    if (layout == kAlLayouts[i].name)
      layout_ = static_cast<TLayout>(i);
  const AlTListLayout &l = AlLayoutOf(layout_);
  SetBounds(0, 0, l.width, l.height);
  TGuiCanvas &canvas = GuiCanvas();
  Picture = canvas.PictureIndex(l.name);
  TrackPicture = canvas.PictureIndex("scr004");
  if (layout_ == kMembers) {
    CloseButton = MakeButton<Tzu_CloseButton>(this, 555, 28, 16, 16, "cls002");
    CloseButton->OnClick = [this] { CloseClick(); };
  }
  UpButton = MakeButton<Tzu_Button>(this, l.upX, l.upY, 12, 12, "lvr008");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = MakeButton<Tzu_Button>(this, l.downX, l.downY, 12, 12, "lvr009");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = MakeListThumb(this, l.thumbX, l.thumbMin, l.thumbMax);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  for (int32_t i = 0; i < Children.Count(); ++i) {
    Children.Get(i)->Visible = true;
    Children.Get(i)->Enabled = true;
  }
  Visible = true;
}

// RowsPerPage must be set before this call: while it is 0, RowsShown is 0 and no row is drawn or
// hit. Items added later need another Show before scrolling can reach them.
void Tty_AirLightList::Show(uint8_t mode) {
  Mode = mode;
  ItemCount = static_cast<int32_t>(Items.size());
  RowsShown = std::min(RowsPerPage, ItemCount);
  if (Second.size() < Items.size())
    Second.resize(Items.size());
  Modal(false, this);
  QueueShow(this);
}

void Tty_AirLightList::Hide() {
  QueueHide(this);
  if (zu_MenuHandler)
    zu_MenuHandler->SetFormVisible(this, true);
}

void Tty_AirLightList::ScrollUp() {
  if (FirstShown >= 1)
    --FirstShown;
  PlaceThumb();
}

void Tty_AirLightList::ScrollDown() {
  // The last start is ItemCount - RowsPerPage, 14 for 20 items in pages of 6. A list that fits its
  // page does not move.
  if (FirstShown < ItemCount - RowsPerPage)
    ++FirstShown;
  PlaceThumb();
}

// Turns the thumb's travel into a start row, multiplying before the division to keep precision.
// With travel 17 to 81, 22 items and 6 rows a page, a thumb at 49 gives 32 * 16 / 64 = 8.
void Tty_AirLightList::ThumbMoved() {
  const int32_t span = Thumb->MaxPos - Thumb->MinPos;
  if (RowsPerPage < ItemCount && span > 0)
    FirstShown = (Thumb->Top - Thumb->MinPos) * (ItemCount - RowsPerPage) / span;
}

// The reverse of ThumbMoved: start row 8 of that example gives 17 + 64 * 8 / 16 = 49. The first
// branch also keeps the divisor above zero.
void Tty_AirLightList::PlaceThumb() {
  if (RowsPerPage >= ItemCount)
    Thumb->Top = Thumb->MinPos;
  else
    Thumb->Top = Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * FirstShown / (ItemCount - RowsPerPage);
}

TRect Tty_AirLightList::RowRect(int32_t row, bool forClick) const {
  const AlTListLayout &l = AlLayoutOf(layout_);
  const int32_t y = Top + l.textY + kAlRowStep * row;
  return {Left + (forClick ? l.clickFrom : l.drawFrom), y, Left + l.rowRight, y + kAlRowHeight};
}

int32_t Tty_AirLightList::ItemAt(int32_t x, int32_t y) const {
  for (int32_t r = 0; r < RowsShown; ++r)
    if (PtInRectXY(RowRect(r, true), x, y)) {
      const int32_t item = r + FirstShown;
      // RowsShown dates from the last Show, so the index is checked against the present size of
      // Items.
      return item < static_cast<int32_t>(Items.size()) ? item : -1;
    }
  return -1;
}

void Tty_AirLightList::Paint() {
  const AlTListLayout &l = AlLayoutOf(layout_);
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  if (l.trackRows > 0)
    GuiCanvas().DrawPictureRect(TrackPicture, true, {0, 0, 10, l.trackRows}, Left + l.trackX, Top + l.trackY);
}

void Tty_AirLightList::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const AlTListLayout &l = AlLayoutOf(layout_);
  auto draw = [&](int32_t r, uint16_t font, uint16_t back, bool hovered) {
    const auto item = static_cast<std::size_t>(r + FirstShown);
    const int32_t x = Left + l.textX, y = Top + l.textY + kAlRowStep * r;
    const std::string &text = Items[item];
    int32_t wrap = 17 * static_cast<int32_t>(text.size());
    if (layout_ == kSubjects)
      wrap = hovered ? 144 : 128;
    PutText(kFontSmall, x, y, 0, font, back, std::max(wrap, 17), 20, text, back == 0);
    if (layout_ == kNames && ShowSecond == 1 && item < Second.size() && !Second[item].empty())
      PutText(kFontSmall, Left + kAlSecondColumnX, y, 0, font, back, 17 * static_cast<int32_t>(Second[item].size()), 20,
              Second[item], back == 0);
  };
  const int32_t count = static_cast<int32_t>(Items.size());
  for (int32_t r = 0; r < RowsShown && r + FirstShown < count; ++r) {
    const bool lit = PtInRectXY(RowRect(r, false), handler.MouseX, handler.MouseY);
    draw(r, lit ? l.hoverFont : l.plainFont, lit ? l.hoverBack : 0, lit);
  }
  // The selected row is drawn a second time over its normal look, so its font wins even under the
  // mouse. With Selected 9 and FirstShown 6 it is slot 3; outside the shown rows nothing is added.
  const int32_t slot = Selected - FirstShown;
  if (slot >= 0 && slot < RowsShown && Selected < count)
    draw(slot, l.selectedFont, 0, false);
  // Set before the children render, so that a button under the mouse can still claim the hover.
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void Tty_AirLightList::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t item = ItemAt(x, y);
  if (item < 0)
    return;
  // Selected is stored first, so OnPick already sees the new choice. The list does not close
  // itself here.
  Selected = item;
  if (OnPick)
    OnPick(item);
}

} // namespace zu
