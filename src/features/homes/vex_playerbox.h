// The home cabinets and bookcases: one open cabinet and one open bookcase at
// a time, each a handle with its window. Cabinets (furniture kinds 1..8)
// take any transferable item but manuals; bookcases (9..16) take manuals
// only, picked from the manuals of bag 3. The contents live on the server:
// a store or a take-out is a request, and the window changes when the server
// confirms it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/checked_array.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"
#include "items/inventory/tzu_itemform.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollBar;
class Tzu_TabButton;

struct THomeStorageSlot {
  uint16_t ItemId = 0; // 0 = empty
  uint16_t Value = 0;
  uint8_t Extra = 0;
  uint8_t State = 0;
};

// Five columns by eight rows, addressed [column][row].
using THomeStore = CheckedArray<CheckedArray<THomeStorageSlot, 0, 7>, 0, 4>;

// The furniture slot (1..120) of the piece in use, carried by every request
// of the cabinets and bookcases; one value for both.
extern uint8_t HomeFurnitureSlotInUse;

bool IsManual(uint16_t itemId);

// What the two handles share: the store, its count and the items sent to
// be stored that the server has not confirmed yet.
class THomeStorageHandle {
public:
  int32_t Count = 0;
  THomeStore Store{};
  // The rows the window can reach: 8 (40 slots) or 4 (20 slots) by the
  // piece's kind; nothing is stored beyond them.
  int32_t Rows = 8;
  std::vector<THomeStorageSlot> Pending;

  int32_t Capacity() const { return 5 * Rows; }
  void ClearStore();
  // Request 157/7 for an item while the store has room for it counting the
  // ones on their way; false when it has none.
  bool SendStore(uint16_t itemId, uint16_t value, uint8_t extra);
  // 187/7: the server stored the item: it takes the first empty slot.
  void ConfirmStored(uint16_t itemId, uint16_t value);
  // The contents of 187/6, at most the reachable slots.
  void Fill(const std::vector<THomeStorageSlot> &items);
  // Request 157/8 for the slot (column, row); the slot empties at once.
  void TakeOut(int32_t column, int32_t row);

protected:
  bool PutInFirstEmpty(const THomeStorageSlot &s);
};

class VEX_PlayerBoxHandle : public THomeStorageHandle {
public:
  // The handle and its window, and request 157/6 for the contents.
  static void Create();
  void Clear();
  void Close();
  bool StoreItem(uint16_t itemId, uint16_t value, uint8_t extra) { return SendStore(itemId, value, extra); }
};

class VEX_PlayerBookHandle : public THomeStorageHandle {
public:
  static void Create();
  // The store cleared and the manual list rebuilt from bag 3.
  void Reset();
  void Close();
  bool StoreBook(uint16_t itemId, uint16_t value, uint8_t extra) { return SendStore(itemId, value, extra); }
  // Into the first free place of the manual list (row by row, column 0
  // first); false when the six places are taken.
  bool AddManual(uint16_t itemId, uint16_t value, uint8_t extra, uint8_t state);
  CheckedArray<CheckedArray<THomeStorageSlot, 0, 2>, 0, 1> Manuals{};
};

// A cell of the two windows: kind 0 a bag cell (cabinet) or a manual cell
// (bookcase), 1 a store cell.
class THomeStorageCell : public Tzu_Image {
public:
  THomeStorageCell(Tzu_GrBasic *owner, bool bookcase, int32_t kind, int32_t column, int32_t row);
  bool Bookcase = false;
  int32_t Kind = 0, Column = 0, Row = 0;
  TCellHover Hover;
  THomeStorageSlot Shown() const;
  void Paint() override;
  void MouseEnter() override { Hover.Enter(); }
  void MouseLeave() override { Hover.Leave(); }
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};
using VEX_PlayerBoxItemImage = THomeStorageCell;
using VEX_PlayerBookItemImage = THomeStorageCell;

class VEX_PlayerBoxItemForm : public Tzu_Form {
public:
  VEX_PlayerBoxItemForm();
  ~VEX_PlayerBoxItemForm() override;

  CheckedArray<int32_t, 1, 4> TopRow{};
  CheckedArray<int32_t, 1, 4> MaxTopRow{};
  int32_t StoreTopRow = 0;
  CheckedArray<Tzu_TabButton *, 1, 4> TabButtons{};
  CheckedArray<CheckedArray<THomeStorageCell *, 0, 3>, 0, 4> BagCells{};
  CheckedArray<CheckedArray<THomeStorageCell *, 0, 3>, 0, 4> StoreCells{};
  Tzu_ScrollBar *BagScrollBar = nullptr;
  Tzu_ScrollBar *StoreScrollBar = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  std::array<Tzu_Button *, 2> BottomButtons{};

  int32_t CurrentTab() const { return ID >= 1 && ID <= 4 ? ID : 1; }
  int32_t BagIndex(int32_t column, int32_t row) const { return (TopRow[CurrentTab()] + row) * 5 + column; }
  void SelectTab();
  void UpdateScrollRange();
  // Mode 2: eight rows (the store scroll bar moves 0..4); mode 1: four.
  void SetCapacity(int32_t mode);
  void BagScrollChanged();
  void StoreScrollChanged();
  void CellDrop(const THomeStorageCell &cell);
  void TakeOutItem(int32_t column, int32_t row);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

class VEX_PlayerBookItemForm : public Tzu_Form {
public:
  VEX_PlayerBookItemForm();
  ~VEX_PlayerBookItemForm() override;

  int32_t StoreTopRow = 0;
  CheckedArray<CheckedArray<THomeStorageCell *, 0, 2>, 0, 1> ManualCells{};
  CheckedArray<CheckedArray<THomeStorageCell *, 0, 3>, 0, 4> StoreCells{};
  Tzu_ScrollBar *StoreScrollBar = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  std::array<Tzu_Button *, 2> BottomButtons{};

  void SetCapacity(int32_t mode);
  void StoreScrollChanged();
  void CellDrop(const THomeStorageCell &cell);
  void TakeOutBook(int32_t column, int32_t row);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern std::unique_ptr<VEX_PlayerBoxHandle> vex_PlayerBoxHandle;
extern std::unique_ptr<VEX_PlayerBookHandle> vex_PlayerBookHandle;
extern VEX_PlayerBoxItemForm *vex_PlayerBoxItemForm;
extern VEX_PlayerBookItemForm *vex_PlayerBookItemForm;

// The server's messages 187/5 to 187/8 (payload after the sub-code).
void ApplyFurnitureUse(uint8_t slot, uint8_t code, uint32_t roleId);
void ApplyStorageContents(uint8_t slot, const std::vector<THomeStorageSlot> &items);
void ApplyItemStored(uint8_t slot, uint16_t itemId, uint16_t value);
void ApplyItemTakenOut(uint8_t slot, uint16_t itemId, uint16_t value, uint8_t extra);

} // namespace zu
