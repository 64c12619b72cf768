/*
 * Keeps the client's copy of one trade between two players and moves the own character's goods
 * along with it. One global handle holds both offers, the counts and the stakes; its constructor
 * opens the window, and SetTraders then fills in the ids and names. Own items and money leave
 * zu_Role when the server reports them on offer. A cancelled trade therefore has to pass through
 * GiveBackOwnStakes before the handle is reset, while Complete only adds the partner's goods.
 * Replies to the server go out through zu_MsgSender as small action numbers.
 */
#include "features/trade/tqi_playertradehandle.h"

#include "base/pstring.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "world/registries/tzu_playermanager.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TQI_PlayerTradeHandle> QI_PlayerTradeHandle;

namespace {

constexpr int32_t kFinishTag = 929;

std::string NameOf(int32_t id) {
  if (IsTradeGmId(id))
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
  // Id 0 marks an empty place, so without this test a search for item 0 could match an empty place
  // and the caller would lower its count for nothing.
  if (itemId == 0)
    return nullptr;
  return FirstSlot(offer,
                   [&](const TTradeSlot &s) { return s.ItemId == itemId && s.Value == value && s.Extra == extra; });
}

} // namespace

bool IsTradeGmId(int32_t roleId) { return roleId >= 351 && roleId <= 360; }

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
  form->UpdateScrollRange();
  OwnName = OwnCharacterName();
}

void TQI_PlayerTradeHandle::SetTraders(int32_t first, int32_t second) {
  FirstId = first;
  SecondId = second;
  OwnId = zu_Role ? zu_Role->RoleId : 0;
  OwnName = OwnCharacterName();
  const std::string a = NameOf(first);
  // If the two names are "A" and "B" and the own name is "A", the first equals it and "B" is
  // taken. An unknown first player has an empty name, which also differs from "A", so the
  // partner's name stays empty.
  PartnerName = a != OwnName ? a : NameOf(second);
}

int32_t TQI_PlayerTradeHandle::SideOf(int32_t roleId) const {
  if (roleId != FirstId && roleId != SecondId)
    return 0;
  return roleId == OwnId ? 1 : 2;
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
  // The item returns to the bags only when a place held it, so a report about an item that is not
  // on offer cannot create one.
  if (!slot)
    return;
  *slot = {};
  --OwnCount;
  if (zu_Role && zu_Role->AddItem(itemId, value, extra, 0) == 0)
    zu_Role->ReportRefusedAdd("RemoveOwnItem", itemId, value, extra);
}

uint8_t TQI_PlayerTradeHandle::ReportedExtra(bool own, uint8_t action, uint16_t itemId, uint16_t value, uint8_t first,
                                             uint8_t last) const {
  const auto names = [&](uint8_t extra) {
    if (action == 1)
      return own && zu_Role && zu_Role->CountItemExact(itemId, value, extra) > 0;
    // FirstHolding needs a writable offer and this method is const, so it searches a copy.
    TTradeOffer offer = own ? OwnOffer : PartnerOffer;
    return FirstHolding(offer, itemId, value, extra) != nullptr;
  };
  // Say an item is taken out with first 0 and last 7, and the offer holds it only with extra 7:
  // first names nothing, last does, so 7 is returned. For an item the partner lays in, neither
  // byte can be checked and first is used.
  return !names(first) && names(last) ? last : first;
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
  OwnStake = amount;
  if (!zu_Role)
    return;
  // With 100 held, a stake of 30 leaves 70. A later stake of 50 first restores 100, then leaves
  // 50. A stake of 200 restores 100 and takes nothing, which also keeps the unsigned subtraction
  // from wrapping.
  zu_Role->Money += OwnMoneyTaken;
  OwnMoneyTaken = 0;
  if (amount > zu_Role->Money)
    return;
  zu_Role->Money -= amount;
  OwnMoneyTaken = amount;
}

void TQI_PlayerTradeHandle::ReturnOwnItems() {
  for (long c = 0; c <= 1; ++c)
    for (long r = 0; r <= 5; ++r) {
      TTradeSlot &s = OwnOffer[c][r];
      if (s.ItemId == 0)
        continue;
      if (zu_Role && zu_Role->AddItem(s.ItemId, s.Value, s.Extra, s.State) == 0)
        zu_Role->ReportRefusedAdd("ReturnOwnItems", s.ItemId, s.Value, s.Extra);
      // Emptying the place keeps a second call from adding the same item again.
      s = {};
    }
  OwnCount = 0;
}

void TQI_PlayerTradeHandle::GiveBackOwnStakes() {
  if (zu_Role)
    zu_Role->Money += OwnMoneyTaken;
  OwnMoneyTaken = 0;
  OwnStake = 0;
  OwnMoneyOffered = 0;
  PartnerConfirmed = 0;
  ReturnOwnItems();
}

void TQI_PlayerTradeHandle::Complete() {
  if (!zu_Role)
    return;
  // The own goods left zu_Role when they were offered, so nothing is subtracted here. The offer
  // and PartnerMoney are not cleared, so this must run once per trade.
  zu_Role->Money += PartnerMoney;
  for (long c = 0; c <= 1; ++c)
    for (long r = 0; r <= 5; ++r) {
      const TTradeSlot &s = PartnerOffer[c][r];
      if (s.ItemId != 0 && zu_Role->AddItem(s.ItemId, s.Value, s.Extra, s.State) == 0)
        zu_Role->ReportRefusedAdd("Complete", s.ItemId, s.Value, s.Extra);
    }
}

void TQI_PlayerTradeHandle::AskFinalConfirm() {
  // FinalAnswer is static and the callback captures nothing, so an answer given after the handle
  // is gone touches no freed object.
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
  CancelLocally();
}

void TQI_PlayerTradeHandle::CancelLocally() { CancelTradeLocally(); }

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
  // The handle holds the only record of what was taken, so the goods must go back before the
  // reset.
  QI_PlayerTradeHandle->GiveBackOwnStakes();
  QI_PlayerTradeHandle.reset();
  CloseTradeWindow();
}

void FreeTradeWindows() {
  // Unlike CancelTradeLocally, this returns nothing to zu_Role.
  QI_PlayerTradeHandle.reset();
  CloseTradeWindow();
}

} // namespace zu
