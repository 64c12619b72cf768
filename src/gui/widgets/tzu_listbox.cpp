/*
 * Maps a scroll position to thumb pixels and back, and draws text rows that can be picked by a
 * click. The self-drawn bar keeps Position as the value and ThumbPos as its pixel place: a new
 * range or an arrow press sets the first and derives the second, while a drag does the reverse
 * until release. Both lists use the same row positions for drawing and for clicks, and the
 * scrolling one offsets its rows by the first row that its separate bar reports.
 */
#include "gui/widgets/tzu_listbox.h"

#include <algorithm>

#include "gui/gui_canvas.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/rich_text.h"
#include "gui/widgets/tzu_button.h"

namespace zu {

namespace {

// Rectangles here include their left and top edge only.
bool Inside(int32_t x, int32_t y, int32_t l, int32_t t, int32_t r, int32_t b) {
  // The open right and bottom edges keep a point on the border of two rows from matching both.
  return x >= l && x < r && y >= t && y < b;
}

} // namespace

// ---- Tzu_ScrollBar ----

Tzu_ScrollBar::Tzu_ScrollBar(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) { Enabled = true; }

Tzu_ScrollBar *MakeCellGridScrollBar(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t trackLength) {
  TGuiCanvas &canvas = GuiCanvas();
  auto *bar = new Tzu_ScrollBar(owner);
  bar->Visible = true;
  bar->UpPicture = canvas.PictureIndex("scr001");
  bar->DownPicture = canvas.PictureIndex("scr002");
  bar->ThumbPicture = canvas.PictureIndex("scr003");
  bar->TrackLength = trackLength;
  bar->SetBounds(x, y, 26, 166);
  return bar;
}

// position is stored as given, so it must already lie within min and max. Enabled is set before
// RecalcThumb, which reads it.
void Tzu_ScrollBar::SetRange(int32_t min, int32_t max, int32_t position) {
  Min = min;
  Max = max;
  Position = position;
  Enabled = min < max;
  RecalcThumb();
}

// The inner max keeps the upper bound from falling below the lower one, which std::clamp does not
// allow. Call RecalcThumb to move the thumb as well.
void Tzu_ScrollBar::SetPosition(int32_t p) { Position = std::clamp(p, Min, std::max(Min, Max)); }

// This can switch the bar off but not on again; SetRange does that.
void Tzu_ScrollBar::SetMax(int32_t m) {
  Max = std::max(m, Min);
  if (Position > Max)
    Position = Max;
  if (Min == Max)
    Enabled = false;
}

void Tzu_ScrollBar::RecalcThumb() {
  // With a travel of 106 pixels, position 3 in 0 to 10 puts the thumb at 318 / 10 = 31. The 64-bit
  // product keeps a long range from overflowing, and the test for Max != Min avoids dividing by
  // zero.
  if (Enabled && Max != Min)
    ThumbPos = static_cast<int32_t>(int64_t{Position - Min} * Travel() / (Max - Min));
  else
    ThumbPos = 0;
}

void Tzu_ScrollBar::Paint() {
  const TPoint o = Origin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  if (Orientation != 1) {
    LeftPressed = false;
    RightPressed = false;
    return;
  }
  if (UpPressed) {
    GuiCanvas().DrawPictureRect(UpPicture, true, {18, 0, 36, 20}, x + 4, y + 4);
    UpPressed = false;
  }
  if (DownPressed) {
    GuiCanvas().DrawPictureRect(DownPicture, true, {18, 0, 36, 20}, x + 4, y + Height - ArrowHeight - 4);
    DownPressed = false;
  }
  // The 28 here and the arrow offsets above must match the hit tests in LeftDown.
  GuiCanvas().DrawPicture(ThumbPicture, true, x, y + 28 + ThumbPos);
}

void Tzu_ScrollBar::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  if (!Enabled)
    return;
  if (ScreenRect().Contains(handler.MouseX, handler.MouseY))
    handler.Hover = this;
}

void Tzu_ScrollBar::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (!Enabled || Orientation != 1)
    return;
  const TRect r = ScreenRect();
  const int32_t lx = x - r.Left, ly = y - r.Top;
  const int32_t p0 = Position;
  // The thumb is tested first because it is wider than the track. GrabOffset ties the pointer to
  // it: a press at y 300 with ThumbPos 31 stores 269, so moving to 320 asks for ThumbPos 51.
  if (Inside(lx, ly, 0, 28 + ThumbPos, ThumbWidth, 28 + ThumbPos + ThumbLength)) {
    Dragging = true;
    GrabOffset = y - ThumbPos;
    return;
  }
  // The track beside the thumb does not page.
  if (Inside(lx, ly, 4, 28, 4 + TrackWidth, 28 + ThumbPos) ||
      Inside(lx, ly, 4, 28 + ThumbPos + ThumbLength, 4 + TrackWidth, Height - 28))
    return;
  if (Inside(lx, ly, 4, 4, 4 + ArrowWidth, 4 + ArrowHeight)) {
    Position -= ArrowStep;
    UpPressed = true;
  } else if (Inside(lx, ly, 4, Height - 4 - ArrowHeight, 4 + ArrowWidth, Height - 4)) {
    Position += ArrowStep;
    DownPressed = true;
  }
  if (Position < Min)
    Position = Min;
  else if (Position > Max)
    Position = Max;
  // At either end the clamp undoes the step, so the arrow lights up but OnChange stays silent.
  if (Position != p0) {
    RecalcThumb();
    if (OnChange)
      OnChange();
  }
}

void Tzu_ScrollBar::MouseMove(TShiftState, int32_t, int32_t y) {
  if (!Dragging)
    return;
  ThumbPos = std::clamp(y - GrabOffset, 0, std::max(0, Travel()));
  const int32_t p0 = Position;
  // Skipped when the thumb fills the track, which would divide by zero. Rounding down, ThumbPos 51
  // of 106 in 0 to 10 is position 4.
  if (Travel() > 0)
    Position = Min + static_cast<int32_t>(int64_t{Max - Min} * ThumbPos / Travel());
  if (Position != p0 && OnChange)
    OnChange();
}

void Tzu_ScrollBar::LeftUp(TShiftState, int32_t, int32_t) {
  // Snaps the thumb from where the pointer left it to the exact place of Position, for example
  // from 51 back to 42.
  if (Dragging)
    RecalcThumb();
  Dragging = false;
}

// ---- Tzu_ListBox ----

Tzu_ListBox::Tzu_ListBox(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) { Tzu_GrBasic::SetBounds(0, 0, 50, 50); }

void Tzu_ListBox::SetFontSize(uint8_t code) {
  FontSize = code;
  GetFontGlyphSize(code, GlyphWidth, GlyphHeight); // other codes change only FontSize
}

void Tzu_ListBox::Clear() {
  Items.clear();
  Selected = -1;
}

void Tzu_ListBox::AddItem(const std::string &text) {
  Items.push_back(text);
  if (AutoSize) {
    Height += GlyphHeight + 5;
    Width = std::max(Width, static_cast<int32_t>(text.size()) * GlyphWidth + 16);
  }
}

void Tzu_ListBox::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  const TRect r = ScreenRect();
  GuiCanvas().FillRect(r, 0x07E0);
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  for (int32_t i = 0; i < ItemCount(); ++i) {
    // The selected row is left for last, so that no other row's text is drawn over its opaque
    // background.
    if (i == Selected)
      continue;
    const std::string &text = Items[static_cast<std::size_t>(i)];
    const int32_t tx = r.Left + 20, ty = r.Top + 10 + i * GlyphHeight;
    const bool over = Inside(mx, my, tx, ty, tx + static_cast<int32_t>(text.size()) * GlyphWidth, ty + GlyphHeight);
    // Rows draw in the small font whatever FontSize says.
    if (over)
      GuiCanvas().DrawText(kFontSmall, tx, ty, 0, HoverFontColor, HoverBackColor, Width, GlyphHeight, text, true);
    else
      GuiCanvas().DrawText(kFontSmall, tx, ty, 0, NormalColor, 0, Width, GlyphHeight, text, true);
  }
  if (Selected >= 0 && Selected < ItemCount())
    GuiCanvas().DrawText(kFontSmall, r.Left + 20, r.Top + 10 + Selected * GlyphHeight, 0, SelectedFontColor,
                         SelectedBackColor, Width, GlyphHeight, Items[static_cast<std::size_t>(Selected)], false);
  if (r.Contains(mx, my))
    handler.Hover = this;
}

void Tzu_ListBox::LeftDown(TShiftState, int32_t x, int32_t y) {
  const TRect r = ScreenRect();
  for (int32_t i = 0; i < ItemCount(); ++i) {
    const int32_t tx = r.Left + 20, ty = r.Top + 10 + i * GlyphHeight;
    const int32_t w = static_cast<int32_t>(Items[static_cast<std::size_t>(i)].size()) * GlyphWidth;
    if (Inside(x, y, tx, ty, tx + w, ty + GlyphHeight)) {
      Selected = i;
      break;
    }
  }
  if (OnSelect)
    OnSelect(Selected);
}

// ---- TScrollListBox ----

TScrollListBox::TScrollListBox(Tzu_GrBasic *owner) : Tzu_ListBox(nullptr) {
  ScrollBar = new TRav_ScrollBar(owner);
  if (owner)
    owner->AddChild(this);
  SyncRowHeight();
}

int32_t TScrollListBox::FirstRow() const { return ScrollBar->FirstRow; }

// The bar's field is 8 bits wide: a row height of 300 becomes 255 instead of wrapping to 44.
void TScrollListBox::SyncRowHeight() { ScrollBar->RowHeight = static_cast<uint8_t>(std::clamp(RowHeight(), 0, 255)); }

void TScrollListBox::PlaceScrollBar() {
  // The bar lies inside the list's right edge: Left 10, Width 200 and a track of 16 put it at 194.
  const int32_t w = ScrollBar->TrackWidth;
  ScrollBar->SetBounds(Left + Width - w, Top, w, Height);
}

void TScrollListBox::SetVisible(bool visible) {
  Tzu_ListBox::SetVisible(visible);
  // The bar belongs to the owner and is not a child of the list, so hiding the list alone would
  // leave it showing.
  ScrollBar->SetVisibleAll(visible);
}

void TScrollListBox::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  Tzu_ListBox::SetBounds(left, top, width, height);
  PlaceScrollBar();
}

void TScrollListBox::SetFontSize(uint8_t code) {
  Tzu_ListBox::SetFontSize(code);
  SyncRowHeight();
  PlaceScrollBar();
}

void TScrollListBox::SetRowGap(int32_t g) {
  RowGap = g;
  SyncRowHeight();
  PlaceScrollBar();
}

void TScrollListBox::SetBarPicture(const std::string &name, int32_t width, int32_t pictureHeight) {
  ScrollBar->SetTrackPicture(name);
  ScrollBar->TrackWidth = static_cast<uint16_t>(width);
  ScrollBar->TrackPictureHeight = static_cast<uint16_t>(pictureHeight);
  PlaceScrollBar();
}

void TScrollListBox::SetUpButton(const std::string &name, int32_t width, int32_t height) {
  ScrollBar->SetUpButtonPicture(name);
  ScrollBar->UpButton->Width = width;
  ScrollBar->UpButton->Height = height;
}

void TScrollListBox::SetDownButton(const std::string &name, int32_t width, int32_t height) {
  ScrollBar->SetDownButtonPicture(name);
  ScrollBar->DownButton->Width = width;
  ScrollBar->DownButton->Height = height;
}

void TScrollListBox::SetThumb(const std::string &name, int32_t width, int32_t height) {
  ScrollBar->SetThumbPicture(name);
  ScrollBar->Thumb->Width = width;
  ScrollBar->Thumb->Height = height;
}

void TScrollListBox::Clear() {
  Tzu_ListBox::Clear();
  ScrollBar->ScrollToTop();
}

void TScrollListBox::AddItem(const std::string &text) {
  Tzu_ListBox::AddItem(text);
  // The bar gets the index of the last row, so a single row gives 0.
  ScrollBar->SetItemCount(ItemCount() - 1);
}

TRect TScrollListBox::SlotRect(int32_t slot, int32_t bytes) const {
  const TRect r = ScreenRect();
  const int32_t tx = r.Left + 20, ty = r.Top + 10 + slot * RowHeight();
  return {tx, ty, tx + bytes * GlyphWidth, ty + RowHeight()};
}

void TScrollListBox::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  const int32_t first = FirstRow(), rows = ScrollBar->VisibleRows;
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  // One slot more than VisibleRows is drawn: 5 visible rows give slots 0 to 5, fewer at the end of
  // the list.
  for (int32_t i = 0; i <= rows && first + i < ItemCount(); ++i) {
    if (first + i == Selected)
      continue;
    const std::string &item = Items[static_cast<std::size_t>(first + i)];
    const TRect slot = SlotRect(i, 0);
    DrawRichText(slot.Left, slot.Top, Width, NormalColor, 0, FontSize, item);
    if (HoverHighlight) {
      // Markup is stripped before measuring, so only the bytes shown count towards the hover
      // width.
      const std::string plain = StripRichText(item);
      if (SlotRect(i, static_cast<int32_t>(plain.size())).Contains(mx, my))
        GuiCanvas().DrawText(kFontSmall, slot.Left, slot.Top, 0, HoverFontColor, HoverBackColor, Width, GlyphHeight,
                             plain, true);
    }
  }
  const int32_t s = Selected - first;
  // A selection scrolled out of view has s below 0 or above rows and is not drawn.
  if (Selected >= 0 && Selected < ItemCount() && s >= 0 && s <= rows) {
    const TRect slot = SlotRect(s, 0);
    GuiCanvas().DrawText(kFontSmall, slot.Left, slot.Top, 0, SelectedFontColor, SelectedBackColor, Width, GlyphHeight,
                         StripRichText(Items[static_cast<std::size_t>(Selected)]), false);
  }
  // The bar keeps its own clicks.
  const TRect r = ScreenRect();
  if (Inside(mx, my, r.Left, r.Top, r.Left + Width - ScrollBar->Width, r.Top + Height))
    handler.Hover = this;
}

void TScrollListBox::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (!Selectable)
    return;
  const int32_t first = FirstRow(), rows = ScrollBar->VisibleRows;
  for (int32_t i = 0; i <= rows && first + i < ItemCount(); ++i) {
    const int32_t w = static_cast<int32_t>(Items[static_cast<std::size_t>(first + i)].size());
    if (SlotRect(i, w).Contains(x, y)) {
      // Stored as an index into Items, not a slot, so the selection stays on its row while
      // scrolling.
      Selected = first + i;
      break;
    }
  }
  if (OnSelect)
    OnSelect(Selected);
}

} // namespace zu
