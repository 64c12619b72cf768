/*
 * Provides a scrolling two-column list window and uses it to show an organisation's war and its
 * allies. OpenOrgWarNews checks the record's length and creates the window, and ShowNews decodes
 * the fixed-layout record into the columns before ShowRows counts them. Painting, hit testing and
 * the thumb then work from FirstShown, the row at the top of the page. A subclass must fill both
 * columns to equal length, because PaintRows checks its index against LeftColumn alone.
 */
#include "features/social/trav_orgsnews.h"

#include <algorithm>

#include "base/error_log.h"
#include "base/errors.h"
#include "base/le.h"
#include "base/pstring.h"
#include "gui/colours.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "text/textmode.h"
#include "world/registries/tzu_orgmanager.h"
#include "world/role/zu_role.h"

namespace zu {

TRav_OrgsNews *Rav_OrgsNews = nullptr;

namespace {

using namespace formkit;

// A field is a length byte followed by up to size - 1 bytes of text. The length is clipped so that
// it cannot reach into the next field: in a 21-byte field a length of 200 gives 20 bytes. The
// caller must keep the field inside bytes.
std::string NewsField(const std::string &bytes, std::size_t at, std::size_t size) {
  const std::size_t n = std::min<std::size_t>(static_cast<uint8_t>(bytes[at]), size - 1);
  return bytes.substr(at + 1, n);
}

// Rows are 20 pixels apart but 16 high, so a point in the gap between two rows hits neither.
TRect NewsRowRect(const Tzu_GrBasic &w, int32_t i) {
  return {w.Left + 80, w.Top + 110 + 20 * i, w.Left + 504, w.Top + 126 + 20 * i};
}

// Names take at most their first 20 bytes in the war row's texts.
std::string NewsName(const std::string &name) { return name.substr(0, 20); }

} // namespace

// ---- the shared list window ----

TRav_OrgListWindow::TRav_OrgListWindow() {
  SetBounds(105, 65, 599, 422);
  UseFrameStyle1();
  Picture = GuiCanvas().PictureIndex("alf001");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 555, 27, 16, 16, "cls002");
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { CloseAndFree(); };
  UpButton = MakeButton<Tzu_Button>(this, 519, 87, 12, 12, "scr007");
  UpButton->OnClick = [this] { ScrollUp(); };
  DownButton = MakeButton<Tzu_Button>(this, 519, 316, 12, 12, "scr008");
  DownButton->OnClick = [this] { ScrollDown(); };
  Thumb = MakeListThumb(this, 520, kThumbTop, kThumbBottom);
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  for (Tzu_GrBasic *b : std::initializer_list<Tzu_GrBasic *>{CloseButton, UpButton, DownButton, Thumb}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

void TRav_OrgListWindow::ShowRows() {
  RowCount = static_cast<int32_t>(LeftColumn.size());
  // On the first fill FirstShown is 0, so 7 rows show 7 and 30 rows show 11.
  RowsShown = RowCount < FirstShown + kRowsPerPage ? RowCount : kRowsPerPage;
  PlaceThumb();
  Focus(this);
  Modal(true, this);
}

void TRav_OrgListWindow::ScrollUp() {
  if (FirstShown > 0)
    --FirstShown;
  PlaceThumb();
}

void TRav_OrgListWindow::ScrollDown() {
  // With 30 rows FirstShown stops at 19, which shows rows 19 to 29. With 11 rows or fewer the
  // bound is 0 or less and nothing moves.
  if (FirstShown < RowCount - kRowsPerPage)
    ++FirstShown;
  PlaceThumb();
}

void TRav_OrgListWindow::ThumbMoved() {
  if (RowCount > kRowsPerPage)
    FirstShown = TThumbTrack{kThumbTop, kThumbBottom}.RowAt(Thumb->Top, RowCount, kRowsPerPage);
}

void TRav_OrgListWindow::PlaceThumb() {
  Thumb->Top = TThumbTrack{kThumbTop, kThumbBottom}.ThumbAt(FirstShown, RowCount, kRowsPerPage);
}

// A second call does nothing. Closed() lets the subclass empty its global at once, so a new window
// can open while this one waits to be freed. Freeing is queued because this runs inside the
// handler of the window's own close button.
void TRav_OrgListWindow::CloseAndFree() {
  if (closed_)
    return;
  closed_ = true;
  LeftColumn.clear();
  RightColumn.clear();
  Modal(false, this);
  Closed();
  Unregister(this);
  QueueFree(this);
}

int32_t TRav_OrgListWindow::RowAt(int32_t x, int32_t y) const {
  int32_t hit = -1;
  for (int32_t i = 0; i < RowsShown; ++i)
    if (PtInRectXY(NewsRowRect(*this, i), x, y))
      hit = FirstShown + i;
  return hit;
}

void TRav_OrgListWindow::PaintRows(const char *rightHeading, bool rightAligned) {
  TGuiCanvas &c = GuiCanvas();
  c.DrawText(kFontSmall, Left + 80, Top + 90, 0, colours::kYellow, 0, 300, 20, "---------组织名称---------", true);
  c.DrawText(kFontSmall, Left + 312, Top + 90, 0, colours::kYellow, 0, 300, 20, rightHeading, true);
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : -1;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : -1;
  auto draw = [&](int32_t r, int32_t i, uint16_t colour, uint16_t back, bool transparent) {
    const std::size_t at = static_cast<std::size_t>(r);
    // RowsShown can outlast the rows, since CloseAndFree empties the columns without resetting it.
    if (at >= LeftColumn.size())
      return;
    const int32_t y = Top + 110 + 20 * i;
    c.DrawText(kFontSmall, Left + 80, y, 0, colour, back, 192, 20, LeftColumn[at], transparent);
    const std::string &right = RightColumn[at];
    // Right alignment counts 8 pixels a byte back from Left + 488: a bid of 1000 starts at Left +
    // 456.
    const int32_t x = rightAligned ? Left + 488 - 8 * static_cast<int32_t>(right.size()) : Left + 312;
    c.DrawText(kFontSmall, x, y, 0, colour, back, 192, 20, right, transparent);
  };
  for (int32_t i = 0; i < RowsShown; ++i) {
    const int32_t r = FirstShown + i;
    if (PtInRectXY(NewsRowRect(*this, i), mx, my))
      draw(r, i, colours::kYellow, colours::kRed, false);
    else
      draw(r, i, colours::kWhite, 0, true);
    if (r == Selected)
      draw(r, i, colours::kYellow, 0, true);
  }
}

void TRav_OrgListWindow::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

void TRav_OrgListWindow::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t hit = RowAt(x, y);
  const int32_t trackLeft = Left + Thumb->Left;
  // A press on the track beside the thumb scrolls one row towards the press. The thumb's position
  // is relative to the window, so Left and Top are added before comparing.
  if (x >= trackLeft && x < trackLeft + Thumb->Width && y >= Top + kThumbTop && y < Top + kThumbBottom + 10 &&
      !PtInRectXY(Thumb->ScreenRect(), x, y)) {
    if (y < Top + Thumb->Top)
      ScrollUp();
    else
      ScrollDown();
  }
  // Selected is an index into the columns, not a place on the page, so the highlight moves with
  // its row.
  if (hit >= 0)
    Selected = hit;
}

// ---- the war news ----

TWarNewsRecord TWarNewsRecord::Read(const std::string &bytes) {
  if (bytes.size() < kBytes)
    throw ERangeError("war news of " + std::to_string(bytes.size()) + " bytes");
  TWarNewsRecord r;
  // Thirty 21-byte names fill bytes 0 to 629, three 23-byte names reach byte 698, and the end time
  // takes 699 to 702.
  for (std::size_t i = 0; i < 30; ++i)
    r.Names.push_back(NewsField(bytes, 21 * i, 21));
  r.Declaring = NewsField(bytes, 630, 23);
  r.DeclaredOn = NewsField(bytes, 653, 23);
  r.AskedForHelp = NewsField(bytes, 676, 23);
  r.EndTime = static_cast<int32_t>(GetU32LE(bytes.data() + 699));
  return r;
}

TRav_OrgsNews::TRav_OrgsNews() {
  TitlePicture = GuiCanvas().PictureIndex(IsSimplifiedText(false) ? "alf004s" : "alf004");
}

TRav_OrgsNews::~TRav_OrgsNews() {
  if (Rav_OrgsNews == this)
    Rav_OrgsNews = nullptr;
}

void TRav_OrgsNews::Closed() {
  if (Rav_OrgsNews == this)
    Rav_OrgsNews = nullptr;
}

std::string TRav_OrgsNews::GameTimeText(int32_t t) {
  if (t == 0)
    return {};
  static const char *const kPeriods[12] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
  // A negative time counts back from the calendar's start; its parts are
  // taken as magnitudes so they always name a month, day and period.
  const int64_t q = t < 0 ? -static_cast<int64_t>(t) : t;
  // A day has 96 quarters, a month 30 days and a year 12 months; the year is dropped. For t = 3000
  // the month is 2, the day is 120 / 96 + 1 = 2, and 24 quarters into that day give 卯 and 0 刻.
  const int64_t month = (q % 34560) / 2880 + 1, day = (q % 2880) / 96 + 1, inDay = q % 96;
  return IntToStr(month) + "月" + IntToStr(day) + "日" + kPeriods[inDay / 8] + "时" + IntToStr(inDay % 8) + "刻";
}

void TRav_OrgsNews::AddBlankRows(std::size_t stateBytes) {
  // The right column is 192 pixels wide, 24 bytes at 8 pixels each, so a longer state needs more
  // lines. A 60-byte state gets two blank rows beneath it, which keep the next name clear of its
  // text.
  const int blanks = stateBytes >= 73 ? 3 : stateBytes >= 49 ? 2 : stateBytes >= 25 ? 1 : 0;
  for (int i = 0; i < blanks; ++i) {
    LeftColumn.emplace_back();
    RightColumn.emplace_back();
  }
}

void TRav_OrgsNews::ShowNews(const std::string &bytes) {
  Record = TWarNewsRecord::Read(bytes);
  const std::string tail = "，战争结束时间：" + GameTimeText(Record.EndTime);
  const std::string own = zu_OrgManager && zu_Role ? zu_OrgManager->NameOf(zu_Role->GetOrgId()) : std::string();
  const std::string x = NewsName(Record.Declaring), y = NewsName(Record.DeclaredOn), z = NewsName(Record.AskedForHelp);
  std::string left, right;
  // Without an own organisation no war row concerns it.
  if (!Record.Declaring.empty() && !own.empty()) {
    // The left text names another party to the war, the right one tells the war from the player's
    // side. If the player's organisation takes no part, both stay empty and no war row is added.
    if (Record.Declaring == own) {
      left = y + "(" + "被宣战" + ")";
      right = "本组织向" + y + "宣战";
      if (!z.empty())
        right += "_而" + y + "向" + z + "求援";
    } else if (Record.DeclaredOn == own) {
      left = x + "(" + "宣战" + ")";
      right = x + "向" + "我方宣战";
      if (!z.empty())
        right += "_本组织向" + z + "求援";
    } else if (Record.AskedForHelp == own) {
      left = x + "(" + "求援" + ")";
      right = x + "向" + y + "宣战" + "_" + y + "向" + "我方求援";
    }
  }
  LeftColumn.clear();
  RightColumn.clear();
  if (!left.empty()) {
    right += tail;
    LeftColumn.push_back(left);
    RightColumn.push_back(right);
    AddBlankRows(right.size());
  }
  for (const std::string &name : Record.Names)
    if (!name.empty()) {
      LeftColumn.push_back(name);
      RightColumn.push_back("结盟");
    }
  ShowRows();
}

void TRav_OrgsNews::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(Picture, true, Left, Top);
  c.DrawPicture(TitlePicture, true, Left + 121, Top + 26);
  PaintRows("----------状态----------", false);
}

void OpenOrgWarNews(const std::string &bytes) {
  // Checking the length before creating anything keeps Read from raising after the window is
  // registered.
  if (bytes.size() < TWarNewsRecord::kBytes) {
    LogError("war news of " + std::to_string(bytes.size()) + " bytes refused");
    return;
  }
  if (Rav_OrgsNews)
    return;
  auto *w = new TRav_OrgsNews();
  Rav_OrgsNews = w;
  Register(w);
  w->ShowNews(bytes);
}

} // namespace zu
