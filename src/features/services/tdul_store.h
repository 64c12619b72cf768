// The NPC shop: the stock the server sent, the buy and sell carts and the
// flags that keep one trade request in flight, and its modal window with
// the bag and stock grids, the two carts, the tabs and the count prompts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/checked_array.h"
#include "base/tobject.h"
#include "gui/widgets/cell_hover.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_FixedLabel;
class Tzu_ScrollButton;
class Tzu_TabButton;
struct TRoleItemEntry;

struct RDul_StockEntry {
  uint16_t ItemId = 0;
  uint16_t Value = 0; // count or durability of a bought item
  uint8_t Extra = 0;
  int32_t Price = 0;
};

class TDul_Store : public TObject {
public:
  TDul_Store() = default;

  static constexpr int32_t kCartSize = 12;
  static constexpr int32_t kStockSize = 200;
  static constexpr uint8_t kSellable = 0x80; // the shop buys the bag entry
  static constexpr uint8_t kInCart = 0x10;   // the bag entry lies in the sell cart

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
  int32_t PromptIndex = 0; // stock or bag index of the slot last right-clicked
  int32_t PromptMax = 0;   // the largest count the count prompt accepts

  // Appends the entry when its price is not 0; a full stock (200 entries)
  // refuses the rest. False when the entry was not kept.
  bool AddStockEntry(uint16_t itemId, uint16_t value, int32_t price, uint8_t extra);
  void ClearBuyCart();
  // Every cart entry leaves the cart (its bag entry loses the in-cart mark).
  void ClearSellCart();
  // Sends the purchase of the buy cart while no sale is pending.
  void SendBuyCart();

  // Stock entry k (1-based) into the buy cart, unless the cart is full, the
  // entry empty or the load would be exceeded.
  void AddToBuyCart(int32_t k);
  // True (with a line) when the buy cart plus entry k's item would weigh
  // more than the character may carry.
  bool ExceedsLoad(int32_t k);
  // Bag entry k (1-based, in the shop's bag) into the sell cart when the
  // shop buys it and it is free.
  void AddToSellCart(int32_t k);
  // Cart position p (0-based): the later positions move down by one.
  void RemoveFromBuyCart(int32_t p);
  void RemoveFromSellCart(int32_t p);
  // The total of the current mode from its cart.
  void RecomputeTotal();
  // The sale of the sell cart, in cart order; the buy cart follows with the
  // sale's results.
  void SendSellCart();

  // The count prompts' answers and their questions' answers.
  void QuickBuyCountEntered(bool ok, int32_t n);
  void ConfirmQuickBuy(bool yes, int32_t n);
  void QuickSellCountEntered(bool ok, int32_t n);
  void ConfirmQuickSell(bool yes, int32_t n);

  // Entry k (1-based) of the shop's bag, nullptr outside the bag.
  TRoleItemEntry *BagEntry(int32_t k) const;
  // Stock entry k (1-based), nullptr outside the stock.
  const RDul_StockEntry *StockEntry(int32_t k) const;
};

extern std::unique_ptr<TDul_Store> ActiveStore;

class TDul_Store_Form;

// A goods slot of the shop window: kind 0 bag, 1 stock, 2 buy cart, 3 sell
// cart.
class TDul_ItemImage : public Tzu_Image {
public:
  TDul_ItemImage(TDul_Store_Form *owner, uint32_t kind, int32_t column, int32_t row);

  uint32_t SlotKind = 0;
  int32_t Column = 0;
  int32_t Row = 0;
  TCellHover Hover;

  // The 0-based bag entry, stock entry or cart position the slot shows.
  int32_t Index() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  TDul_Store_Form &Form() const;
};

class TDul_Store_Form : public Tzu_Form {
public:
  TDul_Store_Form();
  ~TDul_Store_Form() override;

  static constexpr int32_t kThumbLow = 152, kThumbHigh = 244;

  int32_t BagRows = 0;
  int32_t StockRows = 0;
  int32_t VisibleRows = 4;
  CheckedArray<uint8_t, 0, 3> FirstRowBytes{}; // bag, stock, buy cart, sell cart
  CheckedArray<CheckedArray<TDul_ItemImage *, 0, 3>, 0, 4> BagSlots{};
  CheckedArray<CheckedArray<TDul_ItemImage *, 0, 3>, 0, 4> StockSlots{};
  CheckedArray<CheckedArray<TDul_ItemImage *, 0, 5>, 0, 1> BuyCartSlots{};
  CheckedArray<CheckedArray<TDul_ItemImage *, 0, 5>, 0, 1> SellCartSlots{};
  int32_t BagFirstRow = 0;
  int32_t StockFirstRow = 0;
  Tzu_Button *BagUpButton = nullptr, *BagDownButton = nullptr;
  Tzu_ScrollButton *BagThumb = nullptr;
  Tzu_Button *StockUpButton = nullptr, *StockDownButton = nullptr;
  Tzu_ScrollButton *StockThumb = nullptr;
  Tzu_TabButton *BuyTab = nullptr, *SellTab = nullptr;
  Tzu_Button *ConfirmButton = nullptr, *ClearButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_FixedLabel *TotalLabel = nullptr, *MoneyLabel = nullptr;

  // n div 5 + 4 when n mod 5 is not 0, else n div 5 + 3.
  static int32_t RowsFor(int32_t n) { return n % 5 != 0 ? n / 5 + 4 : n / 5 + 3; }
  // From the items held in the shop's bag.
  void UpdateBagRows();

  void SelectBuyTab();
  void SelectSellTab();
  void ClearCart();
  void Confirm();
  // Tells the server the window closed, leaves the window manager and frees
  // the window and the shop.
  void Close();

  void BagRowUp();
  void BagRowDown();
  void BagThumbMoved();
  void StockRowUp();
  void StockRowDown();
  void StockThumbMoved();

  // What a click on a slot does.
  void SlotLeftDown(const TDul_ItemImage &slot);
  void SlotRightDown(const TDul_ItemImage &slot);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void MouseMove(TShiftState shift, int32_t x, int32_t y) override;

private:
  void ShowTotal();
  void SyncThumb(Tzu_ScrollButton *thumb, int32_t rows, int32_t firstRow, int32_t kind);
  int32_t ThumbRow(const Tzu_ScrollButton *thumb, int32_t rows) const;
  void AskBuyCount(int32_t index);
  void AskSellCount(int32_t index);
};

extern TDul_Store_Form *ActiveStoreForm;

// Frees the shop and its window when the world stage ends.
void FreeStoreWindows();
// A field battle ends the shop: the stock goes, the window is queued for
// freeing and the NPC's shop effect ends.
void EndStoreForBattle();

} // namespace zu
