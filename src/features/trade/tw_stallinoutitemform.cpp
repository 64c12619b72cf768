/*
 * Turns clicks on the bag grid and the goods list into stall requests. A click first passes the
 * stall-wide checks and then those for the goods; it then sends one piece at once or opens a
 * number prompt, whose answer comes back to a Confirm method that reads the Ask fields. Goods put
 * in leave the bag grid as soon as the request is sent, while the list and its parallel Copies
 * array change through Refill and PutRecord. The command labels open the price and hawking windows
 * or lead to set-up and take-down, which close this window once their request or the style picker
 * is under way.
 */
#include "features/trade/tw_stallinoutitemform.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/services/tvex_faceoffform.h"
#include "features/trade/stall_prices.h"
#include "features/trade/tw_setitempriceform.h"
#include "features/trade/tw_stalltradeform.h"
#include "gui/gui_canvas.h"
#include "gui/kits/trav_grid.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/wkit/tw_listbox.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/requests/zu_msgsender.h"
#include "scene/zu_scene.h"
#include "text/gbk_cut.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role_stallstate.h"
#include "world/zu_worldlinks.h"

namespace zu {

TW_StallInOutItemForm *W_StallInOutItemForm = nullptr;
TJ_StallInOutItemForm *J_StallInOutItemForm = nullptr;

namespace {

constexpr uint16_t kStallWItem = 58257;
constexpr uint16_t kStallAnyClassItem = 58276;
constexpr uint16_t kStallBeltPouch = 40943;
constexpr const char *kStallBusy = "摆摊时不能做这件事";
constexpr const char *kStallExpired = "摊位期限已到期！";
constexpr const char *kStallFull = "随身摊内的物品种类已达上限";
constexpr const char *kStallNoMore = "再也放不下这样物品";
constexpr const char *kStallRefusedKind = "随身摊不能摆这种东西";
constexpr const char *kStallBadPlace = "此地不宜摆摊";
constexpr const char *kStallTooSmall = "这个地方太小了";

void StallNote(const std::string &text) { SystemNote(text); }

// Without the item table these lookups give an empty name and zeros. Trade class 0 is not among
// the accepted ones, so PutInRefusal then turns ordinary goods away.
std::string StallGoodsName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }
uint8_t StallGoodsDurability(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).maxDurability() : 0; }
uint8_t StallGoodsTradeClass(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).storageClass() : 0; }

// Ids above 32767 read as negative in a signed 16-bit value; the cast restores them, so -7279
// becomes 58257 again and compares equal to the unsigned id of a click.
uint16_t StallU16Of(int16_t v) { return static_cast<uint16_t>(v); }

} // namespace

// ---- shared helpers ----

std::string StallRowText(const std::string &name, uint16_t count, bool jStall) {
  // The length is counted in bytes, so five two-byte characters (10 bytes) stay whole while six
  // (12 bytes) take the cut branch below.
  if (name.size() < 11)
    return name + " X " + IntToStr(count);
  return jStall ? CutGbkText(name, 20) + ".. x " + IntToStr(count) : CutGbkText(name, 10) + ".. X " + IntToStr(count);
}

// Either part may be missing. Price item with count 3 and money 500 gives "name X 3 金钱 500", money
// alone gives "金钱 500", and goods without a price give an empty text.
std::string StallPriceText(const TStallEntry &record) {
  std::string text;
  if (record.Price1 != 0)
    text = StallGoodsName(record.Price1) + " X " + IntToStr(record.Price2);
  if (record.Price3 != 0)
    text = text.empty() ? "金钱 " + IntToStr(static_cast<int64_t>(record.Price3))
                        : text + " 金钱 " + IntToStr(static_cast<int64_t>(record.Price3));
  return text;
}

void SendStallRequest(uint8_t subCode, const std::string &data) {
  if (zu_MsgSender)
    zu_MsgSender->SendStallCommand(subCode, data);
}

bool OwnStalling() {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  return own && (own->StallFlags & 0x08) != 0;
}

bool JStallExpired() { return zu_OwnStall.TimerA.Seconds <= 0; }

// An empty result means the spot is free. Once the own character is found, zu_ManManager is known
// to exist, which is why the loops below use it without another test.
std::string StallSpotRefusal(bool jStall) {
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  if (!own || !zu_SceneCtrl)
    return kStallBadPlace;
  const int32_t x = own->GetX(), y = own->GetY();
  const uint8_t kind = zu_SceneCtrl->Kind;
  if (kind == skMap16) {
    // Coordinates become 16-unit cells, from the character's own row downwards and to both sides.
    // At x 1000, y 800 this tests rows 50 to 58 and columns 53 to 71; one blocked or occupied cell
    // is enough to refuse.
    for (int32_t row = y / 16; row <= (y + 140) / 16; ++row)
      for (int32_t col = (x - 140) / 16; col <= (x + 140) / 16; ++col)
        if (IsCellBlocked16(col, row) || zu_ManManager->IsCellOccupied(col, row))
          return kStallTooSmall;
  } else if (kind == skScene20) {
    // This one scene is closed to the W stall while the J stall may still stand there.
    if (!jStall && zu_SceneCtrl->SceneNo == 2465)
      return kStallBadPlace;
    // The two kinds need different areas. At x 1000, y 800 the W stall tests columns 43 to 56 and
    // the J stall 43 to 57, both over rows 40 to 47. Characters standing there are not tested,
    // unlike in the 16-unit scenes.
    const int32_t side = jStall ? 140 : 125, down = jStall ? 140 : 150;
    for (int32_t row = y / 20; row <= (y + down) / 20; ++row)
      for (int32_t col = (x - side) / 20; col <= (x + side) / 20; ++col)
        if (IsCellBlocked20(col, row))
          return kStallTooSmall;
  } else {
    return kStallBadPlace;
  }
  // Comes after the cell tests and applies to both scene kinds; without an NPC manager the test is
  // skipped.
  if (Rav_ItemNpcManager && Rav_ItemNpcManager->IsSpotOccupied(x, y, 22))
    return kStallTooSmall;
  return std::string();
}

TStallInOutItemForm *StallInOutItemForm(bool jStall) {
  return StallKindWindow<TStallInOutItemForm>(jStall, W_StallInOutItemForm, J_StallInOutItemForm);
}

// ---- the window ----

TStallInOutItemForm::TStallInOutItemForm(bool jStall) : TStallGoodsWindow(jStall) {
  using namespace formkit;
  SetBounds(200, 70, 500, 379);
  picture_ = GuiCanvas().PictureIndex("sghost01");
  CloseButton = AddCloseButton(475);

  BagGrid = new TRav_Grid(this);
  BagGrid->SetBounds(25, 100, 232, 168);
  BagGrid->Build(0, 0, 0, 0);
  BagGrid->SetBackgroundPicture("market03");
  BagGrid->NoDrag = true;
  BagGrid->NoSwap = true;
  BagGrid->Visible = BagGrid->Enabled = true;
  // Answers no to every drop query, so goods move by the click handlers below and not by dragging.
  BagGrid->OnDropQuery = [](uint16_t, uint16_t, uint8_t, uint8_t, uint16_t, const std::string &) { return false; };
  // The grid reports the extra byte before the cell, but the handlers take the cell first. Both
  // are integers, so a swapped pair would still compile and would send the cell number as
  // durability.
  BagGrid->OnCellClick = [this](uint16_t id, uint16_t value, uint8_t extra, uint8_t, int32_t cell, int32_t) {
    BagCellClick(id, value, cell, extra);
  };
  BagGrid->OnCellRightClick = [this](uint16_t id, uint16_t value, uint8_t extra, uint8_t, int32_t cell, int32_t) {
    BagCellRightClick(id, value, cell, extra);
  };

  // Two names for one list: GoodsList is the inherited pointer, so base class code working through
  // it acts on the same rows as this class does through StallList.
  GoodsList = StallList = new TW_ListBox(this);
  StallList->SetBackground("clrball4", 0, 0, 181, 201);
  StallList->SetTrack("cwugon21", 180, 0, 15, 200);
  StallList->SetUpButton("cwugon22", 180, 0, 15, 15);
  StallList->SetDownButton("cwugon23", 180, 185, 15, 15);
  StallList->SetThumb("cwugon24", 180, 15, 13, 13);
  StallList->MoveTo(270, 80);
  StallList->HoverHighlight = true;
  StallList->OnRowPress = [this](int32_t row) { StallRowClick(row); };
  StallList->OnRowRightPress = [this](int32_t row) { StallRowRightClick(row); };
  StallList->OnRowHover = [this](int32_t row) { StallRowHover(row); };

  static constexpr const char *kTexts[4] = {"设定价格", "设定叫卖对话", "摆设摊位", "收起摊位"};
  for (int32_t i = 0; i < 4; ++i) {
    TCommandLabel &l = Labels[static_cast<std::size_t>(i)];
    l.Text = kTexts[i];
    // Eight units per byte of text, so the click width follows the encoded length and not the
    // number of characters. Left and Top stay 0 until RenderOverlay places the labels.
    l.Width = 8 * static_cast<int32_t>(l.Text.size());
    l.Height = 20;
  }
}

TStallInOutItemForm::~TStallInOutItemForm() = default;

void TStallInOutItemForm::Show() {
  // The grid and the list are filled from the role on each showing, before the window becomes
  // visible, so a window that already exists does not come up with old contents.
  BagGrid->FillFromRole();
  Refill();
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TStallInOutItemForm::Refill() {
  ClearRows();
  if (!zu_Role)
    return;
  // Slots with item id 0 are empty and skipped. The rows were just cleared, so the return flag has
  // no effect here unless the stock holds the same id and value twice.
  for (const TStallEntry &e : zu_Role->StallStock)
    if (e.ItemId != 0)
      PutRecord(e, true);
}

// Id and value together identify a row; durability plays no part. The search stops at RowCount, so
// entries of Copies beyond the listed rows are never matched.
int32_t TStallInOutItemForm::IndexOfEntry(uint16_t itemId, uint16_t value) const {
  for (int32_t i = 0; i < RowCount(); ++i) {
    const TStallEntry &c = Copies[static_cast<std::size_t>(i)];
    if (StallU16Of(c.ItemId) == itemId && StallU16Of(c.Value) == value)
      return i;
  }
  return -1;
}

int32_t TStallInOutItemForm::CountOfEntry(uint16_t itemId, uint16_t value) const {
  const int32_t row = IndexOfEntry(itemId, value);
  return row < 0 ? 0 : Copies[static_cast<std::size_t>(row)].Count;
}

// Brings one row in line with a stall record. record.Count is the new total and not a difference:
// it adds the row, rewrites it or, at zero, removes it. Row n of the list and Copies[n] must
// describe the same goods, so both change together here.
void TStallInOutItemForm::PutRecord(const TStallEntry &record, bool returnToBag) {
  const uint16_t id = StallU16Of(record.ItemId), value = StallU16Of(record.Value);
  const std::string text = StallRowText(StallGoodsName(id), record.Count, JStall);
  int32_t row = IndexOfEntry(id, value);
  if (row < 0) {
    // A total of zero for unlisted goods needs no row, and a full list takes no new kind; the
    // bounds of Copies depend on this test.
    if (record.Count == 0 || RowCount() >= kRows)
      return;
    row = StallList->AddItem(text);
    Copies[static_cast<std::size_t>(row)] = record;
  } else {
    TStallEntry &copy = Copies[static_cast<std::size_t>(row)];
    // The pieces that left the stall go back to the bag grid one at a time: with 5 shown and a new
    // total of 2, the loop runs for 2, 3 and 4 and returns three. The old copy is needed for this,
    // so it is overwritten afterwards.
    if (returnToBag && record.Count < copy.Count)
      for (int32_t i = record.Count; i < copy.Count; ++i)
        BagGrid->AddItem(id, value, record.Extra, 0, 1);
    if (record.Count > 0) {
      StallList->SetItemText(row, text);
      copy = record;
    } else {
      // The later copies move up by one just as the list rows do, and the freed last slot is
      // blanked. The early return matters because the row number now belongs to the next goods or
      // to none, and must not be marked.
      StallList->Delete(row);
      for (int32_t i = row; i + 1 < kRows; ++i)
        Copies[static_cast<std::size_t>(i)] = Copies[static_cast<std::size_t>(i + 1)];
      Copies[kRows - 1] = TStallEntry{};
      return;
    }
  }
  MarkRow(row);
}

bool TStallInOutItemForm::Stalling() const { return OwnStalling() || (JStall && zu_OwnStall.JOpen != 0); }

// Tells the player the reason itself, so callers simply return on false. A standing stall is
// reported before an expired one.
bool TStallInOutItemForm::StockingAllowed() {
  if (Stalling()) {
    StallNote(kStallBusy);
    return false;
  }
  if (JStall && JStallExpired()) {
    StallNote(kStallExpired);
    return false;
  }
  return true;
}

std::string TStallInOutItemForm::PutInRefusal(uint16_t itemId, uint16_t value, bool &blocked) const {
  blocked = false;
  // The limit on kinds concerns new goods only: with all kRows kinds in use, more pieces of goods
  // already listed may still go in.
  if (IndexOfEntry(itemId, value) < 0 && zu_Role && zu_Role->CountStallItems() >= kRows)
    return kStallFull;
  if (itemId == kStallBeltPouch && zu_Role && zu_Role->BeltPouchHasItems())
    return "请先卸下霹雳腰包上的东西";
  // Tested ahead of the class check, so this item is refused whatever class the table gives it.
  if (itemId == kStallWItem)
    return kStallRefusedKind;
  // The exempted item skips only the class check; the special class test below still applies to
  // it.
  if (itemId != kStallAnyClassItem) {
    const uint8_t cls = StallGoodsTradeClass(itemId);
    if (cls != 1 && cls != 2 && cls != 10 && cls != 11)
      return kStallRefusedKind;
  }
  if (SpecialItemClassOf(itemId) == 1)
    return kStallRefusedKind;
  return std::string();
}

void TStallInOutItemForm::BagCellClick(uint16_t itemId, uint16_t value, int32_t cell, uint8_t durability) {
  // Id 0 is an empty cell. The placed flag of the J stall is tested before StockingAllowed, which
  // would otherwise answer the click with the busy note; this way the click stays silent.
  if (itemId == 0 || (JStall && zu_OwnStall.JOpen != 0) || !StockingAllowed())
    return;
  bool blocked = false;
  std::string refusal = PutInRefusal(itemId, value, blocked);
  // Only pieces at the table's full durability may be sold. The later tests run while no refusal
  // has been found, so the player sees the first reason and not the last.
  if (refusal.empty() && durability != StallGoodsDurability(itemId))
    refusal = "已使用过或已受损的物品不能放入随身摊";
  if (refusal.empty() && CountOfEntry(itemId, value) >= kMaxCount)
    refusal = kStallNoMore;
  if (!refusal.empty())
    return StallNote(refusal);
  // Seven bytes: id, value, one durability byte and the count, with the 16-bit numbers low byte
  // first. Item 58276 with value 0 and durability 10 is sent as A4 E3 00 00 0A 01 00.
  std::string data;
  PutU16LE(data, itemId);
  PutU16LE(data, value);
  data += static_cast<char>(durability);
  PutU16LE(data, 1);
  SendStallRequest(Codes().PutIn, data);
  // The piece leaves the clicked cell without waiting for the server's answer, so a second click
  // cannot offer it again from the grid.
  BagGrid->RemoveItem(itemId, value, durability, BagGrid->CurrentPage() + 1, cell);
}

void TStallInOutItemForm::BagCellRightClick(uint16_t itemId, uint16_t value, int32_t, uint8_t) {
  if (itemId == 0 || (JStall && zu_OwnStall.JOpen != 0) || !StockingAllowed())
    return;
  bool blocked = false;
  const std::string refusal = PutInRefusal(itemId, value, blocked);
  if (!refusal.empty())
    return StallNote(refusal);
  // The durability of the clicked cell is ignored. Undamaged pieces in the whole bag are counted,
  // so a right click on a worn piece still offers the intact ones.
  const uint8_t durability = StallGoodsDurability(itemId);
  int32_t n = zu_Role ? zu_Role->CountItemExact(itemId, value, durability) : 0;
  if (n == 0)
    return StallNote("无完整的物品可放入随身摊");
  const int32_t shown = CountOfEntry(itemId, value);
  if (shown >= kMaxCount)
    return StallNote(kStallNoMore);
  // The offer is held to what still fits under kMaxCount: with 300 owned and 800 already in the
  // stall the prompt allows 1 to 200.
  n = std::min(n, kMaxCount - shown);
  // The prompt answers later, so the goods and the upper limit are kept in the window. Both number
  // prompts share these fields, and they must be set before the prompt opens.
  AskItemId = itemId;
  AskValue = value;
  AskDurability = durability;
  AskLargest = n;
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber("请输入要放入「" + StallGoodsName(itemId) + "」的数量(1.." + IntToStr(n) + ")", 0,
                                [this](bool ok, int32_t k) { ConfirmPutIn(ok, k); });
}

// Checks the answer against the limit of the prompt, as the number comes from typing. That limit
// is at most kMaxCount, so the count fits the 16 bits it is sent in.
void TStallInOutItemForm::ConfirmPutIn(bool ok, int32_t count) {
  if (!ok || count < 1 || count > AskLargest)
    return;
  std::string data;
  PutU16LE(data, AskItemId);
  PutU16LE(data, AskValue);
  data += static_cast<char>(AskDurability);
  PutU16LE(data, static_cast<uint16_t>(count));
  SendStallRequest(Codes().PutIn, data);
  BagGrid->RemoveMatching(AskItemId, AskValue, AskDurability, count);
  // The number prompt took the modal state; the stocking window claims it again.
  formkit::Modal(true, this);
}

void TStallInOutItemForm::StallRowClick(int32_t row) {
  if ((JStall && zu_OwnStall.JOpen != 0) || !StockingAllowed() || row < 0 || row >= RowCount() || !zu_Role)
    return;
  const TStallEntry &copy = Copies[static_cast<std::size_t>(row)];
  // The row is a copy for display, so the role's own stock is asked whether the goods are still
  // there before one piece is requested back.
  if (zu_Role->IndexOfStallItem(copy.ItemId, copy.Value) < 0)
    return;
  std::string data;
  PutU16LE(data, StallU16Of(copy.ItemId));
  PutU16LE(data, StallU16Of(copy.Value));
  PutU16LE(data, 1);
  // Neither the list nor the bag changes here. The piece comes back to the grid when PutRecord
  // receives the smaller total with its return flag set.
  SendStallRequest(Codes().TakeBack, data);
}

void TStallInOutItemForm::StallRowRightClick(int32_t row) {
  if ((JStall && zu_OwnStall.JOpen != 0) || !StockingAllowed() || row < 0 || row >= RowCount())
    return;
  const TStallEntry &copy = Copies[static_cast<std::size_t>(row)];
  AskItemId = StallU16Of(copy.ItemId);
  AskValue = StallU16Of(copy.Value);
  AskDurability = copy.Extra;
  AskLargest = copy.Count;
  const std::string name = StallGoodsName(AskItemId);
  const std::string prompt = JStall ? "请输入要从随身摊收回_" + name + "_的数量(1.." + IntToStr(AskLargest) + ")"
                                    : "请输入要从随身摊收回「" + name + "」的数量(1.." + IntToStr(AskLargest) + ")";
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber(prompt, 0, [this](bool ok, int32_t k) { ConfirmTakeBack(ok, k); });
}

void TStallInOutItemForm::ConfirmTakeBack(bool ok, int32_t count) {
  if (!ok || count < 1 || count > AskLargest)
    return;
  // Six bytes, without the durability byte that putting in carries: id and value are enough to
  // name goods in the stall.
  std::string data;
  PutU16LE(data, AskItemId);
  PutU16LE(data, AskValue);
  PutU16LE(data, static_cast<uint16_t>(count));
  SendStallRequest(Codes().TakeBack, data);
  formkit::Modal(true, this);
}

void TStallInOutItemForm::StallRowHover(int32_t row) {
  const TStallSetItemPriceForm *prices = StallSetItemPriceForm(JStall);
  const TStallSetHawkString *hawk = StallSetHawkString(JStall);
  HoverRow(row, (prices && prices->Visible) || (hawk && hawk->Visible), 470, std::string());
}

// Each refusal leaves the window open so that the player can correct the cause. The spot is tested
// last, after the cheaper checks on the character and the goods.
void TStallInOutItemForm::SetUp() {
  if ((zu_Role && zu_Role->RidingCart != 0) || (zu_Role && zu_Role->OnBoat != 0))
    return StallNote(kStallBadPlace);
  if (Stalling())
    return StallNote("摊位已经摆好了");
  if (!zu_Role || zu_Role->CountPricedStallItems() == 0)
    return StallNote("目前随身摊内无任何可供贩卖的物品");
  const std::string refusal = StallSpotRefusal(JStall);
  if (!refusal.empty())
    return StallNote(refusal);
  // For the J stall no request goes out from here; the style picker takes over and this window
  // closes.
  if (JStall) {
    OpenStallStylePicker();
    CloseAndFree();
    return;
  }
  // The character halts before the request is sent, so it does not walk off the spot that was just
  // tested.
  if (zu_ManManager && zu_ManManager->OwnMan)
    zu_ManManager->OwnMan->StopWalking();
  SendStallRequest(Codes().SetUp, std::string());
  CloseAndFree();
}

// Kinds 0 to 3 follow the order of the label texts in the constructor, and 5 is the J stall's
// money line. An expired J stall can still be taken down and emptied of money, as 3 and 5 are left
// out of the expiry test.
void TStallInOutItemForm::CommandClick(int32_t kind) {
  if (JStall && kind >= 0 && kind <= 2 && JStallExpired())
    return StallNote(kStallExpired);
  switch (kind) {
  case 0:
    if (Stalling())
      return StallNote(kStallBusy);
    if (!zu_Role || zu_Role->CountStallItems() == 0)
      return StallNote("目前随身摊内无任何物品");
    // The window must be created first: the lookup below is used without a null test.
    if (JStall)
      TJ_SetItemPriceForm::EnsureCreated();
    else
      TW_SetItemPriceForm::EnsureCreated();
    StallSetItemPriceForm(JStall)->Open(this);
    return;
  case 1:
    if (Stalling())
      return StallNote(kStallBusy);
    if (JStall)
      TJ_SetHawkString::EnsureCreated();
    else
      TW_SetHawkString::EnsureCreated();
    StallSetHawkString(JStall)->Open(this);
    return;
  case 2:
    return SetUp();
  case 3:
    if (!Stalling())
      return StallNote("还没摆摊子");
    // Stalling() reads this flag for the J stall, so it is cleared at once instead of waiting for
    // the server.
    if (JStall)
      zu_OwnStall.JOpen = 0;
    SendStallRequest(Codes().TakeDown, std::string());
    CloseAndFree();
    return;
  case 5:
    if (JStall && !vex_InputEditForm_Money)
      OpenStallMoneyPrompt();
    return;
  default:
    return;
  }
}

// Works on the positions from the last RenderOverlay. Right and bottom edges are exclusive. Labels
// that are not drawn at the moment are found too; LeftDown sorts those out.
int32_t TStallInOutItemForm::LabelAt(int32_t x, int32_t y) const {
  for (int32_t i = 0; i < 4; ++i) {
    const TCommandLabel &l = Labels[static_cast<std::size_t>(i)];
    if (x >= l.Left && x < l.Left + l.Width && y >= l.Top && y < l.Top + l.Height)
      return i;
  }
  return -1;
}

void TStallInOutItemForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(picture_, false, Left, Top);
  canvas.DrawText(kFontSmall, Left + 325, Top + 340, 0, 0x07E0, 0, 200, 16,
                  "目前已存放" + IntToStr(RowCount()) + "种物品", true);
  canvas.DrawText(kFontLarge, Left + 105, Top + 30, 0, 0x0015, 0, 100, 24, "身上", true);
  canvas.DrawText(kFontLarge, Left + 325, Top + 30, 0, 0x0015, 0, 100, 24, "随身摊", true);
  canvas.DrawText(kFontSmall, Left + 270, Top + 60, 0, 0xF800, 0, 220, 16, "红字-已设定价格可以贩卖", true);
  canvas.DrawText(kFontSmall, Left + 280, Top + 290, 0, 0xFFFF, 0, 200, 16, PriceCaption, true);
  canvas.DrawText(kFontSmall, Left + 280, Top + 310, 0, 0xFFFF, 0, 210, 16, PriceText, true);
}

void TStallInOutItemForm::RenderOverlay(Tzu_MenuHandler &handler) {
  // The smaller step makes room for the money line: with the window at its starting place, the
  // lower J labels end at 416, and the money line begins at 420.
  const int32_t rowStep = JStall ? 26 : 30;
  for (int32_t i = 0; i < 4; ++i) {
    TCommandLabel &l = Labels[static_cast<std::size_t>(i)];
    // Two columns of two, placed anew on each drawing so that the click areas follow the window.
    // Label 3 of a W stall at 200, 70 lands at 380, 400.
    l.Left = Left + 30 + (i / 2) * 150;
    l.Top = Top + 300 + (i % 2) * rowStep;
  }
  const bool stalling = Stalling();
  const auto drawLabel = [&](const std::string &text, int32_t x, int32_t y, int32_t w, int32_t h) {
    const bool under = handler.MouseX >= x && handler.MouseX < x + w && handler.MouseY >= y && handler.MouseY < y + h;
    // The wrap width leaves room for the font's wider glyphs; the click area
    // stays the label's own.
    GuiCanvas().DrawText(kFontSmall, x, y, 0, under ? 0x0841 : 0x001F, under ? 0x07E0 : 0, w + 40, h, text, !under);
  };
  for (int32_t i = 0; i < 4; ++i) {
    // A standing stall shows the take-down label alone, otherwise the other three show; LeftDown
    // accepts clicks by the same rule.
    if ((i == 3) != stalling)
      continue;
    const TCommandLabel &l = Labels[static_cast<std::size_t>(i)];
    drawLabel(l.Text, l.Left, l.Top, l.Width, l.Height);
  }
  if (JStall) {
    // Fixed screen coordinates that do not follow the window. They must match InMoneyLine, which
    // tests 230 to 292 and 420 to 440.
    if (!stalling)
      drawLabel("提领金钱", 230, 420, 62, 20);
    GuiCanvas().DrawText(kFontSmall, 330, 420, 0, 0xF800, 0, 200, 16, "摊位内金额:" + IntToStr(zu_OwnStall.JMoney),
                         true);
  }
}

void TStallInOutItemForm::LeftDown(TShiftState, int32_t x, int32_t y) {
  const int32_t label = LabelAt(x, y);
  // While the stall stands, clicks other than take-down are swallowed without a note.
  if (Stalling()) {
    if (label == 3)
      CommandClick(3);
    return;
  }
  if (JStall && InMoneyLine(x, y))
    return CommandClick(5);
  if (label >= 0 && label <= 2)
    CommandClick(label);
}

// ---- opening and closing ----

void OpenStallStocking(bool jStall) {
  if (jStall)
    TJ_StallInOutItemForm::EnsureCreated();
  else
    TW_StallInOutItemForm::EnsureCreated();
  StallInOutItemForm(jStall)->Show();
}

void CloseWStallWindows() {
  // Sent whether or not a window is open. The stocking window is closed ahead of the hawking
  // window, which hands the modal state back to a stocking window that still exists.
  SendStallRequest(kWStallCodes.TakeDown, std::string());
  if (W_StallInOutItemForm)
    W_StallInOutItemForm->CloseAndFree();
  if (W_SetItemPriceForm)
    W_SetItemPriceForm->CloseAndFree();
  if (W_InputPriceForm)
    W_InputPriceForm->CloseAndFree();
  if (W_StallTradeForm)
    W_StallTradeForm->CloseAndFree();
  if (W_SetHawkString)
    W_SetHawkString->CloseAndFree();
}

} // namespace zu
