// The couple's wedding gifts: three items of the own bags chosen as the
// lottery prizes of the wedding guests. The four bags show in tabs as a
// 5 x 4 grid; a click or a drop puts an item into a gift slot, a click on a
// filled slot gives it back. Mode 1 is the first choice right after a
// booking, mode 2 a later change of the gifts the server reports.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "gui/widgets/cell_hover.h"
#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

class Tzu_Button;
class Tzu_ScrollBar;
class Tzu_TabButton;

// One gift as it travels: item id, value, quality.
struct TWeddingGift {
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t quality = 0;
};

class TRav_WedGift;

// A bag cell of the grid (column 0..4, row 0..3).
class TRav_WedImage : public Tzu_Image {
public:
  TRav_WedImage(TRav_WedGift *owner, int32_t column, int32_t row);
  TCellHover Hover;
  int32_t Column = 0;
  int32_t Row = 0;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
};

// A gift slot (ID 1..3).
class TRav_WedGiftImage : public Tzu_Image {
public:
  TRav_WedGiftImage(TRav_WedGift *owner, int32_t number);
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Tab = 0;
  uint8_t Quality = 0;
  TCellHover Hover;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
};

class TRav_WedGift : public Tzu_Form {
public:
  static constexpr int32_t kListEntries = 310;
  static constexpr uint8_t kNoTarget = 255;

  struct TEntry {
    uint16_t itemId = 0;
    uint16_t value = 0;
    uint8_t quality = 0;
    uint8_t state = 0;
    uint8_t availability = 0; // 0 not shown, 1 available, 2 in a gift slot, 3 not available
  };

  TRav_WedGift();
  ~TRav_WedGift() override;

  uint8_t DropTarget = kNoTarget;
  uint8_t Mode = 1;
  std::array<int32_t, 4> FirstRow{};
  std::array<Tzu_TabButton *, 4> Tabs{};
  std::array<TRav_WedImage *, 20> BagCells{};
  std::array<TRav_WedGiftImage *, 3> GiftSlots{};
  std::array<int32_t, 4> LastRow{};
  std::array<std::array<TEntry, kListEntries>, 4> Lists{};
  std::array<int16_t, 4> ListLengths{};
  std::array<TWeddingGift, 3> ReportedGifts{};
  Tzu_ScrollBar *ScrollBar = nullptr;
  Tzu_Button *OkButton = nullptr;
  Tzu_Button *CancelButton = nullptr;

  int32_t ActiveTab() const { return ID; }
  void Open(uint8_t mode, const std::vector<TWeddingGift> &gifts);
  void BuildLists();
  void UpdateScrollRange();
  void TabClick();
  void ScrollChanged();
  // The entry a grid cell shows, nullptr for an empty cell.
  const TEntry *CellEntry(int32_t column, int32_t row) const;
  // A press and release on a bag cell, or a drop onto a gift slot.
  void BagCellReleased(int32_t column, int32_t row);
  void PlaceGift(int32_t slot, int32_t tab, int32_t index);
  void ReturnGift(int32_t slot);
  void BagItemDrop(TObject *target);
  void OkClick();
  void CancelClick();
  void NoGiftAnswer(bool yes);
  void CloseAndFree();

  // Whether an item may be a lottery prize (tab 1..4 it comes from).
  static bool CanBePrize(uint16_t itemId, int32_t tab);
  // The tab of a reported gift by its item kind; 0 when none.
  static int32_t TabOfKind(uint8_t kind);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  void CopyBags();
  void AddGiftEntry(int32_t slot);
  void SendGifts(uint8_t code, bool none);
  bool AllEmpty() const;
  void AskNoGifts();
  bool closed_ = false;
};

extern TRav_WedGift *Rav_WedGift;

// Mode 1 after a first booking (174/2), mode 2 with the reported gifts
// (174/9); dropped while a gift window is open.
void OpenWeddingGifts(uint8_t mode, const std::vector<TWeddingGift> &gifts);

} // namespace zu
