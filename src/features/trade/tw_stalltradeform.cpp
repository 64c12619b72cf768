/*
 * Runs the buyer's window at a stall, the editor for the own hawking lines and the prompt that
 * withdraws the J stall's money. Each checks its input locally, sends through SendStallRequest and
 * closes without waiting for an answer. For a purchase, ShowGoods sets the goods and the largest
 * quantity that BuyClick later relies on. Hawking lines are stored in zu_OwnStall as soon as they
 * are sent, and HawkUndo keeps the earlier text so that StallHawkAnswer can restore it. The
 * hawking and money windows hand the modal state back to the stocking window.
 */
#include "features/trade/tw_stalltradeform.h"

#include <algorithm>

#include "base/le.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "features/trade/tw_stallinoutitemform.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/system/zu_formkit.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "net/nettext.h"
#include "text/gbk_cut.h"
#include "text/textmode.h"
#include "text/typed_text.h"
#include "world/role/zu_role_stallstate.h"

namespace zu {

TW_StallTradeForm *W_StallTradeForm = nullptr;
TJ_StallTradeForm *J_StallTradeForm = nullptr;
TW_SetHawkString *W_SetHawkString = nullptr;
TJ_SetHawkString *J_SetHawkString = nullptr;
// Null means that no prompt is open. OpenStallMoneyPrompt sets it and ForgetKind clears it.
Tvex_InputEditForm_Money *vex_InputEditForm_Money = nullptr;

namespace {

constexpr uint16_t kBuyerBeltPouch = 40943;
// The number of bag entries MaxBuyable counts with when it works out the free room.
constexpr int32_t kBuyerBagEntries = 300;

std::string BuyerGoodsName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }
uint8_t BuyerMaxDurability(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).maxDurability() : 0; }
uint8_t BuyerWeight(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).weight() : 0; }

// The lines as sent, before each unanswered line changed, per stall kind:
// a refused line goes back.
struct THawkUndo {
  // Set while a sent line has no answer yet; the text in before has meaning only during that time.
  std::array<bool, 5> waiting{};
  std::array<std::string, 5> before;
};
// Index 0 is the W stall and 1 the J stall. Kept outside the window because the answer can arrive
// after the window has closed.
std::array<THawkUndo, 2> HawkUndo;

} // namespace

// Gives -1 for blank text, for too many characters and for anything but digits, signs included. "
// 12 " gives 12 and "007" gives 7, while "0" gives 0 and is left to the caller. The length test
// keeps the sum in the loop small.
int32_t ParseStallQuantity(const std::string &text) {
  const std::string t = Trim(text);
  if (t.empty() || t.size() > static_cast<std::size_t>(TStallTradeForm::kQuantityDigits))
    return -1;
  int32_t n = 0;
  for (char c : t) {
    if (c < '0' || c > '9')
      return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// ---- the buyer's window ----

TStallTradeForm::TStallTradeForm(bool jStall) : TStallWindow(jStall) {
  using namespace formkit;
  SetBounds(300, 50, 317, 449);
  TGuiCanvas &canvas = GuiCanvas();
  picture_ = canvas.PictureIndex("lote04");
  vendorPicture_ = canvas.PictureIndex("vendor01");
  stripPicture_ = canvas.PictureIndex("vendor02");
  QuantityEditor = MakeEditor<Tzu_Editor>(this, 30, 260, 158, 32, "yes003", kQuantityDigits);
  QuantityEditor->Visible = QuantityEditor->Enabled = true;
  QuantityEditor->OnEnter = [this](uint16_t &, TShiftState) { BuyClick(); };
  BuyButton = MakeButton<Tzu_Button>(this, 60, 380, 56, 30, "Buy002");
  BuyButton->OnClick = [this] { BuyClick(); };
  CancelButton = MakeButton<Tzu_Button>(this, 200, 380, 56, 30, "stlw06");
  CancelButton->OnClick = [this] { CloseAndFree(); };
  BuyButton->Visible = BuyButton->Enabled = CancelButton->Visible = CancelButton->Enabled = true;
  CaptionText = {"单价 =", 22, 190, 48, 24};
}

TStallTradeForm::~TStallTradeForm() = default;

TStallTradeForm *StallTradeForm(bool jStall) {
  return StallKindWindow<TStallTradeForm>(jStall, W_StallTradeForm, J_StallTradeForm);
}

// The most pieces the own character can pay for, store and carry; 0 when there is no role or no
// price. The stock of the stall is not considered here, ShowGoods applies it.
int32_t TStallTradeForm::MaxBuyable(const TStallEntry &record) {
  if (!zu_Role)
    return 0;
  const Tzu_Role &role = *zu_Role;
  // Only pieces of the price item with value 0 and full durability count as payment.
  const int64_t held = role.CountItemExact(record.Price1, 0, BuyerMaxDurability(record.Price1));
  const int64_t c = record.Price2, m = record.Price3;
  int64_t k = 0;
  // Both parts of a price must be covered, so the scarcer one decides: 10 held at 3 each pays for
  // 3, money 5000 at 1200 each for 4, which gives 3. The tests for above zero also keep the
  // divisions from dividing by zero.
  if (c > 0 && m > 0)
    k = std::min(held / c, int64_t{role.Money} / m);
  else if (c > 0)
    k = held / c;
  else if (m > 0)
    k = int64_t{role.Money} / m;
  if (k == 0)
    return 0;
  // Each piece bought is reckoned as one bag entry.
  const int64_t free = kBuyerBagEntries - role.CountBagEntries(false);
  const uint8_t weight = BuyerWeight(static_cast<uint16_t>(record.ItemId));
  // Weightless goods are limited by bag room alone, which also avoids a division by zero. With a
  // load limit of 500, 440 carried and weight 20, three pieces fit.
  const int64_t w = weight > 0 ? (int64_t{role.GetMaxLoad()} - role.GetCarriedWeight()) / weight : free;
  // A full bag or an overloaded character can make a term negative; the result is then held at 0.
  return static_cast<int32_t>(std::max<int64_t>(0, std::min({k, free, w})));
}

void TStallTradeForm::ShowGoods(const TStallEntry &record) {
  Goods = record;
  // The width depends on the finished text, so it starts as 0 and is set on the next line.
  RemainText = {"还剩" + IntToStr(record.Count) + "个", 165, 75, 0, 24};
  RemainText.Width = 12 * static_cast<int32_t>(RemainText.Text.size());
  std::string price;
  // The plus sign appears only between two parts: "name x 2 + 金钱 500", or one part alone. Goods
  // without a price leave the text empty.
  if (record.Price1 != 0)
    price = BuyerGoodsName(record.Price1) + " x " + IntToStr(record.Price2);
  if (!price.empty() && record.Price3 != 0)
    price += " + ";
  if (record.Price3 != 0)
    price += "金钱 " + IntToStr(static_cast<int64_t>(record.Price3));
  PriceText = {price, 80, 190, 8 * static_cast<int32_t>(price.size()), 24};
  Largest = MaxBuyable(record);
  SetVisible(true);
  formkit::Focus(this);
  formkit::Modal(true, this);
  // What the buyer can afford is cut to what the stall has left: 12 affordable with 5 in stock
  // offers 1 to 5. The window may serve several goods in turn, so both branches set the visibility
  // of the editor and the button, and the old number is cleared.
  if (Largest > 0) {
    Largest = std::min<int32_t>(Largest, record.Count);
    PromptText.Text = "请问要买几个？(1.." + IntToStr(Largest) + ")";
    QuantityEditor->Clear();
    QuantityEditor->SetVisible(true);
    BuyButton->SetVisible(true);
    // Comes after the window took the focus, otherwise typing would not reach the editor.
    formkit::Focus(QuantityEditor);
  } else {
    PromptText.Text = "没有足够的金钱或物品可购买或负重不足";
    QuantityEditor->SetVisible(false);
    BuyButton->SetVisible(false);
  }
  PromptText.Left = 22;
  PromptText.Top = 240;
  PromptText.Width = 8 * static_cast<int32_t>(PromptText.Text.size());
  PromptText.Height = 20;
}

void TStallTradeForm::BuyClick() {
  const int32_t typed = ParseStallQuantity(QuantityEditor->Text);
  // Covers both the -1 of unreadable input and a typed 0.
  if (typed <= 0)
    return SystemNote("请输入大于1的整数");
  // When the price is itself a belt pouch, it must be emptied before it can be handed over.
  if (Goods.Price1 == kBuyerBeltPouch && zu_Role && zu_Role->BeltPouchHasItems())
    return SystemNote("请先卸下霹雳腰包上的东西");
  if (Largest <= 0 || !zu_Role)
    return;
  // Seven bytes: the stall's key, the slot and the quantity. The goods are named by their slot and
  // not by item id. A quantity above the limit is lowered and not refused, so 50 typed with a
  // limit of 12 buys 12.
  std::string data;
  PutI32LE(data, zu_Role->ClaimedStallKey);
  data += static_cast<char>(zu_Role->ClaimedStallSlot);
  PutU16LE(data, static_cast<uint16_t>(std::min(Largest, typed)));
  SendStallRequest(JStall ? kJStallCodes.Buy : kWStallCodes.Buy, data);
  CloseAndFree();
}

// The tooltip is normally removed by RenderOverlay when the mouse leaves the goods; a closing
// window gets no such chance, so its popup is removed here.
void TStallTradeForm::AfterModalReleased() {
  if (TooltipShown && zu_MenuHandler)
    zu_MenuHandler->SetPopup(nullptr);
}

void TStallTradeForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(picture_, false, Left, Top);
  canvas.DrawPicture(vendorPicture_, true, Left + 23, Top + 23);
  canvas.DrawPictureRect(stripPicture_, true, TRect{0, 0, 297, 4}, Left + 10, Top + 170);
  canvas.DrawPictureRect(stripPicture_, true, TRect{0, 0, 297, 4}, Left + 10, Top + 220);
  canvas.DrawItemPreview(Left + 30, Top + 30, static_cast<uint16_t>(Goods.ItemId));
  // Positions are relative to the window. The minimum width of 8 matters for an empty price text,
  // whose width works out as 0.
  for (const TText *t : {&RemainText, &CaptionText, &PriceText, &PromptText})
    canvas.DrawText(t == &RemainText ? kFontLarge : kFontSmall, Left + t->Left, Top + t->Top, 0, 0x07E0, 0,
                    std::max(t->Width, 8), t->Height, t->Text, true);
}

void TStallTradeForm::RenderOverlay(Tzu_MenuHandler &handler) {
  // The 120 by 120 square of the goods picture, right and bottom edges exclusive. TooltipShown
  // makes the popup open and close on crossing the edge instead of on every drawing.
  const bool overGoods = handler.MouseX >= Left + 30 && handler.MouseX < Left + 150 && handler.MouseY >= Top + 30 &&
                         handler.MouseY < Top + 150;
  if (overGoods && !TooltipShown) {
    ShowItemInfo(static_cast<uint16_t>(Goods.ItemId), static_cast<uint16_t>(Goods.Value), Goods.Extra, Left - 120, Top,
                 -1);
    TooltipShown = true;
  } else if (!overGoods && TooltipShown) {
    handler.SetPopup(nullptr);
    TooltipShown = false;
  }
}

// ---- the hawking lines ----

TStallSetHawkString::TStallSetHawkString(bool jStall) : TStallWindow(jStall) {
  using namespace formkit;
  SetBounds(100, 50, 522, 397);
  picture_ = GuiCanvas().PictureIndex("stlw03");
  Title = "《请输入叫卖对话》";
  LineLabels = {"第一句：", "第二句：", "第三句：", "第四句：", "第五句："};
  // The editors stand 45 apart and accept kLineBytes, the same limit to which OkClick cuts the
  // converted text.
  for (int32_t i = 0; i < 5; ++i) {
    Tzu_Editor *e = MakeEditor<Tzu_Editor>(this, 200, 80 + 45 * i, 198, 32, "cwugon26", kLineBytes);
    e->Visible = e->Enabled = true;
    Editors[static_cast<std::size_t>(i)] = e;
  }
  AddOkCancel(140, 300, 310, OkButton, CancelButton);
  OkButton->OnClick = [this] { OkClick(); };
}

TStallSetHawkString::~TStallSetHawkString() = default;

TStallSetHawkString *StallSetHawkString(bool jStall) {
  return StallKindWindow<TStallSetHawkString>(jStall, W_SetHawkString, J_SetHawkString);
}

// The lines are loaded on each opening, so edits that were cancelled do not reappear.
void TStallSetHawkString::Open(TStallInOutItemForm *owner) {
  Owner = owner;
  LoadLines();
  SetVisible(true);
  formkit::Focus(Editors[0]);
  formkit::Modal(true, this);
}

void TStallSetHawkString::LoadLines() {
  // The lines are kept as the server has them (Big5, whichever characters
  // show): the editors take them back as typed.
  for (std::size_t i = 0; i < 5; ++i)
    Editors[i]->SetText(ServerTextToShown(zu_OwnStall.TalkLines[i], TypedTextForm::Big5));
}

void TStallSetHawkString::OkClick() {
  zu_OwnStall.TalkLineCount = 0;
  THawkUndo &undo = HawkUndo[JStall ? 1 : 0];
  for (std::size_t i = 0; i < 5; ++i) {
    const std::string &typed = Editors[i]->Text;
    if (!typed.empty())
      ++zu_OwnStall.TalkLineCount;
    // What goes out is kept, so the next OK compares like with like.
    const std::string sent = CutGbkText(TypedTextToServer(typed, TypedTextForm::Big5), kLineBytes);
    // Unchanged lines cost no request. A line that was emptied differs from the stored one and is
    // sent as its number with no text.
    if (sent == zu_OwnStall.TalkLines[i])
      continue;
    // The body starts with the line number counted from 1, so the third editor sends byte 3
    // followed by its text.
    SendStallRequest(JStall ? kJStallCodes.Hawk : kWStallCodes.Hawk, std::string(1, static_cast<char>(i + 1)) + sent);
    // Only the text before the first unanswered change is kept. If a line goes from A to B and
    // then to C before an answer comes, a refusal brings back A.
    if (!undo.waiting[i]) {
      undo.waiting[i] = true;
      undo.before[i] = zu_OwnStall.TalkLines[i];
    }
    zu_OwnStall.TalkLines[i] = sent;
  }
  CloseAndFree();
}

// Result 2 is a refusal and puts the earlier text back, 1 lets the new text stand; other results
// and line numbers outside 1 to 5 are ignored. Both valid results end the wait.
void StallHawkAnswer(bool jStall, uint8_t line, uint8_t result) {
  if (line < 1 || line > 5 || (result != 1 && result != 2))
    return;
  THawkUndo &undo = HawkUndo[jStall ? 1 : 0];
  const std::size_t i = line - 1u;
  if (result == 2 && undo.waiting[i])
    zu_OwnStall.TalkLines[i] = undo.before[i];
  undo.waiting[i] = false;
  undo.before[i].clear();
}

void TStallSetHawkString::AfterModalReleased() {
  // The owner may be gone by now, so its pointer is only compared with the current stocking window
  // before it is used.
  if (Owner && Owner == StallInOutItemForm(JStall))
    formkit::Modal(true, Owner);
}

void TStallSetHawkString::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(picture_, false, Left, Top);
  canvas.DrawText(kFontLarge, Left + 150, Top + 30, 0, 0x0015, 0, 300, 24, Title, true);
  // The captions use the same step of 45 as the editors, 10 below the top of each.
  for (int32_t i = 0; i < 5; ++i)
    canvas.DrawText(kFontSmall, Left + 120, Top + 90 + 45 * i, 0, 0x0015, 0, 80, 16,
                    LineLabels[static_cast<std::size_t>(i)], true);
}

// ---- the J stall's money ----

Tvex_InputEditForm_Money::Tvex_InputEditForm_Money() : TStallWindow(true) {
  using namespace formkit;
  SetBounds(300, 200, 194, 133);
  SetBorderWidth(8);
  picture_ = GuiCanvas().PictureIndex("add004");
  // Nine digits at most, so the largest amount is 999999999 and fits the 32 bits it is sent in.
  AmountEditor = MakeEditor<Tzu_Editor>(this, 18, 45, 140, 32, "yes003", 9);
  AmountEditor->Visible = AmountEditor->Enabled = true;
  AmountEditor->OnEnter = [this](uint16_t &, TShiftState) { OkClick(); };
  const bool simple = IsSimplifiedText(false);
  OkButton = MakeButton<Tzu_Button>(this, 30, 102, 48, 20, simple ? "flw002s" : "flw002");
  OkButton->OnClick = [this] { OkClick(); };
  CancelButton = MakeButton<Tzu_Button>(this, 112, 102, 48, 20, simple ? "flw003s" : "flw003");
  CancelButton->OnClick = [this] { CloseAndFree(); };
  OkButton->Visible = OkButton->Enabled = CancelButton->Visible = CancelButton->Enabled = true;
}

Tvex_InputEditForm_Money::~Tvex_InputEditForm_Money() { Tvex_InputEditForm_Money::ForgetKind(); }

void Tvex_InputEditForm_Money::ForgetKind() {
  // Clears the shared pointer only while it refers to this prompt, so a different one would stay
  // known.
  if (vex_InputEditForm_Money == this)
    vex_InputEditForm_Money = nullptr;
}

// An empty text passes as well, which is why OkClick tests for it first.
bool Tvex_InputEditForm_Money::IsDigits(const std::string &text) {
  for (char c : text)
    if (c < '0' || c > '9')
      return false;
  return true;
}

void Tvex_InputEditForm_Money::Show() {
  SetVisible(true);
  formkit::Focus(AmountEditor);
  formkit::Modal(true, this);
}

void Tvex_InputEditForm_Money::OkClick() {
  const std::string text = AmountEditor->Text;
  // Rejected input is wiped and the prompt stays open for another try.
  const auto retry = [this] {
    AmountEditor->Clear();
    formkit::Focus(AmountEditor);
  };
  if (text.empty()) {
    if (zu_NoteForm)
      zu_NoteForm->AddSystemLine("请输入正确数字", 2);
    formkit::Focus(AmountEditor);
    return;
  }
  if (!IsDigits(text))
    return retry();
  // At most 9 digits: the amount fits 64 bits without care.
  int64_t amount = 0;
  for (char c : text)
    amount = amount * 10 + (c - '0');
  // The sum is made in 64 bits and may reach the cap but not exceed it. Without a role the money
  // held counts as 0.
  const int64_t own = zu_Role ? int64_t{zu_Role->Money} : 0;
  if (own + amount > kMoneyCap) {
    if (zu_NoteForm)
      zu_NoteForm->AddSystemLine("玩家金额上限已满", 2);
    return retry();
  }
  if (amount > zu_OwnStall.JMoney) {
    if (zu_NoteForm)
      zu_NoteForm->AddSystemLine("随身摊内无那么多金额！", 2);
    return retry();
  }
  // Zero passes the tests above but is not worth a request; the prompt just stays open.
  if (amount == 0)
    return;
  // Four bytes, low byte first: 1000 is sent as E8 03 00 00. The amount shown as held in the stall
  // is not reduced here.
  std::string data;
  PutU32LE(data, static_cast<uint32_t>(amount));
  SendStallRequest(kStallWithdrawMoney, data);
  CloseAndFree();
}

// This prompt belongs to the J stall alone, so focus and modal state go to that stocking window if
// it is still open.
void Tvex_InputEditForm_Money::AfterModalReleased() {
  if (J_StallInOutItemForm) {
    formkit::Focus(J_StallInOutItemForm);
    formkit::Modal(true, J_StallInOutItemForm);
  }
}

void Tvex_InputEditForm_Money::Paint() {
  // The picture goes first, since the form's own painting has to lie over it.
  GuiCanvas().DrawPicture(picture_, false, Left, Top);
  Tzu_Form::Paint();
}

void Tvex_InputEditForm_Money::RenderOverlay(Tzu_MenuHandler &) {
  // A fixed screen place that fits the prompt's starting position of 300, 200. The amount is read
  // on each drawing, so a change shows at once.
  GuiCanvas().DrawText(kFontSmall, 320, 221, 0, 0x001F, 0, 160, 16, "摊位内金额:" + IntToStr(zu_OwnStall.JMoney), true);
}

void OpenStallMoneyPrompt() {
  // One prompt at a time: a second call leaves the open one and its typed text alone.
  if (vex_InputEditForm_Money)
    return;
  vex_InputEditForm_Money = new Tvex_InputEditForm_Money();
  formkit::Register(vex_InputEditForm_Money);
  vex_InputEditForm_Money->Show();
}

} // namespace zu
