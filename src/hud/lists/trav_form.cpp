/*
 * Runs one shared list window whose content and answer come from its callers. SetBounds resets it,
 * the caller then adds texts, lines and handlers, and ShowList turns the collected byte lengths
 * into positions and takes the modal lock. Each frame Render draws the rows through LineRect, and
 * clicks are tested against the same rectangles, so drawing and hitting agree. A pick normally
 * closes the window before its handler runs, which lets the handler fill it again for the next
 * question. Shown together with Visible marks an open list, which SetBounds and ShowList leave
 * alone.
 */
#include "hud/lists/trav_form.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/gui_hooks.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "platform/files.h"
#include "res/zu_file.h"

namespace zu {

// The constructor does not set this pointer, so the creator has to assign it; the destructor
// clears it only when it points to the dying window.
TRav_Form *Rav_Form = nullptr;

// The function-local static is made on first use, so a feature may set its hooks however early it
// starts.
TRav_Form::TCompanions &TRav_Form::Companions() {
  static TCompanions companions;
  return companions;
}

namespace {

constexpr int32_t kScrolledRowHeight = 20;
constexpr int32_t kPixelsPerByte = 8;
const char *const kTabNames[4] = {"武器", "防具", "其他", "原料"};

// The exchange tab (1..4) of an item kind, 0 for none.
int32_t ExchangeTabOf(uint8_t kind) {
  // The tests run in ascending order, so each relies on the lower kinds having returned already.
  // Kinds 40 to 43 and those above 47 end at 0 and appear under no tab.
  if (kind <= 9)
    return 1;
  if (kind <= 17)
    return 2;
  if ((kind >= 18 && kind <= 33) || (kind >= 35 && kind <= 39) || kind == 44 || kind == 46 || kind == 47)
    return 3;
  // Kind 34 lies between the two ranges of tab 3, which is why those ranges leave it out.
  if (kind == 34 || kind == 45)
    return 4;
  return 0;
}

// Reads a little-endian word: bytes 0x34 0x12 give 0x1234. The casts to uint8_t keep bytes above
// 0x7F from being sign-extended. The caller must make sure that at + 1 is inside the string.
uint16_t ListWordAt(const std::string &s, std::size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

// The size test also keeps the unsigned subtraction from wrapping. Longer text is returned whole,
// never cut, so it pushes the columns after it to the right.
std::string PadLineLeft(const std::string &s, std::size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}
std::string PadLineRight(const std::string &s, std::size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

// Counts bytes, not characters: at 8 pixels per byte, a two-byte character takes 16 pixels.
int32_t ListTextBytes(const std::string &s) { return static_cast<int32_t>(s.size()); }

} // namespace

TRav_Form::TRav_Form() {
  OkButton = new Tzu_ModalButton(this);
  OkButton->Picture = GuiCanvas().PictureIndex("yes001");
  OkButton->SetBounds(50, 170, 48, 20);
  OkButton->Visible = false;
  CancelButton = new Tzu_ModalButton(this);
  CancelButton->Picture = GuiCanvas().PictureIndex("yes002");
  CancelButton->SetBounds(140, 170, 48, 20);
  CancelButton->Visible = false;
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
  // The button must not hide the window by itself: only CloseWindow also releases the modal lock
  // and clears Shown.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseButtonClick(); };
  ScrollBar = new TRav_ScrollBar(this);
  ScrollBar->RowHeight = kScrolledRowHeight;
  ScrollBar->SetVisibleAll(false);
  // The confession board's note lives as long as the list window.
  if (Companions().make)
    Companions().make();
  // The base version is called directly and ResetLayout follows by hand, once the buttons and the
  // scroll bar exist to be placed.
  Tzu_Form::SetBounds(280, 150, 353, 217);
  ResetLayout();
  Visible = false;
}

TRav_Form::~TRav_Form() {
  if (Companions().free)
    Companions().free();
  if (Rav_Form == this)
    Rav_Form = nullptr;
}

// A refused call changes neither bounds nor content, so the open list keeps its lines and
// handlers.
void TRav_Form::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  // A list hidden by other means than CloseWindow is not open any more.
  if (Shown && Visible)
    return;
  Tzu_Form::SetBounds(left, top, width, height);
  ResetLayout();
}

// Of the Aux values only Aux1 is reset; Aux2 to Aux4, the slot arrays and SelectedValue survive.
// DisableLines and ItemTips are cleared by CloseWindow instead, and ListStyle by ShowList.
void TRav_Form::ResetLayout() {
  if (CloseButton)
    CloseButton->SetBounds(Width - 23, 8, 16, 16);
  if (ScrollBar) {
    ScrollBar->RowHeight = kScrolledRowHeight;
    // In a window of 353 by 217 the bar stands at x 330 and is 130 high.
    ScrollBar->SetBounds(Width - 23, 70, 15, Height - 87);
    ScrollBar->SetUpButtonPicture("cwugon22");
    ScrollBar->SetDownButtonPicture("cwugon23");
    ScrollBar->SetThumbPicture("cwugon24");
    ScrollBar->ScrollToTop();
  }
  TitleLarge = false;
  LineColor = TitleColor = 31;
  FirstLineTop = 0;
  LineX = 0;
  Title.clear();
  Subtitle.clear();
  Note.clear();
  Background.clear();
  TitleY = 30;
  SubtitleY = 65;
  NoteY = 65;
  HoverHighlight = true;
  OnChoose = OnRightClick = OnHover = nullptr;
  CloseOnChoose = CloseOnRightClick = true;
  MarkedLine = -1;
  Aux1 = 0;
  ClearLines();
}

void TRav_Form::AddLine(const std::string &text) { AddLineWithObject(text, nullptr); }

void TRav_Form::AddLineWithObject(const std::string &text, TObject *object) {
  Lines.push_back(text);
  LineObjects.push_back(object);
  // Holds the byte length for now; LayoutLines replaces it with the x position.
  LineLefts.push_back(ListTextBytes(text));
}

void TRav_Form::ClearLines() {
  Lines.clear();
  LineObjects.clear();
  LineLefts.clear();
  LineValues.clear();
  LineValues2.clear();
  LineValues3.clear();
  LineData.clear();
}

// Must run once per filling: a second run would take the x positions for byte lengths. In a window
// 353 wide, a line of 10 bytes starts at (353 - 80) / 2 = 136.
void TRav_Form::LayoutLines() {
  // Each line centred at 8 pixels per byte.
  for (int32_t &left : LineLefts)
    left = (Width - kPixelsPerByte * left) / 2;
  // The centred list starts at a fixed 80. The scrolled list adds 90 to what the caller put in
  // FirstLineTop beforehand, which is 0 after a reset.
  if (Mode == 1)
    FirstLineTop = 80;
  else
    FirstLineTop += 90;
  TitleX = (Width - ListTextBytes(Title) * (TitleLarge ? 12 : kPixelsPerByte)) / 2;
  if (Mode == 1) {
    // Five lines in a window 217 high get 107 / 5 = 21 pixels each; two lines in one 133 high
    // would get 11 and are raised to 16. An empty list skips the division.
    const int32_t n = static_cast<int32_t>(Lines.size());
    // Lines never come closer than the small font's 16 pixels: a short
    // menu (two lines in a window 133 high) would otherwise print one line
    // over the other.
    LineHeight = n > 0 ? std::max((Height - 110) / n, 16) : 0;
  } else {
    SetLineHeight(kScrolledRowHeight);
  }
}

void TRav_Form::ShowList(uint8_t mode) {
  if (Shown && Visible)
    return;
  Shown = true;
  Mode = mode;
  // A caller that wants coloured zones or tabs has to set ListStyle after ShowList.
  ListStyle = 0;
  // With no background named, the window keeps the picture it already has.
  if (!Background.empty())
    Picture = GuiCanvas().PictureIndex(Background);
  LayoutLines();
  if (Mode == 2)
    ScrollBar->SetItemCount(static_cast<int32_t>(Lines.size()));
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, true);
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  } else {
    Visible = true;
  }
  // Showing the window shows every child; the scroll bar belongs to the
  // scrolled list only.
  ScrollBar->SetVisibleAll(Mode == 2);
  // A service that needs OK and Cancel must make them visible after ShowList.
  OkButton->Visible = false;
  CancelButton->Visible = false;
}

// In mode 1 only the spacing is stored. In mode 2 the page is the gap between the two end buttons,
// less 2 pixels at each end, divided by the row height: a gap of 100 pixels leaves 96, which is 4
// rows of 20.
void TRav_Form::SetLineHeight(int32_t pixels) {
  LineHeight = pixels;
  if (Mode != 2 || pixels <= 0)
    return;
  const Tzu_Button *up = ScrollBar->UpButton;
  ScrollBar->RowHeight = static_cast<uint8_t>(std::clamp(pixels, 1, 255));
  ScrollBar->VisibleRows = std::max(0, (ScrollBar->DownButton->Top - 2 - up->Top - up->Height - 2) / pixels);
  ScrollBar->SetItemCount(static_cast<int32_t>(Lines.size()));
}

// A scrolled list ignores this call; its first line is moved through FirstLineTop before ShowList
// or through OffsetScrollBar afterwards.
void TRav_Form::SetFirstLineTop(int32_t y) {
  if (Mode == 1)
    FirstLineTop = y;
}

void TRav_Form::OffsetScrollBar(int32_t dx, int32_t dy) {
  Tzu_Button *up = ScrollBar->UpButton, *down = ScrollBar->DownButton;
  // A shift that would bring the up button to the window's left edge or beyond is dropped whole,
  // dy included.
  if (up->Left + dx <= 0)
    return;
  ScrollBar->PlaceUpButton(up->Left + dx, up->Top + dy, up->Width, up->Height);
  ScrollBar->PlaceDownButton(down->Left + dx, down->Top, down->Width, down->Height);
  FirstLineTop += dy;
  // The track changed: the page follows the new track.
  SetLineHeight(LineHeight);
}

namespace {

// Since 0 means "keep the present bound", no bound can be set to 0 this way.
void PlaceLook(Tzu_Button &b, uint16_t left, uint16_t top, uint16_t width, uint16_t height) {
  b.SetBounds(left != 0 ? left : b.Left, top != 0 ? top : b.Top, width != 0 ? width : b.Width,
              height != 0 ? height : b.Height);
}

} // namespace

void TRav_Form::SetScrollUpButtonLook(uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                                      const std::string &picture) {
  Tzu_Button &b = *ScrollBar->UpButton;
  PlaceLook(b, left, top, width, height);
  ScrollBar->PlaceUpButton(b.Left, b.Top, b.Width, b.Height);
  if (!picture.empty())
    ScrollBar->SetUpButtonPicture(picture);
  // The page depends on where the end buttons stand, so it is worked out again after either has
  // moved.
  SetLineHeight(LineHeight);
}

void TRav_Form::SetScrollDownButtonLook(uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                                        const std::string &picture) {
  Tzu_Button &b = *ScrollBar->DownButton;
  PlaceLook(b, left, top, width, height);
  ScrollBar->PlaceDownButton(b.Left, b.Top, b.Width, b.Height);
  if (!picture.empty())
    ScrollBar->SetDownButtonPicture(picture);
  SetLineHeight(LineHeight);
}

// The page does not depend on the thumb, so no new line height is needed here.
void TRav_Form::SetScrollThumbLook(uint16_t left, uint16_t top, uint16_t width, uint16_t height,
                                   const std::string &picture) {
  Tzu_ScrollButton &t = *ScrollBar->Thumb;
  ScrollBar->PlaceThumb(left != 0 ? left : t.Left, top != 0 ? top : t.Top, width != 0 ? width : t.Width,
                        height != 0 ? height : t.Height);
  if (!picture.empty())
    ScrollBar->SetTrackPicture(picture);
}

// Lines, handlers and per-line values are left untouched, because the pick handlers run after this
// and still read them.
void TRav_Form::CloseWindow() {
  DisableLines = false;
  DisabledLines.fill(0);
  Shown = false;
  // A tooltip a line's hover put up goes with the list (a take-out answered
  // while the mouse rests on its line): nothing else drops it before the
  // next click.
  if (zu_MenuHandler && LinePopup && zu_MenuHandler->Popup == LinePopup)
    zu_MenuHandler->SetPopup(nullptr);
  LinePopup = nullptr;
  TipLine = -1;
  TipPending = false;
  ItemTips = false;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, this);
    zu_MenuHandler->SetFormVisible(this, false);
  } else {
    Visible = false;
  }
  ScrollBar->SetVisibleAll(false);
}

int32_t TRav_Form::FirstShownRow() const { return Mode == 2 ? ScrollBar->FirstRow : 0; }

// A scrolled list shows fewer rows near its end: 50 lines with first row 45 and a page of 10 give
// 5. A centred list counts all its lines as shown.
int32_t TRav_Form::ShownRowCount() const {
  const int32_t rest = static_cast<int32_t>(Lines.size()) - FirstShownRow();
  if (Mode != 2)
    return std::max(rest, 0);
  return std::clamp(rest, 0, std::max(ScrollBar->VisibleRows, 0));
}

// The rectangle is 16 pixels high whatever LineHeight is, so with rows of 20 the 4 pixels between
// two lines hit nothing. A nonzero LineX overrides the line's own centred position.
TRect TRav_Form::LineRect(int32_t line) const {
  const int32_t row = line - FirstShownRow();
  if (row < 0 || row >= ShownRowCount() || static_cast<std::size_t>(line) >= Lines.size())
    return {};
  const auto i = static_cast<std::size_t>(line);
  const int32_t lineLeft = i < LineLefts.size() ? LineLefts[i] : 0;
  const int32_t x = Left + (LineX != 0 ? LineX : lineLeft);
  const int32_t y = Top + FirstLineTop + row * LineHeight;
  return {x, y, x + kPixelsPerByte * ListTextBytes(Lines[i]), y + 16};
}

int32_t TRav_Form::RowAt(int32_t x, int32_t y) const {
  const int32_t first = FirstShownRow();
  for (int32_t r = 0; r < ShownRowCount(); ++r)
    if (PtInRectXY(LineRect(first + r), x, y))
      return first + r + 1;
  return 0;
}

// The strip has fixed screen coordinates that do not follow Left and Top; tab 3 starts at 418 +
// 120 = 538. The clamp protects only the caption lookup.
TRect TRav_Form::TabRect(int32_t tab) const {
  const int32_t x = 418 + 60 * (tab - 1);
  return {x, 147, x + kPixelsPerByte * ListTextBytes(kTabNames[std::clamp(tab, 1, 4) - 1]), 163};
}

// Returns -1 for a miss, unlike RowAt, which returns 0. Only left clicks pass disabledApply, so a
// right click can still pick a disabled line.
int32_t TRav_Form::ChooseAt(int32_t x, int32_t y, bool disabledApply) const {
  const int32_t first = FirstShownRow();
  for (int32_t r = 0; r < ShownRowCount(); ++r) {
    if (!PtInRectXY(LineRect(first + r), x, y))
      continue;
    // A disabled line of the centred list ends the test without a choice.
    if (disabledApply && Mode == 1 && DisableLines && r < 10 && DisabledLines[static_cast<std::size_t>(r)] != 0)
      return -1;
    return first + r + 1;
  }
  return -1;
}

void TRav_Form::LeftDown(TShiftState, int32_t x, int32_t y) {
  ChosenLine = -1;
  if (ListStyle == 2)
    for (int32_t t = 1; t <= 4; ++t)
      if (PtInRectXY(TabRect(t), x, y)) {
        ChosenTab = t;
        // The search for a line goes on afterwards with the new tab's lines.
        FillExchangeTab(t);
        break;
      }
  ChosenLine = ChooseAt(x, y, true);
  if (ChosenLine == -1 || !OnChoose)
    return;
  // The handler may fill the window again; it runs as it was set.
  const LineHandler handler = OnChoose;
  // Closing comes first: with the window still open, the handler's SetBounds and ShowList would be
  // ignored, and a later close would hide the new list. The copy is needed because ResetLayout
  // clears OnChoose, which would destroy the function while it runs.
  if (CloseOnChoose)
    CloseWindow();
  handler(ChosenLine);
}

void TRav_Form::RightDown(TShiftState, int32_t x, int32_t y) {
  ChosenLine = ChooseAt(x, y, false);
  if (ChosenLine == -1)
    return;
  const LineHandler handler = OnRightClick;
  // The window closes on a right click even without a handler, whereas a left click without
  // OnChoose leaves it open.
  if (CloseOnRightClick)
    CloseWindow();
  if (handler)
    handler(ChosenLine);
}

void TRav_Form::FillExchangeTab(int32_t tab) {
  ClearLines();
  int32_t n = 0;
  // Each record takes 7 bytes: item id (word), count (byte), points (word) and stock (word). An
  // incomplete record at the end is ignored.
  for (std::size_t at = 0; at + 7 <= TabData.size(); at += 7) {
    const uint16_t id = ListWordAt(TabData, at);
    const uint8_t count = static_cast<uint8_t>(TabData[at + 2]);
    const uint16_t points = ListWordAt(TabData, at + 3);
    const uint16_t stock = ListWordAt(TabData, at + 5);
    const ItemTableRecord &record = ItemRecordOf(id);
    if (ExchangeTabOf(record.kind()) != tab)
      continue;
    // Numbers run within the tab, not over all records, so they match the 1-based line the pick
    // handler gets.
    ++n;
    const std::string name = record.name();
    // The number and the name share the first 20 columns.
    AddLine(PadLineRight(IntToStr(n) + "." + name, 20) + PadLineLeft(IntToStr(points) + "点", 8) + "/" +
            IntToStr(count) + "个" + PadLineLeft(IntToStr(stock), count < 2 ? 13 : 12));
    LineData.push_back(name);
    LineValues.push_back(id);
    LineValues2.push_back(0);
    // The third value is the item table's default quality byte, which the
    // tooltip reads; the item record names no place for it, so it is 0.
    LineValues3.push_back(0);
  }
  // The tab's lines replace those of the shown list: centred as the layout
  // centres them.
  if (Shown)
    for (int32_t &left : LineLefts)
      left = (Width - kPixelsPerByte * left) / 2;
  if (Mode == 2)
    ScrollBar->SetItemCount(static_cast<int32_t>(Lines.size()));
}

void TRav_Form::LoadServerList() {
  // The table is emptied before reading, so a file that cannot be read leaves no old servers
  // behind.
  TargetServer.clear();
  for (auto &entry : ServerList)
    entry = {};
  std::string bytes;
  if (!ReadWholeFile(DataRoot + "server.ini", bytes))
    return;
  std::size_t start = 0, entry = 0;
  while (start < bytes.size() && entry < ServerList.size()) {
    // A CR LF pair yields an empty piece between its two characters, which is skipped below
    // without using up an entry.
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos)
      end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (line.empty())
      continue;
    // Text before the first star is the name, text up to the second star the address, and the rest
    // is dropped: "East*host*7" gives "East" and "host". A line without a star is all name.
    const std::size_t star = line.find('*');
    auto &e = ServerList[entry++];
    e.first = line.substr(0, star);
    if (star != std::string::npos) {
      const std::size_t next = line.find('*', star + 1);
      e.second = line.substr(star + 1, next == std::string::npos ? std::string::npos : next - star - 1);
    }
  }
}

void TRav_Form::Paint() {
  TGuiCanvas &c = GuiCanvas();
  if (Picture >= 0)
    c.DrawPicture(Picture, true, Left, Top);
  c.DrawText(TitleLarge ? kFontMedium : kFontSmall, Left + TitleX, Top + TitleY, 0, TitleColor, 0, 450, 18, Title,
             true);
  if (!Subtitle.empty())
    c.DrawText(kFontSmall, Left + SubtitleX, Top + SubtitleY, 0, SubtitleColor, 0, 450, 18, Subtitle, true);
  if (!Note.empty())
    c.DrawText(kFontSmall, Left + NoteX, Top + NoteY, 0, NoteColor, 0, 450, 18, Note, true);
}

void TRav_Form::DrawLines(Tzu_MenuHandler &handler) {
  TGuiCanvas &c = GuiCanvas();
  // The line under the mouse is found once; its hover handler runs before
  // any row is drawn, as it may change the lines.
  const int32_t hoveredLine = HoverHighlight ? RowAt(handler.MouseX, handler.MouseY) - 1 : -1;
  const bool hovered = hoveredLine >= 0;
  if (hovered) {
    if (OnHover) {
      // Only a popup that changed during the hover call is taken as the line's own, so one put up
      // elsewhere is not removed when the mouse leaves.
      const Tzu_GrBasic *before = handler.Popup;
      const LineHandler hover = OnHover;
      hover(hoveredLine);
      if (handler.Popup && handler.Popup != before)
        LinePopup = handler.Popup;
    }
    // Not cleared when the mouse leaves, so it keeps the last line hovered.
    MarkedLine = hoveredLine;
  } else if (LinePopup && handler.Popup == LinePopup) {
    // The mouse has left the lines: the tooltip a line's hover put up goes,
    // as a cell's goes when the mouse leaves it, instead of standing over
    // the chat until the next click. Coming back to the line shows it again.
    handler.SetPopup(nullptr);
    LinePopup = nullptr;
  }
  // Read after the hover handler, which may have changed the lines or the scroll position.
  const int32_t first = FirstShownRow();
  for (int32_t r = 0; r < ShownRowCount(); ++r) {
    const int32_t line = first + r;
    const TRect rect = LineRect(line);
    const std::string &text = Lines[static_cast<std::size_t>(line)];
    if (line == hoveredLine) {
      c.DrawText(kFontSmall, rect.Left, rect.Top, 0, colours::kGreen, colours::kRed, 450, 18, text, true);
      continue;
    }
    uint16_t colour = LineColor, back = 0;
    bool transparent = true;
    if (ListStyle == 1) {
      // The two zones whose effects exclude each other: red and blue.
      const int32_t n = line + 1;
      if (n == 3 || n == 4 || (n >= 6 && n <= 8)) {
        colour = colours::kWhite;
        back = n <= 4 ? colours::kRed : colours::kBlue;
        transparent = false;
      }
    }
    c.DrawText(kFontSmall, rect.Left, rect.Top, 0, colour, back, 450, 18, text, transparent);
  }
  if (ListStyle == 1)
    c.DrawText(kFontSmall, Left, Top + FirstLineTop + 11 * LineHeight + 5, 0, colours::kWhite, 0xAAA0, 450, 18,
               "※(红,蓝)两区效用互斥,同区域只能择一", false);
  if (ListStyle == 2)
    for (int32_t t = 1; t <= 4; ++t) {
      const TRect r = TabRect(t);
      const bool chosen = t == ChosenTab;
      c.DrawText(kFontSmall, r.Left, r.Top, 0, chosen ? colours::kWhite : colours::kBlue,
                 chosen ? colours::kRed : colours::kGreen, 450, 18, kTabNames[t - 1], false);
    }
  UpdateItemTip(handler, hovered);
}

// Only ends the wait: whoever sets TipPending must also set TipStart and TipLine. More than 400 ms
// later the tooltip appears once, as TipPending is cleared first.
void TRav_Form::UpdateItemTip(Tzu_MenuHandler &handler, bool lineHovered) {
  if (!ItemTips)
    return;
  if (!lineHovered) {
    TipLine = -1;
    TipPending = false;
    handler.SetPopup(nullptr);
    return;
  }
  if (!TipPending || TicksBetween(TipStart, zu_NowTime) <= kTipDelayMs)
    return;
  TipPending = false;
  if (TipLine < 0 || TipLine >= kTipLines)
    return;
  const TRavSlotEntry &e = ItemEntries[kTipBase + TipLine];
  ShowItemTooltip(e.ItemId, e.Value, e.Extra, handler.MouseX, handler.MouseY, -1);
  if (handler.Popup)
    LinePopup = handler.Popup;
}

void TRav_Form::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  DrawLines(handler);
  // Set before the children render, so that a child under the mouse can still take the hover over.
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// Rav_Form must exist already. The caller adds lines and handlers after this call, as the reset
// inside SetBounds would wipe them.
TRav_Form &BeginPaperList(const std::string &title) {
  TRav_Form &f = *Rav_Form;
  f.SetBounds(280, 140, 295, 326);
  f.Background = "cwugon2";
  f.Title = title;
  f.TitleColor = 2113;
  f.TitleY = 42;
  f.LineColor = 31;
  return f;
}

void ShowPaperList(TRav_Form &f) {
  f.ShowList(2);
  // Has to follow ShowList, whose layout sets the row height and whose mode makes the scroll bar's
  // page follow.
  f.SetLineHeight(20);
  f.SetFirstLineTop(58);
}

} // namespace zu
