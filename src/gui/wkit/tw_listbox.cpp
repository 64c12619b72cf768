/*
 * Draws and scrolls a list whose bar consists of four separate widgets created with the same owner
 * as the list. FirstRow is the shared scroll state: the buttons, the track and SetFirstRow change
 * it and then call PlaceThumb, while a drag moves the thumb and FirstRowFromThumb works the row
 * out from it. Render drives a frame: it paints the rows, reports the hover, renders the parts and
 * then follows a drag. List indices count the virtual rows first, so EntryAt subtracts
 * VirtualCount before it touches Entries.
 */
#include "gui/wkit/tw_listbox.h"

#include <algorithm>

#include "base/errors.h"
#include "base/pmath.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/wkit/tw_image.h"

namespace zu {

namespace {

// An entry colour of 0 selects this one, so an entry cannot ask for colour 0 itself.
constexpr uint16_t kDefaultText = 0x0841;
constexpr uint16_t kSelectedBack = 0x07FF;

int32_t PictureOf(const std::string &name) { return name.empty() ? -1 : GuiCanvas().PictureIndex(name); }

// The characters of a name that start before byte number n (counting from 1).
std::string CutName(const std::string &name, int32_t n) {
  if (static_cast<int32_t>(name.size()) <= n)
    return name;
  size_t i = 0;
  // A byte of 127 or more is taken as the first of a two-byte character, so a cut never splits
  // one. With n = 28 a 30-byte ASCII name keeps 27 bytes, but a two-byte character starting at
  // offset 26 is kept whole and gives 28.
  while (i < name.size() && static_cast<int32_t>(i) + 1 < n)
    i += static_cast<uint8_t>(name[i]) >= 127 ? 2 : 1;
  return name.substr(0, std::min(i, name.size()));
}

} // namespace

TW_ListBox::TW_ListBox(Tzu_GrBasic *owner) : Tzu_GrBasic(owner) {
  Enabled = true;
  Visible = true;
  UpButton = new Tzu_Button(owner);
  UpButton->Visible = true;
  UpButton->OnClick = [this] { ScrollUp(); };
  TrackImage = new TW_Image(owner);
  TrackImage->OnLeftDown = [this](int32_t) { TrackPressed(zu_MenuHandler ? zu_MenuHandler->MouseY : 0); };
  ThumbImage = new TW_Image(owner);
  ThumbImage->OnLeftDown = [this](int32_t) {
    const int32_t mouseY = zu_MenuHandler ? zu_MenuHandler->MouseY : 0;
    // Remembers which pixel of the thumb was grabbed, 0 to 9 for the default height of 10, so that
    // Render can keep that pixel under the mouse.
    GrabOffset = CheckedCast<int8_t>(mouseY - (Origin().Y + ThumbImage->Top));
    ThumbDragging = true;
  };
  ThumbImage->OnLeftUp = [this](int32_t) { ThumbDragging = false; };
  DownButton = new Tzu_Button(owner);
  DownButton->Visible = true;
  DownButton->OnClick = [this] { ScrollDown(); };

  // All four parts must exist by now, because RecomputeRows reads the track's position. SetTrack
  // then builds the rows again with the real right edge.
  SetBackground("lote02", 0, 0, 263, 312);
  SetUpButton("ash013", 245, 7, 12, 12);
  SetTrack("ash011", 246, 7, 10, 296);
  SetThumb("tel006", 246, 19, 10, 10);
  SetDownButton("ash014", 245, 293, 12, 12);
}

// ---- entries ----

int32_t TW_ListBox::AddItem(const std::string &text) {
  Entries.push_back({text.substr(0, kNameBytes), false, 0});
  // A longer list changes the scale of the bar, so the thumb moves even though FirstRow stays.
  PlaceThumb();
  return static_cast<int32_t>(Count() - 1);
}

void TW_ListBox::Clear() {
  Entries.clear();
  VirtualCount = 0;
  VirtualText = nullptr;
  FirstRow = 0;
  ThumbImage->Top = UpButton->Top + UpButton->Height;
}

TW_ListBoxEntry *TW_ListBox::EntryAt(int64_t index) {
  if (index < VirtualCount || index >= Count())
    return nullptr;
  // With 1000 virtual rows, list index 1003 is Entries[3].
  return &Entries[static_cast<size_t>(index - VirtualCount)];
}

void TW_ListBox::Delete(int32_t index) {
  if (EntryAt(index))
    Entries.erase(Entries.begin() + (index - VirtualCount));
}

// Unlike Clear, this leaves FirstRow and the thumb as they are. A negative capacity counts as 0.
void TW_ListBox::Reset(int32_t capacity) {
  Entries.clear();
  VirtualCount = 0;
  VirtualText = nullptr;
  Entries.reserve(static_cast<size_t>(std::max(capacity, 0)));
}

// Returns a copy, so changes must go through the setters. An index outside the list gives an empty
// entry, as does a virtual row without a VirtualText function.
TW_ListBoxEntry TW_ListBox::GetItem(int32_t index) const {
  if (index < 0 || index >= Count())
    return {};
  if (index < VirtualCount)
    return {VirtualText ? VirtualText(index) : std::string(), false, 0};
  return Entries[static_cast<size_t>(index - VirtualCount)];
}

void TW_ListBox::SetItem(int32_t index, const TW_ListBoxEntry &entry) {
  TW_ListBoxEntry *e = EntryAt(index);
  if (!e)
    return;
  *e = entry;
  e->name.resize(std::min(entry.name.size(), kNameBytes));
}

void TW_ListBox::SetItemText(int32_t index, const std::string &text) {
  if (TW_ListBoxEntry *e = EntryAt(index))
    e->name = text.substr(0, kNameBytes);
}

void TW_ListBox::SetItemColor(int32_t index, uint16_t color) {
  if (TW_ListBoxEntry *e = EntryAt(index))
    e->color = color;
}

void TW_ListBox::SetFirstRow(uint32_t row) {
  // The row is taken as given; the caller keeps it between 0 and Count() - RowCount().
  FirstRow = row;
  PlaceThumb();
}

// ---- layout ----

void TW_ListBox::SetBackground(const std::string &name, int32_t x, int32_t y, int32_t width, int32_t height) {
  Picture = PictureOf(name);
  SetBounds(x, y, width, height);
  RecomputeRows();
}

void TW_ListBox::SetUpButton(const std::string &name, int32_t x, int32_t y, int32_t width, int32_t height) {
  UpButton->Picture = PictureOf(name);
  // The button is not a child of the list, so the list's own position has to be added.
  UpButton->SetBounds(Left + x, Top + y, width, height);
}

void TW_ListBox::SetDownButton(const std::string &name, int32_t x, int32_t y, int32_t width, int32_t height) {
  DownButton->Picture = PictureOf(name);
  DownButton->SetBounds(Left + x, Top + y, width, height);
}

void TW_ListBox::SetTrack(const std::string &name, int32_t x, int32_t y, int32_t width, int32_t height) {
  TrackImage->Picture = PictureOf(name);
  TrackImage->SetBounds(Left + x, Top + y, width, height);
  RecomputeRows();
}

void TW_ListBox::SetThumb(const std::string &name, int32_t x, int32_t y, int32_t width, int32_t height) {
  ThumbImage->Picture = PictureOf(name);
  ThumbImage->SetBounds(Left + x, Top + y, width, height);
}

void TW_ListBox::MoveTo(int32_t x, int32_t y) {
  Left = x;
  Top = y;
  for (Tzu_GrBasic *part : std::initializer_list<Tzu_GrBasic *>{UpButton, TrackImage, ThumbImage, DownButton}) {
    part->Left += x;
    part->Top += y;
  }
}

void TW_ListBox::RecomputeRows() {
  // The default height of 312 with margins of 10 gives 292 / 16 = 18 rows; a height below 36
  // leaves no row and raises.
  const int32_t rows = std::min((Height - 2 * Margin) / kRowHeight, 255);
  if (rows < 1)
    throw ERangeError("list box too low for one row");
  // Rows end one margin before the track: 246 - 10 = 236 by default, a row width of 226.
  const int32_t right = TrackImage->Left - Left - Margin;
  RowRects.clear();
  for (int32_t i = 0; i < rows; ++i)
    RowRects.push_back({Margin, Margin + kRowHeight * i, right, Margin + kRowHeight * i + kRowHeight});
}

// ---- scrolling ----

int32_t TW_ListBox::ThumbRange() const {
  // The pixels the thumb can travel between the two buttons, by default 293 - 19 - 10 = 264.
  return DownButton->Top - (UpButton->Top + UpButton->Height) - ThumbImage->Height;
}

void TW_ListBox::PlaceThumb() {
  const int64_t spare = Count() - RowCount();
  // When everything fits there is nothing to scroll, and the division below would have a zero or
  // negative divisor.
  if (spare <= 0)
    return;
  // With 118 entries, 18 rows and FirstRow 50, the thumb lies 50 * 264 / 100 = 132 pixels below
  // the up button.
  ThumbImage->Top =
      UpButton->Top + UpButton->Height +
      static_cast<int32_t>(Round(static_cast<double>(FirstRow) * ThumbRange() / static_cast<double>(spare)));
}

void TW_ListBox::FirstRowFromThumb() {
  const int32_t range = ThumbRange();
  if (Count() < 2 || range <= 0)
    return;
  const int64_t spare = Count() - RowCount();
  // The inverse of PlaceThumb: 132 pixels of 264 with 100 spare rows give row 50. A list shorter
  // than its rows gives a negative result, which is raised to 0 below.
  const int64_t row =
      Round(static_cast<double>(spare) * (ThumbImage->Top - (UpButton->Top + UpButton->Height)) / range);
  FirstRow = static_cast<uint32_t>(std::max<int64_t>(row, 0));
}

void TW_ListBox::ScrollUp() {
  if (FirstRow > 0) {
    --FirstRow;
    PlaceThumb();
  }
}

void TW_ListBox::ScrollDown() {
  // The right side is negative when the list is shorter than its rows, so the comparison has to be
  // signed.
  if (static_cast<int64_t>(FirstRow) < Count() - RowCount()) {
    ++FirstRow;
    PlaceThumb();
  }
}

void TW_ListBox::TrackPressed(int32_t mouseY) {
  if (Count() < 2)
    return;
  const int64_t rows = RowCount();
  if (mouseY < Origin().Y + ThumbImage->Top) {
    // Compares before subtracting, because FirstRow is unsigned and must stop at 0.
    FirstRow = FirstRow > rows ? static_cast<uint32_t>(FirstRow - rows) : 0;
  } else if (FirstRow + 2 * rows < Count()) {
    // A full page is taken only if rows remain beyond the next page. With 50 entries and 18 rows,
    // row 10 goes to 28, and the next press goes to the last page at 50 - 18 = 32.
    FirstRow = static_cast<uint32_t>(FirstRow + rows);
  } else {
    FirstRow = static_cast<uint32_t>(std::max<int64_t>(Count() - rows, 0));
  }
  PlaceThumb();
}

// ---- drawing ----

TRect TW_ListBox::RowScreenRect(int32_t row) const {
  const int32_t ox = Parent ? Parent->Left : 0;
  const int32_t oy = Parent ? Parent->Top : 0;
  const TRect &r = RowRects[static_cast<size_t>(row)];
  return {ox + Left + r.Left, oy + Top + r.Top, ox + Left + r.Right, oy + Top + r.Bottom};
}

// Returns the row on screen, not the list index; callers add FirstRow. Empty rows below the last
// entry are not hit.
int32_t TW_ListBox::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < RowCount() && FirstRow + i < Count(); ++i)
    if (PtInRectXY(RowScreenRect(i), x, y))
      return i;
  return -1;
}

void TW_ListBox::Paint() {
  const TPoint o = Origin();
  GuiCanvas().DrawPictureRect(Picture, true, {0, 0, Width, Height}, o.X + Left, o.Y + Top);
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  for (int32_t i = 0; i < RowCount() && FirstRow + i < Count(); ++i) {
    const TW_ListBoxEntry e = GetItem(static_cast<int32_t>(FirstRow + i));
    const TRect r = RowScreenRect(i);
    const int32_t n = r.Width() / 8;
    uint16_t back = e.selected ? kSelectedBack : 0;
    if (HoverHighlight && PtInRectXY(r, mx, my)) {
      // The hover colour wins over the selection colour, and reaching a highlighted row also ends
      // a thumb drag.
      back = HoverColor;
      ThumbDragging = false;
      RowHovered = true;
      if (OnRowHover)
        OnRowHover(static_cast<int32_t>(FirstRow) + i);
    }
    GuiCanvas().DrawText(kFontSmall, r.Left, r.Top, 0, e.color ? e.color : kDefaultText, back, r.Width(), kRowHeight,
                         CutName(e.name, n), back == 0);
  }
}

void TW_ListBox::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  // Paint sets this flag again when it finds a hovered row, so it must be cleared first; otherwise
  // the -1 report for no row would be missed.
  RowHovered = false;
  Paint();
  if (!RowHovered && OnRowHover)
    OnRowHover(-1);
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  TrackImage->Render(handler);
  UpButton->Render(handler);
  DownButton->Render(handler);
  ThumbImage->Render(handler);
  if (ThumbDragging) {
    const int32_t top = handler.MouseY - GrabOffset - Origin().Y;
    const int32_t lowest = UpButton->Top + UpButton->Height;
    const int32_t highest = DownButton->Top - ThumbImage->Height;
    // A position outside the travel is ignored rather than clamped, so the thumb stays at its last
    // valid place. The thumb has already been rendered, so a move takes effect at the next Render.
    if (top >= lowest && top <= highest) {
      ThumbImage->Top = top;
      FirstRowFromThumb();
    }
  }
}

// ---- input ----

void TW_ListBox::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (!Enabled)
    return;
  const int32_t row = Count() == 0 ? -1 : RowAt(x, y);
  LastPressHitRow = row >= 0;
  if (row >= 0) {
    const int32_t index = static_cast<int32_t>(FirstRow) + row;
    if (OnRowPress)
      OnRowPress(index);
    // Looked up after OnRowPress, since that callback may change the entries and leave an earlier
    // pointer dangling.
    TW_ListBoxEntry *e = EntryAt(index);
    // Read before the others are cleared; otherwise a press on the selected entry could never
    // deselect it.
    const bool was = e && e->selected;
    if (SelectionMode == 0)
      for (TW_ListBoxEntry &other : Entries)
        other.selected = false;
    if (e)
      e->selected = !was;
    // Set for virtual rows too, and also when the press has just deselected the entry, so it names
    // the last pressed row.
    SelectedIndex = index;
  }
  if (OnClick)
    OnClick();
}

void TW_ListBox::RightDown(TShiftState, int32_t x, int32_t y) {
  const int32_t row = RowAt(x, y);
  if (row >= 0 && OnRowRightPress)
    OnRowRightPress(static_cast<int32_t>(FirstRow) + row);
  if (OnRightClick)
    OnRightClick();
}

void TW_ListBox::DblClick() {
  // A double click brings no coordinates, so the result of the last LeftDown decides whether it
  // fell on a row.
  if (Enabled && LastPressHitRow && OnRowDblClick)
    OnRowDblClick();
}

// ---- TW_Label ----

TW_Label::TW_Label(Tzu_GrBasic *owner) : Tzu_Label(owner) { Enabled = true; }

void TW_Label::LeftDown(TShiftState, int32_t, int32_t) {
  // Passing the ID lets one handler serve several labels.
  if (Enabled && OnClick)
    OnClick(ID);
}

} // namespace zu
