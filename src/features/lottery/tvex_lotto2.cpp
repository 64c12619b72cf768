/*
 * Lets the player exchange a winning lotto ticket by picking one item in each of four groups. Open
 * creates the window when it is missing and has FillPrizeLists build the item names and show it
 * modally; the base class is given the column geometry and Close. Confirm checks the picks and the
 * period, queues one request and closes. LottoPrizeMultipliers has to be filled before the lists
 * are, since its numbers are written into the names, and a claim needs the results window
 * W_Num_Gift_Form to be there.
 */
#include "features/lottery/tvex_lotto2.h"

#include <algorithm>

#include "base/chat_out.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/lottery/tw_num_gift_form.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/wkit/tw_combobox.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "text/textmode.h"

namespace zu {

std::array<uint32_t, 4> LottoPrizeMultipliers{};
TVex_Lotto2 *Vex_Lotto2 = nullptr;

namespace {
namespace lotto2 {

// Per group: the rows' left (window), the first row's top, the visible
// rows, the track's top, the up button's top, the down button's and the
// thumb's lowest position from the window's bottom, the track's height.
struct TColumn {
  int32_t x, rowTop, visible, trackTop, upTop, downFromBottom, thumbTop, thumbFromBottom, trackHeight, fullStep;
};
// The last two groups share the column at 418, the fourth lying 170 below the third: its tops grow
// by 170 (80 to 250) and its distances from the bottom shrink by 170 (202 to 32). A trackHeight of
// 0 means the whole track picture.
constexpr std::array<TColumn, 4> kColumns = {{{18, 80, 14, 85, 60, 32, 78, 50, 0, 222},
                                              {218, 80, 14, 85, 60, 32, 78, 50, 0, 222},
                                              {418, 80, 6, 85, 60, 202, 78, 220, 120, 50},
                                              {418, 250, 6, 255, 230, 32, 248, 50, 120, 50}}};
const std::array<const char *, 4> kCaptions = {"头奖", "二奖", "三奖", "四奖"};
const std::array<const char *, 4> kCapTexts = {"头奖", "二奖", "三奖", "四奖,普奖"};

std::array<TPrizeGroupForm<4>::TGroupPlace, 4> Places() {
  std::array<TPrizeGroupForm<4>::TGroupPlace, 4> places{};
  for (std::size_t k = 0; k < 4; ++k) {
    const TColumn &c = kColumns[k];
    places[k] = {c.x, c.rowTop, c.visible, c.x + 146, c.upTop, c.downFromBottom, c.thumbTop, c.thumbFromBottom};
  }
  return places;
}

} // namespace lotto2
} // namespace

const std::array<std::vector<uint16_t>, 4> &TVex_Lotto2::GroupCodes() {
  static const std::array<std::vector<uint16_t>, 4> kCodes = {
      {{58513, 31081, 37158}, {37151, 31081, 37158}, {28205, 31081, 37158}, {31081, 37158}}};
  return kCodes;
}

TVex_Lotto2::TVex_Lotto2() : TPrizeGroupForm<4>(lotto2::Places(), Close) {}

TVex_Lotto2::~TVex_Lotto2() {
  if (Vex_Lotto2 == this)
    Vex_Lotto2 = nullptr;
}

void TVex_Lotto2::Open() { formkit::EnsureWindow(Vex_Lotto2).FillPrizeLists(); }

void TVex_Lotto2::FillPrizeLists() {
  for (std::size_t k = 0; k < 4; ++k) {
    const lotto2::TColumn &c = lotto2::kColumns[k];
    TGroup &g = Groups[k];
    g.Names.clear();
    for (uint16_t code : GroupCodes()[k]) {
      std::string suffix = "X" + std::to_string(LottoPrizeMultipliers[k]);
      // Three codes carry a fixed quantity; the others take the group's multiplier, so 31081 can
      // read differently from group to group.
      if (code == 58513)
        suffix = "X2";
      else if (code == 37151 || code == 28205)
        suffix = "X10";
      g.Names.push_back(ItemRecordOf(code).name() + suffix);
    }
    g.Count = static_cast<int32_t>(g.Names.size());
    // resize keeps the marks already set, so filling an open window again does not lose the
    // player's picks.
    g.Picked.resize(static_cast<std::size_t>(g.Count), 0);
    g.VisibleRows = g.Count < g.Top + c.visible ? g.Count : c.visible;
    // The division runs only with more entries than visible rows, so its divisor is at least 1.
    // The present lists of 2 or 3 codes take the whole fullStep.
    g.PixelStep = g.Count > c.visible ? c.fullStep / (g.Count - c.visible) : c.fullStep;
    PlaceThumb(static_cast<int32_t>(k));
  }
  Visible = true;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

std::string TVex_Lotto2::GroupFullText(int32_t group) const {
  return std::string(lotto2::kCapTexts.at(static_cast<std::size_t>(group))) + ":选项上限已满";
}

void TVex_Lotto2::Confirm() {
  // With a limit of one pick per group, a total of 4 means one in each.
  if (PickedCount(0) + PickedCount(1) + PickedCount(2) + PickedCount(3) != 4) {
    SystemNote("尚未完成,各组选项");
    return;
  }
  // The period and the ticket kind come from the results window; opened
  // by the server alone, the exchange has none to claim.
  const int32_t period = W_Num_Gift_Form ? StrToIntDef(W_Num_Gift_Form->PeriodSelector->GetText(), -1) : -1;
  // -1 covers a missing results window as well as text that is no number, so past this check
  // W_Num_Gift_Form is not null. The upper bound keeps the period within its two bytes.
  if (period < 0 || period > 0xFFFF) {
    SystemNote("请选择期数");
    return;
  }
  std::string request = formkit::Bytes({0xA2, 0x1C});
  PutU16LE(request, static_cast<uint16_t>(period));
  request += static_cast<char>(W_Num_Gift_Form->ClaimChoice);
  // One byte per pick, its 1-based row in the group. Only the place in the request tells the
  // group, so the order of Groups matters: rows 3, 1, 2, 1 go out as 03 01 02 01.
  for (const TGroup &g : Groups)
    for (std::size_t i = 0; i < g.Picked.size(); ++i)
      if (g.Picked[i])
        request += static_cast<char>(i + 1);
  formkit::Queue(request);
  Close();
}

void TVex_Lotto2::Close() {
  TVex_Lotto2 *w = Vex_Lotto2;
  if (!w)
    return;
  // Cleared before the window is queued for freeing, so a later Open makes a new one and the
  // destructor's comparison leaves that one alone.
  Vex_Lotto2 = nullptr;
  for (TGroup &g : w->Groups)
    g.Names.clear();
  formkit::Modal(false, w);
  formkit::Hide(w);
  formkit::Unregister(w);
  formkit::QueueFree(w);
}

void TVex_Lotto2::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPictureRect(background_, true, {0, 0, 400, Height}, Left, Top);
  canvas.DrawPictureRect(background_, true, {300, 0, 550, Height}, Left + 400, Top);
  canvas.DrawText(kFontLarge, Left + 230, Top + 12, 1, 0xFC00, 0, 250, 30, "乐透兑换选单", true);
  static constexpr std::array<TPoint, 4> kCaptionAt = {{{166, 114}, {366, 114}, {566, 114}, {566, 284}}};
  for (std::size_t k = 0; k < 4; ++k) {
    const lotto2::TColumn &c = lotto2::kColumns[k];
    const TGroup &g = Groups[k];
    const std::string word = lotto2::kCaptions[k];
    const std::string caption = word + " (" + std::to_string(g.Count) + "选" + "1" + ")";
    const int32_t width = 12 * static_cast<int32_t>(word.size()) + (k == 1 ? 130 : 72);
    canvas.DrawText(kFontSmall, kCaptionAt[k].X, kCaptionAt[k].Y, 0, 0x001F, 0, width, 12, caption, true);
    if (c.trackHeight)
      canvas.DrawPictureRect(track_, true, {0, 0, 12, c.trackHeight}, Left + c.x + 154, Top + c.trackTop);
    else
      canvas.DrawPicture(track_, true, Left + c.x + 154, Top + c.trackTop);
    PaintRows(static_cast<int32_t>(k));
  }
}

} // namespace zu
