// The buying stall of a house: every item such a stall may ask for, with
// what the stall asks for now, and its twelve offer slots; the keeper adds
// offers through a small quantity-and-amount input.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_Editor;
class Tzu_ScrollButton;
class Tmox_FurnitureItemImage;

// A row of the stall's item list.
struct Rmox_BeRegraterType {
  std::string name; // at most 12 bytes
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t extra = 0;
  int32_t price = 0;
  int32_t quantity = 0;
  int32_t amount = 0;
  uint8_t inStall = 0;
};

// One offer slot; item id 0 is an empty slot.
struct TBuyOffer {
  std::string name; // at most 10 bytes
  uint16_t itemId = 0;
  uint16_t value = 0;
  uint8_t extra = 0;
  int32_t price = 0;
  int32_t quantity = 0;
  int32_t amount = 0;
  uint8_t slotNumber = 0; // 1..12, the server's number of the offer
};

// True for the item ids a buying stall may ask for.
bool IsBuyableStallItem(uint16_t itemId);
// The list name of an item-table name: the text after the first ")", else
// from two bytes after the first "_", else the whole name; at most 12 bytes.
std::string BuyingStallName(const std::string &name);

class Tmox_RegraterForm : public Tzu_Form {
public:
  static constexpr int kListSize = 2500;

  Tmox_RegraterForm();
  ~Tmox_RegraterForm() override;

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *PageUpButton = nullptr;
  Tzu_Button *PageDownButton = nullptr;
  Tzu_ScrollButton *Thumb = nullptr;
  std::array<Tmox_FurnitureItemImage *, 12> SlotImages{};
  int32_t SecondPicture = -1;
  int32_t TopRow = 0;
  int32_t FirstDrawnRow = 0;
  int32_t VisibleRows = 0;
  int32_t RowCount = 0;
  int32_t SelectedIndex = -1;
  std::vector<Rmox_BeRegraterType> List;
  std::array<TBuyOffer, 12> Slots{};
  int32_t ListCount = 0;
  uint8_t SlotCount = 0;
  std::array<int32_t, 13> UsedNumbers{}; // [n] == n: slot number n taken

  void CreateSlotImages();
  void ClearLists();
  // Replaces the slots with the offers of the server's list (slot number,
  // item id, quantity, amount); more than 12 raise ERangeError.
  void SetOffers(const std::vector<TBuyOffer> &offers);
  void Open();
  void BuildItemList();
  void CloseAndFree();
  void PageUp();
  void PageDown();
  void ThumbMoved();
  void PlaceThumb();
  // The lowest free slot number, marked used; 0 when all twelve are taken.
  uint8_t TakeSlotNumber();
  void ReleaseSlotNumber(uint8_t n);
  // The server's answers to an offer and to a sale.
  void ApplyEntry(uint8_t result, uint8_t slotNumber, uint16_t itemId, int32_t quantity, uint32_t money);
  void RemoveEntry(uint8_t slotNumber, uint32_t money);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class Tmox_InPutQForm : public Tzu_Form {
public:
  Tmox_InPutQForm();
  ~Tmox_InPutQForm() override;

  Tzu_Button *OkButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  Tzu_Editor *QuantityEditor = nullptr;
  Tzu_Editor *AmountEditor = nullptr;
  int32_t ItemId = 0, Quantity = 0, Amount = 0;

  void Open();
  void Confirm();
  void CloseAndFree();
  static bool IsDigits(const std::string &text);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern Tmox_RegraterForm *mox_RegraterForm;
extern Tmox_InPutQForm *mox_InPutQForm;

} // namespace zu
