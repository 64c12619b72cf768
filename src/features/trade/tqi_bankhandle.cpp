#include "features/trade/tqi_bankhandle.h"

#include "base/pstring.h"
#include "hud/tzu_dialogs.h"
#include "net/zu_msgsender.h"

namespace zu {

std::unique_ptr<TQI_BankHandle> QI_BankHandle;

TQI_BankHandle &GetBankHandle() {
  if (!QI_BankHandle)
    QI_BankHandle = std::make_unique<TQI_BankHandle>();
  return *QI_BankHandle;
}

void TQI_BankHandle::AskWithdrawAmount() {
  // TODO(Tzu_TalkForm): the dialogue window is hidden.
  if (!zu_TextInputForm)
    return;
  const int32_t balance = DepositBalance;
  zu_TextInputForm->AskNumber("请输入金额 1.." + IntToStr(balance), balance, [balance](bool ok, int32_t amount) {
    if (ok && amount >= 1 && amount <= balance && zu_MsgSender)
      zu_MsgSender->SendBankMoney(1, amount);
  });
}

void TQI_BankHandle::ShowStoredItems() {
  // TODO(TQI_BankReciveObjForm): the withdrawal window lists the expanded
  // list, or says "您没有任何物品" when it is empty.
}

void TQI_BankHandle::ClearSelection() {
  for (auto &s : Selections)
    s.clear();
}

} // namespace zu
