// The donation and storage window in its four layouts, all over a copy of
// the own bags shown as a 5 x 4 grid of item cells with a scroll bar:
// 1 donating materials to the organisation's headquarters, 2 coating an item
// with a poison of the matching kind, 3 storing medicines in the medicine
// box, 4 depositing school items. Items are laid into drop cells by click or
// drag (layouts 1-3) or counted through a number prompt (right click), and
// the confirm button sends what was laid.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"
#include "gui/widgets/tzu_label.h"
#include "items/inventory/tzu_itemform.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollBar;
class Tzu_TabButton;
class TRav_ItemForm;

// One shown bag entry. Availability: 1 free, 2 laid in a drop cell,
// 3 blocked by its bag state, 4 given away (donated, stored or sent).
struct TRav_ItemEntry {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Quality = 0;
  uint8_t BagState = 0;
  uint8_t Availability = 0;
};

struct TRav_ItemList {
  static constexpr int32_t kCapacity = 310;
  std::vector<TRav_ItemEntry> Entries;
  int32_t ScrollRow = 0; // first shown row of five entries
  int32_t LastRow = 0;
  int32_t Count() const { return static_cast<int32_t>(Entries.size()); }
};

// One of the 20 grid cells: entry (scroll row + row) x 5 + column of the
// current list.
class TRav_ItemImage : public Tzu_Image {
public:
  TRav_ItemImage(TRav_ItemForm *owner, int32_t column, int32_t row);

  int32_t Column = 0, Row = 0;
  TCellHover Hover;

  TRav_ItemForm &Form() const;
  int32_t EntryIndex() const;
  // The entry under the cell, nullptr past the list's end.
  TRav_ItemEntry *Entry() const;
  // Whether the cell shows its entry (and so may be dragged).
  bool ShowsItem() const;

  void Paint() override;
  void MouseEnter() override { Hover.Enter(); }
  void MouseLeave() override { Hover.Leave(); }
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
};

// A drop cell holding one laid item and the list it came from.
class TRav_PutOnImage : public Tzu_Image {
public:
  TRav_PutOnImage(TRav_ItemForm *owner, int32_t row, int32_t column);

  int32_t Row = 0, Column = 0;
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Quality = 0;
  uint8_t FromList = 0;
  TCellHover Hover;

  bool Filled() const { return ItemId != 0; }
  void Clear();

  void Paint() override;
  void MouseEnter() override { Hover.Enter(); }
  void MouseLeave() override { Hover.Leave(); }
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void LeftUp(TShiftState shift, int32_t x, int32_t y) override;
};

class TRav_ItemForm : public Tzu_Form {
public:
  static constexpr uint32_t kSendGapMs = 1000;

  explicit TRav_ItemForm(uint8_t layout);
  ~TRav_ItemForm() override;

  uint8_t Layout = 0;
  uint8_t CurrentList = 4;
  std::array<TRav_ItemList, 5> Lists; // 1..4
  uint16_t SelItemId = 0;
  uint16_t SelValue = 0;
  uint8_t SelQuality = 0;
  // Headquarters wood, stone, steel and charcoal as the server sent them.
  std::array<uint32_t, 4> Amounts{};
  // What was laid or donated since the window opened, same order.
  std::array<int64_t, 4> Donations{};
  uint8_t DropRow = 255; // 255: the drag ended on no drop cell
  uint8_t DropColumn = 0;
  uint32_t LastSendTime = 0;
  std::vector<uint16_t> DonatableIds;

  std::array<TRav_ItemImage *, 20> Cells{}; // row x 5 + column
  std::vector<TRav_PutOnImage *> DropCells; // in row order
  std::array<Tzu_TabButton *, 5> Tabs{};    // 1..4, nullptr where the layout has none
  Tzu_ScrollBar *ScrollBar = nullptr;
  Tzu_Button *ConfirmButton = nullptr;
  Tzu_Button *ResetButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;

  TRav_ItemList &List(int32_t n) { return Lists.at(static_cast<std::size_t>(n)); }
  TRav_ItemList &Current() { return List(CurrentList); }

  // Up to four 4-byte amounts from the data; reading stops at its end.
  void SetAmounts(const std::string &data);
  void ShowStock(const std::string &data);
  void FillLists();
  void UpdateScrollRanges();
  void TabClick(int32_t n);
  void ScrollChanged();

  // The drop cell a drag ended on is prepared before the item is laid.
  void ItemDropped(Tzu_Image *source, TObject *target);
  // Layout 2: an item of `list` may join the other drop cell's item.
  bool CanPairPoison(int32_t list) const;
  // Lays entry `index` of `list` (a left release on an item cell).
  void LayItem(int32_t list, int32_t index);
  // Puts the entry into `cell`; false after a refusal.
  bool PlaceItem(int32_t list, int32_t index, TRav_PutOnImage &cell);
  // The cell's item goes back to its list.
  void TakeBack(TRav_PutOnImage &cell);
  void ResetClick();
  void ConfirmClick();
  void ItemRightClick(TRav_ItemImage &cell);
  void DonateCount(bool ok, int32_t n);
  void StoreMedicineCount(bool ok, int32_t n);
  void StoreSchoolItemCount(bool ok, int32_t n);
  void CloseClick();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  // Marks up to n free entries of `list` equal to the selection as given
  // away; the number marked.
  int32_t GiveAwaySelection(int32_t list, int32_t n);
  // The first laid entry of the cell's list that holds the cell's item.
  TRav_ItemEntry *LaidEntryOf(const TRav_PutOnImage &cell);
  void AddDonation(uint16_t itemId, int32_t sign);
  void SendMedicineBoxQueryFirst();
  bool SendGapPassed() const;
  int32_t picture_ = -1;
  int32_t title_ = -1;
};

// The window's one instance.
extern std::unique_ptr<TRav_ItemForm> Rav_ItemForm;

// Creates the window in the layout, registers it and fills it from the data
// (the headquarters amounts of layout 1; empty for the others).
void OpenRavItemForm(uint8_t layout, const std::string &data);
// Which of the four donation amounts an item adds to (0 wood, 1 stone,
// 2 steel, 3 charcoal) and its unit value; -1 and 0 for other items.
int32_t DonationKindOf(uint16_t itemId);
int32_t DonationUnitOf(uint16_t itemId);
// The medicines the medicine box takes.
bool IsMedicineItem(uint16_t itemId);

} // namespace zu
