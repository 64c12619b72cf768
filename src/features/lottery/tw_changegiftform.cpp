/*
 * Exchanges collected lotto characters for gifts. SetCounts loads how many of each character the
 * player holds, the arrow buttons move them one by one between the count and the allocation, and
 * only allocated ones pay for a gift. A click on a gift runs CanExchange, then a question whose
 * answer reaches SendExchange, which has ExchangeGroups choose the characters, deducts them and
 * sends the request. The numbers live in the label captions and nowhere else, so the captions must
 * stay plain numbers. A second, smaller window lets the player choose one character by name and
 * sends its number.
 */
#include "features/lottery/tw_changegiftform.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_addbutton.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "gui/wkit/tw_combobox.h"
#include "gui/wkit/tw_listbox.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/role/zu_role.h"

namespace zu {

TW_ChangeGiftForm *W_ChangeGiftForm = nullptr;
TW_ChooseWordForm *W_ChooseWordForm = nullptr;

namespace {
namespace giftform {

// The couplet (two lines of seven), then the eight single characters.
const std::array<std::string, kLottoChars> kCharacters = {"春", "风", "得", "意", "马", "蹄", "疾", "一",
                                                          "日", "看", "尽", "长", "安", "花", "刀", "剑",
                                                          "爪", "枪", "鞭", "杖", "隐", "千"};

// The index is the gift number used throughout: the row in the list, the case in the rule, check
// and exchange switches, and the index into kKindCodes. Gift 3 is the tool set, which is exchanged
// as one of kTools.
const std::array<std::string, kLottoGifts> kGiftNames = {
    "《易筋洗髓丹》", "《脱胎换骨丹》",   "《负重袋》",     "《黄金工具组》", "《头极明符x5》",
    "《腊八粥x3》",   "《生生造化丹x3》", "《典藏百宝卷》", "《大狂暴丹x3》", "《九门诀x5》",
    "《乾坤诀x5》",   "《游龙刀》",       "《游龙剑》",     "《游龙爪》",     "《游龙枪》",
    "《游龙鞭》",     "《游龙杖》",       "《隐身丹》",     "《千里定位仪》"};

// The kind code of each gift in the exchange request (gift 3 takes its
// tool's code).
constexpr std::array<uint8_t, kLottoGifts> kKindCodes = {0x01, 0x02, 0x03, 0x00, 0x04, 0x05, 0x06, 0x07, 0x18, 0x08,
                                                         0x09, 0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17};

// The order is part of the request: index 2 is asked about with tag 102 and sent as kind 0x0C.
const std::array<std::string, 6> kTools = {"黄金钓竿", "黄金十字镐", "黄金斧头", "黄金锄头", "黄金锅子", "黄金梭子"};

// Only the first 14 characters count towards the mixed collections; the eight singles after them
// each buy a gift of their own.
constexpr int32_t kCouplet = 14;

// Couplet characters (1-based numbers) each in 「」, joined by "、".
std::string Quoted(std::initializer_list<int32_t> numbers) {
  std::string s;
  // The separator goes in front of each character but the first: {6, 7} gives 「蹄」、「疾」.
  for (int32_t n : numbers)
    s += (s.empty() ? "" : "、") + std::string("「") + LottoCharacter(static_cast<std::size_t>(n - 1)) + "」";
  return s;
}

// Couplet characters together in one pair of 「」.
std::string Run(std::initializer_list<int32_t> numbers) {
  std::string s = "「";
  for (int32_t n : numbers)
    s += LottoCharacter(static_cast<std::size_t>(n - 1));
  return s + "」";
}

TW_Label *MakeLabel(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t w, int32_t h, uint16_t colour,
                    const std::string &caption) {
  auto *l = new TW_Label(owner);
  l->SetAutoSize(false);
  l->SetBounds(x, y, w, h);
  l->SetFontColor(colour);
  l->SetBackColor(0);
  l->SetCaption(caption);
  l->Visible = true;
  l->Enabled = true;
  return l;
}

} // namespace giftform
} // namespace

const std::string &LottoCharacter(std::size_t index) { return giftform::kCharacters.at(index); }
const std::string &LottoGiftName(std::size_t gift) { return giftform::kGiftNames.at(gift); }

// Only the text shown to the player; CanExchange and ExchangeGroups hold the working rules, so a
// change to one has to be made in all three. Quoted and Run take 1-based numbers while
// LottoCharacter takes an index, so LottoCharacter(3) is character 4, 「意」.
std::string LottoGiftRule(std::size_t gift) {
  using giftform::Quoted;
  using giftform::Run;
  switch (gift) {
  case 0:
    return "收集乐透字14种各一个加不限顺序、种类(可重复)六个字";
  case 1:
    return "收集乐透字14种各一个";
  case 2:
  case 3:
    return "收集" + Quoted({6, 7, 13, 14}) + "四个字各一个";
  case 4:
    return "收集" + Quoted({1, 2, 3, 4, 5, 6, 7}) + "七个字各一个";
  case 5:
    return "收集" + Quoted({8, 9, 10, 11, 12, 13, 14}) + "七个字各一个";
  case 6:
    return "收集「" + LottoCharacter(3) + "」字六个，或「" + LottoCharacter(3) + "」字三个加任意三个字(可重复)";
  case 7:
  case 8:
    return "收集任意连续顺序五个字，例：" + Run({1, 2, 3, 4, 5}) + "、" + Run({12, 13, 14, 1, 2});
  case 9:
    return "收集不同种类，不限顺序四个字，例：" + Run({2, 6, 10, 14});
  case 10:
    return "收集不限顺序、种类(可重复)四个字";
  default:
    if (gift >= 11 && gift <= 18)
      return "收集一个「" + LottoCharacter(gift + 3) + "」字";
    return std::string();
  }
}

void RequestLottoCharacters() {
  if (zu_Role)
    zu_Role->CardExchangeFlag = 0;
  if (zu_MsgSender)
    zu_MsgSender->SendRequest162Sub1();
}

// ---- TW_ChangeGiftForm ----

TW_ChangeGiftForm::TW_ChangeGiftForm() {
  using giftform::MakeLabel;
  Tzu_Form::SetBounds(200, 50, 450, 468);
  background_ = GuiCanvas().PictureIndex("lottery1");
  Headers = {MakeLabel(this, 35, 63, 100, 20, 0x07E0, "乐透字种类"), MakeLabel(this, 150, 63, 40, 20, 0x07E0, "数目"),
             MakeLabel(this, 220, 63, 80, 20, 0x07E0, "球数分配")};
  Rows.resize(kLottoChars);
  for (int32_t i = 0; i < static_cast<int32_t>(kLottoChars); ++i) {
    TRow &r = Rows[static_cast<std::size_t>(i)];
    // Rows of different pages lie on the same spots; ShowPage keeps them apart by showing one
    // page's rows at a time.
    const int32_t y = 87 + 37 * (i % RowsPerPage);
    r.Character = MakeLabel(this, 65, y, 20, 20, 0x001F, LottoCharacter(static_cast<std::size_t>(i)));
    r.Count = MakeLabel(this, 155, y, 40, 20, 0x001F, "0");
    r.Allocation = MakeLabel(this, 245, y, 40, 20, 0x001F, "0");
    r.Up = formkit::MakeButton<Tzu_AddButton>(this, 296, y - 4, 11, 11, "lottery2");
    // The ID is the 0-based row that the click handler gets back, for both arrows.
    r.Up->ID = i;
    r.Up->OnClickId = [this](int32_t row) { MoveToAllocation(row); };
    r.Down = formkit::MakeButton<Tzu_AddButton>(this, 296, y + 9, 11, 11, "lottery3");
    r.Down->ID = i;
    r.Down->OnClickId = [this](int32_t row) { MoveToCount(row); };
    for (Tzu_Button *b : {static_cast<Tzu_Button *>(r.Up), static_cast<Tzu_Button *>(r.Down)}) {
      b->Visible = true;
      b->Enabled = true;
    }
  }
  PreviousButton = formkit::MakeButton<Tzu_Button>(this, 210, 340, 18, 16, "lottery4");
  // No check for the first or last page is needed here, as ShowPage clamps the number.
  PreviousButton->OnClick = [this] { ShowPage(Page - 1); };
  NextButton = formkit::MakeButton<Tzu_Button>(this, 276, 340, 18, 16, "lottery5");
  NextButton->OnClick = [this] { ShowPage(Page + 1); };
  ResetButton = formkit::MakeButton<Tzu_Button>(this, 106, 392, 97, 30, "ctg005");
  ResetButton->SetHint("重设");
  ResetButton->OnClick = [this] { ResetAllocation(); };
  CloseButton = formkit::MakeButton<Tzu_CloseButton>(this, 410, 25, 16, 16, "cls002");
  CloseButton->Cursor = 9;
  // The button must not hide the window by itself: Hide also has to end the modal state.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Hide(); };
  for (Tzu_Button *b : {PreviousButton, NextButton, ResetButton, static_cast<Tzu_Button *>(CloseButton)}) {
    b->Visible = true;
    b->Enabled = true;
  }
  Visible = false;
}

TW_ChangeGiftForm::~TW_ChangeGiftForm() {
  if (W_ChangeGiftForm == this)
    W_ChangeGiftForm = nullptr;
}

// Only creates and registers the window, which starts hidden; ShowModal brings it up. An existing
// window is kept with its numbers.
void TW_ChangeGiftForm::Open() {
  if (W_ChangeGiftForm)
    return;
  W_ChangeGiftForm = new TW_ChangeGiftForm();
  formkit::Register(W_ChangeGiftForm);
}

// Reads the number back from the caption, 0 if it is not a number. The row is 0-based, and one out
// of range throws.
int32_t TW_ChangeGiftForm::CountOf(int32_t row) const {
  return StrToIntDef(Rows.at(static_cast<std::size_t>(row)).Count->Caption, 0);
}

int32_t TW_ChangeGiftForm::AllocationOf(int32_t row) const {
  return StrToIntDef(Rows.at(static_cast<std::size_t>(row)).Allocation->Caption, 0);
}

// The payload is a run of 3-byte records: the character number 1..22, then its count as
// little-endian 16 bits. 04 02 00 gives two of character 4, in row 3. Characters not listed end at
// 0, all allocations are dropped, numbers out of range are skipped, and a tail shorter than 3
// bytes is ignored.
void TW_ChangeGiftForm::SetCounts(const std::string &payload) {
  for (TRow &r : Rows) {
    r.Count->SetCaption("0");
    r.Allocation->SetCaption("0");
  }
  for (std::size_t at = 0; at + 3 <= payload.size(); at += 3) {
    const int32_t n = static_cast<uint8_t>(payload[at]);
    const uint16_t count = GetU16LE(reinterpret_cast<const uint8_t *>(payload.data() + at + 1));
    if (n >= 1 && n <= static_cast<int32_t>(kLottoChars))
      Rows[static_cast<std::size_t>(n - 1)].Count->SetCaption(std::to_string(count));
  }
}

void TW_ChangeGiftForm::ShowModal() {
  Visible = true;
  formkit::Focus(this);
  formkit::Modal(true, this);
  ShowPage(Page);
}

void TW_ChangeGiftForm::AddStoredChar(int32_t row) {
  Rows.at(static_cast<std::size_t>(row)).Count->SetCaption(std::to_string(CountOf(row) + 1));
  SystemNote("储值成功，您得到一个「" + LottoCharacter(static_cast<std::size_t>(row)) + "」");
}

// Stops at 0 and leaves the allocation alone.
void TW_ChangeGiftForm::DecCount(int32_t row) {
  const int32_t count = CountOf(row);
  if (count > 0)
    Rows.at(static_cast<std::size_t>(row)).Count->SetCaption(std::to_string(count - 1));
}

void TW_ChangeGiftForm::ResetAllocation() {
  for (int32_t i = 0; i < static_cast<int32_t>(kLottoChars); ++i) {
    // The count has to be summed before the allocation is cleared: 3 held and 2 allocated become 5
    // and 0.
    Rows[static_cast<std::size_t>(i)].Count->SetCaption(std::to_string(CountOf(i) + AllocationOf(i)));
    Rows[static_cast<std::size_t>(i)].Allocation->SetCaption("0");
  }
}

// Count and allocation change by one in opposite directions, so their sum stays the same; with
// nothing left to move, nothing happens. MoveToCount is the reverse.
void TW_ChangeGiftForm::MoveToAllocation(int32_t row) {
  const int32_t count = CountOf(row);
  if (count <= 0)
    return;
  TRow &r = Rows.at(static_cast<std::size_t>(row));
  r.Count->SetCaption(std::to_string(count - 1));
  r.Allocation->SetCaption(std::to_string(AllocationOf(row) + 1));
}

void TW_ChangeGiftForm::MoveToCount(int32_t row) {
  const int32_t allocation = AllocationOf(row);
  if (allocation <= 0)
    return;
  TRow &r = Rows.at(static_cast<std::size_t>(row));
  r.Allocation->SetCaption(std::to_string(allocation - 1));
  r.Count->SetCaption(std::to_string(CountOf(row) + 1));
}

void TW_ChangeGiftForm::ShowPage(int32_t page) {
  // Clamped before the narrowing cast, so -1 from the first page gives 0 instead of wrapping to
  // 255.
  Page = static_cast<uint8_t>(std::clamp<int32_t>(page, 0, PageCount - 1));
  for (std::size_t i = 0; i < Rows.size(); ++i) {
    const bool shown = i / RowsPerPage == Page;
    const TRow &r = Rows[i];
    for (Tzu_GrBasic *w : {static_cast<Tzu_GrBasic *>(r.Character), static_cast<Tzu_GrBasic *>(r.Count),
                           static_cast<Tzu_GrBasic *>(r.Allocation), static_cast<Tzu_GrBasic *>(r.Up),
                           static_cast<Tzu_GrBasic *>(r.Down)})
      w->Visible = shown;
  }
}

// The window is hidden, not freed, so counts, allocations and page are still there at the next
// ShowModal.
void TW_ChangeGiftForm::Hide() {
  formkit::Modal(false, this);
  formkit::QueueHide(this);
}

// Looks at the allocations only; characters still in the count column do not help. Characters are
// numbered from 1 here, and a() turns the number into a row.
bool TW_ChangeGiftForm::CanExchange(int32_t gift) const {
  const auto a = [this](int32_t c) { return AllocationOf(c - 1); };
  const auto all = [&](int32_t from, int32_t to) {
    for (int32_t c = from; c <= to; ++c)
      if (a(c) < 1)
        return false;
    return true;
  };
  // sum counts the couplet characters with repeats, present the different ones: three of 「春」 and
  // one of 「风」 give 4 and 2.
  int32_t sum = 0, present = 0;
  for (int32_t c = 1; c <= giftform::kCouplet; ++c) {
    sum += a(c);
    present += a(c) >= 1 ? 1 : 0;
  }
  switch (gift) {
  case 0:
    // One of each takes 14 and six more may be any couplet characters, so at least 20 must be
    // allocated.
    return all(1, 14) && sum - giftform::kCouplet >= 6;
  case 1:
    return all(1, 14);
  case 2:
  case 3:
    return a(6) >= 1 && a(7) >= 1 && a(13) >= 1 && a(14) >= 1;
  case 4:
    return all(1, 7);
  case 5:
    return all(8, 14);
  case 6:
    return a(4) >= 3 && (a(4) >= 6 || sum - a(4) >= 3);
  case 7:
  case 8: {
    // Five in a row, the couplet read as a ring.
    for (int32_t start = 1; start <= giftform::kCouplet; ++start) {
      bool run = true;
      // The modulo joins 14 to 1: from start 12 the numbers are 12, 13, 14, 1, 2.
      for (int32_t k = 0; k < 5 && run; ++k)
        run = a((start - 1 + k) % giftform::kCouplet + 1) >= 1;
      if (run)
        return true;
    }
    return false;
  }
  case 9:
    return present >= 4;
  case 10:
    return sum >= 4;
  default:
    if (gift >= 11 && gift <= 18)
      return a(gift + 4) >= 1;
    return true;
  }
}

// Fills groups with pairs of character number and amount that pay for the tag, working on a copy
// so that the window is unchanged. The cases with a fixed set take without looking at what is left
// and rely on CanExchange having passed at the click. After a false result groups may be partly
// filled and must not be used.
bool TW_ChangeGiftForm::ExchangeGroups(int32_t tag, TGroups &groups) const {
  groups.clear();
  // One element more than there are characters, so that it can be indexed by the 1-based number;
  // element 0 is unused.
  std::array<int32_t, kLottoChars + 1> left{};
  for (int32_t c = 1; c <= static_cast<int32_t>(kLottoChars); ++c)
    left[static_cast<std::size_t>(c)] = AllocationOf(c - 1);
  const auto take = [&](int32_t c, int32_t n) {
    groups.emplace_back(static_cast<uint8_t>(c), static_cast<uint16_t>(n));
    left[static_cast<std::size_t>(c)] -= n;
  };
  // Extras from the couplet characters still allocated, ascending, until
  // `needed` are taken.
  const auto extras = [&](int32_t needed, int32_t skip) {
    for (int32_t c = 1; c <= giftform::kCouplet && needed > 0; ++c) {
      const int32_t have = left[static_cast<std::size_t>(c)];
      if (c == skip || have <= 0)
        continue;
      // With 4 needed, one of character 1 and five of character 2 left, this takes 1 and then 3.
      const int32_t n = std::min(have, needed);
      take(c, n);
      needed -= n;
    }
    return needed == 0;
  };
  const auto each = [&](std::initializer_list<int32_t> numbers) {
    for (int32_t c : numbers)
      take(c, 1);
  };
  switch (tag) {
  case 0:
    for (int32_t c = 1; c <= giftform::kCouplet; ++c)
      take(c, 1);
    // Draws on what the first 14 left over, so a character can stand in two pairs, such as (1, 1)
    // and later (1, 6). A skip of 0 matches no character.
    return extras(6, 0);
  case 1:
    for (int32_t c = 1; c <= giftform::kCouplet; ++c)
      take(c, 1);
    return true;
  case 2:
  // The six tools cost the same four characters as gift 2. Tag 3 has no case, since the tool set
  // is exchanged under its tool's tag.
  case 100:
  case 101:
  case 102:
  case 103:
  case 104:
  case 105:
    each({6, 7, 13, 14});
    return true;
  case 4:
    each({1, 2, 3, 4, 5, 6, 7});
    return true;
  case 5:
    each({8, 9, 10, 11, 12, 13, 14});
    return true;
  case 6: {
    const int32_t four = left[4];
    if (four >= 6) {
      take(4, 6);
      return true;
    }
    if (four < 3)
      return false;
    // All of character 4 held, three to five, goes first; the extras pass over it and fill up to
    // six, so four of it need two others.
    take(4, four);
    return extras(6 - four, 4);
  }
  case 7:
  case 8: {
    std::vector<int32_t> run;
    // Finds the lowest five in a row without wrapping. A gap empties the run, so a shorter one
    // left at the end is the stretch that reaches character 14.
    for (int32_t c = 1; c <= giftform::kCouplet && run.size() < 5; ++c) {
      if (left[static_cast<std::size_t>(c)] >= 1)
        run.push_back(c);
      else
        run.clear();
    }
    // Carries that stretch on from character 1. With 12, 13, 14, 1 and 2 allocated it arrives as
    // 12, 13, 14 and gains 1 and 2. Four steps are enough because the run already has one, and a
    // gap here means no five in a row exist.
    for (int32_t c = 1; c <= 4 && !run.empty() && run.size() < 5; ++c) {
      if (left[static_cast<std::size_t>(c)] < 1)
        return false;
      run.push_back(c);
    }
    if (run.size() < 5)
      return false;
    for (int32_t c : run)
      take(c, 1);
    return true;
  }
  case 9: {
    // One each of the four lowest-numbered characters allocated, whatever their amounts.
    for (int32_t c = 1; c <= giftform::kCouplet && groups.size() < 4; ++c)
      if (left[static_cast<std::size_t>(c)] >= 1)
        take(c, 1);
    return groups.size() == 4;
  }
  case 10:
    return extras(4, 0);
  default:
    if (tag >= 11 && tag <= 18) {
      take(tag + 4, 1);
      return true;
    }
    return false;
  }
}

void TW_ChangeGiftForm::SendExchange(bool ok, int32_t tag) {
  if (!ok)
    return;
  // 0 means no valid kind and stops the exchange below. The tools take 0x0A to 0x0F, which
  // kKindCodes leaves free, so tag 105 becomes 0x0F.
  uint8_t kind = 0;
  if (tag >= 100 && tag <= 105)
    kind = static_cast<uint8_t>(0x0A + tag - 100);
  else if (tag >= 0 && tag < static_cast<int32_t>(kLottoGifts) && tag != 3)
    kind = giftform::kKindCodes[static_cast<std::size_t>(tag)];
  TGroups groups;
  if (kind == 0 || !ExchangeGroups(tag, groups))
    return;
  // The kind byte, then 3 bytes per pair: the character number and its amount as little-endian 16
  // bits. Gift 11 goes out as 10 0F 01 00.
  std::string data(1, static_cast<char>(kind));
  for (const auto &[c, n] : groups) {
    data += static_cast<char>(c);
    PutU16LE(data, n);
    TRow &r = Rows[static_cast<std::size_t>(c - 1)];
    // The balls leave the allocation at once, without waiting for a reply. The caption is read
    // afresh for each pair, so a character listed twice is deducted twice.
    r.Allocation->SetCaption(std::to_string(AllocationOf(c - 1) - n));
  }
  if (zu_MsgSender)
    zu_MsgSender->SendGiftExchange(data);
}

void TW_ChangeGiftForm::ChooseTool(bool ok, const std::string &text) {
  if (!ok || !zu_OKCancelForm)
    return;
  // The name has to match an entry exactly; with other text the exchange ends here without a
  // question.
  for (std::size_t t = 0; t < giftform::kTools.size(); ++t)
    if (text == giftform::kTools[t]) {
      zu_OKCancelForm->AskWithTag(100 + static_cast<int32_t>(t), "确定要兑换" + giftform::kTools[t],
                                  [](bool yes, int32_t tag) {
                                    // The answer comes later, so the window is looked up again
                                    // through the global and not captured.
                                    if (W_ChangeGiftForm)
                                      W_ChangeGiftForm->SendExchange(yes, tag);
                                  });
      return;
    }
}

// The list is drawn text without widgets, so this finds the gift from the mouse position, -1 for
// none. Its offsets and 20-pixel rows have to agree with those used for drawing in Render.
int32_t TW_ChangeGiftForm::GiftAt(int32_t x, int32_t y) const {
  for (int32_t g = 0; g < static_cast<int32_t>(kLottoGifts); ++g) {
    const TRect r = Bounds(Left + 305, Top + 53 + 20 * g, 150, 20);
    if (r.Contains(x, y))
      return g;
  }
  return -1;
}

void TW_ChangeGiftForm::GiftClick(int32_t x, int32_t y) {
  const int32_t g = GiftAt(x, y);
  if (g < 0)
    return;
  if (!CanExchange(g)) {
    SystemNote("兑换球数不足");
    return;
  }
  // Other gifts use their own number as the tag; the tool set first needs a tool name, from which
  // ChooseTool makes the tag.
  if (g != 3) {
    if (zu_OKCancelForm)
      zu_OKCancelForm->AskWithTag(g, "确定要兑换" + LottoGiftName(static_cast<std::size_t>(g)),
                                  [](bool yes, int32_t tag) {
                                    if (W_ChangeGiftForm)
                                      W_ChangeGiftForm->SendExchange(yes, tag);
                                  });
    return;
  }
  // The golden tools: the player names the tool first; a second click while
  // the prompt is open does nothing.
  if (Rav_TextInputForm)
    return;
  TRav_TextInputForm *prompt = OpenNamePrompt(0);
  prompt->SetSuggestions({giftform::kTools.begin(), giftform::kTools.end()});
  prompt->AskText("黄金工具组", [](bool yes, const std::string &text) {
    if (W_ChangeGiftForm)
      W_ChangeGiftForm->ChooseTool(yes, text);
  });
}

void TW_ChangeGiftForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  canvas.DrawText(kFontSmall, Left + 247, Top + 340, 0, 0xFFFF, 0, 40, 16, std::to_string(Page + 1), true);
}

void TW_ChangeGiftForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  const int32_t mx = handler.MouseX, my = handler.MouseY;
  // Set before the children are rendered, so that a button under the mouse can take the hover
  // over; the hint test for ResetButton below depends on this order.
  if (mx >= Left && mx < Left + Width && my >= Top && my < Top + Height)
    handler.Hover = this;
  RenderChildren(handler);
  TGuiCanvas &canvas = GuiCanvas();
  if (handler.Hover == ResetButton)
    canvas.DrawText(kFontSmall, mx - 20, my - 20, 0, 0x0841, 0xFFE0,
                    10 * static_cast<int32_t>(ResetButton->Hint.size()), 20, ResetButton->Hint, false);
  // Worked out before the list is drawn, as it picks the colour of the row; the rule text comes
  // last so that it lies over the list.
  HoveredGift = GiftAt(mx, my);
  for (int32_t g = 0; g < static_cast<int32_t>(kLottoGifts); ++g)
    canvas.DrawText(kFontSmall, Left + 305, Top + 53 + 20 * g, 0, g == HoveredGift ? 0x0540 : 0x07E0, 0, 150, 20,
                    LottoGiftName(static_cast<std::size_t>(g)), true);
  if (HoveredGift >= 0)
    canvas.DrawText(kFontSmall, mx + 10, my - 20, 0, 0x0841, 0xFFE0, 150, 16,
                    LottoGiftRule(static_cast<std::size_t>(HoveredGift)), false);
}

void TW_ChangeGiftForm::LeftDown(TShiftState, int32_t x, int32_t y) { GiftClick(x, y); }

// ---- TW_ChooseWordForm ----

TW_ChooseWordForm::TW_ChooseWordForm() {
  Tzu_Form::SetBounds(300, 170, 254, 240);
  background_ = GuiCanvas().PictureIndex("ash002");
  Title = giftform::MakeLabel(this, 50, 25, 180, 20, 0x001F, "《请选择所要的字》");
  Characters = new TW_ComboBox(this);
  Characters->MoveBy(50, 70);
  // Stops one short: 21 characters are offered and the last, 「千」, is left out.
  for (std::size_t i = 0; i + 1 < kLottoChars; ++i)
    Characters->AddItem(LottoCharacter(i));
  OKButton = formkit::MakeButton<Tzu_Button>(this, 50, 149, 48, 20, "yes001");
  OKButton->OnClick = [this] { Confirm(); };
  CancelButton = formkit::MakeButton<Tzu_Button>(this, 150, 149, 48, 20, "yes002");
  CancelButton->OnClick = [] { CloseAndFree(); };
  for (Tzu_Button *b : {OKButton, CancelButton}) {
    b->Visible = true;
    b->Enabled = true;
  }
}

TW_ChooseWordForm::~TW_ChooseWordForm() {
  if (W_ChooseWordForm == this)
    W_ChooseWordForm = nullptr;
}

// EnsureWindow creates the window when missing, so the global is set for the two calls that
// follow.
void TW_ChooseWordForm::Open() {
  formkit::EnsureWindow(W_ChooseWordForm).Visible = true;
  formkit::Focus(W_ChooseWordForm);
  formkit::Modal(true, W_ChooseWordForm);
}

// Compares the box's text with the characters and sends the 1-based number of the match. Without a
// match the window stays open and the player is told to choose.
void TW_ChooseWordForm::Confirm() {
  const std::string text = Characters->GetText();
  for (std::size_t i = 0; i < kLottoChars; ++i)
    if (text == LottoCharacter(i)) {
      if (zu_MsgSender)
        zu_MsgSender->SendWordChoice(static_cast<int32_t>(i + 1));
      if (W_ChangeGiftForm)
        W_ChangeGiftForm->DecCount(17);
      CloseAndFree();
      // The window has been given up for freeing by now, so nothing of it may be used after this
      // point.
      return;
    }
  SystemNote("请选择所要的字");
}

void TW_ChooseWordForm::CloseAndFree() { formkit::CloseModalAndFreeGlobal(W_ChooseWordForm); }

void TW_ChooseWordForm::Paint() { GuiCanvas().DrawPicture(background_, true, Left, Top); }

void TW_ChooseWordForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
