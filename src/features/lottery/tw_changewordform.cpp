/*
 * Runs a trade window in which only the left half answers the player. The numbers typed for
 * characters and money are checked against what the player has, shown in the window and sent at
 * once through zu_MsgSender. ConfirmOffer locks the own offer and unlocks the trade image, whose
 * click runs ConfirmTrade. The Mark and partner methods only change what is drawn and send
 * nothing. Prompt answers come back through callbacks that look the form up in W_ChangeWordForm,
 * since it may be gone by then.
 */
#include "features/lottery/tw_changewordform.h"

#include "base/chat_out.h"
#include "base/le.h"
#include "features/lottery/tw_changegiftform.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_label.h"
#include "gui/wkit/tw_image.h"
#include "gui/wkit/tw_listbox.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "text/textmode.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

TW_ChangeWordForm *W_ChangeWordForm = nullptr;

namespace {
namespace wordform {

std::string RowText(std::size_t row, uint32_t count) { return LottoCharacter(row) + "x " + std::to_string(count); }

template <class L>
L *MakeLabel(Tzu_GrBasic *owner, int32_t x, int32_t y, int32_t w, int32_t h, const std::string &text) {
  auto *l = new L(owner);
  l->SetAutoSize(false);
  l->SetBounds(x, y, w, h);
  l->SetFontColor(0x0841);
  l->SetBackColor(0);
  l->SetCaption(text);
  l->Visible = true;
  l->Enabled = true;
  return l;
}

TW_Image *MakeImage(Tzu_GrBasic *owner, int32_t x, int32_t y, const char *picture, const char *hint) {
  auto *i = new TW_Image(owner);
  i->SetBounds(x, y, 70, 30);
  i->Picture = GuiCanvas().PictureIndex(picture);
  i->SetHint(hint);
  return i;
}

} // namespace wordform
} // namespace

// Builds both halves in one loop, the right one shifted by 226 pixels, and then wires handlers to
// side 0 only. Both lists get all 22 rows at zero, so a row index equals the character index
// everywhere else in the form.
TW_ChangeWordForm::TW_ChangeWordForm() {
  using wordform::MakeLabel;
  Tzu_Form::SetBounds(150, 50, 500, 399);
  TGuiCanvas &canvas = GuiCanvas();
  background_ = canvas.PictureIndex("clrball3");
  PanelPicture = canvas.PictureIndex("clrball5");
  const bool simple = IsSimplifiedText(false);
  for (int32_t s = 0; s < 2; ++s) {
    const int32_t dx = 226 * s;
    const auto side = static_cast<std::size_t>(s);
    TW_ListBox *list = new TW_ListBox(this);
    list->SetBackground("clrball4", 0, 0, 181, 201);
    list->SetTrack("cwugon21", 180, 0, 15, 200);
    list->SetUpButton("cwugon22", 180, 0, 15, 15);
    list->SetDownButton("cwugon23", 180, 185, 15, 15);
    list->SetThumb("cwugon24", 180, 15, 13, 13);
    list->MoveTo(39 + dx, 37);
    list->HoverHighlight = true;
    list->SetHint("请点选项目输入数量");
    for (std::size_t row = 0; row < kLottoChars; ++row)
      list->AddItem(wordform::RowText(row, 0));
    Lists[side] = list;
    NameLabels[side] = MakeLabel<Tzu_Label>(this, 20 + 250 * s, 20, 160, 20, "");
    MoneyLabels[side] = MakeLabel<Tzu_Label>(this, 100 + dx, 285, 160, 20, "0");
    MoneyCaptions[side] = MakeLabel<TW_Label>(this, 48 + dx, 284, 177, 24, "金钱");
    ConfirmImages[side] = wordform::MakeImage(this, 50 + dx, 332, simple ? "clrball7" : "clrball6", "确定");
    TradeImages[side] = wordform::MakeImage(this, 140 + dx, 332, simple ? "clrball2" : "clrball1", "交易");
    // Stays disabled until ConfirmOffer, so the trade cannot be confirmed by a click before the
    // own offer is.
    TradeImages[side]->Enabled = false;
  }
  Lists[0]->OnRowPress = [this](int32_t row) { AskCount(row); };
  MoneyCaptions[0]->OnClick = [this](int32_t) { AskMoney(); };
  ConfirmImages[0]->OnLeftDown = [this](int32_t) { ConfirmOffer(0); };
  TradeImages[0]->OnLeftDown = [this](int32_t) { ConfirmTrade(0); };
  // The partner's half is display only; its texts change through SetPartnerItem, SetMoney and
  // SetPartnerName.
  Lists[1]->Enabled = false;
  MoneyCaptions[1]->Enabled = false;
  ConfirmImages[1]->Enabled = false;
  if (zu_ManManager && zu_ManManager->OwnMan)
    NameLabels[0]->SetCaption(zu_ManManager->OwnMan->GetName());
  CloseButtonWidget = formkit::MakeButton<Tzu_CloseButton>(this, 480, 5, 16, 16, "cls002");
  CloseButtonWidget->Cursor = 9;
  // The button must not hide the form by itself: CloseButton first sends its code and then closes
  // and frees the window.
  CloseButtonWidget->HideOwnerOnRelease = false;
  CloseButtonWidget->OnClick = [this] { CloseButton(); };
  CloseButtonWidget->Visible = true;
  CloseButtonWidget->Enabled = true;
}

TW_ChangeWordForm::~TW_ChangeWordForm() {
  // Clears the global only if it still points here. The prompt callbacks test it before they use
  // the form.
  if (W_ChangeWordForm == this)
    W_ChangeWordForm = nullptr;
}

// An existing window is kept with its offer and state. A new one is only created and registered
// here; ShowModal brings it up.
void TW_ChangeWordForm::Open() {
  if (W_ChangeWordForm)
    return;
  W_ChangeWordForm = new TW_ChangeWordForm();
  formkit::Register(W_ChangeWordForm);
}

void TW_ChangeWordForm::ShowModal() {
  Visible = true;
  formkit::Focus(this);
  formkit::Modal(true, this);
}

void TW_ChangeWordForm::CloseAndFree() { formkit::CloseModalAndFreeGlobal(W_ChangeWordForm); }

// Reads records of three bytes: the character number 1..22, then a 16-bit little-endian count. The
// bytes 05 0C 00 set Held[4] to 12. Characters not listed end at 0, a repeated number keeps its
// last count, and numbers outside the range or an incomplete tail are skipped.
void TW_ChangeWordForm::SetHeldCounts(const std::string &payload) {
  Held.fill(0);
  for (std::size_t at = 0; at + 3 <= payload.size(); at += 3) {
    const auto n = static_cast<uint8_t>(payload[at]);
    if (n >= 1 && n <= Held.size())
      Held[n - 1u] = GetU16LE(reinterpret_cast<const uint8_t *>(payload.data() + at + 1));
  }
}

bool TW_ChangeWordForm::Pressed(const TW_Image &image) { return image.SourceRect.Left != 0; }

// Selects the second frame of a picture that holds two side by side: a 70 by 30 image gets the
// source {70, 0, 140, 30}. Pressed relies on this, as it takes a nonzero Left for the pressed
// state.
void TW_ChangeWordForm::Press(TW_Image &image) { image.SourceRect = {image.Width, 0, 2 * image.Width, image.Height}; }

void TW_ChangeWordForm::ConfirmOffer(int32_t side) {
  const auto s = static_cast<std::size_t>(side);
  Press(*ConfirmImages.at(s));
  if (zu_MsgSender)
    zu_MsgSender->SendWordCardCode(7);
  // From here the offer is fixed: no click can open the count or money prompt any more, and the
  // trade image becomes the next step.
  ConfirmImages[s]->Enabled = false;
  Lists[s]->Enabled = false;
  MoneyCaptions[s]->Enabled = false;
  TradeImages[s]->Enabled = true;
}

void TW_ChangeWordForm::ConfirmTrade(int32_t side) {
  const auto s = static_cast<std::size_t>(side);
  Press(*TradeImages.at(s));
  if (zu_MsgSender)
    zu_MsgSender->SendWordCardCode(8);
  TradeImages[s]->Enabled = false;
}

void TW_ChangeWordForm::MarkConfirmed(int32_t side) { Press(*ConfirmImages.at(static_cast<std::size_t>(side))); }

void TW_ChangeWordForm::MarkTradeConfirmed(int32_t side) { Press(*TradeImages.at(static_cast<std::size_t>(side))); }

void TW_ChangeWordForm::SetMoney(int32_t side, uint32_t amount) {
  MoneyLabels.at(static_cast<std::size_t>(side))->SetCaption(std::to_string(amount));
}

// Rewrites the texts instead of removing rows, which keeps row and character index equal. Held and
// Offered are not touched.
void TW_ChangeWordForm::ClearList(int32_t side) {
  TW_ListBox &list = *Lists.at(static_cast<std::size_t>(side));
  for (std::size_t row = 0; row < kLottoChars; ++row)
    list.SetItemText(static_cast<int32_t>(row), wordform::RowText(row, 0));
}

// The row counts from 0 and must be within 0..21, as it is used directly as a character index.
void TW_ChangeWordForm::SetPartnerItem(int32_t row, uint16_t count) {
  Lists[1]->SetItemText(row, wordform::RowText(static_cast<std::size_t>(row), count));
}

void TW_ChangeWordForm::SetPartnerName(int32_t id) {
  const Tzu_Man *man = zu_ManManager ? zu_ManManager->FindMan(id) : nullptr;
  if (man)
    NameLabels[1]->SetCaption(man->GetName());
}

void TW_ChangeWordForm::AskMoney() {
  if (!zu_TextInputForm)
    return;
  // Without a role the limit is 0, both here in the prompt and in the check of the answer.
  const uint32_t money = zu_Role ? zu_Role->Money : 0;
  zu_TextInputForm->AskNumber("请输入金钱(0~" + std::to_string(money) + ")", 0, [](bool ok, int32_t n) {
    if (W_ChangeWordForm)
      W_ChangeWordForm->OnMoneyEntered(ok, n);
  });
}

// A cancelled prompt or a negative number changes nothing. The limit is read from the role again,
// because the money may have changed while the prompt was open.
void TW_ChangeWordForm::OnMoneyEntered(bool ok, int32_t number) {
  if (!ok || number < 0)
    return;
  if (static_cast<uint32_t>(number) > (zu_Role ? zu_Role->Money : 0)) {
    SystemNote("数字已超过上限");
    return;
  }
  SetMoney(0, static_cast<uint32_t>(number));
  if (zu_MsgSender)
    zu_MsgSender->SendWordCardNumber(number);
}

void TW_ChangeWordForm::AskCount(int32_t row) {
  if (!zu_TextInputForm || row < 0 || row >= static_cast<int32_t>(kLottoChars))
    return;
  const auto r = static_cast<std::size_t>(row);
  // The callback brings back only the number, so the row is remembered here for OnCountEntered.
  CountRow = row;
  zu_TextInputForm->AskNumber("请输入《" + LottoCharacter(r) + "》" + "字的数量" + "(0~" + std::to_string(Held[r]) +
                                  ")",
                              0, [](bool ok, int32_t n) {
                                if (W_ChangeWordForm)
                                  W_ChangeWordForm->OnCountEntered(ok, n);
                              });
}

// Stores the new count and then sends the whole offer, not just the changed row. Entering 0 takes
// a character out of the offer.
void TW_ChangeWordForm::OnCountEntered(bool ok, int32_t number) {
  const int32_t row = CountRow;
  if (!ok || number < 0 || row < 0 || row >= static_cast<int32_t>(kLottoChars))
    return;
  const auto r = static_cast<std::size_t>(row);
  if (number > Held[r]) {
    SystemNote("数字已超过上限");
    return;
  }
  Offered[r] = static_cast<uint16_t>(number);
  Lists[0]->SetItemText(row, wordform::RowText(r, Offered[r]));
  // One record per offered character, in the same three-byte form that SetHeldCounts reads. Two of
  // the first and one of the fifth give 01 02 00 05 01 00; with nothing offered the string is
  // empty.
  std::string offer;
  for (std::size_t i = 0; i < Offered.size(); ++i)
    if (Offered[i]) {
      offer += static_cast<char>(i + 1);
      PutU16LE(offer, Offered[i]);
    }
  if (zu_MsgSender)
    zu_MsgSender->SendWordCardCommand(offer);
}

void TW_ChangeWordForm::CloseButton() {
  if (zu_MsgSender)
    zu_MsgSender->SendWordCardCode(9);
  // Must stay last, since it gives up the form this method runs on.
  CloseAndFree();
}

void TW_ChangeWordForm::Paint() {
  TGuiCanvas &canvas = GuiCanvas();
  canvas.DrawPicture(background_, true, Left, Top);
  // The two money panels lie 226 pixels apart, the same shift the constructor uses for the widgets
  // on them.
  canvas.DrawPicture(PanelPicture, true, Left + 42, Top + 284);
  canvas.DrawPicture(PanelPicture, true, Left + 268, Top + 284);
}

void TW_ChangeWordForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

} // namespace zu
