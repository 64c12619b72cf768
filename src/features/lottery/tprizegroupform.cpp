/*
 * Implements a window of N scrolled pick lists, with derived forms supplying the pick limit, the
 * refusal text and the confirm action. RowAt turns a mouse position into an item index for both
 * hovering and clicking, and TogglePick then changes that item's flag. Buttons and thumb both
 * change a group's Top, which PaintRows and RowAt read to find the visible items. Names and Picked
 * must hold at least Count entries for this to work.
 */
#include "features/lottery/tprizegroupform.h"

#include <algorithm>

#include "base/chat_out.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "text/textmode.h"

namespace zu {

// The bounds come first because the scroll controls are placed from Height: with a height of 400,
// a downFromBottom of 30 puts the down button at 370.
template <std::size_t N>
TPrizeGroupForm<N>::TPrizeGroupForm(const std::array<TGroupPlace, N> &places, void (*close)()) : places_(places) {
  Tzu_Form::SetBounds(150, 60, 600, 400);
  SetBorderWidth(8);
  UseFrameStyle2();
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("ash005");
  track_ = canvas.PictureIndex("scr004");
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 565, 5, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [close] { close(); };
  ConfirmButton =
      formkit::MakeButton<Tzu_Button>(this, 506, 24, 48, 20, IsSimplifiedText(false) ? "log011s" : "log011");
  ConfirmButton->OnClick = [this] { Confirm(); };
  for (Tzu_Button *b : {static_cast<Tzu_Button *>(CloseButton), ConfirmButton}) {
    b->Visible = true;
    b->Enabled = true;
  }
  for (int32_t k = 0; k < static_cast<int32_t>(N); ++k) {
    const TGroupPlace &p = PlaceOf(k);
    TGroup &g = Groups[static_cast<std::size_t>(k)];
    g.Up = formkit::MakeButton<Tzu_Button>(this, p.controlsLeft, p.upTop, 12, 12, "scr007");
    // The group number is captured by value, since the handler runs long after the loop variable
    // is gone.
    g.Up->OnClick = [this, k] { ScrollBy(k, -1); };
    g.Down = formkit::MakeButton<Tzu_Button>(this, p.controlsLeft, Height - p.downFromBottom, 12, 12, "scr008");
    g.Down->OnClick = [this, k] { ScrollBy(k, 1); };
    g.Thumb = MakeListThumb(this, p.controlsLeft + 1, p.thumbTop, Height - p.thumbFromBottom);
    g.Thumb->OnMove = [this, k] { ThumbMoved(k); };
    for (Tzu_GrBasic *w :
         {static_cast<Tzu_GrBasic *>(g.Up), static_cast<Tzu_GrBasic *>(g.Down), static_cast<Tzu_GrBasic *>(g.Thumb)}) {
      w->Visible = true;
      w->Enabled = true;
    }
  }
}

// Counts flags equal to 1 exactly, so Picked must hold nothing but 0 and 1 for the limit to be
// right.
template <std::size_t N> int32_t TPrizeGroupForm<N>::PickedCount(int32_t group) const {
  const TGroup &g = Groups.at(static_cast<std::size_t>(group));
  return static_cast<int32_t>(std::count(g.Picked.begin(), g.Picked.end(), 1));
}

// Unpicking skips the limit check, so a full group can be changed by first releasing an item. With
// a limit of 2 and two items picked, a third click shows the note and leaves the flags alone. A
// bad group or index throws.
template <std::size_t N> void TPrizeGroupForm<N>::TogglePick(int32_t group, int32_t index) {
  TGroup &g = Groups.at(static_cast<std::size_t>(group));
  uint8_t &flag = g.Picked.at(static_cast<std::size_t>(index));
  if (flag) {
    flag = 0;
    return;
  }
  if (PickedCount(group) >= PickLimit(group)) {
    SystemNote(GroupFullText(group));
    return;
  }
  flag = 1;
}

// Moves by one row whatever the size of delta; only its sign counts. Top stays between 0 and Count
// - visible, and a list that fits does not move down.
template <std::size_t N> void TPrizeGroupForm<N>::ScrollBy(int32_t group, int32_t delta) {
  TGroup &g = Groups.at(static_cast<std::size_t>(group));
  const int32_t visible = PlaceOf(group).visibleRows;
  if (delta < 0 && g.Top >= 1)
    --g.Top;
  else if (delta > 0 && g.Top < g.Count - visible)
    ++g.Top;
  PlaceThumb(group);
}

// Places the thumb in proportion to Top. On a track from 60 to 300, with 30 items, 10 visible and
// Top 5, it lands at 60 + 240 * 5 / 20 = 120. A list that fits keeps it at the upper end, which
// also avoids dividing by zero.
template <std::size_t N> void TPrizeGroupForm<N>::PlaceThumb(int32_t group) {
  TGroup &g = Groups.at(static_cast<std::size_t>(group));
  if (!g.Thumb)
    return;
  const int32_t visible = PlaceOf(group).visibleRows;
  const int32_t min = g.Thumb->MinPos, max = g.Thumb->MaxPos;
  g.Thumb->Top = g.Count > visible ? min + (max - min) * g.Top / (g.Count - visible) : min;
}

// Inverse of PlaceThumb: on the same track a thumb at 120 gives 20 * 60 / 240 = 5. The test guards
// both the empty scroll range and a track without length.
template <std::size_t N> void TPrizeGroupForm<N>::ThumbMoved(int32_t group) {
  TGroup &g = Groups.at(static_cast<std::size_t>(group));
  const int32_t visible = PlaceOf(group).visibleRows;
  const int32_t min = g.Thumb->MinPos, max = g.Thumb->MaxPos;
  if (g.Count > visible && max > min)
    g.Top = std::clamp((g.Count - visible) * (g.Thumb->Top - min) / (max - min), 0, g.Count - visible);
}

template <std::size_t N> void TPrizeGroupForm<N>::PaintRows(int32_t group) const {
  const TGroupPlace &p = PlaceOf(group);
  const TGroup &g = Groups[static_cast<std::size_t>(group)];
  // VisibleRows starts at 0 in TGroup, so nothing is drawn or can be clicked until it is set;
  // scrolling uses the place's visibleRows instead, and the two should agree.
  for (int32_t r = 0; r < g.VisibleRows && g.Top + r < g.Count; ++r) {
    const int32_t index = g.Top + r;
    uint16_t fore = 0x0841, back = 0;
    bool plain = true;
    // Hovering is tested first, so a picked item under the mouse shows the hover colours.
    if (index == g.HoverRow) {
      fore = 0xFFE0;
      back = 0xF800;
      plain = false;
    } else if (g.Picked[static_cast<std::size_t>(index)]) {
      fore = 0x001F;
      back = 0x07E0;
      plain = false;
    }
    GuiCanvas().DrawText(kFontSmall, Left + p.rowsLeft, Top + p.rowsTop + 21 * r, 0, fore, back, 192, 20,
                         g.Names[static_cast<std::size_t>(index)], plain);
  }
}

// Rows are 21 pixels apart and react on their upper 16, so the gaps return -1, as do rows past the
// end of a short list.
template <std::size_t N> int32_t TPrizeGroupForm<N>::RowAt(int32_t group, int32_t x, int32_t y) const {
  const TGroupPlace &p = PlaceOf(group);
  const TGroup &g = Groups[static_cast<std::size_t>(group)];
  if (x < Left + p.rowsLeft || x > Left + p.rowsLeft + 132)
    return -1;
  for (int32_t r = 0; r < g.VisibleRows; ++r) {
    const int32_t top = Top + p.rowsTop + 21 * r;
    if (y >= top && y < top + 16 && g.Top + r < g.Count)
      return g.Top + r;
  }
  return -1;
}

template <std::size_t N> void TPrizeGroupForm<N>::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // Hover rows are worked out before the window is drawn, so the colours follow the mouse in the
  // same frame.
  for (int32_t k = 0; k < static_cast<int32_t>(N); ++k)
    Groups[static_cast<std::size_t>(k)].HoverRow = RowAt(k, handler.MouseX, handler.MouseY);
  RenderWindow(handler);
}

template <std::size_t N> void TPrizeGroupForm<N>::LeftDown(TShiftState, int32_t x, int32_t y) {
  for (int32_t k = 0; k < static_cast<int32_t>(N); ++k) {
    const int32_t index = RowAt(k, x, y);
    if (index >= 0) {
      TogglePick(k, index);
      return;
    }
  }
}

// The template bodies live in this file, so other files can link only the sizes instantiated here.
// A further N needs a line here and its extern counterpart in the header.
template class TPrizeGroupForm<3>;
template class TPrizeGroupForm<4>;

} // namespace zu
