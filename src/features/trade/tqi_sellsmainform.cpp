/*
 * Draws the auction window with its channels and a pop-up of item ranks, and turns clicks into
 * bid, consign, close and rank requests. Offers, prices and queues are read from QI_SellsHandle at
 * each drawing, so the channels stay blank without it. Rank lines go from ChannelLists through
 * BuildRankList into FurtherList and HeaderRows, which the pop-up reads through QI_SellsMainForm.
 * A change to ChannelLists therefore shows only after a rebuild. CloseAuction ends the windows and
 * the handle together.
 */
#include "features/trade/tqi_sellsmainform.h"

#include <algorithm>

#include "base/clock.h"
#include "base/pstring.h"
#include "features/trade/tqi_sellshandle.h"
#include "features/trade/tqi_sellsselectobjform.h"
#include "gui/colours.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"

namespace zu {

TQI_SellsMainForm *QI_SellsMainForm = nullptr;

namespace {

constexpr const char *kRankCaption = "查询自拍物品的顺位";
// Relative to the window's corner: Render and LeftDown add Left and Top. Its upper left corner is
// where Paint draws the caption, so the two must be moved together.
constexpr TRect kRankArea{113, 460, 257, 476};

const char *Pictured(const char *traditional, const char *simplified) {
  return IsSimplifiedText(false) ? simplified : traditional;
}

// A window of the stall that is also the open pop-up lets go of that place
// first.
void FreeSellsWindow(Tzu_GrBasic *window) {
  if (window && zu_MenuHandler && zu_MenuHandler->PopForm == window)
    zu_MenuHandler->SetPopForm(nullptr);
  formkit::CloseAndQueueFree(window);
}

} // namespace

// ---- the rank pop-up ----

TRav_MySellPop::TRav_MySellPop() {
  // The bounds come before CreateScrollControls, which places the controls from Width and Height:
  // the up button lands at x 227 and the down button at y 159.
  Tzu_Form::SetBounds(327, 253, 250, 180);
  frame_ = GuiCanvas().PictureIndex("add012");
  Picture = frame_;
  CreateScrollControls();
}

void TRav_MySellPop::CreateScrollControls() {
  // The base version has to run first, since the buttons and the thumb are used right below.
  TRav_PopForm::CreateScrollControls();
  TGuiCanvas &canvas = GuiCanvas();
  track_ = canvas.PictureIndex("cwugon21");
  UpButton->Picture = canvas.PictureIndex("cwugon22");
  UpButton->SetBounds(Width - 23, 10, 15, 15);
  DownButton->Picture = canvas.PictureIndex("cwugon23");
  DownButton->SetBounds(Width - 23, Height - 21, 15, 15);
  Thumb->Picture = canvas.PictureIndex("cwugon24");
  Thumb->SetBounds(Width - 22, 27, 13, 13);
}

void TRav_MySellPop::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  TGuiCanvas &canvas = GuiCanvas();
  // The frame is pieced together from one picture: 180 pixels from its left part and a 70 pixel
  // strip from x 130 to 200 make up the width of 250. The scroll track is built the same way, 120
  // pixels from Top + 27 and then a 10 pixel end piece at Top + 147.
  canvas.DrawPictureRect(frame_, true, {0, 0, 180, 180}, Left, Top);
  canvas.DrawPictureRect(frame_, true, {130, 0, 200, 180}, Left + 180, Top);
  canvas.DrawPictureRect(track_, true, {0, 0, 15, Height - 60}, Left + Width - 23, Top + 27);
  canvas.DrawPictureRect(track_, true, {0, 190, 15, 200}, Left + Width - 23, Top + Height - 33);
  const TQI_SellsMainForm *main = QI_SellsMainForm;
  if (main) {
    const auto &list = main->FurtherList;
    for (int32_t r = 0; r < VisibleCount; ++r) {
      const int32_t at = r + FirstRow;
      if (at < 0 || at >= static_cast<int32_t>(list.size()))
        break;
      // Channels without lines have -1 in HeaderRows, which can't match here because a negative
      // row has already ended the loop.
      const bool header = std::find(main->HeaderRows.begin(), main->HeaderRows.end(), at) != main->HeaderRows.end();
      canvas.DrawText(kFontSmall, Left + 12, Top + 26 + 20 * r, 0, header ? colours::kCyan : colours::kWhite, 0, 230,
                      20, list[static_cast<std::size_t>(at)], true);
    }
  }
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
}

// ---- the main window ----

TQI_SellsMainForm::TQI_SellsMainForm() {
  Tzu_Form::SetBounds(0, 0, 800, 548);
  TGuiCanvas &canvas = GuiCanvas();
  picture_ = canvas.PictureIndex(Pictured("Frm008", "Frm008s"));
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->Picture = canvas.PictureIndex("cls002");
  CloseButton->SetBounds(760, 17, 16, 20);
  CloseButton->Visible = true;
  // CloseAuction takes the window down itself, so the button must not hide its owner as well.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [] { CloseAuction(); };
  static constexpr int32_t kBidX[kChannels] = {116, 283, 449, 616}, kConsignX[kChannels] = {193, 361, 526, 694};
  for (uint8_t i = 0; i < kChannels; ++i) {
    auto *bid = new Tzu_Button(this);
    bid->Picture = canvas.PictureIndex(Pictured("saf003", "saf003s"));
    bid->SetBounds(kBidX[i], 422, 60, 24);
    bid->Visible = true;
    bid->Enabled = true;
    bid->OnClick = [i] {
      if (QI_SellsHandle)
        QI_SellsHandle->AskBid(i);
    };
    BidButtons[i] = bid;
    auto *consign = new Tzu_Button(this);
    consign->Picture = canvas.PictureIndex(Pictured("saf004", "saf004s"));
    consign->SetBounds(kConsignX[i], 422, 60, 24);
    consign->Visible = true;
    consign->Enabled = true;
    consign->OnClick = [this, i] { OpenConsign(i); };
    ConsignButtons[i] = consign;
  }
}

TQI_SellsMainForm::~TQI_SellsMainForm() {
  if (Pop) {
    if (zu_MenuHandler) {
      // The handler's references to the pop-up are dropped before the delete, the open pop-up
      // place first, so that it isn't left pointing at freed memory.
      if (zu_MenuHandler->PopForm == Pop)
        zu_MenuHandler->SetPopForm(nullptr);
      zu_MenuHandler->UnregisterForm(Pop);
      zu_MenuHandler->ForgetObject(Pop);
    }
    delete Pop;
  }
  // CloseAuction clears the global earlier, and by the time this runs it may already point to a
  // newer window, which must keep its place.
  if (QI_SellsMainForm == this)
    QI_SellsMainForm = nullptr;
}

void TQI_SellsMainForm::Show() {
  if (!zu_MenuHandler)
    return;
  zu_MenuHandler->SetFormVisible(this, true);
  zu_MenuHandler->SetModal(true, this);
  SetFocused(true);
}

// The main window gives up its modal place before the selection window takes it. That window is
// made on first use and reused later; it must exist before OpenLotSelection, which returns at once
// without it.
void TQI_SellsMainForm::OpenConsign(uint8_t channel) {
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(false, this);
  if (!QI_SellsSelectObjForm) {
    QI_SellsSelectObjForm = new TQI_SellsSelectObjForm();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(QI_SellsSelectObjForm);
  }
  if (QI_SellsHandle)
    QI_SellsHandle->OpenLotSelection(channel);
}

// Runs from the click of the close button, a child of the main window, so deleting that window
// directly here would destroy the button inside its own handler. Each global is cleared before its
// window is queued for freeing, so code that checks it no longer finds the window. The handle goes
// last, and its destructor gives reserved batch items back to the bags.
void TQI_SellsMainForm::CloseAuction() {
  if (zu_MenuHandler)
    zu_MenuHandler->SetModal(false, nullptr);
  if (zu_TextInputForm && zu_MenuHandler && zu_MenuHandler->IsRegistered(zu_TextInputForm))
    zu_MenuHandler->SetFormVisible(zu_TextInputForm, false);
  if (zu_MsgSender)
    zu_MsgSender->SendCloseAuction();
  TQI_SellsSelectObjForm *select = QI_SellsSelectObjForm;
  QI_SellsSelectObjForm = nullptr;
  FreeSellsWindow(select);
  TQI_SellsMainForm *main = QI_SellsMainForm;
  QI_SellsMainForm = nullptr;
  FreeSellsWindow(main);
  QI_SellsHandle.reset();
}

// Fixed columns that UpdateRanks later cuts apart again at position 22: the name padded to 22,
// then the rank right-aligned in 3. "sword" with rank 3 gives 5 letters, 19 spaces and the digit,
// 25 characters in all. Changing a width here means changing it there too.
std::string TQI_SellsMainForm::RankLine(const std::string &name, int32_t rank) {
  return Format("%-22s", name.c_str()) + Format("%3s", IntToStr(rank).c_str());
}

// Joins the channel lists into one, each under its own header line, and skips empty channels. With
// three lines in the second channel and one in the third, HeaderRows becomes -1, 0, 4, -1.
void TQI_SellsMainForm::BuildRankList() {
  static const char *const kNumerals[kChannels] = {"一", "二", "三", "四"};
  FurtherList.clear();
  HeaderRows.fill(-1);
  for (std::size_t c = 0; c < kChannels; ++c) {
    if (ChannelLists[c].empty())
      continue;
    HeaderRows[c] = static_cast<int16_t>(std::min<std::size_t>(FurtherList.size(), INT16_MAX));
    FurtherList.push_back(Format("%-21s", (std::string("第") + kNumerals[c] + "频道").c_str()) + "顺位");
    FurtherList.insert(FurtherList.end(), ChannelLists[c].begin(), ChannelLists[c].end());
  }
}

void TQI_SellsMainForm::ShowRankList() {
  BuildRankList();
  if (!Pop) {
    Pop = new TRav_MySellPop();
    if (zu_MenuHandler)
      zu_MenuHandler->RegisterForm(Pop);
  }
  // The count comes from FurtherList, so the list has to be rebuilt before this.
  Pop->SetItemCount(static_cast<int32_t>(FurtherList.size()));
  Pop->Visible = true;
  Pop->PopupAt(270, 410);
}

bool TQI_SellsMainForm::PopupVisible() const { return Pop && Pop->Visible; }

// Returns the item's index in the queue, counted from 0, if exactly one entry has the name. The
// result 0 covers the first place, no match and several matches alike; UpdateRanks then relies on
// its own count.
int32_t TQI_SellsMainForm::FindQueuedItem(uint8_t channel, const std::string &name) const {
  if (!QI_SellsHandle || channel < 1 || channel > kChannels)
    return 0;
  const auto &queue = QI_SellsHandle->Channels[channel - 1u].Queue;
  int32_t found = 0, matches = 0;
  for (int32_t k = 0; k < static_cast<int32_t>(queue.size()); ++k)
    if (queue[static_cast<std::size_t>(k)].Name == name) {
      ++matches;
      found = k;
    }
  return matches == 1 ? found : 0;
}

// With a name, sets the first line of that name to rank 1, unless its rank is 0. With an empty
// name, moves the whole channel up one place. A channel that had no lines at the last
// BuildRankList has no header row and is left alone.
void TQI_SellsMainForm::UpdateRanks(uint8_t channel, const std::string &name) {
  if (channel < 1 || channel > kChannels || HeaderRows[channel - 1u] < 0)
    return;
  std::vector<std::string> &lines = ChannelLists[channel - 1u];
  auto rankOf = [](const std::string &line) { return StrToIntDef(Trim(line.size() > 22 ? line.substr(22) : ""), 0); };
  auto nameOf = [](const std::string &line) { return Trim(line.substr(0, std::min<std::size_t>(22, line.size()))); };
  auto rebuild = [this] {
    BuildRankList();
    if (Pop)
      Pop->SetItemCount(static_cast<int32_t>(FurtherList.size()));
  };
  if (!name.empty()) {
    for (std::string &line : lines)
      if (nameOf(line) == name) {
        if (rankOf(line) != 0) {
          line = Format("%-22s", line.substr(0, 22).c_str()) + Format("%3s", "1");
          rebuild();
        }
        return;
      }
    return;
  }
  if (lines.empty())
    return;
  std::vector<std::string> kept;
  for (const std::string &line : lines) {
    const int32_t r = rankOf(line);
    int32_t next = r - 1;
    // A rank of 4 normally becomes 3, but if the queue holds the name once, at index 2, it becomes
    // 2. Ranks outside 2 to 6 just drop by one.
    if (r >= 2 && r <= 6)
      if (const int32_t queued = FindQueuedItem(channel, nameOf(line)); queued != 0)
        next = queued;
    // Rank 1 becomes 0 and stays for one more round; a line at 0 would become -1 and is dropped. A
    // rank that can't be read counts as 0 and goes too.
    if (next >= 0)
      kept.push_back(RankLine(line.substr(0, std::min<std::size_t>(22, line.size())), next));
  }
  lines = std::move(kept);
  rebuild();
}

void TQI_SellsMainForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(picture_, true, Left, Top);
  canvas.DrawText(kFontSmall, Left + 113, Top + 460, 0, colours::kYellow, 0, 182, 18, kRankCaption, true);
}

void TQI_SellsMainForm::DrawChannels() {
  const TQI_SellsHandle *auction = QI_SellsHandle.get();
  if (!auction)
    return;
  TGuiCanvas &canvas = GuiCanvas();
  for (int32_t i = 0; i < static_cast<int32_t>(kChannels); ++i) {
    const TChanelInfo &c = auction->Channels[static_cast<std::size_t>(i)];
    if (c.Offer.ItemId != 0) {
      canvas.DrawText(kFontSmall, Left + 113 + 167 * i, Top + 162, 1, colours::kWhite, 0, 182, 18, c.Offer.Name, true);
      canvas.DrawText(kFontSmall, Left + 132 + 168 * i, Top + 187, 0, colours::kBlue, 0, 150, 18,
                      IntToStr(c.Offer.OfferByte), true);
      canvas.DrawText(kFontSmall, Left + 123 + 170 * i, Top + 213, 0, colours::kWhite, 0, 150, 18, c.Bidder, true);
      canvas.DrawText(kFontSmall, Left + 150 + 165 * i, Top + 238, 0, colours::kRed, 0, 150, 18, IntToStr(c.Status),
                      true);
      const std::string price = IntToStr(c.Price);
      // Right-aligns the price by allowing 8 pixels a digit: 1500 in the first channel starts at
      // Left + 226, so that it ends at Left + 258.
      canvas.DrawText(kFontSmall, Left + 108 + 167 * i + 150 - 8 * static_cast<int32_t>(price.size()), Top + 262, 0,
                      colours::kYellow, 0, 150, 18, price, true);
    }
    // Outside the offer check, so waiting items show even when nothing is on sale in the channel.
    for (int32_t k = 0; k < 5; ++k)
      canvas.DrawText(kFontSmall, Left + 113 + 167 * i, Top + 287 + 25 * k, 0, colours::kWhite, 0, 182, 18,
                      c.Queue[static_cast<std::size_t>(k)].Name, true);
  }
}

void TQI_SellsMainForm::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  DrawChannels();
  const TRect caption{Left + kRankArea.Left, Top + kRankArea.Top, Left + kRankArea.Right, Top + kRankArea.Bottom};
  if (caption.Contains(handler.MouseX, handler.MouseY)) {
    TGuiCanvas &canvas = GuiCanvas();
    canvas.DrawText(kFontSmall, caption.Left, caption.Top, 0, colours::kRed, colours::kGreen, 250, 18, kRankCaption,
                    false);
  }
  if (PtInRectXY(ScreenRect(), handler.MouseX, handler.MouseY))
    handler.Hover = this;
  RenderChildren(handler);
  // The icons belong to the handle and are not drawn by RenderChildren, hence this separate pass,
  // which puts them on top and skips channels without an offer.
  if (const TQI_SellsHandle *auction = QI_SellsHandle.get())
    for (int32_t i = 0; i < TQI_SellsHandle::kChannels; ++i)
      if (auction->Channels[static_cast<std::size_t>(i)].Offer.ItemId != 0 && auction->ChannelImages[i])
        auction->ChannelImages[static_cast<std::size_t>(i)]->Render(handler);
}

void TQI_SellsMainForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  const TRect caption{Left + kRankArea.Left, Top + kRankArea.Top, Left + kRankArea.Right, Top + kRankArea.Bottom};
  if (!caption.Contains(x, y))
    return;
  // RankQueried lets the first click through whatever LastRankQuery holds. After that, a click is
  // ignored until more than kRankQueryMs has passed since the last accepted one; ignored clicks
  // don't restart the wait.
  if (RankQueried && TicksBetween(LastRankQuery, zu_NowTime) <= kRankQueryMs)
    return;
  RankQueried = true;
  LastRankQuery = zu_NowTime;
  if (zu_MsgSender)
    zu_MsgSender->SendCategory148Command(19, 0, 0, std::string());
}

} // namespace zu
