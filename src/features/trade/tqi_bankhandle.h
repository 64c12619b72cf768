// The bank ("钱庄"): one bank operation at a time. The bank handle lives from
// the moment the player chooses a bank service (at an NPC or through the
// portable bank item) until the operation ends; it carries the money
// prompts, the lines the bank holds, the store candidates and the two bank
// windows, which are freed with it. The balance, the storage fee and the
// click timer of the take-out list are values of the bank that outlive it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/checked_array.h"
#include "net/qitime.h"

namespace zu {

class TQI_BankItemForm;
class TQI_BankReciveObjForm;

// One line the bank holds: an item with its value word and quality, and the
// pieces of it stored.
struct TBankLineRec {
  uint16_t ItemCode = 0;
  int32_t Count = 0;
  uint16_t Value = 0;
  uint8_t Quality = 0;
};

class TQI_BankHandle {
public:
  static constexpr int32_t kLines = 1001;

  // Makes the two bank windows (replacing earlier ones), the open mode -1,
  // the item window's scroll ranges from the bags, and restarts the click
  // timer of the take-out list.
  TQI_BankHandle();
  // Frees the windows with the handle: nothing can reach a window whose
  // handle is gone.
  ~TQI_BankHandle();
  TQI_BankHandle(const TQI_BankHandle &) = delete;
  TQI_BankHandle &operator=(const TQI_BankHandle &) = delete;

  // The bag entries a storing would take, kept in step.
  std::vector<uint16_t> CandidateCodes;
  std::vector<uint16_t> CandidateValues;
  std::vector<uint8_t> CandidateQualities;
  // The item of the last storage-fee inquiry.
  uint16_t StoreItemCode = 0, StoreItemValue = 0;
  uint8_t StoreQuality = 0;
  // -1 created, 0 money asked for, 1 items asked for: what the content
  // message leads to.
  int32_t OpenMode = -1;
  CheckedArray<TBankLineRec, 0, kLines - 1> Lines{};
  int32_t LineCount = 0;
  std::string RecipientName;
  int32_t SelectedLine = -1;

  // Asks the amount to deposit ("请输入存款金额") and sends it when the money
  // covers it; otherwise "您的钱不够喔" ends the operation.
  void AskDepositAmount();
  // Asks the amount to withdraw, 1 to the balance; more ends the operation
  // with "您的存款不足".
  void AskWithdrawAmount();
  // Asks the recipient's name, then the amount, and remits it.
  void AskRemitRecipient();
  // Fills the take-out list from the lines and shows it ("您没有任何物品"
  // when the bank holds no piece).
  void ShowTakeOutList();
  void ClearCandidates();
  // The refusal tests of an item to store ("此物品不可储存"), then the fee
  // inquiry (request 113).
  void RequestStoreFee(uint16_t code, uint16_t value, uint8_t quality);
  // Takes one piece of a line out (request 34, direction 1).
  void TakeOnePiece(int32_t line);
  // The answer of the take-out quantity prompt for the selected line.
  void TakeOutQuantity(bool ok, int32_t quantity);
  // Counts the pieces of the lines into BankPieceCount (at most the line
  // count) and returns it.
  int32_t CountPieces();

  // Ends the bank operation: both windows unregistered and hidden, the
  // handle freed, the NPC dialogue hidden. Safe without a handle.
  static void Close();
};

// The bank operation in progress; nullptr when none.
extern std::unique_ptr<TQI_BankHandle> QI_BankHandle;
// The two windows of the current handle (nullptr without one).
extern TQI_BankReciveObjForm *QI_BankReciveObjForm;
extern TQI_BankItemForm *QI_BankItemForm;

extern int32_t BankBalance;
extern int32_t BankPieceCount;
extern int32_t BankStoreFee;
extern uint8_t BankStoreOnePiece;
extern int32_t BankCandidateCount;
extern TqiTime BankClickTimer;

// The handle, created when none exists.
TQI_BankHandle &GetBankHandle();
// Registers the bank item window, shows it modal and hides the NPC
// dialogue.
void ShowBankItemForm();
// True when a used entry of bag 3 holds a portable bank item.
bool HasPortableBankItem();
// While the bank was opened through the portable bank item, each bank
// request is preceded by the item's use (action 3).
void PortableBankStep();
// The windows' check at paint: when the portable bank item left bag 3 the
// flag is cleared, "方便袋随身钱庄已损坏" shown and the bank closed; false
// then (the window may be gone).
bool PortableBankStillHeld();
// Reads a whole number typed into a prompt; false for anything else.
bool ReadWholeNumber(const std::string &text, int64_t &out);

} // namespace zu
