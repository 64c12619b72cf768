// The consignment window of the auction house: the four bags on tabs and
// the batch of up to 24 identical items to consign; the item cells of this
// window and the four offer icons of the main window.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"
#include "items/inventory/tzu_itemform.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollBar;
class Tzu_TabButton;
class TQI_SellsSelectObjForm;

class TQI_SellsItemImage : public Tzu_Image {
public:
  enum : int32_t { kBagCell = 0, kBatchCell = 1, kChannelIcon = 2 };
  // A bag cell (column, row), a batch cell (row, column) or an offer icon
  // (channel 0..3).
  TQI_SellsItemImage(TQI_SellsSelectObjForm *owner, int32_t kind, int32_t first, int32_t second);

  int32_t First = 0, Second = 0;
  int32_t Kind = 0;
  TCellHover Hover;

  // The item the cell shows (empty when none).
  struct TShown {
    uint16_t ItemId = 0, Value = 0;
    uint8_t Quality = 0;
  };
  TShown Shown() const;

  void Paint() override;
  void MouseEnter() override { Hover.Enter(); }
  void MouseLeave() override { Hover.Leave(); }
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  TQI_SellsSelectObjForm *owner_ = nullptr;
};

class TQI_SellsSelectObjForm : public Tzu_Form {
public:
  TQI_SellsSelectObjForm();
  ~TQI_SellsSelectObjForm() override;

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *OkButton = nullptr, *ClearButton = nullptr;
  std::array<Tzu_TabButton *, 5> Tabs{}; // 1..4
  int32_t CurrentTab = 1;
  std::array<int32_t, 5> TopRow{}, MaxTopRow{};
  std::array<std::array<TQI_SellsItemImage *, 4>, 5> BagCells{};   // [column][row]
  std::array<std::array<TQI_SellsItemImage *, 6>, 4> BatchCells{}; // [column][row]
  Tzu_ScrollBar *ScrollBar = nullptr;
  // The item of the last right click and how many may be taken.
  uint16_t OfferedItem = 0;
  int16_t OfferedValue = 0;
  uint8_t OfferedQuality = 0, OfferedBag = 0, OfferedLimit = 0;
  std::vector<int32_t> Collected;

  int32_t EntryOf(int32_t column, int32_t row) const { return (TopRow[CurrentTab] + row) * 5 + column; }
  void OfferBagEntry(int32_t bag, int32_t index);
  void AddToBatch(uint16_t itemId, uint16_t value, uint8_t quality);
  void AskStackCount(int32_t bag, int32_t index);
  void CollectMatchingEntries(int32_t bag);
  void OnStackCountEntered(bool ok, int32_t n);
  void OnItemDropped(const TQI_SellsItemImage &cell);
  void AskConsignPrice();
  void SelectTab(int32_t tab);
  void UpdateScrollRanges();
  void OnScroll();
  void CloseClick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t picture_ = -1;
};

// The consignment window while the auction house is open (made on the
// first consign press); nullptr else.
extern TQI_SellsSelectObjForm *QI_SellsSelectObjForm;

} // namespace zu
