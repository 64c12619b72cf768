/*
 * Runs a shop visit on the client. A click on a goods slot goes through the window to the store,
 * which keeps two carts of entry numbers rather than pointers and looks each one up in the stock
 * or the role's bag when needed. Confirming sends the sell cart first if it holds anything; the
 * buy cart goes out directly when there is nothing to sell, and otherwise waits for the sale's
 * results. Ready and PurchaseSettled mark a sale or purchase still in flight and hold back
 * closing. The store must exist before the window is built, because the constructor takes the bag
 * and the row counts from it.
 */
#include "features/services/tdul_store.h"

#include <algorithm>

#include "base/clock.h"
#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/textmode.h"
#include "world/role/zu_role.h"

namespace zu {

// Owns the shop's state. It can vanish while a prompt or a slot is still alive, so callbacks and
// painting test it before use.
std::unique_ptr<TDul_Store> ActiveStore;
// A plain pointer that does not own the window; the destructor and the closing paths reset it.
TDul_Store_Form *ActiveStoreForm = nullptr;

namespace {

// The command window's pending value while the guard's shop is open.
constexpr int32_t kGuardShopValue = 58204;
constexpr uint32_t kConfirmGapMs = 2500;
constexpr int32_t kMaxBagEntries = 300;
constexpr const char *kNoRoom = "空间或负重不足";
constexpr const char *kCountTooSmall = "请输入大于1的正整数";

void Line(const std::string &text) {
  if (zu_NoteForm)
    zu_NoteForm->AddSystemLine(text, 0);
}

// Null for item id 0 or while no item table is loaded; the helpers below turn that into weight 0
// and an empty name.
const ItemTableRecord *RecordFor(uint16_t itemId) {
  if (!zu_ItemTable || itemId == 0)
    return nullptr;
  return &ItemRecordOf(itemId);
}

int32_t WeightOf(uint16_t itemId) {
  const ItemTableRecord *r = RecordFor(itemId);
  return r ? r->weight() : 0;
}

std::string NameOf(uint16_t itemId) {
  const ItemTableRecord *r = RecordFor(itemId);
  return r ? r->name() : std::string();
}

// The nine sale bytes of a bag entry: item, value, quality and the price
// the shop offers.
void PutSaleBytes(std::string &data, const TRoleItemEntry &e) {
  PutU16LE(data, e.ItemId);
  PutU16LE(data, e.Value);
  data += static_cast<char>(e.Extra);
  PutI32LE(data, e.ListPrice);
}

// Two bytes each for item and value and four for the price. Unlike a sale record, it leaves out
// the entry's Extra.
void PutPurchaseBytes(std::string &data, const RDul_StockEntry &e) {
  PutU16LE(data, e.ItemId);
  PutU16LE(data, e.Value);
  PutI32LE(data, e.Price);
}

std::string TradeQuestion(int64_t amount) { return "本次交易金额共" + std::to_string(amount) + "两，确定吗？"; }

// A null picture name gives picture index -1, which the labels use.
template <class T> T *Place(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t w, int32_t h, const char *picture) {
  T *b = new T(owner);
  b->SetBounds(x, y, w, h);
  b->Picture = picture ? GuiCanvas().PictureIndex(picture) : -1;
  b->Visible = true;
  b->Enabled = true;
  return b;
}

} // namespace

// ---- the shop ----

bool TDul_Store::AddStockEntry(uint16_t itemId, uint16_t value, int32_t price, uint8_t extra) {
  // An entry without a price is not offered; the stock keeps its first 200.
  if (price == 0 || StockCount >= kStockSize)
    return false;
  // The initialiser follows the member order of RDul_StockEntry, with Extra before Price, while
  // the parameters come the other way round.
  Stock[StockCount++] = {itemId, value, extra, price};
  return true;
}

// The entry number k counts from 1, so a free cart position (0) yields nullptr and callers can
// pass cart values unchecked. BagKind 0..3 selects bags 1..4, and the result points into the
// role's own bag, so changes to State take effect there.
TRoleItemEntry *TDul_Store::BagEntry(int32_t k) const {
  const long bag = BagKind + 1;
  if (!zu_Role || k < 1 || k > kBagEntries || bag < 1 || bag > 4)
    return nullptr;
  return &zu_Role->Bags[bag][k - 1];
}

// As with BagEntry, number 0 means a free cart position and yields nullptr; numbers past
// StockCount do too.
const RDul_StockEntry *TDul_Store::StockEntry(int32_t k) const {
  if (k < 1 || k > StockCount)
    return nullptr;
  return &Stock[k - 1];
}

void TDul_Store::ClearBuyCart() {
  for (int32_t &entry : BuyCart)
    entry = 0;
  BuyCount = 0;
  BuyTotal = 0;
}

void TDul_Store::ClearSellCart() {
  for (int32_t &entry : SellCart) {
    // The mark lives on the role's bag entry, not in the cart, so it must come off before the
    // number is wiped: 0x90 becomes 0x80 and the entry can be sold again. The lookup uses the
    // current BagKind, which therefore has to be the one the entries were added under.
    if (TRoleItemEntry *e = BagEntry(entry))
      e->State &= static_cast<uint8_t>(~kInCart);
    entry = 0;
  }
  SellCount = 0;
  SellTotal = 0;
}

void TDul_Store::SendBuyCart() {
  // While a sale is pending the purchase must wait, since Ready turns 0 when the sale is sent.
  if (!Ready)
    return;
  // Eight bytes per cart position: the stock entry's item, value and price.
  // An empty cart still goes out; its (empty) results bring the refreshed
  // list that settles the purchase.
  std::string data;
  for (const int32_t entry : BuyCart)
    if (const RDul_StockEntry *e = StockEntry(entry))
      PutPurchaseBytes(data, *e);
  // Close refuses to run until this flag is set again.
  PurchaseSettled = 0;
  // The server answers the purchase with message 10.
  if (zu_MsgSender)
    zu_MsgSender->SendShopPurchase(data);
}

void TDul_Store::SendSellCart() {
  std::string data;
  // RemoveAt keeps the cart packed, so the first SellCount positions are exactly the filled ones.
  for (int32_t i = 0; i < SellCount; ++i)
    if (const TRoleItemEntry *e = BagEntry(SellCart[i]))
      PutSaleBytes(data, *e);
  // The buy cart waits for the sale's results (message 52).
  Ready = 0;
  // With Ready at 0, left clicks on slots, clearing, confirming and closing all do nothing, so the
  // carts stay as they were sent.
  if (zu_MsgSender)
    zu_MsgSender->SendShopSale(data);
}

bool TDul_Store::ExceedsLoad(int32_t k) {
  const RDul_StockEntry *added = StockEntry(k);
  // The sum starts with the candidate and adds one item weight per filled cart position. With a
  // candidate of 30, a cart of 30 and 40, 900 carried and a limit of 1000, the result is 100 + 900
  // = 1000, which still fits because reaching the limit exactly is allowed.
  int32_t w = added ? WeightOf(added->ItemId) : 0;
  for (const int32_t entry : BuyCart)
    if (const RDul_StockEntry *e = StockEntry(entry))
      w += WeightOf(e->ItemId);
  const int64_t carried = zu_Role ? zu_Role->GetCarriedWeight() : 0;
  const int64_t maxLoad = zu_Role ? zu_Role->GetMaxLoad() : 0;
  if (maxLoad >= w + carried)
    return false;
  Line(kNoRoom);
  return true;
}

void TDul_Store::AddToBuyCart(int32_t k) {
  const RDul_StockEntry *e = StockEntry(k);
  // The same stock entry may be added repeatedly; each click takes a cart position of its own.
  if (BuyCount >= kCartSize || !e || e->ItemId == 0)
    return;
  if (ExceedsLoad(k))
    return;
  BuyCart[BuyCount++] = k;
}

void TDul_Store::AddToSellCart(int32_t k) {
  TRoleItemEntry *e = BagEntry(k);
  if (SellCount >= kCartSize || !e)
    return;
  // Only a marked entry that is otherwise free, at the price offered.
  if (e->ItemId == 0 || e->ListPrice == 0 || e->State != kSellable)
    return;
  // The test above demands State to be exactly 0x80. Setting the mark makes it 0x90, so a second
  // click on the same entry is refused and the cart holds no duplicates.
  e->State |= kInCart;
  SellCart[SellCount++] = k;
}

namespace {

// Takes cart position p out; the later positions move down.
template <class Cart> int32_t RemoveAt(Cart &cart, int32_t &count, int32_t p) {
  // Returns 0 when nothing was taken out. No real entry has that number, so the caller can hand
  // the result straight to BagEntry.
  if (count <= 0 || p < 0 || p >= TDul_Store::kCartSize || cart[p] == 0)
    return 0;
  const int32_t removed = cart[p];
  // Removing position 1 from 7, 3, 9 leaves 7, 9, 0, returns 3 and lowers the count to 2. The
  // carts must stay without gaps because adding writes at position count.
  for (int32_t i = p; i + 1 < TDul_Store::kCartSize; ++i)
    cart[i] = cart[i + 1];
  // The shift leaves the last position untouched; without this a full cart would keep its last
  // entry twice.
  cart[TDul_Store::kCartSize - 1] = 0;
  count = std::max(0, count - 1);
  return removed;
}

} // namespace

void TDul_Store::RemoveFromBuyCart(int32_t p) { RemoveAt(BuyCart, BuyCount, p); }

void TDul_Store::RemoveFromSellCart(int32_t p) {
  const int32_t removed = RemoveAt(SellCart, SellCount, p);
  // The removed number is looked up after the shift, and a result of 0 finds no entry, so no mark
  // changes.
  if (TRoleItemEntry *e = BagEntry(removed))
    e->State &= static_cast<uint8_t>(~kInCart);
}

void TDul_Store::RecomputeTotal() {
  // Summed in 64 bits and capped for the 32-bit total: two entries of 2000000000 add up to
  // 4000000000 and show as 2147483647. Just the current mode's total is rebuilt; the other one
  // keeps its value.
  int64_t total = 0;
  if (Mode == 1) {
    for (const int32_t entry : SellCart)
      if (const TRoleItemEntry *e = BagEntry(entry))
        total += e->ListPrice;
    SellTotal = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
  } else {
    for (const int32_t entry : BuyCart)
      if (const RDul_StockEntry *e = StockEntry(entry))
        total += e->Price;
    BuyTotal = static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
  }
}

void TDul_Store::QuickBuyCountEntered(bool ok, int32_t n) {
  if (!ok)
    return;
  if (n < 1) {
    Line(kCountTooSmall);
    return;
  }
  // PromptMax and PromptIndex were set by AskBuyCount when the prompt opened, so the answer is
  // measured against the limits of that moment.
  if (n > PromptMax) {
    Line(kNoRoom);
    return;
  }
  const RDul_StockEntry *e = StockEntry(PromptIndex + 1);
  if (!e || !zu_OKCancelForm)
    return;
  // The count travels as the question's tag and comes back to ConfirmQuickBuy. The callback goes
  // through ActiveStore because the shop may have ended while the question was open. The product
  // is widened to 64 bits before multiplying, so a large count cannot overflow the amount.
  zu_OKCancelForm->AskWithTag(n, TradeQuestion(static_cast<int64_t>(n) * e->Price), [](bool yes, int32_t tag) {
    if (ActiveStore)
      ActiveStore->ConfirmQuickBuy(yes, tag);
  });
}

void TDul_Store::ConfirmQuickBuy(bool yes, int32_t n) {
  // Entry and count are checked again, since the store's state can change between the question and
  // its answer.
  const RDul_StockEntry *e = StockEntry(PromptIndex + 1);
  if (!yes || !e || n < 1 || n > PromptMax)
    return;
  std::string data;
  // One eight-byte record per piece, so a count of 3 sends 24 bytes. The buy cart is neither used
  // nor changed.
  for (int32_t i = 0; i < n; ++i)
    PutPurchaseBytes(data, *e);
  if (zu_MsgSender)
    zu_MsgSender->SendShopPurchase(data);
}

void TDul_Store::QuickSellCountEntered(bool ok, int32_t n) {
  if (!ok || PromptIndex < 0)
    return;
  if (n < 1) {
    Line(kCountTooSmall);
    return;
  }
  if (n > PromptMax) {
    Line("数字已超过上限");
    return;
  }
  // PromptIndex is 0-based, while bag entries are numbered from 1.
  const TRoleItemEntry *e = BagEntry(PromptIndex + 1);
  if (!e || !zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(n, TradeQuestion(static_cast<int64_t>(n) * e->ListPrice), [](bool yes, int32_t tag) {
    if (ActiveStore)
      ActiveStore->ConfirmQuickSell(yes, tag);
  });
}

void TDul_Store::ConfirmQuickSell(bool yes, int32_t n) {
  const TRoleItemEntry *chosen = BagEntry(PromptIndex + 1);
  if (!yes || !chosen || n < 1)
    return;
  // The chosen slot just supplies the item id; the sale gathers matching entries from the start of
  // the bag, so the clicked entry itself need not be among them.
  const uint16_t itemId = chosen->ItemId;
  const long bag = BagKind + 1;
  if (!zu_Role)
    return;
  std::string data;
  int32_t collected = 0;
  // Stops at n entries or at the end of the used part of the bag. If 5 are asked for and 3
  // qualify, 3 records of nine bytes go out.
  for (int32_t i = 0; i < zu_Role->UsedCount[bag] && collected < n; ++i) {
    TRoleItemEntry &e = zu_Role->Bags[bag][i];
    // Only entries the shop buys and that no cart holds yet.
    if (e.ItemId != itemId || e.ListPrice == 0 || e.State != kSellable)
      continue;
    PutSaleBytes(data, e);
    // Marked entries fail the exact State test, so neither a later quick sale nor a click on the
    // grid can take them again.
    e.State |= kInCart;
    ++collected;
  }
  if (zu_MsgSender)
    zu_MsgSender->SendShopSale(data);
}

// ---- the goods slot ----

TDul_ItemImage::TDul_ItemImage(TDul_Store_Form *owner, uint32_t kind, int32_t column, int32_t row)
    : Tzu_Image(owner), SlotKind(kind), Column(column), Row(row) {
  Visible = true;
  Enabled = true;
}

// The cast holds because the constructor accepts no owner other than a TDul_Store_Form.
TDul_Store_Form &TDul_ItemImage::Form() const { return *static_cast<TDul_Store_Form *>(Parent); }

int32_t TDul_ItemImage::Index() const {
  // Cart slots do not scroll and lie two to a row: row 4, column 1 is position 9. Grid slots add
  // the first visible row: with first row 2, row 1 and column 3 give (2 + 1) * 5 + 3 = 18.
  if (SlotKind >= 2)
    return Row * 2 + Column;
  return (Form().FirstRowBytes[SlotKind] + Row) * 5 + Column;
}

void TDul_ItemImage::Paint() {
  const TDul_Store *store = ActiveStore.get();
  if (!store)
    return;
  const TPoint o = Origin();
  const int32_t x = o.X + Left, y = o.Y + Top;
  const int32_t index = Index();
  uint16_t itemId = 0, value = 0;
  uint8_t quality = 0;
  // A price of -1 is what the item info receives for a bag entry the shop does not buy.
  int32_t price = -1;
  switch (SlotKind) {
  case 0: {
    // A non-null entry also proves that zu_Role exists, which the next test relies on.
    const TRoleItemEntry *e = store->BagEntry(index + 1);
    // Entries in the sell cart (or not bought by the shop) leave the grid.
    if (!e || !zu_Role->IsListedEntryAvailable(store->BagKind + 1, index))
      return;
    itemId = e->ItemId;
    value = e->Value;
    quality = e->Extra;
    price = e->Listed() ? e->ListPrice : -1;
    break;
  }
  case 1: {
    const RDul_StockEntry *e = store->StockEntry(index + 1);
    if (!e || e->ItemId == 0)
      return;
    itemId = e->ItemId;
    value = e->Value;
    const ItemTableRecord *r = RecordFor(itemId);
    // Stock is described with the item table's full durability; the entry's own Extra counts just
    // when the table has no record.
    quality = r ? r->maxDurability() : e->Extra;
    price = e->Price;
    break;
  }
  case 2:
    // A free cart position holds 0, which finds no entry, so nothing is drawn.
    if (const RDul_StockEntry *e = store->StockEntry(store->BuyCart[index]))
      GuiCanvas().DrawItemIcon(x, y, true, e->ItemId);
    return;
  default:
    if (const TRoleItemEntry *e = store->BagEntry(store->SellCart[index]))
      GuiCanvas().DrawItemIcon(x, y, true, e->ItemId);
    return;
  }
  GuiCanvas().DrawItemIcon(x, y, true, itemId);
  // Reached by the bag and stock grids alone; the cart cases return earlier and show no item info.
  if (Hover.Due(false))
    ShowItemInfo(itemId, value, quality, x, y, price);
}

void TDul_ItemImage::Render(Tzu_MenuHandler &handler) { RenderWidget(handler); }

void TDul_ItemImage::MouseEnter() { Hover.Enter(); }

void TDul_ItemImage::MouseLeave() { Hover.Leave(); }

void TDul_ItemImage::LeftDown(TShiftState, int32_t, int32_t) { Form().SlotLeftDown(*this); }

// Goods are picked by clicks, never dragged.
void TDul_ItemImage::LeftUp(TShiftState, int32_t, int32_t) {}

void TDul_ItemImage::RightDown(TShiftState, int32_t, int32_t) { Form().SlotRightDown(*this); }

// ---- the window ----

TDul_Store_Form::TDul_Store_Form() {
  const bool simplified = IsSimplifiedText(false);
  Tzu_Form::SetBounds(50, 60, 737, 408);
  Picture = GuiCanvas().PictureIndex(simplified ? "buy001s" : "buy001");
  Enabled = true;
  if (zu_Role)
    zu_Role->CompactBags();
  VisibleRows = 4;
  if (ActiveStore && ActiveStore->StockCount > 0) {
    // The window opens on the bag where the first stock item belongs: bag 2 gives BagKind 1, and a
    // result outside 1..4 falls back to bag 4, BagKind 3.
    const int32_t bag = Tzu_Role::BagOfItem(ActiveStore->Stock[0].ItemId);
    ActiveStore->BagKind = (bag >= 1 && bag <= 4 ? bag : 4) - 1;
  }
  // Must follow the choice of BagKind above, because the row count is that of the chosen bag.
  UpdateBagRows();
  StockRows = RowsFor(ActiveStore ? ActiveStore->StockCount : 0);

  BagUpButton = Place<Tzu_Button>(this, 277, 129, 18, 20, "Scr001");
  BagUpButton->OnClick = [this] { BagRowUp(); };
  BagDownButton = Place<Tzu_Button>(this, 277, 268, 18, 20, "Scr002");
  BagDownButton->OnClick = [this] { BagRowDown(); };
  BagThumb = Place<Tzu_ScrollButton>(this, 273, 149, 18, 119, "Scr003");
  StockUpButton = Place<Tzu_Button>(this, 525, 129, 18, 20, "Scr001");
  StockUpButton->OnClick = [this] { StockRowUp(); };
  StockDownButton = Place<Tzu_Button>(this, 525, 268, 18, 20, "Scr002");
  StockDownButton->OnClick = [this] { StockRowDown(); };
  StockThumb = Place<Tzu_ScrollButton>(this, 522, 149, 18, 119, "Scr003");
  // Both thumbs travel between the limits that ThumbRow and SyncThumb calculate with; other limits
  // would break the mapping from position to row.
  for (Tzu_ScrollButton *thumb : {BagThumb, StockThumb}) {
    thumb->Axis = 1;
    thumb->SetMinPos(kThumbLow);
    thumb->SetMaxPos(kThumbHigh);
  }
  BagThumb->OnMove = [this] { BagThumbMoved(); };
  StockThumb->OnMove = [this] { StockThumbMoved(); };
  BuyTab = Place<Tzu_TabButton>(this, 77, 67, 56, 30, simplified ? "Buy004s" : "Buy004");
  BuyTab->OnClick = [this] { SelectBuyTab(); };
  BuyTab->SetSelected(true);
  SellTab = Place<Tzu_TabButton>(this, 150, 67, 56, 30, simplified ? "Buy005s" : "Buy005");
  SellTab->OnClick = [this] { SelectSellTab(); };
  ConfirmButton = Place<Tzu_Button>(this, 546, 327, 56, 30, "Buy002");
  ConfirmButton->OnClick = [this] { Confirm(); };
  ClearButton = Place<Tzu_Button>(this, 619, 327, 56, 30, "Buy003");
  ClearButton->OnClick = [this] { ClearCart(); };
  CloseButton = Place<Tzu_CloseButton>(this, 666, 46, 16, 16, "cls002");
  CloseButton->Cursor = 9;
  // Close may refuse while a trade is pending, so the button must not hide the window by itself.
  CloseButton->HideOwnerOnRelease = false;
  CloseButton->OnClick = [this] { Close(); };
  TotalLabel = Place<Tzu_FixedLabel>(this, 343, 74, 100, 16, nullptr);
  MoneyLabel = Place<Tzu_FixedLabel>(this, 154, 324, 100, 16, nullptr);
  for (Tzu_FixedLabel *label : {TotalLabel, MoneyLabel}) {
    label->SetFontColor(0xFFFF);
    label->SetBackColor(0);
    label->Transparent = true;
  }
  const auto slot = [this](uint32_t kind, int32_t c, int32_t r, int32_t left, int32_t top) {
    TDul_ItemImage *s = new TDul_ItemImage(this, kind, c, r);
    // Slots are 36 wide at a pitch of 40, leaving gaps of 4. The bag slot at column 2, row 1 lands
    // at 152, 168.
    s->SetBounds(left + 40 * c, top + 40 * r, 36, 36);
    return s;
  };
  for (int32_t c = 0; c < 5; ++c)
    for (int32_t r = 0; r < 4; ++r) {
      BagSlots[c][r] = slot(0, c, r, 72, 128);
      StockSlots[c][r] = slot(1, c, r, 320, 128);
    }
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t r = 0; r < 6; ++r) {
      // Both carts occupy the same place; Render shows the set that fits the mode.
      BuyCartSlots[c][r] = slot(2, c, r, 572, 71);
      SellCartSlots[c][r] = slot(3, c, r, 572, 71);
    }
  ShowTotal();
  MoneyLabel->SetCaption(Format("%u", zu_Role ? zu_Role->Money : 0u));
  MoneyLabel->SetAlignment(2);
}

TDul_Store_Form::~TDul_Store_Form() {
  // A queued window is destroyed later, when another shop window may already be registered here,
  // so the pointer is cleared only if it is still this one.
  if (ActiveStoreForm == this)
    ActiveStoreForm = nullptr;
}

void TDul_Store_Form::UpdateBagRows() {
  const int32_t bag = (ActiveStore ? ActiveStore->BagKind : 0) + 1;
  BagRows = RowsFor(zu_Role && bag >= 1 && bag <= 5 ? zu_Role->ItemCount[bag] : 0);
}

void TDul_Store_Form::ShowTotal() {
  const TDul_Store *store = ActiveStore.get();
  const int32_t total = !store ? 0 : store->Mode == 1 ? store->SellTotal : store->BuyTotal;
  TotalLabel->SetCaption(IntToStr(total));
  TotalLabel->SetAlignment(2);
}

void TDul_Store_Form::SelectBuyTab() {
  // Switching tabs leaves both carts as they are, so a player can fill both and confirm them
  // together.
  if (ActiveStore)
    ActiveStore->Mode = 0;
  SellTab->SetSelected(false);
  BuyTab->SetSelected(true);
  ShowTotal();
}

void TDul_Store_Form::SelectSellTab() {
  if (ActiveStore)
    ActiveStore->Mode = 1;
  BuyTab->SetSelected(false);
  SellTab->SetSelected(true);
  ShowTotal();
}

void TDul_Store_Form::ClearCart() {
  TDul_Store *store = ActiveStore.get();
  // A pending sale still needs the buy cart, which follows with its results.
  if (!store || !store->Ready)
    return;
  if (store->Mode == 1)
    store->ClearSellCart();
  else
    store->ClearBuyCart();
  ShowTotal();
}

void TDul_Store_Form::Confirm() {
  TDul_Store *store = ActiveStore.get();
  if (!store || !zu_Role || !zu_Role->CheckActionRate())
    return;
  if (!store->Ready || (store->BuyCount == 0 && store->SellCount == 0))
    return;
  if (TicksBetween(store->LastConfirmTime, zu_NowTime) < kConfirmGapMs)
    return;
  // Stamped after every check has passed, so a refused click does not prolong the wait.
  store->LastConfirmTime = zu_NowTime;
  // Without goods to sell the purchase goes out at once. Otherwise the sale goes first, and the
  // purchase is left for its results.
  if (store->SellCount == 0) {
    store->ClearSellCart();
    store->SendBuyCart();
    return;
  }
  store->SendSellCart();
}

void TDul_Store_Form::Close() {
  if (ActiveStore && (!ActiveStore->Ready || !ActiveStore->PurchaseSettled))
    return;
  // Both carts empty, so no bag entry keeps the in-cart mark once the shop
  // is gone (it would stay unusable until the next shop).
  if (ActiveStore) {
    ActiveStore->ClearSellCart();
    ActiveStore->ClearBuyCart();
  }
  if (zu_MsgSender)
    zu_MsgSender->SendDialogState(5, 1);
  // The guard's shop tells the guard that the player is done.
  if (zu_CommandForm && zu_CommandForm->PendingCommandValue == kGuardShopValue) {
    if (zu_MsgSender)
      zu_MsgSender->SendCategory163Command(15, std::string(1, '\x02'));
    // Reset so that the guard is told once.
    zu_CommandForm->PendingCommandValue = 0;
  }
  ActiveStore.reset();
  ActiveStoreForm = nullptr;
  // The NPC's shop effect waited for the window: the next effect may run.
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndCurrentEffect();
  if (!zu_MenuHandler) {
    delete this;
    return;
  }
  // The window is queued rather than deleted here because Close runs inside the click handler of
  // its own close button.
  zu_MenuHandler->SetModal(false, this);
  zu_MenuHandler->UnregisterForm(this);
  zu_MenuHandler->QueueFree(this);
}

// ---- scrolling ----

int32_t TDul_Store_Form::ThumbRow(const Tzu_ScrollButton *thumb, int32_t rows) const {
  // The inverse of SyncThumb. With 23 entries there are 8 rows and 4 scroll steps, so a thumb at
  // 175 gives (175 - 152) * 4 / 92 = row 1.
  return (thumb->Top - kThumbLow) * (rows - VisibleRows) / (kThumbHigh - kThumbLow);
}

void TDul_Store_Form::SyncThumb(Tzu_ScrollButton *thumb, int32_t rows, int32_t firstRow, int32_t kind) {
  // With 1 to 5 entries RowsFor gives 4 rows, the number visible; returning here avoids a division
  // by zero.
  if (rows == VisibleRows)
    return;
  thumb->Top = kThumbLow + (kThumbHigh - kThumbLow) * firstRow / (rows - VisibleRows);
  // Slots read their offset from FirstRowBytes, so the byte has to follow the row; values that do
  // not fit are not stored.
  if (firstRow >= 0 && firstRow <= 255)
    FirstRowBytes[kind] = static_cast<uint8_t>(firstRow);
}

void TDul_Store_Form::BagThumbMoved() {
  BagFirstRow = ThumbRow(BagThumb, BagRows);
  // An empty bag counts as 3 rows, fewer than the 4 visible, so dragging can yield a negative row;
  // the byte then keeps its last value.
  if (BagFirstRow >= 0 && BagFirstRow <= 255)
    FirstRowBytes[0] = static_cast<uint8_t>(BagFirstRow);
}

void TDul_Store_Form::StockThumbMoved() {
  StockFirstRow = ThumbRow(StockThumb, StockRows);
  if (StockFirstRow >= 0 && StockFirstRow <= 255)
    FirstRowBytes[1] = static_cast<uint8_t>(StockFirstRow);
}

void TDul_Store_Form::BagRowUp() {
  if (BagFirstRow < 1)
    return;
  --BagFirstRow;
  SyncThumb(BagThumb, BagRows, BagFirstRow, 0);
}

void TDul_Store_Form::BagRowDown() {
  // With 23 entries the limit is 8 - 4 = 4, where the top row shows entries 21 to 23. An empty bag
  // has the limit -1, so it does not scroll.
  if (BagFirstRow >= BagRows - VisibleRows)
    return;
  ++BagFirstRow;
  SyncThumb(BagThumb, BagRows, BagFirstRow, 0);
}

void TDul_Store_Form::StockRowUp() {
  if (StockFirstRow < 1)
    return;
  --StockFirstRow;
  SyncThumb(StockThumb, StockRows, StockFirstRow, 1);
}

void TDul_Store_Form::StockRowDown() {
  if (StockFirstRow >= StockRows - VisibleRows)
    return;
  ++StockFirstRow;
  SyncThumb(StockThumb, StockRows, StockFirstRow, 1);
}

void TDul_Store_Form::MouseMove(TShiftState shift, int32_t x, int32_t y) {
  Tzu_Form::MouseMove(shift, x, y);
  // Runs after the base class has handled the move and puts each thumb back on the exact position
  // of its row.
  SyncThumb(BagThumb, BagRows, BagFirstRow, 0);
  SyncThumb(StockThumb, StockRows, StockFirstRow, 1);
}

// ---- slots ----

void TDul_Store_Form::SlotLeftDown(const TDul_ItemImage &slot) {
  TDul_Store *store = ActiveStore.get();
  if (!store || !store->Ready)
    return;
  const int32_t index = slot.Index();
  // Grid entries are passed as index + 1, since 0 marks a free cart position, while cart positions
  // stay 0-based. A grid click counts only in its own mode.
  if (slot.SlotKind == 0 && store->Mode == 1)
    store->AddToSellCart(index + 1);
  else if (slot.SlotKind == 1 && store->Mode == 0)
    store->AddToBuyCart(index + 1);
  else if (slot.SlotKind == 2)
    store->RemoveFromBuyCart(index);
  else if (slot.SlotKind == 3)
    store->RemoveFromSellCart(index);
  // Rebuilt from the cart instead of adjusted, so a click that was refused leaves the total
  // correct.
  store->RecomputeTotal();
  ShowTotal();
}

void TDul_Store_Form::SlotRightDown(const TDul_ItemImage &slot) {
  TDul_Store *store = ActiveStore.get();
  if (!store)
    return;
  if (slot.SlotKind == 1 && store->Mode == 0)
    AskBuyCount(slot.Index());
  else if (slot.SlotKind == 0 && store->Mode == 1)
    AskSellCount(slot.Index());
}

void TDul_Store_Form::AskBuyCount(int32_t index) {
  // SlotRightDown has already checked that the shop exists.
  TDul_Store &store = *ActiveStore;
  store.PromptIndex = index;
  const RDul_StockEntry *e = store.StockEntry(index + 1);
  if (!e || e->ItemId == 0 || !zu_Role)
    return;
  const int32_t weight = WeightOf(e->ItemId);
  // Weight 0 also stands for an item without a table record; leaving here keeps the division below
  // from dividing by zero.
  if (weight == 0)
    return;
  const int64_t byPlaces = kMaxBagEntries - zu_Role->CountBagEntries(true);
  const int64_t byLoad = (static_cast<int64_t>(zu_Role->GetMaxLoad()) - zu_Role->GetCarriedWeight()) / weight;
  const int64_t byMoney = e->Price > 0 ? zu_Role->Money / static_cast<uint32_t>(e->Price) : 0;
  // The tightest of the three limits wins: 10 free places, a spare load of 50 at weight 20 (2) and
  // 1000 money at price 300 (3) allow 2. An overloaded character makes the load limit zero or
  // negative, which ends in the no-room line below.
  store.PromptMax =
      static_cast<int32_t>(std::clamp<int64_t>(std::min({byPlaces, byLoad, byMoney}), INT32_MIN, INT32_MAX));
  if (store.PromptMax < 1) {
    Line(kNoRoom);
    return;
  }
  if (!zu_TextInputForm)
    return;
  zu_TextInputForm->AskNumber("请输入要购买〈" + NameOf(e->ItemId) + "〉的数量(1~" + IntToStr(store.PromptMax) + ")", 0,
                              [](bool ok, int32_t n) {
                                if (ActiveStore)
                                  ActiveStore->QuickBuyCountEntered(ok, n);
                              });
}

void TDul_Store_Form::AskSellCount(int32_t index) {
  TDul_Store &store = *ActiveStore;
  store.PromptIndex = index;
  const TRoleItemEntry *e = store.BagEntry(index + 1);
  if (!e || e->ItemId == 0 || e->ListPrice == 0 || !e->Listed() || (e->State & TDul_Store::kInCart) != 0)
    return;
  // An upper bound by item id. ConfirmQuickSell takes just the entries the shop buys and no cart
  // holds, so a sale may contain fewer.
  store.PromptMax = zu_Role->CountItem(e->ItemId);
  if (store.PromptMax < 1) {
    Line(kNoRoom);
    return;
  }
  if (!zu_TextInputForm)
    return;
  zu_TextInputForm->AskNumber("请输入要卖掉〈" + NameOf(e->ItemId) + "〉的数量(1~" + IntToStr(store.PromptMax) + ")", 0,
                              [](bool ok, int32_t n) {
                                if (ActiveStore)
                                  ActiveStore->QuickSellCountEntered(ok, n);
                              });
}

// ---- drawing ----

void TDul_Store_Form::Paint() {
  GuiCanvas().DrawPicture(Picture, false, Left, Top);
  // Refreshed on each paint, so money that changes while the shop is open shows up without a
  // separate update.
  MoneyLabel->SetCaption(Format("%u", zu_Role ? zu_Role->Money : 0u));
  MoneyLabel->SetAlignment(2);
  ShowTotal();
  // An empty shop says so, blinking with the clock.
  if (ActiveStore && ActiveStore->StockCount == 0 && zu_NowTime % 2 == 0)
    GuiCanvas().DrawText(kFontSmall, Left + 235, Top + 45, 0, 0xFFE0, 0, 300, 20, " 目前东西都已卖光,明日请早 ", true);
}

void TDul_Store_Form::Render(Tzu_MenuHandler &handler) {
  if (!Visible)
    return;
  Paint();
  if (PtInRectXY({Left, Top, Left + Width, Top + Height}, handler.MouseX, handler.MouseY))
    handler.Hover = this;
  const bool selling = ActiveStore && ActiveStore->Mode == 1;
  for (int32_t c = 0; c < 2; ++c)
    for (int32_t r = 0; r < 6; ++r) {
      // Must be set before the children are rendered, because both carts' slots overlap.
      BuyCartSlots[c][r]->Visible = !selling;
      SellCartSlots[c][r]->Visible = selling;
    }
  RenderChildren(handler);
}

void EndStoreForBattle() {
  // Leaves early when no shop is open, so that the scene's current effect is not ended for
  // nothing.
  if (!ActiveStore && !ActiveStoreForm)
    return;
  // Unlike Close, this sends nothing to the server and does not wait for a pending trade.
  ActiveStore.reset();
  TDul_Store_Form *form = ActiveStoreForm;
  ActiveStoreForm = nullptr;
  if (form) {
    if (zu_MenuHandler) {
      zu_MenuHandler->SetModal(false, form);
      zu_MenuHandler->UnregisterForm(form);
      zu_MenuHandler->QueueFree(form);
    } else {
      delete form;
    }
  }
  if (zu_SceneCtrl)
    zu_SceneCtrl->EndCurrentEffect();
}

void FreeStoreWindows() {
  ActiveStore.reset();
  TDul_Store_Form *form = ActiveStoreForm;
  ActiveStoreForm = nullptr;
  if (!form)
    return;
  // Unregistered first, because the window is deleted at once here instead of being queued.
  if (zu_MenuHandler)
    zu_MenuHandler->UnregisterForm(form);
  delete form;
}

} // namespace zu
