// The NPC shop: the stock the server sent, the buy and sell carts and the
// flags that keep one trade request in flight, and its modal window.
// TODO(TDul_Store_Form): the goods slots with tooltips, scrolling, the tabs,
// the carts and the count prompts; the window shows the stock, the money and
// closes so far.
#pragma once

#include <cstdint>
#include <memory>

#include "base/checked_array.h"
#include "base/tobject.h"
#include "gui/tzu_form.h"

namespace zu {

class Tzu_CloseButton;

struct RDul_StockEntry {
  uint16_t ItemId = 0;
  uint16_t Value = 0; // count or durability of a bought item
  uint8_t Extra = 0;
  int32_t Price = 0;
};

class TDul_Store : public TObject {
public:
  TDul_Store() = default;

  uint32_t LastConfirmTime = 0;
  int32_t StockCount = 0;
  CheckedArray<RDul_StockEntry, 0, 199> Stock;
  CheckedArray<int32_t, 0, 11> BuyCart{};  // stock entry numbers 1..200, 0 free
  CheckedArray<int32_t, 0, 11> SellCart{}; // bag entry numbers 1..515, 0 free
  uint8_t Mode = 0;                        // 0 buying, 1 selling
  uint8_t Ready = 1;                       // no sale awaits its result
  uint8_t PurchaseSettled = 1;             // no purchase awaits the refreshed list
  int32_t BagKind = 0;                     // the own bag (1..4) minus 1
  int32_t BuyCount = 0, SellCount = 0;
  int32_t BuyTotal = 0, SellTotal = 0;

  // Writes the entry at StockCount and counts it only when its price is not
  // 0; a full stock raises ERangeError.
  void AddStockEntry(uint16_t itemId, uint16_t value, int32_t price, uint8_t extra);
  void ClearBuyCart();
  // Every cart entry leaves the cart (its bag entry loses the in-cart mark).
  void ClearSellCart();
  // Sends the purchase of the buy cart while no sale is pending.
  void SendBuyCart();
};

extern std::unique_ptr<TDul_Store> ActiveStore;

class TDul_Store_Form : public Tzu_Form {
public:
  TDul_Store_Form();
  ~TDul_Store_Form() override;

  int32_t BagRows = 0;
  int32_t StockRows = 0;
  int32_t VisibleRows = 4;
  int32_t StockFirstRow = 0;
  Tzu_CloseButton *CloseButton = nullptr;

  // n div 5 + 4 when n mod 5 is not 0, else n div 5 + 3.
  static int32_t RowsFor(int32_t n) { return n % 5 != 0 ? n / 5 + 4 : n / 5 + 3; }
  // From the items held in the shop's bag.
  void UpdateBagRows();
  // Tells the server the window closed, leaves the window manager and frees
  // the window and the shop.
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern TDul_Store_Form *ActiveStoreForm;

// Frees the shop and its window when the world stage ends.
void FreeStoreWindows();

} // namespace zu
