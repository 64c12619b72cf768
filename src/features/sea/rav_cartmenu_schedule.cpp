// The timetable board: the arrival times of a line's stations in game
// double hours (shi) and quarters (ke), computed from fixed tables and the
// current shi; nothing is asked of the server.
#include "base/pstring.h"
#include "features/sea/rav_cartmenu.h"
#include "features/sea/rav_stagethings.h"
#include "gui/colours.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"

namespace zu {

// Turns a picked query into parallel station and time texts and draws them as a scrolling board.
// The row order of the query list is a contract between OpenAtStation and ChooseQuery: the index
// alone decides between ShowLoopDeparture, for a stated departure, and ShowLine, which starts from
// the current shi. Both replace the two text lists in step and then call ResetScroll, because
// Render indexes both lists by RowCount. ScrollOffset is the one scroll state, and PlaceThumb
// derives the thumb from it.
TRav_CartSchedule *Rav_CartSchedule = nullptr;

namespace {

using namespace formkit;

constexpr int32_t kBoardThumbTop = 158, kBoardThumbBottom = 300;

// The quarter (ke) and the shi offset of each timetable row of lines 1..4.
struct TBoardRows {
  // Ke and Offset need the same length, because FillLoopRows checks its index only against Ke and
  // the station names.
  std::vector<int> Ke;
  std::vector<int> Offset;
};
const TBoardRows kBoardRows[5] = {{},
                                  {{0, 1, 2, 5, 6, 0, 2, 5, 0, 1}, {0, 0, 0, 0, 0, 1, 1, 1, 2, 2}},
                                  {{0, 1, 4, 7, 1, 3, 4, 6, 0, 2}, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2}},
                                  {{2, 3, 4, 5, 7, 0, 1, 2, 3, 4, 5, 7}, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}},
                                  {{2, 3, 4, 5, 7, 0, 1, 2, 4, 5, 6, 7}, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}}};

constexpr const char *kBoardLoopNote = "(每日的丑时到酉时，每隔一个时辰发一班车)";
constexpr const char *kBoardWestNote = "(每日的丑时到戌时，每隔一个时辰发一班车)";
constexpr const char *kBoardFerryNote = "(每日的丑时到戌时，每隔半个时辰发一艘船)";

} // namespace

// ---- the query list ----

TRav_CartSchedulePop::TRav_CartSchedulePop(TRav_CartSchedule *owner) : OwnerWindow(owner) {
  SetBounds(90, 50, 140, 200);
  Background = GuiCanvas().PictureIndex("mox001");
  Enabled = true;
  Visible = false;
  PageUpButton = MakeButton<Tzu_Button>(this, Width - 17, 0, 17, 20, "scr001");
  PageUpButton->OnClick = [this] { PageUp(); };
  PageDownButton = MakeButton<Tzu_Button>(this, Width - 17, Height - 20, 17, 20, "scr002");
  PageDownButton->OnClick = [this] { PageDown(); };
  for (Tzu_Button *b : {PageUpButton, PageDownButton}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

// Rows are counted within the page, 0 to 9. The strips match those in Render, so the lit row is
// the one a click takes, and a point in the gap between strips gives -1.
int32_t TRav_CartSchedulePop::RowAt(int32_t x, int32_t y) const {
  const int32_t count = static_cast<int32_t>(Queries.size());
  const int32_t shown = std::min(10, count - 10 * Page);
  for (int32_t r = 0; r < shown; ++r) {
    const int32_t top = Top + 10 + 18 * r;
    if (PtInRectXY({Left + 5, top, Left + 100, top + 16}, x, y))
      return r;
  }
  return -1;
}

void TRav_CartSchedulePop::PageUp() {
  if (Page > 0)
    --Page;
}

void TRav_CartSchedulePop::PageDown() {
  const int32_t count = static_cast<int32_t>(Queries.size());
  // The last page is (count - 1) / 10: 20 queries give pages 0 and 1, while exactly 10 would give
  // only page 0.
  if (count > 0 && Page != (count - 1) / 10)
    ++Page;
}

void TRav_CartSchedulePop::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  GuiCanvas().DrawPictureRect(Background, true, {0, 0, Width, Height}, Left, Top);
  const int32_t count = static_cast<int32_t>(Queries.size());
  const int32_t shown = std::min(10, count - 10 * Page);
  for (int32_t r = 0; r < shown; ++r) {
    const int32_t top = Top + 10 + 18 * r;
    const bool lit = PtInRectXY({Left + 5, top, Left + 100, top + 16}, handler.MouseX, handler.MouseY);
    PutText(kFontSmall, Left + 5, top, 0, lit ? colours::kGreen : colours::kBlue, 0, 128, 15,
            Queries[static_cast<std::size_t>(10 * Page + r)]);
  }
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void TRav_CartSchedulePop::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t r = RowAt(x, y);
  if (r < 0 || !OwnerWindow)
    return;
  // Row 8 on page 1 becomes query 18, which ChooseQuery sends to ShowLine(3) away from the ferry
  // ports.
  Selected = 10 * Page + r;
  OwnerWindow->ChooseQuery(Selected);
}

// ---- the board ----

TRav_CartSchedule::TRav_CartSchedule() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  UseFrameStyle2();
  TGuiCanvas &c = GuiCanvas();
  TrackPicture = c.PictureIndex("scr004");
  Background = c.PictureIndex("add010");
  FieldPicture = c.PictureIndex("yes003");
  DropButton = MakeButton<Tzu_Button>(this, 200, 46, 17, 20, "ivt005");
  DropButton->OnClick = [this] { DropQueries(); };
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->SetBounds(223, 5, 16, 16);
  CloseButton->Picture = c.PictureIndex("cls002");
  // The button's own hiding is turned off because Close also has to take down the query list and
  // give up the window.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  UpButton = MakeButton<Tzu_Button>(this, 230, 140, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = MakeButton<Tzu_Button>(this, 230, Height - 32, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = MakeListThumb(this, 231, kBoardThumbTop, kBoardThumbBottom);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(DropButton), static_cast<Tzu_GrBasic *>(CloseButton),
                         static_cast<Tzu_GrBasic *>(UpButton), static_cast<Tzu_GrBasic *>(DownButton),
                         static_cast<Tzu_GrBasic *>(Thumb)}) {
    b->Visible = true;
    b->Enabled = true;
  }
  QueryList = new TRav_CartSchedulePop(this);
  Register(QueryList);
}

TRav_CartSchedule::~TRav_CartSchedule() {
  if (zu_MenuHandler) {
    zu_MenuHandler->UnregisterForm(QueryList);
    zu_MenuHandler->ForgetObject(QueryList);
  }
  delete QueryList;
  // Clearing the global lets OpenCartSchedule build a new window; the test avoids wiping a pointer
  // to a different one.
  if (Rav_CartSchedule == this)
    Rav_CartSchedule = nullptr;
}

void TRav_CartSchedule::OpenAtStation(uint8_t station) {
  Station = station;
  QueryList->Queries.clear();
  QueryList->Page = 0;
  if (!AtFerryPort()) {
    for (int line = 1; line <= 2; ++line)
      for (int shi = 1; shi <= 9; ++shi)
        QueryList->Queries.push_back(std::string(CartLineNames[static_cast<std::size_t>(line)]) + "(" +
                                     ShiNames[static_cast<std::size_t>(shi)] + ")");
    QueryList->Queries.emplace_back(CartLineNames[4]);
    QueryList->Queries.emplace_back(CartLineNames[3]);
  } else {
    // A ferry board opens already filled, whereas the cart board has no rows until a query is
    // picked.
    ShowLine(1);
    QueryList->Queries.emplace_back(CartLineNames[5]);
    QueryList->Queries.emplace_back(CartLineNames[6]);
  }
  ResetScroll();
  Focus(this);
  Modal(true, this);
}

void TRav_CartSchedule::ChooseQuery(int32_t index) {
  if (AtFerryPort()) {
    if (index == 0 || index == 1)
      ShowLine(index + 1);
  } else if (index >= 0 && index <= 17) {
    ShowLoopDeparture(index);
  } else if (index == 18 || index == 19) {
    ShowLine(index - 15);
  }
}

void TRav_CartSchedule::FillLoopRows(int line, int32_t departureShi) {
  StationTexts.clear();
  TimeTexts.clear();
  const std::vector<const char *> &names = CartNextStationNames(line);
  const TBoardRows &rows = kBoardRows[line];
  for (std::size_t i = 0; i < rows.Ke.size() && i < names.size(); ++i) {
    StationTexts.push_back(IntToStr(static_cast<int32_t>(i) + 1) + "." + names[i]);
    const int32_t shi = (departureShi + rows.Offset[i]) % 12;
    TimeTexts.push_back(std::string("约 ") + ShiNames[static_cast<std::size_t>(shi)] + "时 " + IntToStr(rows.Ke[i]) +
                        " 刻");
  }
}

void TRav_CartSchedule::ShowLoopDeparture(int32_t index) {
  if (index < 0 || index > 17)
    return;
  const int line = index <= 8 ? 1 : 2;
  const int32_t shi = index <= 8 ? index + 1 : index - 8;
  Title = std::string(line == 1 ? "京华上行" : "京衡下行") + "(" + ShiNames[static_cast<std::size_t>(shi)] + ")";
  Note = kBoardLoopNote;
  OwnRow = static_cast<uint8_t>(CartPositionOnLine(Station, line));
  if (line == 1)
    FillLine1Rows(shi);
  else
    FillLine2Rows(shi);
  ResetScroll();
  Shown = static_cast<uint8_t>(line);
}

void TRav_CartSchedule::ShowLine(int32_t n) {
  // Shown keeps the number as passed in; at a ferry port n then moves on to the real line, 1 to 5
  // and 2 to 6.
  Shown = static_cast<uint8_t>(n);
  if (AtFerryPort())
    n += 4;
  int32_t c = CartCurrentShi();
  if (n == 3 || n == 4) {
    // At the listed stations the board goes back one shi, so at shi 6 it shows the cart that left
    // at 5, whose rows with offset 1 then fall in shi 6.
    const bool earlier = n == 3 ? (Station == 3 || Station == 6 || Station == 7 || Station == 8 || Station == 11)
                                : (Station == 1 || Station == 9 || Station == 10 || Station == 13);
    if (earlier && c > 0)
      --c;
    // Departures run from 1 to 10 and any other shi falls back to 1. Shi 11 at a listed station
    // has already become 10 and keeps the last departure; elsewhere it turns into 1.
    const int32_t s = c >= 1 && c <= 10 ? c : 1;
    const int line = n == 3 ? 4 : 3;
    Title = CartLineNames[static_cast<std::size_t>(line)];
    Note = kBoardWestNote;
    FillLoopRows(line, s);
    OwnRow = static_cast<uint8_t>(CartPositionOnLine(Station, line));
  } else if (n == 5 || n == 6) {
    int32_t p = c;
    std::string first = "0,4", second = n == 5 ? "3,6" : "3,7";
    if (c == 0 || c == 11) {
      p = 1;
    } else if (c == 10) {
      first = "0";
      second = "3";
    }
    Title = CartLineNames[static_cast<std::size_t>(n)];
    Note = kBoardFerryNote;
    const std::string shi = std::string("约 ") + ShiNames[static_cast<std::size_t>(p)] + "时";
    StationTexts = {std::string("1.") + "扬州港", std::string("2.") + (n == 5 ? "艋舯港" : "赤嵌港")};
    TimeTexts = {shi + first + "刻", shi + second + "刻"};
    OwnRow = static_cast<uint8_t>(CartPositionOnLine(Station, n));
  } else {
    return;
  }
  ResetScroll();
}

// Must follow any change of StationTexts, because RowCount bounds both the scrolling and Render.
// At most seven rows are drawn at once.
void TRav_CartSchedule::ResetScroll() {
  ScrollOffset = 0;
  RowCount = static_cast<int32_t>(StationTexts.size());
  VisibleRows = std::min<int32_t>(RowCount, 7);
  PlaceThumb();
}

void TRav_CartSchedule::ScrollUp() {
  if (ScrollOffset >= 1)
    --ScrollOffset;
  PlaceThumb();
}

void TRav_CartSchedule::ScrollDown() {
  if (ScrollOffset < RowCount - 7)
    ++ScrollOffset;
  PlaceThumb();
}

// The thumb travels 142 pixels. With 12 rows the offset runs from 0 to 5, so a thumb at 229 gives
// 5 * 71 / 142 = 2. The division truncates, so offset 5 needs the very bottom.
void TRav_CartSchedule::ThumbMoved() {
  if (RowCount > 7 && Thumb)
    ScrollOffset = (RowCount - 7) * (Thumb->Top - kBoardThumbTop) / (kBoardThumbBottom - kBoardThumbTop);
}

void TRav_CartSchedule::PlaceThumb() {
  if (!Thumb)
    return;
  // Offset 2 of 12 rows puts the thumb at 158 + 142 * 2 / 5 = 214, so a released thumb snaps to
  // the place of its offset. With seven rows the divisor would be zero, hence the fixed top for
  // short lists.
  Thumb->Top = RowCount > 7 ? kBoardThumbTop + (kBoardThumbBottom - kBoardThumbTop) * ScrollOffset / (RowCount - 7)
                            : kBoardThumbTop;
}

void TRav_CartSchedule::DropQueries() { QueryList->PopupAt(Left + 94, Top + 73); }

void TRav_CartSchedule::Close() {
  QueryList->Visible = false;
  Unregister(QueryList);
  formkit::CloseAndFreeWindow(this, Rav_CartSchedule);
}

void TRav_CartSchedule::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Background, true, Left, Top);
  c.DrawPictureRect(TrackPicture, true, {0, 0, 10, 40}, Left + 239, Top + 165);
  c.DrawPictureRect(TrackPicture, true, {0, 180, 10, 296}, Left + 239, Top + 205);
  c.DrawPictureRect(FieldPicture, true, {0, 0, 106, 32}, Left + 90, Top + 48);
  c.DrawPictureRect(FieldPicture, true, {124, 0, 158, 32}, Left + 196, Top + 48);
  DrawAt(*this, 64, 15, AtFerryPort() ? "渡轮时刻表" : "马车时刻表", colours::kYellow, 300, 20, kFontLarge);
  DrawAt(*this, 20, 56, "查询路线", colours::kYellow, 300, 20);
  DrawAt(*this, 15, 85, Note, colours::kWhite, 240, 20);
  if (Shown != 0)
    DrawAt(*this, 145, 130, "到站时间", colours::kYellow, 240, 20);
  DrawAt(*this, 101, 56, Title, colours::kCyan, 240, 20);
}

void TRav_CartSchedule::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  for (int32_t k = 0; k < VisibleRows; ++k) {
    const int32_t at = ScrollOffset + k;
    if (at < 0 || at >= RowCount)
      break;
    // OwnRow counts from 1 and 0 marks no row, so with OwnRow 3 the third station is red wherever
    // scrolling has put it.
    const uint16_t colour = OwnRow != 0 && at + 1 == OwnRow ? colours::kRed : colours::kCyan;
    DrawAt(*this, 15, 160 + 25 * k, StationTexts[static_cast<std::size_t>(at)], colour, 300, 20);
    DrawAt(*this, 135, 160 + 25 * k, TimeTexts[static_cast<std::size_t>(at)], colour, 300, 20);
  }
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

void OpenCartSchedule(uint8_t station) {
  if (Rav_CartSchedule)
    return;
  Rav_CartSchedule = new TRav_CartSchedule();
  Register(Rav_CartSchedule);
  Rav_CartSchedule->OpenAtStation(station);
}

} // namespace zu
