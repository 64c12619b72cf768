/*
 * Shows the login series as a table of days and rewards, marks the current day and asks the server
 * for today's reward. OpenDayLogin replaces an open window with a new one, registers it and opens
 * it modal. Paint turns the role's login word and last day into a day and a claimed flag through
 * DisplayDay, then FirstRow picks the rows and RewardText fills them. A click on the claim label
 * runs Claim, which checks load and bag room before it sends the request; the role's own login
 * data is not changed here.
 */
#include "features/events/tday_login.h"

#include <algorithm>
#include <cmath>

#include "base/datetime.h"
#include "base/pstring.h"
#include "data/tables/zu_effecttable.h"
#include "data/tables/zu_itemtable.h"
#include "features/social/tzu_prizeform.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "world/role/zu_role.h"

namespace zu {

TDay_Login *Day_Login = nullptr;

namespace {

using namespace formkit;

constexpr int32_t kRows = 16;
constexpr int32_t kMaxBagEntries = 300;

int32_t TableDays() { return DayLoginItemTBManager ? DayLoginItemTBManager->MaxDay() : 0; }

const DayLoginRecord *RecordOf(int32_t key) {
  return DayLoginItemTBManager ? DayLoginItemTBManager->FindDay(key) : nullptr;
}

// Reward k (0..2) of a record: item and count; item or count 0 is none.
uint16_t RewardItem(const DayLoginRecord &r, int k) { return r.u16(4 + 4 * static_cast<std::size_t>(k)); }
uint16_t RewardCount(const DayLoginRecord &r, int k) { return r.u16(6 + 4 * static_cast<std::size_t>(k)); }

void Text(uint8_t font, int32_t x, int32_t y, uint8_t style, uint16_t colour, uint16_t back, int32_t width,
          const std::string &text, bool transparent = true) {
  GuiCanvas().DrawText(font, x, y, style, colour, back, width, font == kFontLarge ? 24 : 16, text, transparent);
}

} // namespace

// The low byte of the word is the day, a non-zero high byte means claimed. On the last day itself
// both stand as they are. One day later a claimed day moves on and an unclaimed one falls back to
// day 1; with 30 table days, claimed day 5 shows 6 and claimed day 30 wraps to 1. Any other
// distance, a negative one included, restarts at day 1 unclaimed.
void TDay_Login::DisplayDay(uint16_t loginWord, int32_t lastDay, int32_t today, int32_t tableDays, int32_t &day,
                            bool &claimed) {
  uint8_t low = 0, high = 0;
  TDayLoginItemTBManager::SplitWord(loginWord, low, high);
  day = low;
  claimed = high != 0;
  const int32_t diff = today - lastDay;
  if (diff == 1) {
    if (claimed) {
      ++day;
      claimed = false;
      if (day > tableDays)
        day = 1;
    } else {
      day = 1;
    }
  } else if (diff != 0) {
    day = 1;
    claimed = false;
  }
}

// Keeps the last page full: with 30 days, day 4 starts at 4, but day 28 starts at 15 so that rows
// 15..30 show. Below sixteen days the result can be zero or negative; Paint skips keys that have
// no record.
int32_t TDay_Login::FirstRow(int32_t tableDays, int32_t day) { return std::min(tableDays - (kRows - 1), day); }

// The floor drops the time of day, so 45000.75 gives 45000 and the number changes at midnight.
int32_t TDay_Login::Today() { return static_cast<int32_t>(std::floor(Now())); }

std::string TDay_Login::RewardText(int32_t key) {
  const DayLoginRecord *r = RecordOf(key);
  if (!r)
    return std::string();
  std::string text;
  for (int k = 0; k < 3; ++k) {
    const uint16_t item = RewardItem(*r, k), count = RewardCount(*r, k);
    // The plus is added only before a reward that is really listed, so an empty slot leaves no
    // stray sign.
    if (item == 0 || count == 0)
      continue;
    if (!text.empty())
      text += "+";
    text += Format("%sX%d", zu_ItemTable ? ItemRecordOf(item).name().c_str() : "", count);
  }
  return text;
}

TDay_Login::TDay_Login() {
  SetBounds(160, 35, 500, 450);
  SetBorderWidth(8);
  BackPicture = GuiCanvas().PictureIndex("cser_1");
  PanelPicture = GuiCanvas().PictureIndex("cser_3");
  LinePicture = GuiCanvas().PictureIndex("Life07");
  CloseButton = MakeButton<Tzu_CloseButton>(this, 470, 0, 16, 16, "cls002");
  CloseButton->OnClick = [this] { CloseAndFree(); };
  // The series' three showcase items, each with its tooltip on a rest.
  static constexpr uint16_t kShowcase[3] = {37435, 37473, 37474};
  for (int32_t i = 0; i < 3; ++i) {
    auto *cell = new Tzu_OrderImage(this);
    cell->SetBounds(200 + 40 * i, 387, 36, 36);
    cell->ItemId = kShowcase[i];
    cell->Visible = true;
    cell->Enabled = true;
    ItemCells[static_cast<std::size_t>(i)] = cell;
  }
}

TDay_Login::~TDay_Login() {
  // Cleared only while it still names this window, so that destroying an older one leaves a newer
  // one's pointer alone.
  if (Day_Login == this)
    Day_Login = nullptr;
}

void TDay_Login::Open() {
  Focus(this);
  Modal(true, this);
}

void TDay_Login::CloseAndFree() {
  // A second call does nothing, so the window is handed over for freeing only once.
  if (closed_)
    return;
  closed_ = true;
  formkit::CloseAndFreeWindow(this, Day_Login);
}

void TDay_Login::Claim() {
  if (!zu_Role)
    return;
  Tzu_Role &role = *zu_Role;
  uint8_t day = 0, high = 0;
  TDayLoginItemTBManager::SplitWord(role.DailyLoginW1, day, high);
  const bool claimed = high != 0;
  if (Today() == role.DailyLoginW2 && claimed) {
    SystemNote("今日奖励已经领取!");
    return;
  }
  const DayLoginRecord *r = RecordOf(day);
  if (!r) {
    SystemNote("领取失败，请确认空间负重。");
    return;
  }
  int64_t weight = 0, entries = 0;
  for (int k = 0; k < 3; ++k) {
    const uint16_t item = RewardItem(*r, k), count = RewardCount(*r, k);
    weight += static_cast<int64_t>(count) * (zu_ItemTable && item ? ItemRecordOf(item).weight() : 0);
    // Each single item counts as one bag entry: a reward of five needs five.
    entries += count;
  }
  // Both limits are strict: the load must stay below the maximum and the entries must end at 299
  // or fewer.
  if (role.GetMaxLoad() > role.GetCarriedWeight() + weight && role.CountBagEntries(false) + entries < kMaxBagEntries) {
    if (zu_Commute)
      SendDailyLoginReward();
    return;
  }
  SystemNote("领取失败，请确认空间负重。");
}

void TDay_Login::Paint() {
  TGuiCanvas &c = GuiCanvas();
  c.DrawPicture(BackPicture, true, Left, Top);
  c.DrawPicture(PanelPicture, true, Left + 24, Top + 40);
  Text(kFontLarge, Left + 170, Top + 15, 1, 0x07FF, 0, 300, "每日登入好礼");
  Text(kFontSmall, Left + 70, Top + 50, 1, 0xFFE0, 0, 200, "连续登入天数");
  Text(kFontSmall, Left + 230, Top + 50, 1, 0xFFE0, 0, 200, "奖励内容");
  int32_t day = 1;
  bool claimed = false;
  if (zu_Role)
    DisplayDay(zu_Role->DailyLoginW1, zu_Role->DailyLoginW2, Today(), TableDays(), day, claimed);
  const int32_t first = FirstRow(TableDays(), day);
  int32_t row = 0;
  for (int32_t key = first; key < first + kRows; ++key) {
    if (!RecordOf(key))
      continue;
    // Only keys with a record advance the row, so skipped keys leave no gap in the table.
    const int32_t y = Top + 70 + 19 * row++;
    const bool current = key == day;
    // An opaque run of spaces paints the marker bar; it must come before the row's transparent
    // text.
    if (current)
      Text(kFontSmall, Left + 70, y, 0, 0xFFFF, 0xF800, 500, std::string(46, ' '), false);
    const uint16_t colour = current ? (claimed ? 0xFC00 : 0xFFE0) : 0xFFFF;
    Text(kFontSmall, Left + 70, y, 0, colour, 0, 500, Format("第 %0.2d 天可得到：", key));
    Text(kFontSmall, Left + 230, y, 0, colour, 0, 200, RewardText(key));
  }
  Text(kFontSmall, Left + 24, Top + 400, 1, 0xFC00, 0, 300, "奖励限当天领取");
  Text(kFontSmall, Left + 24, Top + 420, 1, 0xFC00, 0, 300, "登入以凌晨0点为基准");
  Text(kFontLarge, Left + 355, Top + 400, 1, 0xFFE0, 0, 200, "领取奖励");
  c.DrawPictureRect(LinePicture, true, Rect(0, 0, 100, 2), Left + 355, Top + 425);
}

void TDay_Login::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  RenderWindow(handler);
}

void TDay_Login::LeftDown(TShiftState, int32_t x, int32_t y) {
  if (x - Left >= 355 && x - Left <= 455 && y - Top >= 400 && y - Top <= 425)
    Claim();
}

void OpenDayLogin() {
  if (Day_Login) {
    // One window at a time: the open one makes room for the new one.
    Day_Login->CloseAndFree();
  }
  Day_Login = new TDay_Login();
  Register(Day_Login);
  Day_Login->Open();
}

} // namespace zu
