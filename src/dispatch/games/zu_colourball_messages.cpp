// Message 151, sub-codes 11 to 30: the lotto characters. The server's list
// of the own characters fills the collection window (or, while a trade is
// open, the trade window's held counts); top-ups, exchange results, trade
// invitations and the partner's offer and confirmations come here too.
#include "base/chat_out.h"
#include "dispatch/games/zu_amusement_messages.h"
#include "dispatch/zu_dispatch.h"
#include "features/lottery/tw_changegiftform.h"
#include "features/lottery/tw_changewordform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

const Tzu_Man *BallManOnMap(int32_t id) { return zu_ManManager ? zu_ManManager->FindMan(id) : nullptr; }

// Without a role the mode is 0, which sends a character list to the collection window.
uint8_t ExchangeMode() { return zu_Role ? zu_Role->CardExchangeFlag : 0; }

// The exchange flag picks the window: 0 the collection, 1 the trade, while another value drops the
// list. Open() comes first because the form pointer is used right after it, and the counts are set
// before the window is shown modally.
void OnCharacterList(const std::string &records) {
  switch (ExchangeMode()) {
  case 0:
    TW_ChangeGiftForm::Open();
    W_ChangeGiftForm->SetCounts(records);
    W_ChangeGiftForm->ShowModal();
    break;
  case 1:
    TW_ChangeWordForm::Open();
    W_ChangeWordForm->SetHeldCounts(records);
    W_ChangeWordForm->ShowModal();
    break;
  default:
    break;
  }
}

void OnTopUp(uint8_t result, uint8_t c) {
  if (result == 2) {
    SystemNote("彩球卡储值失败");
    return;
  }
  if (result != 1)
    return;
  TW_ChangeGiftForm::Open();
  // The server counts characters from 1 and the form from 0, so c = 5 adds index 4. The value 18
  // is no single character but opens the choice window.
  if (c >= 1 && c <= 17)
    W_ChangeGiftForm->AddStoredChar(c - 1);
  else if (c == 18)
    TW_ChooseWordForm::Open();
}

void OnBallInvitation(int32_t id) {
  const Tzu_Man *man = BallManOnMap(id);
  if (!man || !zu_OKCancelForm)
    return;
  // The inviter's id travels as the dialog's tag, which ties the later answer to that player.
  zu_OKCancelForm->AskWithTag(id, man->GetName() + "想与你换彩球卡，是否同意？", OnCardExchangeAnswer);
}

int32_t ExchangePartner() { return zu_Role ? zu_Role->CardExchangePartner : 0; }

void OnBallInvitationAnswer(int32_t id, uint8_t result) {
  if (!BallManOnMap(id))
    return;
  // An exchange already open with someone else is not taken over.
  if (ExchangePartner() != 0 && ExchangePartner() != id)
    return;
  // Acceptance sets the flag before the request goes out, so a character list that arrives
  // afterwards fills the trade window. Showing that window modally is left to OnCharacterList.
  if (result == 1) {
    if (zu_Role) {
      zu_Role->CardExchangeFlag = 1;
      zu_Role->CardExchangePartner = id;
    }
    TW_ChangeWordForm::Open();
    W_ChangeWordForm->SetPartnerName(id);
    if (zu_MsgSender)
      zu_MsgSender->SendRequest162Sub1();
  } else if (result == 2) {
    SystemNote("拒绝与你换彩球卡");
  }
}

// Lets a partner's offer or money arrive before the trade window exists. A window that is already
// there is left untouched.
void EnsureTradeShown() {
  if (W_ChangeWordForm)
    return;
  TW_ChangeWordForm::Open();
  W_ChangeWordForm->ShowModal();
}

// The partner's offer: characters outside 1..22 are skipped.
void OnPartnerOffer(const std::string &records) {
  EnsureTradeShown();
  W_ChangeWordForm->ClearList(1);
  // Each record has three bytes, the character and a 16-bit value; an incomplete one at the end is
  // ignored, so 7 bytes give two records.
  for (std::size_t at = 0; at + 3 <= records.size(); at += 3) {
    const auto n = static_cast<uint8_t>(records[at]);
    if (n >= 1 && n <= kLottoChars)
      W_ChangeWordForm->SetPartnerItem(n - 1, PayloadU16(records, at + 1));
  }
}

// The window and the partner go before the result is looked at, so an unknown result ends the
// trade too, just without a line. With the partner at 0, a late re-confirmation is ignored.
void OnTradeEnd(uint8_t result) {
  TW_ChangeWordForm::CloseAndFree();
  if (zu_Role)
    zu_Role->CardExchangePartner = 0;
  if (result == 1)
    SystemNote("交易成功");
  else if (result == 0 || result == 2)
    SystemNote("交易取消");
}

void OnConfirmed(int32_t id) {
  if (!W_ChangeWordForm || !BallManOnMap(id))
    return;
  const Tzu_Man *own = zu_ManManager ? zu_ManManager->OwnMan : nullptr;
  const bool ownMark = own && own->RoleId == id;
  // Only the own side and the exchange's partner confirm.
  if (!ownMark && id != ExchangePartner())
    return;
  // Side 0 is the own one and side 1 the partner's, as in the other calls to this form.
  W_ChangeWordForm->MarkConfirmed(ownMark ? 0 : 1);
  SystemNote("对方已经确认了");
}

} // namespace

// Byte 0 is the sub-code and the fields start at offset 1. An unlisted sub-code is ignored.
void HandleColourBallCardMessage(TStageHandlers &, const std::string &p) {
  switch (PayloadU8(p, 0)) {
  case 11:
    OnCharacterList(PayloadRest(p, 1));
    break;
  case 12:
    OnTopUp(PayloadU8(p, 1), PayloadU8(p, 2));
    break;
  case 14: {
    const uint8_t result = PayloadU8(p, 1);
    if (result == 1)
      SystemNote("兑奖成功");
    else if (result == 2)
      SystemNote("兑奖失败");
    break;
  }
  case 15:
    OnBallInvitation(PayloadI32(p, 1));
    break;
  case 16:
    OnBallInvitationAnswer(PayloadI32(p, 1), PayloadU8(p, 5));
    break;
  case 17:
    OnPartnerOffer(PayloadRest(p, 1));
    break;
  case 18:
    // The re-confirmation names nobody: it counts only while an exchange
    // with a partner is open.
    if (W_ChangeWordForm && ExchangePartner() != 0) {
      SystemNote("对方已经再度确认了");
      W_ChangeWordForm->MarkTradeConfirmed(1);
    }
    break;
  case 19:
    OnTradeEnd(PayloadU8(p, 1));
    break;
  case 20:
    OnConfirmed(PayloadI32(p, 1));
    break;
  case 22: {
    // The cast keeps the bit pattern, so amounts above 2147483647 arrive whole instead of
    // negative.
    const auto amount = static_cast<uint32_t>(PayloadI32(p, 1));
    EnsureTradeShown();
    W_ChangeWordForm->SetMoney(1, amount);
    break;
  }
  default:
    break;
  }
}

void RegisterColourBallHandlers(TMessageTable &table) {
  // The sub-code argument can be dropped because the handler reads it again from byte 0 of the
  // payload.
  table.Register151(TMessageTable::Range151::Range11to30, "HandleColourBallCardMessage",
                    [](TStageHandlers &c, uint8_t, const std::string &p) { HandleColourBallCardMessage(c, p); });
}

} // namespace zu
