/*
 * Carries one bank operation from its prompt or list to the request sent through zu_MsgSender.
 * Prompts answer later through callbacks, which look QI_BankHandle up again instead of capturing
 * the handle, since the operation may have ended meanwhile. The handle and the two window pointers
 * live and die together: the constructor makes the windows, and resetting the handle, directly or
 * through Close, frees them. Answers are checked before PortableBankStep, because that step
 * already sends an item use ahead of the bank request.
 */
#include "features/trade/tqi_bankhandle.h"

#include <algorithm>
#include <limits>

#include "base/pstring.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "features/trade/tqi_bankwindows.h"
#include "features/trade/transferable.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "hud/system/zu_formkit.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

std::unique_ptr<TQI_BankHandle> QI_BankHandle;
TQI_BankReciveObjForm *QI_BankReciveObjForm = nullptr;
TQI_BankItemForm *QI_BankItemForm = nullptr;

int32_t BankBalance = 0;
int32_t BankPieceCount = 0;
int32_t BankStoreFee = 0;
uint8_t BankStoreOnePiece = 0;
int32_t BankCandidateCount = 0;
TqiTime BankClickTimer;

namespace {

constexpr uint16_t kPortableBankItems[] = {48012, 48015};

// Without a role the money counts as 0, so just an amount of 0 passes the money tests.
uint32_t OwnMoney() { return zu_Role ? zu_Role->Money : 0; }

} // namespace

// Accepts surrounding blanks, one optional sign and one to twelve digits: " -250 " gives -250,
// while "+", "1a" and an empty text fail. The output is written only on success.
bool ReadWholeNumber(const std::string &text, int64_t &out) {
  const std::string t = Trim(text);
  std::size_t i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == '-' || t[i] == '+'))
    negative = t[i++] == '-';
  if (i == t.size() || t.size() - i > 12)
    return false;
  int64_t v = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9')
      return false;
    // Twelve digits reach at most 999999999999, so this cannot overflow 64 bits.
    v = v * 10 + (t[i] - '0');
  }
  out = negative ? -v : v;
  return true;
}

TQI_BankHandle &GetBankHandle() {
  if (!QI_BankHandle)
    QI_BankHandle = std::make_unique<TQI_BankHandle>();
  return *QI_BankHandle;
}

TQI_BankHandle::TQI_BankHandle() {
  // When GetBankHandle creates the handle, QI_BankHandle is still null during this constructor, so
  // the window constructors must not depend on it.
  formkit::CloseAndQueueFree(QI_BankReciveObjForm);
  formkit::CloseAndQueueFree(QI_BankItemForm);
  QI_BankReciveObjForm = new TQI_BankReciveObjForm();
  QI_BankItemForm = new TQI_BankItemForm();
  QI_BankItemForm->UpdateScrollRanges();
  BankClickTimer = TqiTime();
  BankClickTimer.Start();
  BankStoreOnePiece = 0;
}

TQI_BankHandle::~TQI_BankHandle() {
  // The globals are cleared before the windows are given up for freeing, so code reached from
  // those calls finds no window through them.
  TQI_BankReciveObjForm *takeOut = QI_BankReciveObjForm;
  TQI_BankItemForm *items = QI_BankItemForm;
  QI_BankReciveObjForm = nullptr;
  QI_BankItemForm = nullptr;
  formkit::CloseAndQueueFree(takeOut);
  formkit::CloseAndQueueFree(items);
}

void TQI_BankHandle::Close() {
  if (zu_MenuHandler && QI_BankReciveObjForm) {
    zu_MenuHandler->UnregisterForm(QI_BankReciveObjForm);
    zu_MenuHandler->QueueHide(QI_BankReciveObjForm);
    zu_MenuHandler->SetModal(false, QI_BankItemForm);
  }
  if (zu_MenuHandler && QI_BankItemForm) {
    zu_MenuHandler->UnregisterForm(QI_BankItemForm);
    zu_MenuHandler->QueueHide(QI_BankItemForm);
  }
  // This runs the destructor, which clears both window pointers; the menu handler calls above
  // therefore have to come first.
  QI_BankHandle.reset();
  HideTalkForm();
}

void TQI_BankHandle::ClearCandidates() {
  CandidateCodes.clear();
  CandidateValues.clear();
  CandidateQualities.clear();
}

// ---- money ----

void TQI_BankHandle::AskDepositAmount() {
  HideTalkForm();
  if (!zu_TextInputForm)
    return;
  zu_TextInputForm->AskText("请输入存款金额", [](bool ok, const std::string &text) {
    int64_t amount = 0;
    if (!ok || !QI_BankHandle || !ReadWholeNumber(text, amount) || amount < 0)
      return;
    // Compared in 64 bits, because a typed amount may have twelve digits and exceed what 32 bits
    // hold.
    if (static_cast<int64_t>(OwnMoney()) >= amount) {
      PortableBankStep();
      if (zu_MsgSender)
        zu_MsgSender->SendBankMoney(0, amount);
    } else {
      SystemNote("您的钱不够喔");
      QI_BankHandle.reset();
    }
  });
}

void TQI_BankHandle::AskWithdrawAmount() {
  if (zu_TextInputForm)
    zu_TextInputForm->AskText("请输入金额 1.." + IntToStr(BankBalance), [](bool ok, const std::string &text) {
      int64_t amount = 0;
      if (!ok || !QI_BankHandle || !ReadWholeNumber(text, amount))
        return;
      // This test precedes the one for negative amounts, and the outcomes differ: with a balance
      // of 500, typing 600 ends the operation, while -5 is ignored and the handle stays.
      if (amount > BankBalance) {
        SystemNote("您的存款不足");
        QI_BankHandle.reset();
        return;
      }
      // A negative amount is refused here rather than after the portable
      // bank's item use went out for nothing.
      if (amount < 0)
        return;
      PortableBankStep();
      if (zu_MsgSender)
        zu_MsgSender->SendBankMoney(1, amount);
    });
  HideTalkForm();
}

void TQI_BankHandle::AskRemitRecipient() {
  TRav_TextInputForm *prompt = OpenNamePrompt(2);
  if (!prompt)
    return;
  prompt->AskText("请输入对方姓名", [](bool ok, const std::string &name) {
    if (!ok || !QI_BankHandle)
      return;
    if (name.empty()) {
      SystemNote("姓名不可为空白");
      return;
    }
    // The name waits in the handle while the second prompt is open, and the inner callback reads
    // it from there. If the handle is gone by then, nothing is sent.
    QI_BankHandle->RecipientName = name;
    if (!zu_TextInputForm)
      return;
    zu_TextInputForm->AskNumber("请输入汇款金额", 0, [](bool ok2, int32_t amount) {
      if (!ok2 || !QI_BankHandle)
        return;
      if (static_cast<int64_t>(amount) > static_cast<int64_t>(OwnMoney())) {
        SystemNote("您的钱不够喔");
        return;
      }
      // The prompt answers -1 for a text that is not a number: nothing is
      // sent, and no item use goes out first.
      if (amount < 0)
        return;
      PortableBankStep();
      if (zu_MsgSender)
        zu_MsgSender->SendBankRemit(2, amount, QI_BankHandle->RecipientName);
    });
  });
}

// ---- items ----

int32_t TQI_BankHandle::CountPieces() {
  // Summed in 64 bits so that large counts cannot overflow, with negative counts taken as 0.
  // Counts of 5, 0 and 2 on three lines add up to 7 and are stored as 3.
  int64_t pieces = 0;
  for (int32_t i = 0; i < LineCount; ++i)
    pieces += std::max(Lines[i].Count, 0);
  BankPieceCount = static_cast<int32_t>(std::min<int64_t>(pieces, LineCount));
  return BankPieceCount;
}

void TQI_BankHandle::ShowTakeOutList() {
  TQI_BankReciveObjForm *window = QI_BankReciveObjForm;
  if (!window)
    return;
  window->List->Clear();
  // The count is not renewed here: CountPieces must have run since the lines last changed.
  if (BankPieceCount == 0) {
    SystemNote("您没有任何物品");
    return;
  }
  // Every line is added, even with an unknown name or a count of 0, so that an index in the window
  // is also the index in Lines.
  for (int32_t i = 0; i < LineCount; ++i) {
    const TBankLineRec &line = Lines[i];
    const std::string name = zu_ItemTable ? ItemRecordOf(line.ItemCode).name() : std::string();
    window->List->AddLine(Format("%-15s", name.c_str()) + " X " + IntToStr(line.Count));
  }
  HideTalkForm();
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(window);
    zu_MenuHandler->SetFormVisible(window, true);
    zu_MenuHandler->SetModal(true, window);
  }
}

void TQI_BankHandle::RequestStoreFee(uint16_t code, uint16_t value, uint8_t quality) {
  const uint8_t tradeClass = zu_ItemTable ? ItemRecordOf(code).storageClass() : 0;
  if ((zu_GameSet && zu_GameSet->IsUnstorableItem(false, code)) || tradeClass == 10 || tradeClass == 11 ||
      !IsItemTransferable(code, kTransferOwnStore)) {
    SystemNote("此物品不可储存");
    // StoreClickedItem collects the candidates before it asks for the fee, so a refusal has to
    // drop them again.
    ClearCandidates();
    return;
  }
  StoreItemCode = code;
  StoreItemValue = value;
  StoreQuality = quality;
  if (zu_MsgSender)
    zu_MsgSender->SendBankItemCheck(code, value, quality);
}

void TQI_BankHandle::TakeOnePiece(int32_t line) {
  // Line -1, which a click beside the text yields, ends here.
  if (line < 0 || line >= LineCount || Lines[line].ItemCode == 0)
    return;
  const TBankLineRec &l = Lines[line];
  if (zu_MsgSender)
    zu_MsgSender->SendBankItem(1, l.ItemCode, l.Value, l.Quality, 1);
}

void TQI_BankHandle::TakeOutQuantity(bool ok, int32_t quantity) {
  // The right click stored this line before the prompt opened. The lines may have changed since,
  // so it is tested again.
  const int32_t line = SelectedLine;
  if (!ok || line < 0 || line >= LineCount || Lines[line].ItemCode == 0)
    return;
  // The quantity is checked before the portable bank's item use goes out.
  if (quantity < 0 || quantity > 65535)
    return;
  PortableBankStep();
  const TBankLineRec &l = Lines[line];
  if (zu_MsgSender)
    zu_MsgSender->SendBankItem(1, l.ItemCode, l.Value, l.Quality, quantity);
}

// ---- the bank unit ----

void ShowBankItemForm() {
  if (!QI_BankItemForm)
    return;
  if (zu_MenuHandler) {
    zu_MenuHandler->RegisterForm(QI_BankItemForm);
    zu_MenuHandler->SetFormVisible(QI_BankItemForm, true);
    zu_MenuHandler->SetModal(true, QI_BankItemForm);
  }
  HideTalkForm();
}

bool HasPortableBankItem() {
  if (!zu_Role)
    return false;
  // The count is held within the bag's size, so the loop cannot run past its entries.
  const int32_t used = std::clamp(zu_Role->UsedCount[3], 0, kBagEntries);
  for (int32_t i = 0; i < used; ++i) {
    const uint16_t id = zu_Role->Bags[3][i].ItemId;
    if (std::find(std::begin(kPortableBankItems), std::end(kPortableBankItems), id) != std::end(kPortableBankItems))
      return true;
  }
  return false;
}

// Does nothing when the bank was not opened through the item, so callers need not ask how it was
// opened.
void PortableBankStep() {
  Tzu_Man *own = Tzu_Role::OwnMan();
  if (own && own->PortableBank && zu_Role)
    zu_Role->SendUseItem(3, own->PortableBankIndex, 0);
}

bool PortableBankStillHeld() {
  Tzu_Man *own = Tzu_Role::OwnMan();
  if (!own || !own->PortableBank || HasPortableBankItem())
    return true;
  // With the flag cleared, the next call returns true at the test above, and the notice appears
  // once.
  own->PortableBank = 0;
  SystemNote("方便袋随身钱庄已损坏");
  TQI_BankHandle::Close();
  return false;
}

} // namespace zu
