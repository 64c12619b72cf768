#include "features/trade/tqi_playertradehandle.h"

#include "base/pstring.h"
#include "gui/gui_canvas.h"
#include "gui/tzu_button.h"
#include "gui/tzu_menuhandler.h"
#include "hud/tzu_dialogs.h"
#include "net/zu_msgsender.h"
#include "text/textmode.h"
#include "world/tzu_playermanager.h"
#include "world/zu_role.h"

namespace zu {

std::unique_ptr<TQI_PlayerTradeHandle> QI_PlayerTradeHandle;
TQI_PlayerTradeItemForm *QI_PlayerTradeItemForm = nullptr;

namespace {

constexpr int32_t kFinishTag = 929;

bool IsGmId(int32_t id) { return id >= 351 && id <= 360; }

std::string NameOf(int32_t id) {
  if (IsGmId(id))
    return "GM" + IntToStr(id);
  const Tzu_Player *p = zu_PlayerManager ? zu_PlayerManager->FindPlayer(id) : nullptr;
  return p ? p->GetName() : std::string();
}

std::string OwnCharacterName() { return zu_Role ? zu_Role->GetName() : std::string(); }

// The first place (column 0 rows 0..5, then column 1) that `matches`.
template <typename F> TTradeSlot *FirstSlot(TTradeOffer &offer, F matches) {
  for (long c = 0; c <= 1; ++c)
    for (long r = 0; r <= 5; ++r)
      if (matches(offer[c][r]))
        return &offer[c][r];
  return nullptr;
}
TTradeSlot *FirstEmpty(TTradeOffer &offer) {
  return FirstSlot(offer, [](const TTradeSlot &s) { return s.ItemId == 0; });
}
TTradeSlot *FirstHolding(TTradeOffer &offer, uint16_t itemId, uint16_t value, uint8_t extra) {
  if (itemId == 0)
    return nullptr;
  return FirstSlot(offer,
                   [&](const TTradeSlot &s) { return s.ItemId == itemId && s.Value == value && s.Extra == extra; });
}

const char *PictureName(const char *traditional, const char *simplified) {
  return IsSimplifiedText(false) ? simplified : traditional;
}

} // namespace

// ---- the window ----

TQI_PlayerTradeItemForm::TQI_PlayerTradeItemForm() {
  Tzu_Form::SetBounds(150, 30, 549, 433);
  Picture = GuiCanvas().PictureIndex(PictureName("frm005", "frm005s"));
  ConfirmButton = new Tzu_Button(this);
  ConfirmButton->Picture = GuiCanvas().PictureIndex("saf001");
  ConfirmButton->SetBounds(325, 361, 56, 30);
  ConfirmButton->OnClick = [this] { ConfirmClick(); };
  UnconfirmButton = new Tzu_Button(this);
  UnconfirmButton->Picture = GuiCanvas().PictureIndex("saf002");
  UnconfirmButton->SetBounds(398, 361, 56, 30);
  UnconfirmButton->OnClick = [this] { UnconfirmClick(); };
  CloseButton = new Tzu_CloseButton(this);
  CloseButton->Picture = GuiCanvas().PictureIndex("cls002");
  CloseButton->SetBounds(510, 17, 16, 16);
  CloseButton->OnClick = [] {
    if (QI_PlayerTradeHandle)
      QI_PlayerTradeHandle->CloseClick();
  };
}

TQI_PlayerTradeItemForm::~TQI_PlayerTradeItemForm() {
  if (QI_PlayerTradeItemForm == this)
    QI_PlayerTradeItemForm = nullptr;
}

void TQI_PlayerTradeItemForm::ConfirmClick() {
  if (zu_MsgSender)
    zu_MsgSender->SendTradeAnswer(1);
  // TODO(TW_DevilForm): the little ghost leaves ("小鬼离开了", 151/41) when
  // it is out and the own character holds no usable item 45030.
}

void TQI_PlayerTradeItemForm::UnconfirmClick() {
  if (zu_MsgSender)
    zu_MsgSender->SendTradeAnswer(2);
}

std::string TQI_PlayerTradeItemForm::FilterName(const std::string &text) {
  std::string out;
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
  canvas.DrawPicture(Picture, false, Left, Top);
  const int32_t numberBox = canvas.PictureIndex("NumBx");
  for (const auto &[x, y] : {std::pair{49, 371}, {199, 371}, {49, 306}, {199, 306}})
    canvas.DrawPicture(numberBox, true, Left + x, Top + y);
  const TQI_PlayerTradeHandle *trade = QI_PlayerTradeHandle.get();
  if (!trade)
    return;
  canvas.DrawText(kFontSmall, Left + 58, Top + 366, 0, 0xFFE0, 0, 300, 20, trade->Status, true);
  canvas.DrawText(kFontSmall, Left + 284, Top + 50, 0, 0xFFFF, 0xF800, 100, 20, FilterName(trade->OwnName), false);
  canvas.DrawText(kFontSmall, Left + 400, Top + 50, 0, 0xFFFF, 0xF800, 100, 20, FilterName(trade->PartnerName), false);
  auto number = [&](int32_t x, int32_t y, uint32_t v) {
    canvas.DrawText(kFontSmall, Left + x, Top + y, 0, 0xF800, 0, 100, 20, Format("%u", v), true);
  };
  number(162, 341, zu_Role ? zu_Role->Money : 0);
  number(305, 335, trade->OwnMoney);
  number(415, 335, trade->PartnerMoney);
  for (long c = 0; c <= 1; ++c)
    for (long r = 0; r <= 5; ++r) {
      const auto y = static_cast<int32_t>(Top + 79 + 40 * r);
      canvas.DrawItemIcon(static_cast<int32_t>(Left + 295 + 40 * c), y, true, trade->OwnOffer[c][r].ItemId);
      canvas.DrawItemIcon(static_cast<int32_t>(Left + 404 + 40 * c), y, true, trade->PartnerOffer[c][r].ItemId);
    }
}

void TQI_PlayerTradeItemForm::Render(Tzu_MenuHandler &handler) { RenderWindow(handler); }

// ---- the trade ----

TQI_PlayerTradeHandle::TQI_PlayerTradeHandle() {
  // One trade window at a time: a window left by an earlier trade goes,
  // or it would stay registered with nobody to free it.
  CloseTradeWindow();
  auto *form = new TQI_PlayerTradeItemForm();
  QI_PlayerTradeItemForm = form;
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(form);
    zu_MenuHandler->SetFormVisible(form, true);
    zu_MenuHandler->SetFocus(form);
    zu_MenuHandler->SetModal(true, form);
  } else {
    form->Visible = true;
  }
  OwnName = OwnCharacterName();
}

void TQI_PlayerTradeHandle::SetTraders(int32_t first, int32_t second) {
  OwnName = OwnCharacterName();
  const std::string a = NameOf(first);
  PartnerName = a != OwnName ? a : NameOf(second);
}

void TQI_PlayerTradeHandle::AddOwnItem(uint16_t itemId, uint16_t value, uint8_t extra) {
  TTradeSlot *slot = FirstEmpty(OwnOffer);
  if (!slot)
    return;
  *slot = {itemId, value, extra, 0};
  if (zu_Role)
    zu_Role->RemoveItem(itemId, value, extra, 0);
  ++OwnCount;
}

void TQI_PlayerTradeHandle::RemoveOwnItem(uint16_t itemId, uint16_t value, uint8_t extra) {
  TTradeSlot *slot = FirstHolding(OwnOffer, itemId, value, extra);
  if (!slot)
    return;
  *slot = {};
  --OwnCount;
  if (zu_Role && zu_Role->AddItem(itemId, value, extra, 0) == 0)
    zu_Role->ReportRefusedAdd("RemoveOwnItem", itemId, value, extra);
}

void TQI_PlayerTradeHandle::AddPartnerItem(uint16_t itemId, uint16_t value, uint8_t extra) {
  TTradeSlot *slot = FirstEmpty(PartnerOffer);
  if (!slot)
    return;
  *slot = {itemId, value, extra, 0};
  ++PartnerCount;
}

void TQI_PlayerTradeHandle::RemovePartnerItem(uint16_t itemId, uint16_t value, uint8_t extra) {
  TTradeSlot *slot = FirstHolding(PartnerOffer, itemId, value, extra);
  if (!slot)
    return;
  *slot = {};
  --PartnerCount;
}

void TQI_PlayerTradeHandle::SetOwnStake(uint32_t amount) {
  OwnMoney = amount;
  if (!zu_Role || amount > zu_Role->Money)
    return;
  zu_Role->Money -= amount;
  OwnMoneyTaken += amount;
}

void TQI_PlayerTradeHandle::ReturnOwnItems() {
  for (long c = 0; c <= 1; ++c)
    for (long r = 0; r <= 5; ++r) {
      TTradeSlot &s = OwnOffer[c][r];
      if (s.ItemId == 0)
        continue;
      if (zu_Role && zu_Role->AddItem(s.ItemId, s.Value, s.Extra, s.State) == 0)
        zu_Role->ReportRefusedAdd("ReturnOwnItems", s.ItemId, s.Value, s.Extra);
      s = {};
    }
  OwnCount = 0;
}

void TQI_PlayerTradeHandle::GiveBackOwnStakes() {
  if (zu_Role)
    zu_Role->Money += OwnMoneyTaken;
  OwnMoneyTaken = 0;
  OwnMoney = 0;
  PartnerConfirmed = 0;
  ReturnOwnItems();
}

void TQI_PlayerTradeHandle::Complete() {
  if (!zu_Role)
    return;
  zu_Role->Money += PartnerMoney;
  for (long c = 0; c <= 1; ++c)
    for (long r = 0; r <= 5; ++r) {
      const TTradeSlot &s = PartnerOffer[c][r];
      if (s.ItemId != 0 && zu_Role->AddItem(s.ItemId, s.Value, s.Extra, s.State) == 0)
        zu_Role->ReportRefusedAdd("Complete", s.ItemId, s.Value, s.Extra);
    }
}

void TQI_PlayerTradeHandle::AskFinalConfirm() {
  if (zu_OKCancelForm)
    zu_OKCancelForm->AskWithTag(kFinishTag, "你确认要完成此交易吗？", [](bool ok, int32_t) { FinalAnswer(ok); });
}

void TQI_PlayerTradeHandle::FinalAnswer(bool yes) {
  if (zu_MsgSender)
    zu_MsgSender->SendTradeAnswer(yes ? 3 : 4);
  if (yes) {
    if (zu_MenuHandler && QI_PlayerTradeItemForm)
      zu_MenuHandler->SetModal(true, QI_PlayerTradeItemForm);
    return;
  }
  CancelTradeLocally();
}

void TQI_PlayerTradeHandle::CloseClick() {
  if (zu_MsgSender)
    zu_MsgSender->SendTradeAnswer(0);
}

void CloseTradeWindow() {
  TQI_PlayerTradeItemForm *form = QI_PlayerTradeItemForm;
  QI_PlayerTradeItemForm = nullptr;
  if (!form)
    return;
  if (!zu_MenuHandler) {
    delete form;
    return;
  }
  zu_MenuHandler->UnregisterForm(form);
  zu_MenuHandler->QueueHide(form);
  zu_MenuHandler->QueueFree(form);
}

void CancelTradeLocally() {
  if (!QI_PlayerTradeHandle)
    return;
  QI_PlayerTradeHandle->GiveBackOwnStakes();
  QI_PlayerTradeHandle.reset();
  CloseTradeWindow();
}

void FreeTradeWindows() {
  QI_PlayerTradeHandle.reset();
  CloseTradeWindow();
}

} // namespace zu
