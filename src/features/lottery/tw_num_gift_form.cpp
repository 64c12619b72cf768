/*
 * Turns the server's lotto payloads into report lines for one chosen draw period and starts the
 * prize claim. Creating the window takes the period on sale from the ticket window and asks for
 * the results of up to four periods, which SetDrawResults stores by position. QueryClick empties
 * the report and the prize counters, fixes the selected position and sends the queries.
 * ShowTickets then lists tickets and sums their prizes in PrizeCounts, and ShowPrizes turns those
 * sums into money and item lines, so the tickets have to be in before the prizes.
 */
#include "features/lottery/tw_num_gift_form.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/le.h"
#include "features/lottery/tvex_lotto2.h"
#include "features/lottery/tw_selectnumform.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "gui/wkit/tw_chooseform.h"
#include "gui/wkit/tw_combobox.h"
#include "gui/wkit/tw_listbox.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"

namespace zu {

TW_Num_Gift_Form *W_Num_Gift_Form = nullptr;
// Zero until a period is named; ShowPrizes compares it with the period it is given to choose
// between two sets of item prizes.
uint16_t LottoPrizePeriod = 0;

namespace {

// The position plus one becomes ClaimChoice, so the order is fixed: 1 to 5 follow the play modes
// of kModeNames and 6 claims them all.
constexpr std::array<const char *, 6> kClaimChoices = {"仅兑换自选号码", "仅兑换电脑选号", "仅兑换连碰包牌",
                                                       "仅兑换聪明包牌", "仅兑换组合包牌", "全部兑换"};

std::string Digits2(uint8_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// The non-zero numbers of a zero-filled field (up to its first zero when
// `untilZero`).
std::vector<uint8_t> FieldNumbers(const std::string &data, std::size_t at, std::size_t width, bool untilZero) {
  // There is no bounds check here: the caller must know that at + width lies within data.
  // LottoTicketLines does, since it reads whole records.
  std::vector<uint8_t> v;
  for (std::size_t i = 0; i < width; ++i) {
    const auto b = static_cast<uint8_t>(data[at + i]);
    if (b == 0) {
      // For a field holding 3, 0, 7 stopping at the zero gives 3 alone, while skipping it gives 3
      // and 7.
      if (untilZero)
        break;
      continue;
    }
    v.push_back(b);
  }
  return v;
}

// Numbers as two digits each followed by ",", a new line after the
// `firstBreak`-th number and then after every 8th, the last comma dropped.
void AddNumberLines(std::vector<std::string> &out, const std::vector<uint8_t> &numbers, std::size_t firstBreak) {
  std::string line;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    line += Digits2(numbers[i]) + ",";
    const std::size_t n = i + 1;
    // With firstBreak 9 the lines end after numbers 9, 17, 25 and so on; with 8 they end after 8,
    // 16, 24.
    if (n == firstBreak || (n > firstBreak && (n - firstBreak) % 8 == 0)) {
      out.push_back(line);
      line.clear();
    }
  }
  if (!line.empty())
    out.push_back(line);
  // Only the very last line loses its comma; the earlier ones keep theirs to show that the list
  // goes on.
  if (!out.empty() && !out.back().empty() && out.back().back() == ',')
    out.back().pop_back();
}

// The server's 32-bit values are little-endian and may start at any byte, so they are read from
// the raw bytes. The caller checks the length.
uint32_t StatValue(const std::string &data, std::size_t at) {
  return GetU32LE(reinterpret_cast<const uint8_t *>(data.data() + at));
}

// Indexed by the server's mode, which starts at 1, hence the empty first entry. The ticket
// window's own Mode counts the same plays from 0, so it is one lower.
constexpr std::array<const char *, 6> kModeNames = {"", "玩家选号", "电脑选号", "连碰包牌", "聪明包牌", "组合包牌"};

} // namespace

std::vector<std::string> LottoTicketLines(uint8_t mode, uint16_t count, const std::string &data, bool prizes,
                                          std::array<uint32_t, 8> *prizeCounts) {
  std::vector<std::string> out;
  // An unknown mode gives no lines at all, not even the closing blank one, and never reaches the
  // two tables indexed by mode.
  if (mode < 1 || mode > 5)
    return out;
  const std::string name = kModeNames[mode];
  out.push_back("您所购买的" + name + "共有" + std::to_string(count) + "组_");
  // Bytes per record by mode. A mode 4 record is 5 priority places plus 48 others, 53 in all; a
  // mode 5 record is 2 leading bytes plus two fields of 48, 98 in all.
  static constexpr std::array<std::size_t, 6> kRecordBytes = {0, 6, 6, 49, 53, 98};
  const std::size_t size = kRecordBytes[mode];
  std::size_t at = 0;
  // The payload may hold fewer records than count says; the loop then ends at the last whole one.
  // With three mode 1 records, at ends on 18, so the prize block takes bytes 18 to 49.
  for (uint16_t g = 0; g < count && at + size <= data.size(); ++g, at += size) {
    switch (mode) {
    case 1:
    case 2: {
      std::string line;
      for (std::size_t i = 0; i < 6; ++i)
        line += (i ? "," : "") + Digits2(static_cast<uint8_t>(data[at + i]));
      out.push_back(line);
      break;
    }
    case 3: {
      const auto numbers = FieldNumbers(data, at, 49, true);
      out.push_back("第" + std::to_string(g + 1) + "组有" + std::to_string(numbers.size()) + "个数字：");
      AddNumberLines(out, numbers, 8);
      break;
    }
    case 4: {
      out.push_back("第" + std::to_string(g + 1) + "组号码：");
      // Zeros are skipped here rather than ending the field, so a gap among the five places
      // doesn't hide the numbers after it.
      const auto priority = FieldNumbers(data, at, 5, false);
      out.push_back("优先使用的号码数：" + std::to_string(priority.size()));
      if (!priority.empty())
        AddNumberLines(out, priority, 9);
      const auto other = FieldNumbers(data, at + 5, 48, false);
      out.push_back("其他可使用的号码数：" + std::to_string(other.size()));
      if (!other.empty())
        AddNumberLines(out, other, 9);
      out.emplace_back();
      break;
    }
    default: {
      out.push_back("第" + std::to_string(g + 1) + "组号码：");
      // The two number fields start at bytes 2 and 50 of the record. This differs from the
      // purchase request of the ticket window, where each field follows its own count byte.
      const auto one = FieldNumbers(data, at + 2, 48, true);
      const auto two = FieldNumbers(data, at + 50, 48, true);
      out.push_back("第一组数字数:" + std::to_string(one.size()) + "个:");
      out.push_back("第一组数字使用数:" + std::to_string(static_cast<uint8_t>(data[at])));
      if (!one.empty())
        AddNumberLines(out, one, 9);
      out.push_back("第二组数字数:" + std::to_string(two.size()) + "个:");
      if (!two.empty())
        AddNumberLines(out, two, 9);
      out.emplace_back();
      break;
    }
    }
  }
  // The prize block follows the records; it is read only when it is there.
  if (prizes && count > 0 && at + 32 <= data.size()) {
    // The values are not in prize order: 6 is the first prize, 7 the second, then 5, 4 and 3 going
    // down. ShowDrawResult and ShowPrizes use the same places.
    std::array<uint32_t, 8> v{};
    for (std::size_t i = 0; i < 8; ++i)
      v[i] = StatValue(data, at + 4 * i);
    out.push_back("您所购买的" + name + "中奖情形：");
    out.push_back("头奖 x" + std::to_string(v[6]));
    out.push_back("二奖 x" + std::to_string(v[7]));
    out.push_back("三奖 x" + std::to_string(v[5]));
    out.push_back("四奖 x" + std::to_string(v[4]));
    out.push_back("普奖 x" + std::to_string(v[3]));
    // All eight values are added, including the first three, which are not listed. Adding instead
    // of assigning lets the payloads of several play modes build one total.
    if (prizeCounts)
      for (std::size_t i = 0; i < 8; ++i)
        (*prizeCounts)[i] += v[i];
  }
  out.emplace_back();
  return out;
}

TW_Num_Gift_Form::TW_Num_Gift_Form() {
  Tzu_Form::SetBounds(300, 50, 317, 449);
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("lote04");
  Report = new TW_ListBox(this);
  Report->MoveTo(29, 103);
  Report->Visible = true;
  Report->Enabled = true;
  const auto button = [this, &canvas](const std::string &picture, int32_t x, int32_t y, int32_t w, int32_t h) {
    auto *b = new Tzu_Button(this);
    b->Picture = canvas.PictureIndex(picture);
    b->SetBounds(x, y, w, h);
    b->Visible = true;
    b->Enabled = true;
    return b;
  };
  const bool simple = IsSimplifiedText(false);
  CloseButton = button("cls002", 292, 9, 16, 16);
  CloseButton->Cursor = 9;
  CloseButton->OnClick = [] { CloseWindow(); };
  QueryButton = button(simple ? "lote12s" : "lote12", 40, 63, 86, 30);
  QueryButton->OnClick = [this] { QueryClick(); };
  ClaimButton = button(simple ? "lote11s" : "lote11", 190, 63, 86, 30);
  ClaimButton->OnClick = [this] { ClaimClick(); };
  PeriodTitle = new Tzu_Label(this);
  PeriodTitle->SetBounds(55, 25, 40, 20);
  PeriodTitle->SetFontColor(0x0841);
  PeriodTitle->SetBackColor(0);
  PeriodTitle->SetCaption("期数");
  PeriodTitle->Visible = true;
  PeriodSelector = new TW_ComboBox(this);
  PeriodSelector->MoveBy(100, 20);

  // The periods come from the ticket window's state.
  TW_SelectNumForm::Open();
  // Open has just made sure the ticket window exists, and it stays hidden unless shown elsewhere.
  // A period of 0 means none is known yet.
  const uint16_t p = W_SelectNumForm ? W_SelectNumForm->PeriodOnSale : 0;
  const bool closed = W_SelectNumForm && W_SelectNumForm->BuyingClosed;
  // The list covers the period on sale and up to three before it: 10 gives 7 to 10, and 2 gives 1
  // and 2.
  const uint16_t first = p > 3 ? static_cast<uint16_t>(p - 3) : 1;
  // True when the period is 0. A single entry keeps the selector usable, and ResultPeriods stays 0
  // because nothing is asked for.
  if (p < first) {
    PeriodSelector->AddItem("1");
    return;
  }
  // The counter is wider than the period, so the loop still ends when the period is 65535.
  for (uint32_t q = first; q <= p; ++q)
    PeriodSelector->AddItem(std::to_string(q));
  // The period on sale has a result only once buying is closed. For period 10 the results asked
  // for are 7 to 10 when closed, four of them, and 7 to 9 while open.
  const uint16_t last = closed ? p : static_cast<uint16_t>(p - 1);
  FirstResultPeriod = first;
  ResultPeriods = last >= first ? static_cast<uint16_t>(last - first + 1) : 0;
  if (zu_MsgSender && zu_Commute)
    zu_MsgSender->SendLotteryGiftPeriods(first, last);
}

TW_Num_Gift_Form::~TW_Num_Gift_Form() {
  if (W_Num_Gift_Form == this)
    W_Num_Gift_Form = nullptr;
}

// Creates the window once; a second call keeps the existing one with its report and stored
// results. Showing it is left to ShowWindow.
void TW_Num_Gift_Form::Open() {
  if (W_Num_Gift_Form)
    return;
  W_Num_Gift_Form = new TW_Num_Gift_Form();
  if (zu_MenuHandler)
    zu_MenuHandler->RegisterForm(W_Num_Gift_Form);
}

void TW_Num_Gift_Form::ShowWindow() {
  if (zu_MenuHandler) {
    zu_MenuHandler->SetFormVisible(this, true);
    zu_MenuHandler->SetFocus(this);
    zu_MenuHandler->SetModal(true, this);
  }
  Visible = true;
}

void TW_Num_Gift_Form::CloseWindow() {
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndCurrentEffect();
  // The close button runs inside the window: it goes with the next queue
  // pass.
  formkit::CloseModalAndFreeGlobal(W_Num_Gift_Form);
}

void TW_Num_Gift_Form::AddLine(const std::string &line) { Report->AddItem(line); }

std::vector<std::string> TW_Num_Gift_Form::Lines() const {
  std::vector<std::string> v;
  for (int32_t i = 0; i < Report->Count(); ++i)
    v.push_back(Report->GetItem(i).name);
  return v;
}

void TW_Num_Gift_Form::SetDrawResults(uint16_t count, const std::string &data) {
  // Results of other periods than the ones asked for, or a short payload,
  // leave the window as it is.
  if (count != ResultPeriods || data.size() < count * (kDrawBytes + kStatsBytes))
    return;
  // Both lists start at FirstResultPeriod, as the selector does, so one index serves all three.
  DrawResults.assign(count, {});
  WinnerStats.assign(count, {});
  for (std::size_t i = 0; i < count; ++i) {
    std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(i * kDrawBytes), kDrawBytes, DrawResults[i].begin());
    // All the draws come first, then all the statistics. For three periods the draws fill bytes 0
    // to 20 and the statistics 21 to 116, so the second period's start at 53.
    const std::size_t at = count * kDrawBytes + i * kStatsBytes;
    for (std::size_t v = 0; v < 8; ++v)
      WinnerStats[i][v] = StatValue(data, at + 4 * v);
  }
}

void TW_Num_Gift_Form::ShowTickets(uint16_t period, uint8_t mode, uint16_t count, const std::string &data) {
  // Mode 6 carries no tickets but the first-prize winners, and brings the draw result of the
  // period with it.
  if (mode == 6) {
    // Emptied first, since a payload with fewer than ten records leaves the remaining places
    // untouched and ShowDrawResult skips those without a name.
    Winners = {};
    for (std::size_t i = 0; i < kWinners && (i + 1) * kWinnerBytes <= data.size(); ++i) {
      const std::size_t at = i * kWinnerBytes;
      // A record is a length byte, 16 bytes of name and a 16-bit group count at byte 17. The
      // length is capped at 16 so that a larger one can't run into the count.
      const std::size_t length = std::min<std::size_t>(static_cast<uint8_t>(data[at]), 16);
      Winners[i].Name = data.substr(at + 1, length);
      Winners[i].Groups = GetU16LE(reinterpret_cast<const uint8_t *>(data.data() + at + 17));
    }
    ShowDrawResult(period);
    return;
  }
  for (const std::string &line : LottoTicketLines(mode, count, data, true, &PrizeCounts))
    AddLine(line);
}

void TW_Num_Gift_Form::ShowDrawResult(uint16_t period) {
  // Nothing is shown before a query or for a period without a stored result, such as the one still
  // on sale, whose position lies past the end of DrawResults.
  if (SelectedIndex < 0 || static_cast<std::size_t>(SelectedIndex) >= DrawResults.size())
    return;
  const auto &d = DrawResults[static_cast<std::size_t>(SelectedIndex)];
  const auto &s = WinnerStats[static_cast<std::size_t>(SelectedIndex)];
  // The title uses the position fixed by QueryClick, so choosing another period in the selector
  // afterwards doesn't change it.
  AddLine("第" + PeriodSelector->GetItem(SelectedIndex) + "期的开奖号码：");
  std::string numbers;
  for (std::size_t i = 0; i < 6; ++i)
    numbers += Digits2(d[i]) + ",";
  // The seventh byte of a draw is the special number, kept apart from the six regular ones.
  AddLine(numbers + "特别号:" + Digits2(d[6]));
  AddLine("");
  AddLine("第" + std::to_string(period) + "期所有玩家中奖总组数：");
  AddLine("头奖：共" + std::to_string(s[6]) + "组_");
  for (const TWinner &w : Winners)
    if (!w.Name.empty())
      AddLine("由" + w.Name + "获得" + std::to_string(w.Groups) + "组_");
  AddLine("二奖：共" + std::to_string(s[7]) + "组_");
  AddLine("三奖：共" + std::to_string(s[5]) + "组_");
  AddLine("四奖：共" + std::to_string(s[4]) + "组_");
  AddLine("普奖：共" + std::to_string(s[3]) + "组_");
  AddLine("");
}

void TW_Num_Gift_Form::ShowPrizes(uint16_t period, const std::string &data) {
  if (data.size() < kSummaryBytes)
    return;
  const auto *b = reinterpret_cast<const uint8_t *>(data.data());
  const int64_t total = static_cast<int64_t>(GetU64LE(b));
  // After the 8-byte total come four entries of 12 bytes, each a 64-bit pool and a 32-bit number
  // of winning groups: 8 + 4 * 12 = 56 bytes.
  const std::array<int64_t, 4> pools = {static_cast<int64_t>(GetU64LE(b + 8)), static_cast<int64_t>(GetU64LE(b + 20)),
                                        static_cast<int64_t>(GetU64LE(b + 32)), static_cast<int64_t>(GetU64LE(b + 44))};
  const std::array<uint32_t, 4> groups = {GetU32LE(b + 16), GetU32LE(b + 28), GetU32LE(b + 40), GetU32LE(b + 52)};
  const bool variantA = period == LottoPrizePeriod;
  static constexpr std::array<const char *, 4> kPrizeNames = {"头奖", "二奖", "三奖", "四奖"};
  // A positive total means accumulated money is reported: the pools are listed and the player's
  // own prizes are left out.
  if (total > 0) {
    AddLine("总奖金：" + std::to_string(total));
    AddLine("上期累积奖金如下：");
    for (std::size_t i = 0; i < 4; ++i)
      AddLine(std::string(kPrizeNames[i]) + "：共：" + std::to_string(pools[i]));
    return;
  }
  AddLine("本期乐透总彩金分布:");
  for (std::size_t i = 0; i < 4; ++i)
    AddLine(std::string(kPrizeNames[i]) + ":" + std::to_string(pools[i]) + "元");
  AddLine("");
  AddLine("您各奖所中的数量：");
  // Reordered to match the pools and names, first prize to fourth. The counts are what ShowTickets
  // has summed since the last query.
  const std::array<uint32_t, 4> mine = {PrizeCounts[6], PrizeCounts[7], PrizeCounts[5], PrizeCounts[4]};
  // The pools and counts are whatever the server sends: a share beyond a
  // 64-bit figure is shown at the figure's limit.
  const auto share = [&](std::size_t i) {
    // A prize nobody won has no groups to divide by.
    if (!groups[i])
      return std::string("0");
    // The pool is divided before multiplying, so the remainder is lost per group: 500 shared by 3
    // groups is 166 each, and two groups get 332.
    const int64_t each = pools[i] / static_cast<int64_t>(groups[i]);
    int64_t amount = 0;
    if (__builtin_mul_overflow(each, static_cast<int64_t>(mine[i]), &amount))
      amount = each < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return std::to_string(amount);
  };
  const auto n = [](uint64_t v) { return std::to_string(v); };
  if (mine[0]) {
    AddLine("头奖：");
    if (variantA) {
      AddLine("易经洗髓丹,脱胎换骨丹X" + n(mine[0]) + " 个");
      AddLine(share(0) + "元");
    } else {
      AddLine("晶化钻X" + n(mine[0]) + " 个" + share(0) + "元");
    }
    AddLine("");
  }
  if (mine[1]) {
    AddLine("二奖：");
    if (variantA) {
      // The multiplication is done in 64 bits, since four times a 32-bit count could wrap.
      AddLine("乾坤丹X" + n(4ull * mine[1]) + "或小孩书包");
      AddLine("+乾坤丹X" + n(2ull * mine[1]) + " 个" + share(1) + "元");
    } else {
      AddLine("神威钻X" + n(2ull * mine[1]) + " 个" + share(1) + "元");
    }
    AddLine("");
  }
  if (mine[2]) {
    AddLine("三奖：");
    if (variantA) {
      AddLine("替身娃娃X" + n(6ull * mine[2]) + " 个");
      AddLine(share(2) + "元");
    } else {
      AddLine("替身娃娃X" + n(3ull * mine[2]) + " 个" + share(2) + "元");
    }
    AddLine("");
  }
  if (mine[3]) {
    AddLine("四奖：");
    AddLine(share(3) + "元");
    AddLine("");
  }
  if (PrizeCounts[3]) {
    AddLine("普奖：");
    AddLine(n(static_cast<uint64_t>(PrizeCounts[3]) * 2000) + "元");
    AddLine("");
  }
}

void TW_Num_Gift_Form::QueryClick() {
  const std::string text = PeriodSelector->GetText();
  const int32_t index = PeriodSelector->IndexOf(text);
  if (index < 0) {
    SystemNote("请选择期数");
    return;
  }
  // ShowTickets only ever adds to these counts, so without the reset a second query would include
  // the prizes of the first.
  PrizeCounts = {};
  SelectedIndex = index;
  // The text was found among the selector's entries, which the constructor fills with decimal
  // numbers, so the conversion has digits to read.
  const auto period = static_cast<uint16_t>(std::stoul(text));
  Report->Clear();
  if (!zu_MsgSender || !zu_Commute)
    return;
  zu_MsgSender->SendLotteryGiftNumber(period);
  const uint16_t onSale = W_SelectNumForm ? W_SelectNumForm->PeriodOnSale : 0;
  const bool closed = W_SelectNumForm && W_SelectNumForm->BuyingClosed;
  if (period <= onSale || closed)
    zu_MsgSender->SendLotteryPeriod(period);
}

void TW_Num_Gift_Form::ClaimClick() {
  const std::string text = PeriodSelector->GetText();
  if (PeriodSelector->IndexOf(text) < 0) {
    SystemNote("请选择期数");
    return;
  }
  const auto period = static_cast<uint16_t>(std::stoul(text));
  // The period on sale can be claimed once buying is closed; earlier periods pass without this
  // check.
  if (W_SelectNumForm && period == W_SelectNumForm->PeriodOnSale && !W_SelectNumForm->BuyingClosed) {
    SystemNote("本期尚未开奖");
    return;
  }
  TW_ChooseForm &c = TW_ChooseForm::EnsureInstance();
  // The answer comes later, when this window may have been freed, so it goes through the global
  // pointer instead of capturing the object.
  c.Ask("请选择兑奖项目", [](uint8_t ok, int32_t index) {
    if (W_Num_Gift_Form)
      W_Num_Gift_Form->ClaimChosen(ok != 0, index);
  });
  for (const char *choice : kClaimChoices)
    c.AddItem(choice);
}

void TW_Num_Gift_Form::ClaimChosen(bool ok, int32_t index) {
  if (!ok)
    return;
  if (index < 0 || index > 5) {
    SystemNote("请选择选项");
    return;
  }
  // Stored before the next window opens, from 1 to 6: the last choice, index 5, becomes 6.
  ClaimChoice = static_cast<uint8_t>(index + 1);
  TVex_Lotto2::Open();
}

void TW_Num_Gift_Form::Paint() { GuiCanvas().DrawPicture(background_, true, Left, Top); }

void TW_Num_Gift_Form::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
