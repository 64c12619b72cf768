/*
 * Implements buttons, scroll bars, item pictures, caption bars and a modal hint window that report
 * input through callbacks. A scroll bar turns button clicks and thumb drags into a position,
 * derives the visible row range from it and tells its user through OnChange. Item pictures check
 * while painting whether a tooltip is due. The caption widgets compare the mouse directly with
 * their own Left and Top and claim the handler's Hover as they render. The hint window is one
 * shared instance, made on first use and then shown and hidden again. Modal and focus calls go
 * through zu_MenuHandler when it exists.
 */
#include "gui/kits/thob_widgets.h"

#include <algorithm>

#include "base/clock.h"
#include "base/errors.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_menuhandler.h"

namespace zu {

// Created by the first ShowLines call and kept after closing, so later hints reuse it and its
// registration.
std::unique_ptr<THob_ShowHint> Hob_ShowHint;

namespace {

// No parent offset is added, so Left and Top must be in the same coordinates as the mouse. The
// right and bottom edges lie outside: at Left 10 and Width 5, x from 10 to 14 is inside.
bool InRect(const Tzu_GrBasic &w, int32_t x, int32_t y) {
  return x >= w.Left && x < w.Left + w.Width && y >= w.Top && y < w.Top + w.Height;
}

} // namespace

// ---- THob_AddButton, THob_TabButton ----

void THob_AddButton::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  // The base class handles the press first, so the action already sees its effects.
  Tzu_Button::LeftDown(shift, x, y);
  if (OnLeftAction)
    OnLeftAction(ID);
}

void THob_AddButton::RightDown(TShiftState shift, int32_t x, int32_t y) {
  Tzu_Button::RightDown(shift, x, y);
  if (OnRightAction)
    OnRightAction(ID);
}

void THob_TabButton::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  Tzu_TabButton::LeftDown(shift, x, y);
  if (OnTabAction)
    OnTabAction(ID);
}

// ---- THob_Scroll ----

THob_Scroll::THob_Scroll(Tzu_GrBasic *owner, uint8_t orientation) : Owner(owner) {
  // The callbacks capture this, so the scroll object must stay at its address and live as long as
  // the buttons can call it.
  UpButton = new Tzu_Button(owner);
  UpButton->Visible = true;
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = new Tzu_Button(owner);
  DownButton->Visible = true;
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Tzu_ScrollButton(owner);
  Thumb->Visible = true;
  Thumb->Axis = orientation;
  Thumb->OnMove = [this] { ThumbMoved(); };
  // A drag leaves the thumb wherever the mouse took it; the release snaps it to the exact place of
  // the current position.
  Thumb->OnRelease = [this] { PlaceThumb(); };
}

void THob_Scroll::Setup(int32_t x, int32_t y, int32_t width, int32_t length) {
  // The track is length - 31 high and stored unsigned, so 31 is the shortest length that does not
  // wrap.
  if (length <= 30)
    throw ERangeError("scroll length out of range");
  const int32_t ownerLeft = Owner ? Owner->Left : 0;
  const int32_t ownerTop = Owner ? Owner->Top : 0;
  TrackPicture = GuiCanvas().PictureIndex("scr004");
  // The track is stored with the owner's corner already added, unlike the button bounds below. If
  // the owner moves, the track must be set again.
  TrackX = static_cast<uint16_t>(ownerLeft + x + 1);
  TrackY = static_cast<uint16_t>(ownerTop + y + 16);
  TrackWidth = static_cast<uint16_t>(width);
  TrackHeight = static_cast<uint16_t>(length - 31);
  UpButton->SetBounds(x, y + 1, 12, 12);
  UpButton->Picture = GuiCanvas().PictureIndex("scr007");
  DownButton->SetBounds(x, y + length - 12, 12, 12);
  DownButton->Picture = GuiCanvas().PictureIndex("scr008");
  Thumb->SetBounds(x + 1, y + 15, 10, 10);
  Thumb->Picture = GuiCanvas().PictureIndex("scr005");
  // The thumb travels length - 37 pixels: a length of 200 lets it run from y + 15 to y + 178.
  Thumb->SetMinPos(y + 15);
  Thumb->SetMaxPos(y + length - 22);
  BottomCap = true;
}

void THob_Scroll::SetTrackRect(int32_t x, int32_t y, int32_t width, int32_t height) {
  const int32_t ownerLeft = Owner ? Owner->Left : 0;
  const int32_t ownerTop = Owner ? Owner->Top : 0;
  TrackX = static_cast<uint16_t>(ownerLeft + x);
  TrackY = static_cast<uint16_t>(ownerTop + y);
  TrackWidth = static_cast<uint16_t>(width);
  TrackHeight = static_cast<uint16_t>(height);
}

// LastVisible is inclusive: 10 rows a page gives rows 0 to 9.
void THob_Scroll::SetPageSize(int32_t n) {
  PageSize = n;
  FirstVisible = 0;
  LastVisible = n - 1;
}

void THob_Scroll::SetMax(int32_t n) {
  MaxPosition = n;
  PlaceThumb();
}

// A position is a whole page here: position 2 with 10 rows a page shows rows 20 to 29. Values out
// of range are ignored, not clamped. The thumb is not moved and OnChange is not called; the
// callers see to both.
void THob_Scroll::SetPosition(int32_t p) {
  if (p < 0 || p > MaxPosition || p == Position)
    return;
  FirstVisible = p * PageSize;
  LastVisible = FirstVisible + PageSize - 1;
  Position = p;
}

void THob_Scroll::ScrollUp() {
  if (Position > 0) {
    SetPosition(Position - 1);
    // Comes after SetPosition because it places the thumb by the new Position and then calls
    // OnChange.
    PlaceThumb();
  }
}

void THob_Scroll::ScrollDown() {
  if (Position < MaxPosition) {
    SetPosition(Position + 1);
    PlaceThumb();
  }
}

void THob_Scroll::ThumbMoved() {
  const int32_t range = Thumb->MaxPos - Thumb->MinPos;
  // Guards the division below; a track too short for the thumb to travel cannot be dragged.
  if (range <= 0)
    return;
  const int32_t thumbPos = Thumb->Axis == 0 ? Thumb->Left : Thumb->Top;
  const int32_t before = Position;
  // Splits the travel into MaxPosition + 1 equal bands. With 160 pixels and MaxPosition 4 each
  // band is 32 pixels, so offset 70 gives 70 * 5 / 160 = 2. The far end, offset 160, gives 5,
  // which SetPosition ignores, leaving the position as it was.
  SetPosition((thumbPos - Thumb->MinPos) * (MaxPosition + 1) / range);
  if (Position != before && OnChange)
    OnChange();
}

void THob_Scroll::PlaceThumb() {
  int32_t &pos = Thumb->Axis == 0 ? Thumb->Left : Thumb->Top;
  // A single page would divide by zero, so the thumb rests at the start. Otherwise, position 2 of
  // 4 between 15 and 175 puts it at 95.
  if (MaxPosition == 0)
    pos = Thumb->MinPos;
  else
    pos = Thumb->MinPos + (Thumb->MaxPos - Thumb->MinPos) * Position / MaxPosition;
  // Runs even when the position did not change, as after SetMax or a release. A handler that calls
  // SetMax without a condition would recurse without end.
  if (OnChange)
    OnChange();
}

void THob_Scroll::DrawTrack() {
  if (TrackPicture == -1)
    return;
  GuiCanvas().DrawPictureRect(TrackPicture, true, {0, 0, TrackWidth, TrackHeight}, TrackX, TrackY);
  if (!BottomCap)
    return;
  // Closes the lower end of the track with the picture's last rows. A track of 169 gets the
  // 10-pixel cap at 159; one of 400 gets a 286-pixel piece from 114, which ends exactly at the
  // bottom.
  if (TrackHeight < 286)
    GuiCanvas().DrawPictureRect(TrackPicture, true, {0, 286, 10, 296}, TrackX, TrackY + TrackHeight - 10);
  else
    GuiCanvas().DrawPictureRect(TrackPicture, true, {0, 10, 10, 296}, TrackX, TrackY + TrackHeight - 286);
}

// Steps by rows instead of pages: position 3 with 10 rows a page gives rows 3 to 12, where the
// base class would give 30 to 39. It runs after the base methods so that it replaces their range.
void THob_Scroll2::RowsFromPosition() {
  FirstVisible = Position;
  LastVisible = std::min(Position + PageSize - 1, MaxPosition + PageSize - 1);
}

void THob_Scroll2::ThumbMoved() {
  THob_Scroll::ThumbMoved();
  RowsFromPosition();
}

void THob_Scroll2::PlaceThumb() {
  THob_Scroll::PlaceThumb();
  RowsFromPosition();
}

// ---- THob_ItemImage ----

THob_ItemImage::THob_ItemImage(Tzu_GrBasic *owner) : Tzu_Image(owner) {
  Visible = true;
  Enabled = true;
  Empty = true;
}

// Item id 0 stands for an empty slot. The id doubles as the picture index.
void THob_ItemImage::SetItem(uint16_t itemId, uint16_t count, uint8_t itemByte, uint32_t price, uint8_t kind) {
  Picture = itemId;
  Count = count;
  ItemByte = itemByte;
  Price = price;
  Kind = kind;
  SetEmpty(itemId == 0);
}

void THob_ItemImage::Paint() {
  // Kind 23 draws no picture but still goes through the hover check.
  if (Kind != 23)
    Tzu_Image::Paint();
  if (!Hover.Due(Empty))
    return;
  const TRect r = ScreenRect();
  // Kind 0 shows the tooltip without a price, passing -1, and kind 2 passes Price; other kinds
  // show none.
  if (Kind == 0)
    ShowItemTooltip(static_cast<uint16_t>(Picture), Count, ItemByte, r.Left, r.Top, -1);
  else if (Kind == 2)
    ShowItemTooltip(static_cast<uint16_t>(Picture), Count, ItemByte, r.Left, r.Top, static_cast<int32_t>(Price));
}

void THob_ItemImage::MouseEnter() { Hover.Enter(); }

void THob_ItemImage::MouseLeave() { Hover.Leave(); }

// The base class's press handling is not called; the action gets the widget's ID alone.
void THob_ItemImage::LeftDown(TShiftState, int32_t, int32_t) {
  if (OnLeftAction)
    OnLeftAction(ID);
}

void THob_ItemImage::LeftUp(TShiftState, int32_t, int32_t) {}

void THob_ItemImage::RightDown(TShiftState, int32_t, int32_t) {
  if (OnRightAction)
    OnRightAction(ID);
}

// ---- THob_StrBtn ----

THob_StrBtn::THob_StrBtn(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  Visible = true;
  Enabled = true;
  FontColor = colours::kWhite;
}

void THob_StrBtn::SetCaption(const std::string &text, uint8_t fontKind, uint8_t style) {
  Caption = text;
  FontKind = fontKind;
  LargeStyle = style;
  const int32_t glyph = fontKind == 1 ? 12 : 8;
  // Centres by bytes with the Width of this moment, so set the bounds first. For a width of 100
  // and 6 bytes, the small font gives (100 - 48) / 2 = 26 and the large one 14; a caption that is
  // too wide starts at 0.
  CaptionOffset = std::max(0, (Width - static_cast<int32_t>(text.size()) * glyph) / 2);
}

void THob_StrBtn::Render(Tzu_MenuHandler &handler) {
  if (!Shown)
    return;
  if (InRect(*this, handler.MouseX, handler.MouseY)) {
    handler.Hover = this;
    CurrentColor = colours::kYellow;
  } else {
    // The colour is chosen afresh on each drawn frame, so a changed FontColor shows on the next
    // one.
    CurrentColor = FontColor;
  }
  Paint();
}

void THob_StrBtn::Paint() {
  const uint16_t colour = Pressed ? colours::kYellow : static_cast<uint16_t>(CurrentColor);
  if (FontKind == 1)
    GuiCanvas().DrawText(kFontLarge, Left + CaptionOffset, Top, LargeStyle, colour, 0, Width, Height, Caption, true);
  else
    GuiCanvas().DrawText(kFontSmall, Left + CaptionOffset, Top, 0, colour, 0, Width, Height, Caption, true);
}

void THob_StrBtn::LeftDown(TShiftState, int32_t x, int32_t y) {
  // The rectangle decides only whether the button looks pressed; OnClickTag runs for any press
  // delivered here.
  if (InRect(*this, x, y))
    Pressed = true;
  if (OnClickTag)
    OnClickTag(Tag);
}

// ---- THob_ShowBar ----

THob_ShowBar::THob_ShowBar(Tzu_GrBasic *owner, int32_t picture) : Tzu_GrBasic(owner) {
  Picture = picture;
  Visible = true;
  Enabled = true;
}

void THob_ShowBar::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  // Render claims Hover before it paints, so the bar lights up in the same frame the mouse
  // arrives.
  const bool hovered = zu_MenuHandler && zu_MenuHandler->Hover == this;
  GuiCanvas().DrawText(kFontSmall, Left + 20, Top + 15, 0, hovered ? colours::kYellow : colours::kWhite, 0, Width,
                       Height, Caption, true);
}

void THob_ShowBar::Render(Tzu_MenuHandler &handler) {
  if (!Shown)
    return;
  if (InRect(*this, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  Paint();
}

void THob_ShowBar::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (InRect(*this, x, y))
    Pressed = true;
  if (OnClickTag)
    OnClickTag(Tag);
}

// ---- THob_ShowHint ----

THob_ShowHint::THob_ShowHint() {
  // Left and Top hold only until ShowLines places the window; its size is what the clamping there
  // relies on.
  SetBounds(242, 112, 316, 288);
  Picture = GuiCanvas().PictureIndex("add014");
  Enabled = true;
  CloseButton = new Tzu_Button(this);
  CloseButton->SetBounds(290, 12, 16, 16);
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
  CloseButton->Cursor = 9;
  CloseButton->Visible = true;
  CloseButton->OnClick = [this] { CloseHint(); };
}

THob_ShowHint &THob_ShowHint::ShowLines(const std::vector<std::string> &lines, int32_t last) {
  // last is an inclusive index, so it must be below both kLines and the number of lines given. The
  // check comes before any change, so a bad call leaves an open hint untouched.
  if (last < 0 || last >= kLines || last >= static_cast<int32_t>(lines.size()))
    throw ERangeError("hint line index out of range");
  if (!Hob_ShowHint) {
    Hob_ShowHint = std::make_unique<THob_ShowHint>();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Hob_ShowHint.get());
  }
  THob_ShowHint &h = *Hob_ShowHint;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(true, &h);
    zu_MenuHandler->SetFocus(&h);
  }
  h.FirstLine = 0;
  h.LastLine = static_cast<uint8_t>(last);
  // Lines past last keep their old text, but Paint stops at LastLine.
  for (int32_t i = 0; i <= last; ++i)
    h.Lines[static_cast<size_t>(i)] = lines[static_cast<size_t>(i)].substr(0, kLineBytes);
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : 0;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : 0;
  // Centres the window on the mouse and keeps it within 800 by 600: at mouse x 790, 790 - 158 =
  // 632 is cut to 484. The window must not be larger than that area, or the clamp bounds would
  // cross.
  h.Left = std::clamp(mx - h.Width / 2, 0, 800 - h.Width);
  h.Top = std::clamp(my - h.Height / 2, 0, 600 - h.Height);
  h.Shown = true;
  return h;
}

void THob_ShowHint::CloseHint() {
  Shown = false;
  // Without this release the handler would still hold the hidden window as modal.
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(false, this);
}

void THob_ShowHint::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  for (int32_t i = FirstLine; i <= LastLine; ++i)
    GuiCanvas().DrawText(kFontSmall, Left + 20, Top + 30 + 25 * i, 0, colours::kYellow, 0, 360, 20,
                         Lines[static_cast<size_t>(i)], true);
}

void THob_ShowHint::Render(Tzu_MenuHandler &handler) {
  if (!Shown)
    return;
  Paint();
  // Children come after the window's own picture so that the close button lies on top of it.
  RenderChildren(handler);
}

// Pair it with HideHobWindow, which gives up the modal state taken here. Without a handler only
// the widget's own visibility changes.
void ShowHobWindow(Tzu_GrBasic *w) {
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(w, true);
    zu_MenuHandler->SetModal(true, w);
    zu_MenuHandler->SetFocus(w);
  } else {
    w->SetVisible(true);
  }
}

void HideHobWindow(Tzu_GrBasic *w) {
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(w, false);
    zu_MenuHandler->SetModal(false, w);
  } else {
    w->SetVisible(false);
  }
}

} // namespace zu
