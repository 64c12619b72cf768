/*
 * Fills, shows and draws one list window and turns mouse clicks into row callbacks. A caller sets
 * the bounds first, because that resets the settings and rows, then adds title, rows and handlers,
 * and calls ShowList last. ShowList sets the first row's top and the row height, which drawing and
 * hit testing both read through RowRect, so a click lands on the row that is seen. Pick leads a
 * click to a tab or a row's handler.
 */
#include "features/services/trav_form.h"

#include <algorithm>

#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/trav_scrollbar.h"
#include "gui/tzu_button.h"
#include "gui/tzu_menuhandler.h"
#include "hud/tzu_dialogs.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "shell/zu_itemtable.h"

namespace zu {

TRav_Form *Rav_Form = nullptr;

namespace {

constexpr int32_t kScrolledRowHeight = 20;
const char *const kTabNames[4] = {"武器", "防具", "其他", "原料"};

// The exchange tab (1..4) of an item kind, 0 for none.
int32_t ExchangeTabOf(uint8_t kind) {
  // The tests run in rising order, so the second covers only kinds 10 to 17. A kind such as 40
  // matches nothing, and its item shows in no tab.
  if (kind <= 9)
    return 1;
  if (kind <= 17)
    return 2;
  if ((kind >= 18 && kind <= 33) || (kind >= 35 && kind <= 39) || kind == 44 || kind == 46 || kind == 47)
    return 3;
  if (kind == 34 || kind == 45)
    return 4;
  return 0;
}

// Little-endian: the bytes 0x39 0x30 give 12345. The caller must make sure that at + 1 is inside
// the string.
uint16_t Word(const std::string &s, std::size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(s[at]) | (static_cast<uint8_t>(s[at + 1]) << 8));
}

std::string PadLeft(const std::string &s, std::size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}
std::string PadRight(const std::string &s, std::size_t width) {
  return s.size() >= width ? s : s + std::string(width - s.size(), ' ');
}

} // namespace

TRav_Form::TRav_Form() {
  SetBorderWidth(8);
  UseFrameStyle2();
  OkButton = new Tzu_ModalButton(this);
  OkButton->Picture = GuiCanvas().PictureIndex("yes001");
  OkButton->Visible = false;
  CancelButton = new Tzu_ModalButton(this);
  CancelButton->Picture = GuiCanvas().PictureIndex("yes002");
  CancelButton->Visible = false;
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
  // Closing goes through CloseWindow instead, which also clears the row locks and gives back the
  // modal lock.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseWindow(); };
  ScrollBar = new TRav_ScrollBar(this);
  ScrollBar->RowHeight = kScrolledRowHeight;
  ScrollBar->SetVisibleAll(false);
  Tzu_Form::SetBounds(280, 150, 353, 217);
  CloseButton->SetBounds(Width - 23, 8, 16, 16);
  Visible = false;
}

TRav_Form::~TRav_Form() {
  if (Rav_Form == this)
    Rav_Form = nullptr;
}

void TRav_Form::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (Visible)
    return;
  Tzu_Form::SetBounds(left, top, width, height);
  if (CloseButton)
    CloseButton->SetBounds(width - 23, 8, 16, 16);
  if (ScrollBar)
    ScrollBar->SetBounds(width - 23, 70, 15, height - 87);
  ResetSettings();
}

void TRav_Form::ResetSettings() {
  BackPicture.clear();
  Title.clear();
  Footer.clear();
  Footer2.clear();
  TitleColor = LineColor = 31;
  TitleTop = 30;
  FooterTop = Footer2Top = 65;
  LineIndent = 0;
  LargeTitle = false;
  HoverHighlight = CloseOnPick = CloseOnRightPick = true;
  OnPick = OnRightPick = OnHover = nullptr;
  Tag = SecondTag = 0;
  Lines.clear();
  RowIds.clear();
  RowValues.clear();
  RowExtras.clear();
  RowNames.clear();
  LockRows = false;
  RowLocked.fill(0);
}

void TRav_Form::ShowList(uint8_t mode) {
  if (Visible)
    return;
  Picture = BackPicture.empty() ? -1 : GuiCanvas().PictureIndex(BackPicture);
  ShowMode = mode;
  const int32_t rows = static_cast<int32_t>(Lines.size());
  if (mode == 1) {
    // The 110 pixels are the 80 above the first row and 30 left free at the bottom. With Height
    // 217, four rows get 107 / 4 = 26 pixels each, while ten rows would get 10 and are raised to
    // 16.
    FirstLineTop = 80;
    // Rows never come closer than the small font's height, so a short
    // window with two rows does not print one over the other.
    LineHeight = std::max(rows > 0 ? (Height - 110) / rows : 20, 16);
    ScrollBar->SetVisibleAll(false);
  } else {
    FirstLineTop = 80;
    LineHeight = kScrolledRowHeight;
    ScrollBar->SetBounds(Width - 23, 70, 15, Height - 87);
    ScrollBar->SetItemCount(rows);
    ScrollBar->ScrollToTop();
  }
  OkButton->Visible = false;
  CancelButton->Visible = false;
  // Each show goes back to plain rows, so a caller that wants the coloured zones or the tabs must
  // set PageMode after this call.
  PageMode = 0;
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, true);
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  } else {
    Visible = true;
  }
  // Showing and focusing the window shows every child; the scroll bar
  // belongs only to the scrolled list.
  ScrollBar->SetVisibleAll(mode == 2);
}

void TRav_Form::OffsetScrollBar(int32_t dx, int32_t dy) {
  ScrollBar->SetBounds(ScrollBar->Left + dx, ScrollBar->Top + dy, ScrollBar->Width, ScrollBar->Height);
}

// Rows, Tag and handlers stay as they are, so a pick handler that runs after the close can still
// read them.
void TRav_Form::CloseWindow() {
  RowLocked.fill(0);
  if (zu_MenuHandler) {
    zu_MenuHandler->SetModal(false, this);
    zu_MenuHandler->SetFormVisible(this, false);
  } else {
    Visible = false;
  }
  ScrollBar->SetVisibleAll(false);
}

int32_t TRav_Form::FirstShownRow() const { return ShowMode == 2 ? ScrollBar->FirstRow : 0; }

int32_t TRav_Form::ShownRowCount() const {
  const int32_t rows = static_cast<int32_t>(Lines.size()) - FirstShownRow();
  if (ShowMode != 2)
    return std::max(rows, 0);
  // FirstLineTop can change after ShowList, so the fit is worked out on each call. With Height 217
  // and FirstLineTop 80, 117 / 20 gives 5 rows; a window too low for one row still shows one.
  const int32_t fit = std::max((Height - FirstLineTop - 20) / kScrolledRowHeight, 1);
  return std::clamp(rows, 0, fit);
}

TRect TRav_Form::RowRect(int32_t shownIndex) const {
  const int32_t y = Top + FirstLineTop + shownIndex * LineHeight;
  return {Left + 8, y, Left + Width - 24, y + std::max(LineHeight, 16)};
}

// Only rows on screen are tested, and the scroll offset is added back: with FirstShownRow 3, a hit
// on the second shown row returns 3 + 1 + 1 = 5.
int32_t TRav_Form::RowAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < ShownRowCount(); ++i)
    if (RowRect(i).Contains(x, y))
      return FirstShownRow() + i + 1;
  return 0;
}

TRect TRav_Form::TabRect(int32_t tab) const {
  const int32_t x = 358 + 60 * (tab - 1);
  return {x, 147, x + 32, 164};
}

void TRav_Form::Pick(int32_t x, int32_t y, bool right) {
  if (PageMode == 2)
    for (int32_t t = 1; t <= 4; ++t)
      if (TabRect(t).Contains(x, y)) {
        TabIndex = t;
        FillExchangeTab(t);
        return;
      }
  const int32_t row = RowAt(x, y);
  if (row == 0)
    return;
  // Only the first ten rows have a lock entry. The bound on row keeps the index inside RowLocked,
  // so later rows can be picked even with LockRows set.
  if (LockRows && row <= 10 && RowLocked[static_cast<std::size_t>(row - 1)])
    return;
  // The handler is copied, and the window closed before the call, because a handler may fill this
  // same window with the next list. SetBounds and ShowList do nothing while it is visible, and
  // SetBounds clears OnPick, which would destroy the function object while it runs.
  RowHandler handler = right ? OnRightPick : OnPick;
  if (right ? CloseOnRightPick : CloseOnPick)
    CloseWindow();
  if (handler)
    handler(row);
}

void TRav_Form::LeftDown(TShiftState, int32_t x, int32_t y) { Pick(x, y, false); }
void TRav_Form::RightDown(TShiftState, int32_t x, int32_t y) { Pick(x, y, true); }

void TRav_Form::FillExchangeTab(int32_t tab) {
  Lines.clear();
  RowIds.clear();
  RowValues.clear();
  RowExtras.clear();
  RowNames.clear();
  int32_t n = 0;
  // Each record takes 7 bytes: id word, count byte, points word, stock word. An incomplete tail is
  // ignored, so 15 bytes give two records.
  for (std::size_t at = 0; at + 7 <= TabData.size(); at += 7) {
    const uint16_t id = Word(TabData, at);
    const uint8_t count = static_cast<uint8_t>(TabData[at + 2]);
    const uint16_t points = Word(TabData, at + 3);
    const uint16_t stock = Word(TabData, at + 5);
    const ItemTableRecord &record = ItemRecordOf(id);
    if (ExchangeTabOf(record.kind()) != tab)
      continue;
    ++n;
    const std::string name = record.name();
    // The number and the name share the first 20 columns.
    Lines.push_back(PadRight(IntToStr(n) + "." + name, 20) + PadLeft(IntToStr(points) + "点", 8) + "/" +
                    IntToStr(count) + "个" + PadLeft(IntToStr(stock), count < 2 ? 13 : 12));
    RowNames.push_back(name);
    RowIds.push_back(id);
    RowValues.push_back(0);
    // TODO(ItemTableRecord tooltip byte): the item's tooltip extra byte.
    RowExtras.push_back(0);
  }
  if (ShowMode == 2)
    ScrollBar->SetItemCount(static_cast<int32_t>(Lines.size()));
}

void TRav_Form::LoadServerList() {
  TargetServer.clear();
  for (auto &entry : ServerList)
    entry = {};
  std::string bytes;
  if (!ReadWholeFile(DataRoot + "server.ini", bytes))
    return;
  std::size_t start = 0, entry = 0;
  while (start < bytes.size() && entry < ServerList.size()) {
    std::size_t end = bytes.find_first_of("\r\n", start);
    // Either character ends a line, so a CR LF pair yields an extra empty line, which is skipped
    // below without using up an entry.
    if (end == std::string::npos)
      end = bytes.size();
    const std::string line = bytes.substr(start, end - start);
    start = end + 1;
    if (line.empty())
      continue;
    const std::size_t star = line.find('*');
    auto &e = ServerList[entry++];
    // Without a star, find gives npos and substr takes the whole line as the name, leaving the
    // address empty. Text after a second star is dropped: "A*B*C" gives A and B.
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
  const int32_t perByte = LargeTitle ? 12 : 8;
  // Widths count bytes, not characters, at 8 or 12 pixels each: ten bytes of small text in a
  // window 353 wide start (353 - 80) / 2 = 136 pixels from its left edge.
  const int32_t titleWidth = perByte * static_cast<int32_t>(Title.size());
  c.DrawText(LargeTitle ? kFontMedium : kFontSmall, Left + (Width - titleWidth) / 2, Top + TitleTop, 0, TitleColor, 0,
             Width, 20, Title, true);
  if (!Footer.empty())
    c.DrawText(kFontSmall, Left + FooterLeft, Top + FooterTop, 0, FooterColor, 0, Width, 16, Footer, true);
  if (!Footer2.empty())
    c.DrawText(kFontSmall, Left + Footer2Left, Top + Footer2Top, 0, Footer2Color, 0, Width, 16, Footer2, true);
  if (PageMode == 2)
    for (int32_t t = 1; t <= 4; ++t) {
      const TRect r = TabRect(t);
      const bool on = t == TabIndex;
      // Colour pairs are (back, text).
      c.DrawText(kFontSmall, r.Left, r.Top, 0, on ? 0xFFFF : 31, on ? 0xF800 : 2016, 32, 16, kTabNames[t - 1], false);
    }
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  const int32_t first = FirstShownRow();
  for (int32_t i = 0; i < ShownRowCount(); ++i) {
    const std::string &text = Lines[static_cast<std::size_t>(first + i)];
    const TRect r = RowRect(i);
    const int32_t x = LineIndent == 0 ? Left + (Width - 8 * static_cast<int32_t>(text.size())) / 2 : Left + LineIndent;
    const bool over = r.Contains(mx, my);
    uint16_t font = over && HoverHighlight ? 0xF800 : LineColor, back = 0;
    bool transparent = true;
    // The row under the mouse skips the zone colours so that its highlight stays visible.
    if (PageMode == 1 && !over) {
      const int32_t row = first + i + 1;
      if (row >= 3 && row <= 4) {
        font = 0xF800;
        back = 0xFFFF;
        transparent = false;
      } else if (row >= 6 && row <= 8) {
        font = 31;
        back = 0xFFFF;
        transparent = false;
      }
    }
    c.DrawText(kFontSmall, x, r.Top, 0, font, back, Width, 16, text, transparent);
    if (over && OnHover)
      OnHover(first + i);
  }
  if (PageMode == 1)
    c.DrawText(kFontSmall, Left + 20, Top + FirstLineTop + ShownRowCount() * LineHeight + 4, 0, 0xAAA0, 0xFFFF, Width,
               16, "※(红,蓝)两区效用互斥,同区域只能择一", false);
}

void TRav_Form::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
