/*
 * Shows a wedding timetable as a grid of days and four daily slots and lets the player pick one to
 * book. OpenWeddingTimetable creates the single window, and Open fills the grid, labels and gift
 * texts. In mode 1 a click passes the time limits in LeftDown and raises a yes/no question, whose
 * answer changes the local grid only; OkClick is what sends the pick. SelCol and SelRow carry the
 * clicked slot to the answer, PendingCol and PendingRow the accepted pick, BookedCol and BookedRow
 * a booking found at opening.
 */
#include "features/social/trav_bookwedding.h"

#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "gui/colours.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/people/zu_man.h"

namespace zu {

TRav_BookWedding *Rav_BookWedding = nullptr;

namespace {

using namespace formkit;

constexpr uint16_t kBwHoverBack = 0x001F, kBwTipBack = 0xA800;
// A day is 96 units, a month 30 days (2880) and a year 12 months (34560); the label arithmetic
// relies on these ratios.
constexpr int32_t kBwYear = 34560, kBwMonth = 2880, kBwDay = 96;
constexpr std::size_t kBwNameBytes = 16;
const char *const kBwFree = "   空   ";
const char *const kBwRowHours[4] = {"子、丑、寅", "卯、辰、巳", "午、未、申", "酉、戌、亥"};

// Slots are 64 x 40 in a pitch of 72 x 42, so the gaps between them hit nothing. Paint and Render
// repeat the same offsets and must change with them.
TRect BwSlotRect(const Tzu_GrBasic &w, int32_t c, int32_t r) {
  const int32_t x = w.Left + 104 + 72 * c, y = w.Top + 124 + 42 * r;
  return {x, y, x + 64, y + 40};
}

std::string BwOwnName() {
  return zu_ManManager && zu_ManManager->OwnMan ? zu_ManManager->OwnMan->GetName() : std::string();
}

int32_t BwCurrentDoubleHour() { return zu_SceneCtrl ? zu_SceneCtrl->Period : 0; }

// Whole characters from `from` until at least 7 bytes are taken.
std::size_t BwCutAtSeven(const std::string &s, std::size_t from) {
  // A byte of 0x80 or more counts as the first of a two-byte character, so a cut takes 7 or 8
  // bytes: seven ASCII letters, or four two-byte characters.
  std::size_t n = from;
  while (n < s.size() && n - from < 7)
    n += static_cast<uint8_t>(s[n]) >= 0x80 ? 2 : 1;
  // A lone lead byte at the end moves n one past the text; min brings it back.
  return std::min(n, s.size()) - from;
}

// Id 0 and ids the item table does not know both read as "无".
std::string BwGiftName(uint16_t id) {
  if (id != 0 && ItemIndexOf(id) != 0)
    return ItemRecordOf(id).name();
  return "无";
}

} // namespace

TRav_BookWedding::TRav_BookWedding() {
  SetBounds(30, 100, 739, 370);
  Picture = GuiCanvas().PictureIndex(IsSimplifiedText(false) ? "mag002s" : "mag002");
  OkButton = MakeButton<Tzu_Button>(this, 285, 303, 56, 30, "Buy002");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeButton<Tzu_Button>(this, 407, 303, 56, 30, "Buy003");
  CancelButton->OnClick = [this] { CloseAndFree(); };
  for (Tzu_Button *b : {OkButton, CancelButton}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

TRav_BookWedding::~TRav_BookWedding() {
  if (Rav_BookWedding == this)
    Rav_BookWedding = nullptr;
}

// Pads 7 to " 7" so that the headers keep their width; negative numbers are not padded.
std::string TRav_BookWedding::TwoDigits(int32_t n) { return n >= 0 && n < 10 ? " " + IntToStr(n) : IntToStr(n); }

void TRav_BookWedding::MakeDateLabels() {
  // Month and day are counted from 0 here. Example: a BaseTime of 34368 within the year gives m =
  // 11 and d = 28, so the columns read 12/29, 12/30, then n = 31 wraps to day 1 and, as m + 2 =
  // 13, to month 1.
  const int32_t inYear = BaseTime % kBwYear;
  const int32_t m = inYear / kBwMonth, d = inYear % kBwMonth / kBwDay;
  for (int32_t i = 0; i < kColumns; ++i) {
    const int32_t n = d + 1 + i;
    if (n <= 30) {
      MonthLabels[i] = TwoDigits(m + 1);
      DayLabels[i] = TwoDigits(n);
    } else {
      MonthLabels[i] = TwoDigits(m + 2 > 12 ? 1 : m + 2);
      DayLabels[i] = TwoDigits(n - 30);
    }
  }
}

std::string TRav_BookWedding::ColumnHeader(int32_t column) const {
  return MonthLabels.at(column) + "月" + DayLabels.at(column) + "日";
}

// Up to 8 bytes stay on one line. A longer name is cut twice and the remainder is not shown: 16
// ASCII letters give lines of 7 and 7 and lose the last 2.
void TRav_BookWedding::SplitName(const std::string &name, std::string &line1, std::string &line2) {
  line2.clear();
  if (name.size() <= 8) {
    line1 = name;
    return;
  }
  const std::size_t first = BwCutAtSeven(name, 0);
  line1 = name.substr(0, first);
  const std::string rest = name.substr(first);
  line2 = rest.size() <= 8 ? rest : rest.substr(0, BwCutAtSeven(rest, 0));
}

// Counting double hours from 0, row r starts at 3r, and a slot closes unless at least four remain:
// today's row 2 starts at 6 and is open up to 2, and tomorrow's row 0 starts at 12 and is open up
// to 8. Today's rows 0 and 1 start too early to qualify.
bool TRav_BookWedding::MayBook(int32_t column, int32_t row, int32_t h) {
  if (column == 0) {
    switch (row) {
    case 2:
      return h <= 2;
    case 3:
      return h <= 5;
    default:
      return false;
    }
  }
  return column != 1 || row != 0 || h <= 8;
}

// The same scheme with two double hours of notice: today's row 1 starts at 3 and can be given up
// until 1, tomorrow's row 0 starts at 12 and can until 10.
bool TRav_BookWedding::MayTakeBack(int32_t column, int32_t row, int32_t h) {
  if (column == 0) {
    switch (row) {
    case 1:
      return h <= 1;
    case 2:
      return h <= 4;
    case 3:
      return h <= 7;
    default:
      return false;
    }
  }
  return column != 1 || row != 0 || h <= 10;
}

void TRav_BookWedding::Open(uint8_t mode, const TWeddingTimetable &table) {
  BaseTime = table.baseTime;
  MakeDateLabels();
  for (auto &column : Slots)
    for (TSlot &s : column)
      s = TSlot{};
  for (auto &column : GiftTexts)
    column.fill(std::string());
  for (const TWeddingSlotEntry &e : table.slots) {
    // Only slots of the grid are shown; the decoder drops others already.
    if (e.slot < 1 || e.slot > kColumns * kRows)
      continue;
    // Slots are numbered from 1, down each column: slot 6 becomes column 1, row 1.
    const int32_t c = (e.slot - 1) / 4, r = (e.slot - 1) % 4;
    TSlot &s = Slots[c][r];
    s.booker = e.booker.substr(0, kBwNameBytes);
    SplitName(s.booker, NameLines1[c][r], NameLines2[c][r]);
    for (std::size_t g = 0; g < 3; ++g)
      s.gifts[g] = BwGiftName(e.gifts[g]);
    // Filled for each listed slot, booked or not, so a free slot can show its gifts too.
    GiftTexts[c][r] = s.gifts[0] + "_" + s.gifts[1] + "_" + s.gifts[2];
  }
  const bool found = FindOwnBooking();
  Mode = mode;
  if (found) {
    // A booking that already exists fills BookedCol, which keeps OkClick from sending another
    // request.
    BookedCol = PendingCol = SelCol;
    BookedRow = PendingRow = SelRow;
  }
  Focus(this);
  Modal(true, this);
}

bool TRav_BookWedding::OwnNameInGrid() const {
  const std::string own = BwOwnName();
  for (const auto &column : Slots)
    for (const TSlot &s : column)
      if (!s.booker.empty() && s.booker == own)
        return true;
  return false;
}

// Beyond searching, this sets the selection, OwnBooking and the command form's flag, so it belongs
// to opening; OwnNameInGrid is the variant without side effects.
bool TRav_BookWedding::FindOwnBooking() {
  const std::string own = BwOwnName();
  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t r = 0; r < kRows; ++r)
      if (!Slots[c][r].booker.empty() && Slots[c][r].booker == own) {
        SelCol = static_cast<uint8_t>(c);
        SelRow = static_cast<uint8_t>(r);
        OwnBooking = 1;
        if (zu_CommandForm)
          zu_CommandForm->WeddingBookingFound = 1;
        return true;
      }
  OwnBooking = 0;
  if (zu_CommandForm)
    zu_CommandForm->WeddingBookingFound = 0;
  return false;
}

void TRav_BookWedding::Ask(const std::string &question, bool book) {
  if (!zu_OKCancelForm)
    return;
  // The answer arrives later, when the window may be gone, so the callback goes through the global
  // and carries only the kind of question.
  zu_OKCancelForm->AskWithTag(0, question, [book](bool yes, int32_t) {
    if (!Rav_BookWedding)
      return;
    if (book)
      Rav_BookWedding->BookAnswer(yes);
    else
      Rav_BookWedding->CancelAnswer(yes);
  });
}

void TRav_BookWedding::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (Mode != 1)
    return;
  // Reset first, so a miss leaves no earlier slot selected for an answer to act on.
  SelCol = SelRow = kMissed;
  bool hit = false;
  for (int32_t c = 0; c < kColumns && !hit; ++c)
    for (int32_t r = 0; r < kRows && !hit; ++r)
      if (PtInRectXY(BwSlotRect(*this, c, r), x, y)) {
        SelCol = static_cast<uint8_t>(c);
        SelRow = static_cast<uint8_t>(r);
        hit = true;
      }
  if (!hit)
    return;
  const int32_t h = BwCurrentDoubleHour();
  const TSlot &s = Slots[SelCol][SelRow];
  if (s.booker.empty()) {
    if (!MayBook(SelCol, SelRow, h)) {
      SystemNote("预约时间已过");
      return;
    }
    // Only a test: a pick of this window must stay sendable, and the
    // command menu's flag must keep telling whether a booking existed when
    // the window opened.
    if (OwnNameInGrid()) {
      SystemNote("这八天内不能重复预约");
      return;
    }
    Ask("预约金2000两，确定要预约吗？", true);
    return;
  }
  // Only a pick made since opening can be taken back here. With a booking found at opening
  // OwnBooking is 1 and the click ends, as it does on another player's slot.
  if (OwnBooking == 1 || s.booker != BwOwnName())
    return;
  if (MayTakeBack(SelCol, SelRow, h))
    Ask("确定要取消预约吗？", false);
}

void TRav_BookWedding::BookAnswer(bool yes) {
  if (yes && SelCol < kColumns && SelRow < kRows) {
    TSlot &s = Slots[SelCol][SelRow];
    // Writing the name into the grid is what makes OwnNameInGrid turn down a second pick; nothing
    // is sent yet.
    s.booker = Copy(Trim(BwOwnName()), 1, kBwNameBytes);
    SplitName(s.booker, NameLines1[SelCol][SelRow], NameLines2[SelCol][SelRow]);
    PendingCol = SelCol;
    PendingRow = SelRow;
  }
  // Done for either answer, so focus and the modal lock return to this window.
  Focus(this);
  Modal(true, this);
}

void TRav_BookWedding::CancelAnswer(bool yes) {
  if (yes && SelCol < kColumns && SelRow < kRows) {
    Slots[SelCol][SelRow].booker.clear();
    NameLines1[SelCol][SelRow].clear();
    NameLines2[SelCol][SelRow].clear();
    // With the pending slot gone, OkClick closes without a request.
    SelCol = SelRow = PendingCol = PendingRow = kNone;
  }
  Focus(this);
  Modal(true, this);
}

void TRav_BookWedding::OkClick() {
  if (closed_)
    return;
  // Sends only in mode 1, for a new pick and with no booking found at opening. The payload is the
  // byte 2 and the slot's time as four bytes. The window closes whether or not anything was sent.
  if (Mode == 1 && BookedCol == kNone && PendingCol < kColumns && PendingRow < kRows && OwnBooking == 0 &&
      zu_MsgSender) {
    std::string data(1, '\x02');
    PutI32LE(data, SlotTime(PendingCol, PendingRow));
    zu_MsgSender->SendMarriageCommand(data);
  }
  CloseAndFree();
}

void TRav_BookWedding::CloseAndFree() {
  if (closed_)
    return;
  closed_ = true;
  formkit::CloseAndFreeWindow(this, Rav_BookWedding);
}

void TRav_BookWedding::Paint() {
  GuiCanvas().DrawPicture(Picture, true, Left, Top);
  for (int32_t c = 0; c < kColumns; ++c) {
    PutText(kFontSmall, Left + 102 + 72 * c, Top + 99, 0, colours::kYellow, 0, 64, 20, ColumnHeader(c));
    for (int32_t r = 0; r < kRows; ++r) {
      const int32_t x = Left + 104 + 72 * c, y = Top + 124 + 42 * r;
      if (Slots[c][r].booker.empty()) {
        PutText(kFontSmall, x, y, 0, colours::kWhite, 0, 64, 20, kBwFree);
      } else {
        PutText(kFontSmall, x, y, 0, colours::kYellow, 0, 64, 20, NameLines1[c][r]);
        PutText(kFontSmall, x, y + 20, 0, colours::kYellow, 0, 64, 20, NameLines2[c][r]);
      }
    }
  }
}

void TRav_BookWedding::Render(Tzu_MenuHandler &handler) {
  if (!Visible || closed_)
    return;
  // The grid comes first, the hover texts cover it, and the children are drawn last, so the
  // buttons stay on top.
  Paint();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  for (int32_t c = 0; c < kColumns; ++c)
    for (int32_t r = 0; r < kRows; ++r) {
      if (!PtInRectXY(BwSlotRect(*this, c, r), mx, my))
        continue;
      const int32_t x = Left + 104 + 72 * c, y = Top + 124 + 42 * r;
      const TSlot &s = Slots[c][r];
      if (s.booker.empty())
        PutText(kFontSmall, x, y, 0, colours::kWhite, kBwHoverBack, 64, 20, kBwFree, false);
      else
        PutText(kFontSmall, x, y, 0, colours::kYellow, kBwHoverBack, 64, 20, s.booker, false);
      const std::string &gifts = GiftTexts[c][r];
      if (!Trim(gifts).empty()) {
        // Estimates the text at 8 pixels a byte and moves it 64 to the left when it would run too
        // far right: 50 bytes at mouse x 400 with Left 30 make 830, above 750, so it starts at
        // 336.
        const int32_t gx = 8 * static_cast<int32_t>(gifts.size()) + mx + Left > 750 ? mx - 64 : mx;
        PutText(kFontSmall, gx, my - 16, 0, colours::kWhite, kBwTipBack, 600, 20, "抽奖礼品：" + gifts, false);
      }
    }
  // The strip left of the grid names the double hours its row covers.
  for (int32_t r = 0; r < kRows; ++r)
    if (PtInRectXY({Left + 64, Top + 121 + 42 * r, Left + 98, Top + 163 + 42 * r}, mx, my))
      PutText(kFontSmall, mx, my - 16, 0, colours::kYellow, kBwTipBack, 80, 20, kBwRowHours[r], false);
  if (PtInRectXY({Left + 102, Top + 89, Left + 674, Top + 118}, mx, my))
    PutText(kFontSmall, mx, my - 36, 0, colours::kYellow, kBwTipBack, 120, 20, "游戏时间1日等于真实时间2小时", false);
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, mx, my))
    handler.Hover = this;
  RenderChildren(handler);
}

// A timetable that arrives while the window is open is dropped, so a pick in progress is not
// overwritten.
void OpenWeddingTimetable(uint8_t mode, const TWeddingTimetable &table) {
  if (Rav_BookWedding)
    return;
  Rav_BookWedding = new TRav_BookWedding();
  Register(Rav_BookWedding);
  Rav_BookWedding->Open(mode, table);
}

} // namespace zu
