// The trade window: its layout, the bag view, the item cells with their
// drag and tooltip, the currency prompts and the drawing.
#include <algorithm>
#include <utility>

#include "base/chat_out.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/growth/tw_devilform.h"
#include "features/trade/tqi_playertradehandle.h"
#include "features/trade/transferable.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

// The handle's constructor sets this and CloseTradeWindow clears it. The number prompts look the
// window up here when they are answered, because it may have closed in the meantime.
TQI_PlayerTradeItemForm *QI_PlayerTradeItemForm = nullptr;

namespace {

constexpr uint16_t kYellow = 0xFFE0, kWhite = 0xFFFF, kRed = 0xF800, kNearBlack = 0x0841;
// Two columns of six places; this has to match the bounds of TTradeOffer.
constexpr int32_t kOfferPlaces = 12;
constexpr uint16_t kBeltPouch = 40943, kStorageBag = 58276, kStallVoucher = 37148;

const char *PictureName(const char *traditional, const char *simplified) {
  return IsSimplifiedText(false) ? simplified : traditional;
}

void Line(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

bool OwnIsGm() { return zu_Role && IsTradeGmId(zu_Role->RoleId); }

bool InAnyRange(uint16_t id, std::initializer_list<std::pair<uint16_t, uint16_t>> ranges) {
  // Both ends of a range belong to it.
  return std::any_of(ranges.begin(), ranges.end(), [id](const auto &r) { return id >= r.first && id <= r.second; });
}

// The checks of the bag an item is offered from; the refusal's line, or
// nothing when the item may be offered.
const char *BagRefusal(int32_t bag, uint16_t id) {
  constexpr const char *kNotTradable = "此物品不可交易";
  switch (bag) {
  case 1:
    // These ids pass without the transfer check: 11182 lies in 11180..11184 and may be offered at
    // once. Other ids of this bag need to be transferable or of special class 2.
    if (InAnyRange(id, {{15901, 15906},
                        {11180, 11184},
                        {12181, 12185},
                        {13105, 13109},
                        {14095, 14099},
                        {15119, 15123},
                        {18120, 18124}}))
      return nullptr;
    return IsItemTransferable(id, kTransferHandOver) || SpecialItemClassOf(id) == 2 ? nullptr : kNotTradable;
  case 3:
    // The two container checks come before the tradability test, so a pouch or bag that still
    // holds something gets the line telling the player to empty it. Once empty, the storage bag
    // passes through the id list below, whereas the pouch still has to be transferable.
    if (id == kBeltPouch && zu_Role && zu_Role->BeltPouchHasItems())
      return "请先卸下霹雳腰包上的东西";
    if (id == kStorageBag && zu_Role && zu_Role->BagHoldsItems)
      return "请先取出百纳袋所有物品";
    if (id != 40840 && id != kStorageBag && id != 37122 && id != 37123 && id != 37124 && id != kStallVoucher &&
        !IsItemTransferable(id, kTransferHandOver))
      return kNotTradable;
    // The stall voucher stays while its stall's time is frozen.
    if (id == kStallVoucher && zu_ControlForm && zu_ControlForm->Countdowns[0].frozen == 1)
      return "摆摊时间冻结中，无法交易";
    return nullptr;
  default:
    return IsItemTransferable(id, kTransferHandOver) ? nullptr : kNotTradable;
  }
}

// A window-built trade request: 28, 1, the code and a 32-bit amount.
void QueueTradeAmount(uint8_t code, uint32_t amount) {
  if (!zu_Commute)
    return;
  // The amount follows the three head bytes with its lowest byte first: 300 is sent as 44, 1, 0,
  // 0.
  std::string r = {static_cast<char>(28), static_cast<char>(1), static_cast<char>(code)};
  for (int i = 0; i < 4; ++i)
    r += static_cast<char>((amount >> (8 * i)) & 0xFF);
  zu_Commute->QueueRequest(r);
}

// The caller chooses the width, while the height is fixed at 23. The owner passed to the
// constructor is the trade window, and the click handler is moved into the button.
TQI_TradeMoneyButton *CurrencyButton(TQI_PlayerTradeItemForm *owner, int32_t x, int32_t y, int32_t w,
                                     const char *picture, const char *simplified, const char *hint,
                                     std::function<void()> click) {
  auto *b = new TQI_TradeMoneyButton(owner);
  b->Picture = GuiCanvas().PictureIndex(PictureName(picture, simplified));
  b->SetBounds(x, y, w, 23);
  b->Visible = true;
  b->SetHint(hint);
  b->SetHasHint(true);
  b->OnClick = std::move(click);
  return b;
}

} // namespace

// ---- the cells ----

TQI_PlayerTradeItemImage::TQI_PlayerTradeItemImage(TQI_PlayerTradeItemForm *owner, int32_t kind, int32_t column,
                                                   int32_t row)
    : Tzu_Image(owner), Column(column), Row(row), Kind(kind) {
  Visible = true;
  Enabled = true;
  Empty = true;
  OnDrop = [this](Tzu_Image *, TObject *) { Form().CellDrop(*this); };
}

TQI_PlayerTradeItemForm &TQI_PlayerTradeItemImage::Form() const {
  // The cast is unchecked, so a cell may only ever have a trade window as its parent; the
  // constructor's parameter type sees to that.
  return *static_cast<TQI_PlayerTradeItemForm *>(Parent);
}

TTradeSlot TQI_PlayerTradeItemImage::Shown() const {
  if (Kind == kBagCell) {
    const TQI_PlayerTradeItemForm &f = Form();
    const int32_t index = f.BagIndex(Column, Row);
    // The index is tested before the entry is read, because the view can reach past the end of the
    // bag: at top row 102 the cell in row 3, column 4 has index (102 + 3) * 5 + 4 = 529. Such a
    // cell shows as empty.
    if (!zu_Role || index < 0 || index >= kBagEntries || !zu_Role->IsBagEntryUsable(f.CurrentTab(), index))
      return {};
    const TRoleItemEntry &e = zu_Role->Bags[f.CurrentTab()][index];
    return {e.ItemId, e.Value, e.Extra, 0};
  }
  const TQI_PlayerTradeHandle *trade = QI_PlayerTradeHandle.get();
  if (!trade)
    return {};
  // A kind other than the bag's or the own offer's reads the partner's offer.
  return (Kind == kOwnCell ? trade->OwnOffer : trade->PartnerOffer)[Column][Row];
}

void TQI_PlayerTradeItemImage::Paint() {
  const TTradeSlot s = Shown();
  PaintItemCell(*this, Hover, s.ItemId, s.Value, s.Extra);
}

void TQI_PlayerTradeItemImage::MouseEnter() { Hover.Enter(); }

void TQI_PlayerTradeItemImage::MouseLeave() { Hover.Leave(); }

void TQI_PlayerTradeItemImage::LeftDown(TShiftState shift, int32_t x, int32_t y) {
  // What the cell shows at the press is what it picks up.
  const TTradeSlot s = Shown();
  // Empty, Picture and the hover flag are set before the base handler runs, so it works with the
  // values of this press and not those of an earlier one. Ending the hover also stops the tooltip
  // from starting over a cell being picked up.
  Empty = s.ItemId == 0;
  Picture = s.ItemId;
  Hover.hovering = false;
  Tzu_Image::LeftDown(shift, x, y);
}

// ---- the currency buttons ----

void TQI_TradeMoneyButton::Paint() {
  // The strip's frame of the button's state, as every picture button.
  Tzu_Button::Paint();
}

void TQI_TradeMoneyButton::ShowHint() {
  const TPoint o = Origin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  // The size counts bytes, so a one-byte character takes 8 pixels and a two-byte one 16; a hint of
  // 18 bytes gives a box 148 wide. The 4 extra pixels are the margin of 2 on each side of the
  // text.
  const int32_t width = 8 * static_cast<int32_t>(Hint.size()) + 4;
  GuiCanvas().FillRect({x, y, x + width, y + 19}, kYellow);
  GuiCanvas().DrawText(kFontSmall, x + 2, y + 2, 0, kNearBlack, 0, width, 19, Hint, true);
}

// ---- the window ----

TQI_PlayerTradeItemForm::TQI_PlayerTradeItemForm() {
  Tzu_Form::SetBounds(150, 30, 549, 433);
  ID = 1;
  TGuiCanvas &canvas = GuiCanvas();
  Picture = canvas.PictureIndex(PictureName("frm005", "frm005s"));
  NumberBoxPicture = canvas.PictureIndex("NumBx");

  ConfirmButton = new Tzu_Button(this);
  ConfirmButton->Picture = canvas.PictureIndex("saf001");
  ConfirmButton->SetBounds(325, 361, 56, 30);
  ConfirmButton->Visible = true;
  ConfirmButton->OnClick = [this] { ConfirmClick(); };
  UnconfirmButton = new Tzu_Button(this);
  UnconfirmButton->Picture = canvas.PictureIndex("saf002");
  UnconfirmButton->SetBounds(398, 361, 56, 30);
  UnconfirmButton->Visible = true;
  UnconfirmButton->OnClick = [this] { UnconfirmClick(); };
  MoneyButton = CurrencyButton(this, 370, 330, 38, "sil001", "sil001s", "请按钮输入交易金额", [this] { MoneyClick(); });
  PointsButton =
      CurrencyButton(this, 120, 370, 76, "TrainP", "TrainP_s", "请按钮输入交易点数", [this] { PointsClick(); });
  CoinsButton =
      CurrencyButton(this, 120, 305, 76, "Hob_Coin", "Hob_Coins", "请按钮输入交易金额", [this] { CoinsClick(); });

  static const char *const kTabs[4] = {"tab001", "tab002", "tab003", "tab004"};
  static const char *const kTabsSimplified[4] = {"tab001s", "tab002s", "tab003s", "tab004s"};
  for (int32_t i = 1; i <= 4; ++i) {
    auto *tab = new Tzu_TabButton(this);
    tab->ID = i;
    tab->Visible = true;
    tab->Picture = canvas.PictureIndex(PictureName(kTabs[i - 1], kTabsSimplified[i - 1]));
    // The tabs are 56 wide but stand 50 apart, at 54, 104, 154 and 204, so neighbours overlap by 6
    // pixels.
    tab->SetBounds(54 + 50 * (i - 1), 111, 56, 20);
    tab->OnClick = [this] { SelectTab(); };
    tab->SetSelected(i == 1);
    TabButtons[i] = tab;
  }
  for (int32_t c = 0; c <= 4; ++c)
    for (int32_t r = 0; r <= 3; ++r) {
      auto *cell = new TQI_PlayerTradeItemImage(this, TQI_PlayerTradeItemImage::kBagCell, c, r);
      // Cells of 36 pixels at steps of 40 leave a gap of 4. Both offers below use the same step,
      // so their second columns start at 335 and 444.
      cell->SetBounds(56 + 40 * c, 134 + 40 * r, 36, 36);
      BagCells[c][r] = cell;
    }
  for (int32_t c = 0; c <= 1; ++c)
    for (int32_t r = 0; r <= 5; ++r) {
      auto *own = new TQI_PlayerTradeItemImage(this, TQI_PlayerTradeItemImage::kOwnCell, c, r);
      own->SetBounds(295 + 40 * c, 79 + 40 * r, 36, 36);
      OwnCells[c][r] = own;
      auto *partner = new TQI_PlayerTradeItemImage(this, TQI_PlayerTradeItemImage::kPartnerCell, c, r);
      partner->SetBounds(404 + 40 * c, 79 + 40 * r, 36, 36);
      PartnerCells[c][r] = partner;
    }

  ScrollBar = MakeCellGridScrollBar(this, 257, 130);
  ScrollBar->OnChange = [this] { ScrollChanged(); };

  CloseButton = new Tzu_CloseButton(this);
  CloseButton->Picture = canvas.PictureIndex("cls002");
  CloseButton->SetBounds(510, 17, 16, 16);
  CloseButton->Visible = true;
  // The click only asks the server to end the trade; the window stays open until the trade is
  // closed elsewhere.
  CloseButton->OnClick = [] {
    if (QI_PlayerTradeHandle)
      QI_PlayerTradeHandle->CloseClick();
  };
}

TQI_PlayerTradeItemForm::~TQI_PlayerTradeItemForm() {
  // A closed window may wait in the free queue while a new trade has already opened its own. The
  // comparison keeps the late destructor from clearing the pointer to the newer window.
  if (QI_PlayerTradeItemForm == this)
    QI_PlayerTradeItemForm = nullptr;
}

int32_t TQI_PlayerTradeItemForm::BagIndex(int32_t column, int32_t row) const {
  // Five cells make a row: with top row 2, the cell in row 1, column 3 shows entry (2 + 1) * 5 + 3
  // = 18.
  return (TopRow[CurrentTab()] + row) * 5 + column;
}

void TQI_PlayerTradeItemForm::UpdateScrollRange() {
  for (int32_t b = 1; b <= 4; ++b) {
    const int32_t used = zu_Role ? std::clamp(zu_Role->UsedCount[b], 0, kBagEntries) : 0;
    // Rounds the used entries up to whole rows and takes the last one: 23 entries fill 5 rows, so
    // the top row may go up to 4, where entries 20 to 22 still show. An empty bag would give -1
    // and is raised to 0.
    MaxTopRow[b] = std::max(0, (used + 4) / 5 - 1);
  }
  ScrollBar->SetRange(0, MaxTopRow[CurrentTab()], TopRow[CurrentTab()]);
}

void TQI_PlayerTradeItemForm::SelectTab() {
  // The tab is read from ID, so ID has to hold the clicked tab before this runs.
  for (int32_t i = 1; i <= 4; ++i)
    TabButtons[i]->SetSelected(i == CurrentTab());
  UpdateScrollRange();
}

// Each bag has its own top row, so a tab comes back at the place where it was left.
void TQI_PlayerTradeItemForm::ScrollChanged() { TopRow[CurrentTab()] = ScrollBar->Position; }

void TQI_PlayerTradeItemForm::CellDrop(const TQI_PlayerTradeItemImage &cell) {
  // A game master is stopped before the kind is looked at, so neither offering nor taking back
  // works for one.
  if (OwnIsGm() || !zu_Role)
    return;
  switch (cell.Kind) {
  case TQI_PlayerTradeItemImage::kOwnCell:
    WithdrawItem(cell.Column, cell.Row);
    return;
  case TQI_PlayerTradeItemImage::kBagCell:
    break;
  default:
    return;
  }
  // The cell is read again at the release, so the item offered is the one it shows now, even if
  // the bag changed since the press.
  const TTradeSlot s = cell.Shown();
  if (s.ItemId == 0)
    return;
  if (const char *refusal = BagRefusal(CurrentTab(), s.ItemId)) {
    Line(refusal);
    return;
  }
  // OwnCount rises only when AddOwnItem handles the server's report, so requests still on their
  // way are not counted here.
  if (!QI_PlayerTradeHandle || QI_PlayerTradeHandle->OwnCount >= kOfferPlaces)
    return;
  OfferItem(s.ItemId, s.Value, s.Extra);
}

void TQI_PlayerTradeItemForm::OfferItem(uint16_t itemId, uint16_t value, uint8_t extra) {
  if (RefuseActivatedItem(itemId, value, extra))
    return;
  // The first argument is the action, 1 to offer and 2 to take back; the last is a count of 1.
  if (zu_MsgSender)
    zu_MsgSender->SendTradeItem(1, itemId, value, extra, 1);
}

void TQI_PlayerTradeItemForm::WithdrawItem(int32_t column, int32_t row) {
  // The place is checked before it indexes the offer. The item stays on display after the request,
  // until RemoveOwnItem handles the server's report.
  if (!QI_PlayerTradeHandle || column < 0 || column > 1 || row < 0 || row > 5)
    return;
  const TTradeSlot &s = QI_PlayerTradeHandle->OwnOffer[column][row];
  if (s.ItemId != 0 && zu_MsgSender)
    zu_MsgSender->SendTradeItem(2, s.ItemId, s.Value, s.Extra, 1);
}

void TQI_PlayerTradeItemForm::ConfirmClick() {
  if (zu_MsgSender)
    zu_MsgSender->SendTradeAnswer(1);
  // The ghost stays only with its item: traded away, it leaves.
  if (W_DevilForm && !W_DevilForm->Unnamed && zu_Role && zu_Role->CompareItemCount(45030, 1, 1)) {
    SystemNote("小鬼离开了");
    if (zu_MsgSender)
      zu_MsgSender->SendPetCode();
  }
}

void TQI_PlayerTradeItemForm::UnconfirmClick() {
  if (zu_MsgSender)
    zu_MsgSender->SendTradeAnswer(2);
}

std::string TQI_PlayerTradeItemForm::PromptText(const std::string &head, uint64_t limit, const std::string &unit) {
  const std::string range = "0~" + std::to_string(limit) + unit;
  const std::size_t half = range.size() / 2;
  // With limit 500 and a unit of two bytes the range text is 7 bytes long, half of that is 3, and
  // 7 spaces go in front. From 20 bytes on there are none; the test also keeps the unsigned
  // subtraction from wrapping.
  return head + std::string(half < 10 ? 10 - half : 0, ' ') + range;
}

void TQI_PlayerTradeItemForm::ModalAgain() {
  // The comparison keeps a window that is no longer the current one from becoming modal again.
  if (zu_MenuHandler && QI_PlayerTradeItemForm == this)
    zu_MenuHandler->SetModal(true, this);
}

// The offer shown changes only as a request 28/1/4 goes out: the prompt
// offers the money held plus what the current stake took, and an amount
// above that leaves the offer, the money and the server's stake as they are.
void TQI_PlayerTradeItemForm::MoneyClick() {
  if (OwnIsGm() || !QI_PlayerTradeHandle || !zu_TextInputForm)
    return;
  // What the current stake took counts as available, because SetOwnStake gives it back before
  // taking the new one: 70 held and 30 taken allow 100. The sum is made in 64 bits, since two
  // large amounts could wrap in 32.
  const uint64_t available = static_cast<uint64_t>(zu_Role->Money) + QI_PlayerTradeHandle->OwnMoneyTaken;
  zu_TextInputForm->AskNumber(PromptText("     请输入金额     ", available, "两"), 0, [](bool ok, int32_t n) {
    if (QI_PlayerTradeItemForm)
      QI_PlayerTradeItemForm->MoneyEntered(ok, n);
  });
}

void TQI_PlayerTradeItemForm::MoneyEntered(bool ok, int32_t n) {
  TQI_PlayerTradeHandle *trade = QI_PlayerTradeHandle.get();
  if (trade && zu_Role) {
    // Without ok the amount stays 0 and is still sent, so leaving the prompt sets the offered
    // money to 0.
    uint32_t amount = 0;
    bool send = true;
    if (ok) {
      // The limit is worked out afresh, because the money or the stake may have changed while the
      // prompt was open.
      const uint64_t available = static_cast<uint64_t>(zu_Role->Money) + trade->OwnMoneyTaken;
      amount = static_cast<uint32_t>(std::max(n, 0));
      send = amount <= available;
    }
    if (send) {
      trade->OwnMoneyOffered = amount;
      if (zu_MsgSender)
        zu_MsgSender->SendTradeMoney(amount);
    }
  }
  ModalAgain();
}

// No message tells the client its own training points, so the prompt names
// no range and the amount is not checked here ("你没这么多点数喔!"), which
// would refuse every offer; the server refuses points that are not held.
void TQI_PlayerTradeItemForm::PointsClick() {
  if (!zu_Role || !zu_TextInputForm)
    return;
  zu_TextInputForm->AskNumber("     请输入点数     ", 0, [](bool ok, int32_t n) {
    if (QI_PlayerTradeItemForm)
      QI_PlayerTradeItemForm->PointsEntered(ok, n);
  });
}

void TQI_PlayerTradeItemForm::PointsEntered(bool ok, int32_t n) {
  // Training points are a 16-bit amount.
  if (ok)
    QueueTradeAmount(6, static_cast<uint32_t>(std::clamp(n, 0, 65535)));
  // The window becomes modal again whatever the answer was. A refused prompt sends nothing, and
  // the clamp above turns 70000 into 65535 and -5 into 0.
  ModalAgain();
}

void TQI_PlayerTradeItemForm::CoinsClick() {
  if (OwnIsGm() || !zu_Role || !zu_TextInputForm)
    return;
  // The limit is the coins held alone; no amount taken for an earlier coin offer is added, as it
  // is for money.
  zu_TextInputForm->AskNumber(PromptText("     请输入金额     ", zu_Role->PlayCoins, "两"), 0, [](bool ok, int32_t n) {
    if (QI_PlayerTradeItemForm)
      QI_PlayerTradeItemForm->CoinsEntered(ok, n);
  });
}

void TQI_PlayerTradeItemForm::CoinsEntered(bool ok, int32_t n) {
  if (ok && zu_Role) {
    const uint32_t coins = static_cast<uint32_t>(std::max(n, 0));
    // An amount equal to the coins held may be offered. A negative entry has already become 0, so
    // the cast cannot turn it into a huge number.
    if (coins > zu_Role->PlayCoins)
      Line("你没这么多娱乐币喔!");
    else
      QueueTradeAmount(5, coins);
  }
  ModalAgain();
}

std::string TQI_PlayerTradeItemForm::FilterName(const std::string &text) {
  std::string out;
  // Walks whole characters, because the second byte of a pair can lie in the one-byte range, as 40
  // does. The bytes 41 A1 40 42 become 41 A1 B7 42, while a 40 standing alone is kept.
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<uint8_t>(text[i]);
    if (b <= 0x7F) {
      out += text[i++];
      continue;
    }
    if (i + 1 >= text.size())
      return std::string();
    if (b == 0xA1 && static_cast<uint8_t>(text[i + 1]) == 0x40)
      out += "\xA1\xB7";
    else
      out += text.substr(i, 2);
    i += 2;
  }
  return out;
}

void TQI_PlayerTradeItemForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(Picture, true, Left, Top);
  // Number boxes for the points (y 371) and the coins (y 306), the own side on the left and the
  // partner's on the right. They are drawn first so that the numbers below appear on top.
  for (const auto &[x, y] : {std::pair{49, 371}, {199, 371}, {49, 306}, {199, 306}})
    canvas.DrawPicture(NumberBoxPicture, true, Left + x, Top + y);
  const TQI_PlayerTradeHandle *trade = QI_PlayerTradeHandle.get();
  // Without a trade only the window picture and its boxes are drawn, since the names, status and
  // stakes belong to the handle.
  if (!trade)
    return;
  // The status line stands below the points row, which would cover it.
  canvas.DrawText(kFontSmall, Left + 58, Top + 403, 0, kYellow, 0, 300, 20, trade->Status, true);
  canvas.DrawText(kFontSmall, Left + 284, Top + 50, 0, kWhite, kRed, 100, 20, FilterName(trade->OwnName), false);
  canvas.DrawText(kFontSmall, Left + 400, Top + 50, 0, kWhite, kRed, 100, 20, FilterName(trade->PartnerName), false);
  auto number = [&](int32_t x, int32_t y, uint32_t v) {
    canvas.DrawText(kFontSmall, Left + x, Top + y, 0, kRed, 0, 100, 20, Format("%u", v), true);
  };
  // This is the money left after the stake was taken out. The next number is the amount last
  // requested, not the stake the server reported, so the two can disagree for a moment.
  number(162, 341, zu_Role ? zu_Role->Money : 0);
  number(305, 335, trade->OwnMoneyOffered);
  number(415, 335, trade->PartnerMoney);
  number(50, 375, OwnPoints);
  number(200, 375, PartnerPoints);
  number(50, 310, static_cast<uint32_t>(OwnCoins));
  number(200, 310, static_cast<uint32_t>(PartnerCoins));
}

void TQI_PlayerTradeItemForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
