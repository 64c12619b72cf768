// The bank ("钱庄"): money results (38), item results (39), what the bank
// holds (40) and the storage fee of an item (136). The own money and bags
// follow the server's figures; the prompts that follow belong to the bank
// handle.
#include <algorithm>

#include "base/errors.h"
#include "base/pstring.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/stage_handlers.h"
#include "dispatch/zu_dispatch.h"
#include "dispatch/zu_handler_families.h"
#include "features/trade/tqi_bankhandle.h"
#include "features/trade/tqi_bankwindows.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_payload.h"
#include "world/registries/zu_take.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr uint16_t kMedicineChestItem = 58099;
constexpr std::size_t kBankLineMax = 87;

constexpr auto BankMessagesLine = &SystemNote;

void BankChatLine(const std::string &text, uint8_t kind) {
  if (zu_NoteForm)
    zu_NoteForm->AddChatLine(text, kind, -1, 1);
}

int32_t BankMessagesNonNegative(int32_t v) { return PayloadNonNegative(v, "negative amount in a bank message"); }

void BankMessagesSetOwnMoney(int32_t money) {
  if (zu_Role)
    zu_Role->Money = static_cast<uint32_t>(BankMessagesNonNegative(money));
}

std::string BankMessagesItemName(uint16_t id) { return zu_ItemTable ? ItemRecordOf(id).name() : std::string(); }

std::string FeeQuestion(const std::string &name, int64_t fee) {
  return name + " " + "此物品储存的费用共要" + IntToStr(fee) + "元" + "请问您愿意储存吗";
}

void AskStorageFee(int32_t tag, const std::string &question) {
  if (!zu_OKCancelForm)
    return;
  zu_OKCancelForm->AskWithTag(tag, question, [](bool ok, int32_t n) {
    if (QI_BankItemForm)
      QI_BankItemForm->ConfirmStore(ok, n);
  });
}

} // namespace

void TStageHandlers::OnBankMoneyResult(const std::string &p) {
  const uint8_t kind = PayloadU8(p, 0);
  const int32_t amount = BankMessagesNonNegative(PayloadI32(p, 1));
  const int32_t money = BankMessagesNonNegative(PayloadI32(p, 5));
  BankMessagesSetOwnMoney(money);
  switch (kind) {
  case 0:
    BankMessagesLine("您已经成功存入" + IntToStr(amount) + "元");
    break;
  case 1:
    BankMessagesLine("您已经成功提出" + IntToStr(amount) + "元");
    break;
  case 2:
    BankMessagesLine("你已成功汇款给" + PayloadRest(p, 9) + "  " + IntToStr(amount) + "元，目前余额：" +
                     IntToStr(money));
    break;
  case 3:
    BankChatLine("你收到" + PayloadRest(p, 9) + "汇给你" + " " + IntToStr(amount) + "元", 12);
    break;
  default:
    break;
  }
  QI_BankHandle.reset();
}

void TStageHandlers::OnBankItemResult(const std::string &p) {
  const uint8_t kind = PayloadU8(p, 0);
  const uint16_t itemId = PayloadU16(p, 1), value = PayloadU16(p, 3), count = PayloadU16(p, 5);
  if (kind == 0) {
    const int32_t money = BankMessagesNonNegative(PayloadI32(p, 7));
    const uint8_t quality = PayloadU8(p, 11);
    if (zu_Role) {
      if (itemId == kMedicineChestItem)
        zu_Role->ClearMedicineChest();
      // A piece waiting in state 20 goes when no free one is left. Once
      // neither is found the bag holds no more of it: the rest of a count
      // the server sent too high would only search again (up to 65,535
      // times).
      for (uint16_t i = 0; i < count; ++i)
        if (zu_Role->RemoveItem(itemId, value, quality, 0) == 0 && zu_Role->RemoveItem(itemId, value, quality, 20) == 0)
          break;
    }
    BankChatLine("钱庄老板:您的" + BankMessagesItemName(itemId) + "已经成功存入钱庄", 10);
    BankMessagesSetOwnMoney(money);
  } else if (kind == 1) {
    BankChatLine(CutGbkText("钱庄老板:您已经成功提出" + BankMessagesItemName(itemId), kBankLineMax), 10);
    const uint8_t quality = zu_ItemTable ? ItemRecordOf(itemId).maxDurability() : 0;
    if (zu_Role)
      // A full bag stays full: stop at the first piece that finds no room.
      for (uint16_t i = 0; i < count; ++i)
        if (zu_Role->AddItem(itemId, value, quality, 0) == 0)
          break;
    if (zu_MsgSender)
      zu_MsgSender->SendOpenBank();
  }
}

void TStageHandlers::OnBankContents(const std::string &p) {
  if (!QI_BankHandle)
    return;
  const int32_t balance = PayloadI32(p, 0);
  const std::size_t records = (p.size() - 4) / 7;
  // The bank holds at most 1,001 lines; a longer list is refused whole.
  if (records > static_cast<std::size_t>(TQI_BankHandle::kLines))
    throw ERangeError("bank list of " + std::to_string(records) + " records");
  TQI_BankHandle &bank = *QI_BankHandle;
  if (QI_BankReciveObjForm)
    QI_BankReciveObjForm->List->Clear();
  BankBalance = balance;
  // The lines keep the order of their texts "id@value@@quality@@@count".
  std::vector<std::pair<std::string, TBankLineRec>> sorted;
  for (std::size_t i = 0; i < records; ++i) {
    const std::size_t at = 4 + 7 * i;
    const uint16_t id = PayloadU16(p, at), value = PayloadU16(p, at + 2), count = PayloadU16(p, at + 5);
    const uint8_t quality = PayloadU8(p, at + 4);
    // A line of an item the table does not know cannot be shown nor taken
    // out by name: it is left out.
    int index = 0;
    if (zu_ItemTable)
      ItemRecordOf(id, index);
    if (index == 0)
      continue;
    sorted.emplace_back(IntToStr(id) + "@" + IntToStr(value) + "@@" + IntToStr(quality) + "@@@" + IntToStr(count),
                        TBankLineRec{id, count, value, quality});
  }
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  bank.Lines = {};
  for (std::size_t i = 0; i < sorted.size(); ++i)
    bank.Lines[static_cast<long>(i)] = sorted[i].second;
  bank.LineCount = static_cast<int32_t>(sorted.size());
  bank.CountPieces();
  if (bank.OpenMode == 0) {
    if (balance != 0) {
      bank.AskWithdrawAmount();
    } else {
      BankMessagesLine("您在钱庄没有任何存款");
      QI_BankHandle.reset();
      HideTalkForm();
    }
  } else if (bank.OpenMode == 1) {
    if (BankPieceCount != 0) {
      bank.ShowTakeOutList();
    } else {
      BankMessagesLine("您没有任何物品");
      if (TQI_BankReciveObjForm *window = QI_BankReciveObjForm) {
        if (zu_MenuHandler) {
          zu_MenuHandler->UnregisterForm(window);
          zu_MenuHandler->SetFormVisible(window, false);
        }
        window->SetVisible(false);
        window->List->Clear();
      }
    }
  }
}

void TStageHandlers::OnBankStorageFee(const std::string &p) {
  TPayloadTake take(p);
  const uint16_t itemId = take.U16(), value = take.U16();
  const uint8_t quality = take.U8();
  // The field reader refuses a double word with the top bit set.
  const int32_t fee = BankMessagesNonNegative(take.I32());
  TQI_BankHandle &bank = GetBankHandle();
  bank.StoreItemCode = itemId;
  bank.StoreItemValue = value;
  bank.StoreQuality = quality;
  BankStoreFee = fee;
  bankStoreItemName = BankMessagesItemName(itemId);
  if (BankStoreOnePiece == 1) {
    AskStorageFee(1, FeeQuestion(bankStoreItemName, fee));
    return;
  }
  if (zu_TextInputForm)
    zu_TextInputForm->AskNumber("您将存入" + bankStoreItemName + "  请输入数量 1.." + IntToStr(BankCandidateCount),
                                BankCandidateCount,
                                [this](bool ok, int32_t count) { OnBankStoreCountEntered(ok, count); });
}

void TStageHandlers::OnBankStoreCountEntered(bool ok, int32_t count) {
  if (zu_MenuHandler && QI_BankItemForm)
    zu_MenuHandler->SetModal(true, QI_BankItemForm);
  if (!QI_BankHandle)
    return;
  TQI_BankHandle &bank = *QI_BankHandle;
  if (!ok || count == -1 || count == 0) {
    bank.ClearCandidates();
    return;
  }
  if (count > BankCandidateCount) {
    BankMessagesLine("您没有那么多 " + bankStoreItemName + " 请重新输入");
    bank.ClearCandidates();
    return;
  }
  // The whole fee must fit the 32 bits it travels in; otherwise the answer
  // is dropped.
  const int64_t total = int64_t{count} * BankStoreFee;
  if (count < 0 || total > INT32_MAX) {
    bank.ClearCandidates();
    return;
  }
  AskStorageFee(count, FeeQuestion(bankStoreItemName, total));
}

void RegisterBankHandlers(TMessageTable &table) {
  table.Register(38, "OnBankMoneyResult", &TStageHandlers::OnBankMoneyResult);
  table.Register(39, "OnBankItemResult", &TStageHandlers::OnBankItemResult);
  table.Register(40, "OnBankContents", &TStageHandlers::OnBankContents);
  table.Register(136, "OnBankStorageFee", &TStageHandlers::OnBankStorageFee);
}

} // namespace zu
