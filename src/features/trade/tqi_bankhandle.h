// The bank ("钱庄"): the one bank transaction in progress, created by the
// bank counter, the bank service item or the storage-fee question and freed
// when the server ends the transaction. It keeps what the bank holds for
// the player, the item being stored and the storage prompts' values.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/checked_array.h"
#include "gui/tzu_form.h"

namespace zu {

// The window listing the items taken from a headquarters or bank storage.
// TODO(TQI_BankReciveObjForm): its layout and drawing; until then it keeps
// its list and is not shown.
class TQI_BankReciveObjForm : public Tzu_Form {
public:
  std::vector<std::string> ListBox;
};

extern std::unique_ptr<TQI_BankReciveObjForm> QI_BankReciveObjForm;

class TQI_BankHandle {
public:
  static constexpr int32_t kTableEntries = 1001;

  // One kind of item the bank holds, as the server lists it.
  struct TRecord {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Quality = 0;
    uint16_t Count = 0;
  };
  struct TTableEntry {
    int16_t ItemId = 0;
    int32_t Count = 0;
    int16_t Value = 0;
    uint8_t Quality = 0;
  };
  // One stored piece of the expanded list.
  struct TPiece {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Quality = 0;
  };

  uint8_t Mode = 0; // 0 money, 1 items
  // The item to store and its fee per piece.
  uint16_t StoreItemId = 0, StoreItemValue = 0;
  uint8_t StoreQuality = 0;
  int32_t FeePerPiece = 0;
  // Set by the storage item cells before they ask the server.
  int32_t LargestCount = 0;
  uint8_t SinglePiece = 0;

  int32_t DepositBalance = 0;
  std::vector<TRecord> Records;
  CheckedArray<TTableEntry, 0, kTableEntries - 1> ItemTable{};
  int32_t ItemTableCount = 0;
  std::vector<TPiece> Expanded; // one record per stored piece
  int32_t ExpandedCount = 0;
  // The three selection lists of the storage and withdrawal windows.
  std::array<std::vector<int32_t>, 3> Selections;

  // Asks "请输入金额 1.." + balance; the amount typed is withdrawn.
  void AskWithdrawAmount();
  // Fills the withdrawal window from the item table ("您没有任何物品" when
  // nothing is expanded).
  void ShowStoredItems();
  void ClearSelection();
};

// The bank handle, created on first use.
TQI_BankHandle &GetBankHandle();
extern std::unique_ptr<TQI_BankHandle> QI_BankHandle;

} // namespace zu
