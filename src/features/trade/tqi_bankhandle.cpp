#include "features/trade/tqi_bankhandle.h"

#include "base/pstring.h"
#include "hud/tzu_dialogs.h"
#include "hud/tzu_noteform.h"
#include "hud/tzu_talkform.h"
#include "net/zu_msgsender.h"
#include "shell/zu_itemtable.h"

namespace zu {

std::unique_ptr<TQI_BankHandle> QI_BankHandle;
std::unique_ptr<TQI_BankReciveObjForm> QI_BankReciveObjForm;

TQI_BankHandle &GetBankHandle() {
  if (!QI_BankHandle)
    QI_BankHandle = std::make_unique<TQI_BankHandle>();
  return *QI_BankHandle;
}

void TQI_BankHandle::AskWithdrawAmount() {
  HideTalkForm();
  if (!zu_TextInputForm)
    return;
  const int32_t balance = DepositBalance;
  zu_TextInputForm->AskNumber("请输入金额 1.." + IntToStr(balance), balance, [balance](bool ok, int32_t amount) {
    if (ok && amount >= 1 && amount <= balance && zu_MsgSender)
      zu_MsgSender->SendBankMoney(1, amount);
  });
}

void TQI_BankHandle::ShowStoredItems() {
  if (ExpandedCount == 0) {
    SystemNote("您没有任何物品");
    return;
  }
  if (!QI_BankReciveObjForm)
    QI_BankReciveObjForm = std::make_unique<TQI_BankReciveObjForm>();
  // TODO(TQI_BankReciveObjForm): registered and shown once it draws.
  QI_BankReciveObjForm->ListBox.clear();
  for (int32_t i = 0; i < ItemTableCount; ++i) {
    const TTableEntry &r = ItemTable[i];
    const uint16_t id = static_cast<uint16_t>(r.ItemId);
    const std::string name = zu_ItemTable ? ItemRecordOf(id).name() : IntToStr(id);
    QI_BankReciveObjForm->ListBox.push_back(name + " x" + IntToStr(r.Count));
  }
}

void TQI_BankHandle::ClearSelection() {
  for (auto &s : Selections)
    s.clear();
}

} // namespace zu
