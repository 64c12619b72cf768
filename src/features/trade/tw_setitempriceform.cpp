/*
 * Lets a stall owner set or withdraw the unit price of goods in the stall's stock. A click on a
 * row of the price list opens the input window with the current price; its OK hands the checked
 * numbers back through a callback, and SendPrice queues the request and records it as pending. A
 * right click asks first and then sends a price of zero. The list's rows are tied to Copies, a
 * snapshot of the stock taken by Refill. The W and J stalls share this code, and JStall selects
 * their windows and request codes.
 */
#include "features/trade/tw_setitempriceform.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/trade/stall_prices.h"
#include "features/trade/tw_stallinoutitemform.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/wkit/tw_listbox.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/nettext.h"
#include "world/role/zu_role_stallstate.h"

namespace zu {

TW_SetItemPriceForm *W_SetItemPriceForm = nullptr;
TJ_SetItemPriceForm *J_SetItemPriceForm = nullptr;
TW_InputPriceForm *W_InputPriceForm = nullptr;
TJ_InputPriceForm *J_InputPriceForm = nullptr;

namespace {

std::string PriceGoodsName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }
// Ids and values are stored as signed 16-bit numbers but compared and sent as unsigned ones:
// -25536 stands for 40000.
uint16_t PriceU16(int16_t v) { return static_cast<uint16_t>(v); }

// A decimal text of the editors (digits only, already checked); the editors'
// length limits keep it small, and a longer text saturates.
uint32_t PriceNumber(const std::string &text) {
  // Needs 64 bits, since ten times the cap of 4294967295 no longer fits in 32. Once the cap is
  // reached, further digits leave it there.
  uint64_t n = 0;
  for (char c : Trim(text))
    if (c >= '0' && c <= '9')
      n = std::min<uint64_t>(n * 10 + static_cast<uint64_t>(c - '0'), 0xFFFFFFFFu);
  return static_cast<uint32_t>(n);
}

bool PriceTradeClassAllowed(uint8_t cls) { return cls == 1 || cls == 2 || cls == 10 || cls == 11; }

} // namespace

// ---- the price list ----

TStallSetItemPriceForm::TStallSetItemPriceForm(bool jStall) : TStallGoodsWindow(jStall) {
  using namespace formkit;
  SetBounds(300, 50, 317, 449);
  picture_ = GuiCanvas().PictureIndex("stlw01");
  CloseButton = AddCloseButton(291);
  // GoodsList and List point to the same list box, so there is one object behind both names.
  GoodsList = List = new TW_ListBox(this);
  List->MoveTo(29, 80);
  List->HoverHighlight = true;
  List->OnRowPress = [this](int32_t row) { RowClick(row); };
  List->OnRowRightPress = [this](int32_t row) { RowRightClick(row); };
  List->OnRowHover = [this](int32_t row) { RowHover(row); };
}

TStallSetItemPriceForm::~TStallSetItemPriceForm() = default;

TStallSetItemPriceForm *StallSetItemPriceForm(bool jStall) {
  return StallKindWindow<TStallSetItemPriceForm>(jStall, W_SetItemPriceForm, J_SetItemPriceForm);
}

void TStallSetItemPriceForm::Open(TStallInOutItemForm *owner) {
  Owner = owner;
  Refill();
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

// Hands the modal state back to the window that opened this one. The stored pointer is compared
// with the current window before use, because the owner may have been closed or replaced in the
// meantime.
void TStallSetItemPriceForm::AfterModalReleased() {
  if (Owner && Owner == StallInOutItemForm(JStall))
    formkit::Modal(true, Owner);
}

// Rebuilds the rows and their copies from the stock; without a role the list stays empty.
void TStallSetItemPriceForm::Refill() {
  ClearRows();
  if (!zu_Role)
    return;
  for (const TStallEntry &e : zu_Role->StallStock) {
    // Empty stock entries get no row, so a row number is not an index into StallStock. Later steps
    // must look the goods up through Copies.
    if (e.ItemId == 0 || RowCount() >= kRows)
      continue;
    const int32_t row = List->AddItem(PriceGoodsName(PriceU16(e.ItemId)) + " X " + IntToStr(e.Count));
    Copies[static_cast<std::size_t>(row)] = e;
    MarkRow(row);
  }
}

// Both id and value must match, as goods with the same id can differ in value. Unused copies have
// id 0 and are passed over, so a search for id 0 gives -1.
int32_t TStallSetItemPriceForm::IndexOfEntry(uint16_t itemId, uint16_t value) const {
  for (int32_t i = 0; i < kRows; ++i) {
    const TStallEntry &c = Copies[static_cast<std::size_t>(i)];
    if (c.ItemId != 0 && PriceU16(c.ItemId) == itemId && PriceU16(c.Value) == value)
      return i;
  }
  return -1;
}

void TStallSetItemPriceForm::RowClick(int32_t row) {
  if (row < 0 || row >= RowCount())
    return;
  const TStallEntry &copy = Copies[static_cast<std::size_t>(row)];
  // Only the W stall has this limit on priced kinds. Goods that already have a price may still be
  // changed at the limit, because that adds no further kind.
  if (!JStall && !TStallCtrl::IsPriced(copy) && zu_Role &&
      zu_Role->CountPricedStallItems() >= TStallCtrl::PricedKindLimit(zu_OwnStall.Level)) {
    SystemNote("可贩卖的物品种类已达上限，请先取消一样可贩卖的物品");
    return;
  }
  if (JStall)
    TJ_InputPriceForm::EnsureCreated();
  else
    TW_InputPriceForm::EnsureCreated();
  // Price1 is the id of the asked item, Price2 its count and Price3 the money. The callback holds
  // a pointer to this list, which must therefore still exist when OK is pressed.
  StallInputPriceForm(JStall)->Open(
      row, "《请输入" + PriceGoodsName(PriceU16(copy.ItemId)) + "的单价》", copy.Price3, copy.Price2,
      copy.Price1 != 0 ? PriceGoodsName(copy.Price1) : std::string(),
      [this](int32_t r, uint16_t p, uint16_t c, uint32_t m) { ConfirmPrice(r, p, c, m); });
}

// Packs twelve bytes: goods id, value, price item and count at two bytes each, then four for the
// money. The caller must have checked the row, since it indexes Copies directly. Copies itself
// keeps the old price here.
void TStallSetItemPriceForm::SendPrice(int32_t row, uint16_t priceItemId, uint16_t priceItemCount, uint32_t money) {
  const TStallEntry &copy = Copies[static_cast<std::size_t>(row)];
  const uint16_t id = PriceU16(copy.ItemId), value = PriceU16(copy.Value);
  std::string data;
  PutU16LE(data, id);
  PutU16LE(data, value);
  PutU16LE(data, priceItemId);
  PutU16LE(data, priceItemCount);
  PutU32LE(data, money);
  SendStallRequest(JStall ? kJStallCodes.Price : kWStallCodes.Price, data);
  // The W list keeps only the latest price of the goods; the J list keeps
  // every one, answered in the order they were sent.
  if (!JStall)
    Ctrl().RemovePendingPrice(id, value);
  Ctrl().AddPendingPrice(id, value, priceItemId, priceItemCount, money);
}

void TStallSetItemPriceForm::ConfirmPrice(int32_t row, uint16_t priceItemId, uint16_t priceItemCount, uint32_t money) {
  if (row < 0 || row >= RowCount())
    return;
  // A count without an item means nothing, so it is set to 0 before the comparison with the stored
  // price.
  if (priceItemId == 0)
    priceItemCount = 0;
  const TStallEntry &copy = Copies[static_cast<std::size_t>(row)];
  // An unchanged price sends nothing and adds no pending entry.
  if (priceItemId == copy.Price1 && priceItemCount == copy.Price2 && money == copy.Price3)
    return;
  SendPrice(row, priceItemId, priceItemCount, money);
}

// Only goods with a price can be withdrawn. The row travels through the question as its tag and
// comes back to ConfirmWithdraw.
void TStallSetItemPriceForm::RowRightClick(int32_t row) {
  if (row < 0 || row >= RowCount() || !TStallCtrl::IsPriced(Copies[static_cast<std::size_t>(row)]) || !zu_OKCancelForm)
    return;
  const std::string name = PriceGoodsName(PriceU16(Copies[static_cast<std::size_t>(row)].ItemId));
  zu_OKCancelForm->AskWithTag(row, JStall ? "确定要取消贩卖" + name + "_" : "确定要取消贩卖" + name + "？",
                              [this](bool ok, int32_t tag) { ConfirmWithdraw(ok, tag); });
}

void TStallSetItemPriceForm::ConfirmWithdraw(bool ok, int32_t row) {
  // The row is checked again, because the list may have been refilled with fewer rows while the
  // question was open.
  if (!ok || row < 0 || row >= RowCount())
    return;
  // A price with no item, no count and no money is the withdrawal; there is no separate request
  // for it.
  SendPrice(row, 0, 0, 0);
}

void TStallSetItemPriceForm::RowHover(int32_t row) {
  const TStallInputPriceForm *input = StallInputPriceForm(JStall);
  HoverRow(row, input && input->Visible, 420, "尚未设定");
}

void TStallSetItemPriceForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(picture_, false, Left, Top);
  canvas.DrawText(kFontLarge, Left + 85, Top + 20, 0, 0x0015, 0, 200, 24, "《设定价格》", true);
  canvas.DrawText(kFontSmall, Left + 20, Top + 60, 0, 0x07E0, 0, 290, 16, "滑鼠左键=设定价格，滑鼠右键=取消贩卖", true);
  canvas.DrawText(kFontSmall, Left + 30, Top + 400, 0, 0xFFFF, 0, 260, 16, PriceCaption, true);
  canvas.DrawText(kFontSmall, Left + 30, Top + 420, 0, 0xFFFF, 0, 260, 16, PriceText, true);
}

// ---- the unit-price input ----

TStallInputPriceForm::TStallInputPriceForm(bool jStall) : TStallWindow(jStall) {
  using namespace formkit;
  SetBounds(350, 150, 250, 350);
  picture_ = GuiCanvas().PictureIndex("stlw02");
  Title = {"《请输入单价》", 0, 20, 112};
  // Centres the title: (250 - 112) / 2 puts it 69 pixels from the left edge.
  Title.Left = (Width - Title.Width) / 2;
  FixedLabels = {TText{"没有价格=取消贩卖", 58, 40, 136}, TText{"物品名称", 100, 60, 64}, TText{"X", 120, 120, 8},
                 TText{"数量", 33, 148, 32}, TText{"+", 120, 175, 8}};
  NameEditor = MakeEditor<Tzu_Editor>(this, 40, 85, 198, 32, "cwugon26", 20);
  CountEditor = MakeEditor<Tzu_Editor>(this, 78, 140, 158, 32, "yes003", 4);
  MoneyEditor = MakeEditor<Tzu_Editor>(this, 78, 200, 158, 32, "yes003", 7);
  for (Tzu_Editor *e : {NameEditor, CountEditor, MoneyEditor})
    e->Visible = e->Enabled = true;
  AddOkCancel(30, 150, 250, OkButton, CancelButton);
  OkButton->OnClick = [this] { OkClick(); };
}

TStallInputPriceForm::~TStallInputPriceForm() = default;

TStallInputPriceForm *StallInputPriceForm(bool jStall) {
  return StallKindWindow<TStallInputPriceForm>(jStall, W_InputPriceForm, J_InputPriceForm);
}

// Fills the editors with the current price and keeps the callback and row for OkClick. The focus
// goes to the window first and to the name editor afterwards, so typing starts there.
void TStallInputPriceForm::Open(int32_t row, const std::string &title, uint32_t money, uint16_t priceItemCount,
                                const std::string &priceItemName, Completion onComplete) {
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
  OnComplete = std::move(onComplete);
  Row = row;
  if (!title.empty()) {
    Title.Text = title;
    // Counts 8 pixels for each byte, so a title of 20 bytes is 160 wide and starts at 45. An empty
    // title leaves the previous one in place.
    Title.Width = 8 * static_cast<int32_t>(title.size());
    Title.Left = (Width - Title.Width) / 2;
  }
  formkit::Focus(NameEditor);
  // The item table's name (GBK), which OK looks up again as it stands.
  NameEditor->SetText(priceItemName);
  CountEditor->SetText(IntToStr(priceItemCount));
  MoneyEditor->SetText(IntToStr(static_cast<int64_t>(money)));
}

// Every check comes before the window closes, so a refusal leaves the typed text to be corrected.
// No name with 0 for count and money is accepted and reaches ConfirmPrice as a price of zero,
// which withdraws goods that had one.
void TStallInputPriceForm::OkClick() {
  const std::string name = Trim(NameEditor->Text);
  const std::string count = Trim(CountEditor->Text);
  const std::string money = Trim(MoneyEditor->Text);
  uint16_t priceItemId = 0;
  if (!name.empty()) {
    const int32_t index = ItemIndexByName(name);
    if (index < 0 || !zu_ItemTable)
      return SystemNote("无此样物品,请输入正确的物品名称");
    const ItemTableRecord &rec = ItemRecordAt(index);
    if (!PriceTradeClassAllowed(rec.storageClass()))
      return SystemNote("此样物品不能交易");
    if (count.empty())
      return SystemNote("请输入物品数量");
    if (!IsAllDigits(count) || PriceNumber(count) == 0)
      return SystemNote("请输入大于1的整数");
    priceItemId = rec.id();
  } else {
    if (!IsAllDigits(count))
      return SystemNote("请输入大于1的整数");
    // Open shows 0 as the count when no item is asked, so 0 must pass without a name; only a
    // larger count calls for one.
    if (PriceNumber(count) > 0)
      return SystemNote("请输入物品名称");
  }
  if (!IsAllDigits(money))
    return SystemNote("请输入大于1的整数");
  const auto c = static_cast<uint16_t>(std::min<uint32_t>(PriceNumber(count), 0xFFFF));
  const uint32_t m = PriceNumber(money);
  // The callback and row are copied out first, so nothing is read from the window after
  // CloseAndFree. The callback then runs with this window already closed.
  Completion done = OnComplete;
  const int32_t row = Row;
  CloseAndFree();
  if (done)
    done(row, priceItemId, c, m);
}

void TStallInputPriceForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(picture_, false, Left, Top);
  canvas.DrawText(kFontSmall, Left + Title.Left, Top + Title.Top, 0, 0x0841, 0, Title.Width + 8, 16, Title.Text, true);
  for (const TText &t : FixedLabels)
    canvas.DrawText(kFontSmall, Left + t.Left, Top + t.Top, 0, 0x0841, 0, t.Width + 8, 16, t.Text, true);
  canvas.DrawText(kFontSmall, Left + 33, Top + 210, 0, 0x0841, 0, 40, 16, "金钱", true);
}

} // namespace zu
