// The two storing windows over the own bags 1..4: the safe-box storage
// window stores items into the rented safe box for a fee the server quotes
// (or, in porter mode, sets up up to three items the porter carries to the
// bank or the safe box), and the storage-box window deposits items into one
// of the three storage boxes without a fee. A left click on a slot stores
// one piece, a right click a typed number of pieces of that item.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "features/trade/bag_grid_form.h"

namespace zu {

class Tzu_CloseButton;
class Tzu_ScrollBar;
class Tzu_TabButton;
class TSaveStuffFormBase;
struct TRoleItemEntry;

// One slot of the 5 x 4 grid: bag entry (first row + row) x 5 + column of
// the shown bag.
class Tmox_ItemImageForStrongBox : public TBagGridCell {
public:
  Tmox_ItemImageForStrongBox(TSaveStuffFormBase *owner, int32_t column, int32_t row);

  void MouseLeave() override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
};
using Tvex_ItemImageForStrongBox = Tmox_ItemImageForStrongBox;

// The pieces of one quality of the right-clicked item.
struct TStuffItemGroup {
  uint16_t ItemId = 0;
  uint16_t ItemValue = 0;
  uint8_t Quality = 0;
  uint16_t Count = 0;
};

// A record that leaves for the server: one quality group's share.
struct TStuffRecord {
  uint16_t ItemId = 0;
  uint16_t ItemValue = 0;
  uint8_t Quality = 0;
  int32_t Count = 0;
};

// What the two windows share: layout, bag tabs, scrolling, the slots and
// the checks of a click.
class TSaveStuffFormBase : public TBagGridForm {
public:
  static constexpr int32_t kMaxGroups = 5000;

  TSaveStuffFormBase();
  ~TSaveStuffFormBase() override;

  uint8_t PorterMode = 0;
  uint16_t ItemId = 0, ItemValue = 0;
  uint8_t Quality = 0;
  int32_t PendingCount = 0;
  uint8_t LowestQuality = 200;
  int32_t FeePerPiece = 0;
  std::string FeeItemName;
  std::vector<TStuffItemGroup> ItemGroups;

  // The slot of a column and row.
  Tmox_ItemImageForStrongBox &Slot(int32_t column, int32_t row) const {
    return CellAt<Tmox_ItemImageForStrongBox>(column, row);
  }

  void Open(uint8_t mode);
  void SelectBag();
  void UpdateScrollRanges();
  int32_t CollectItemGroups(uint16_t itemId, int32_t bag);
  // The records of `count` pieces taken from the groups in order: a whole
  // group while the rest is larger, then the rest; never more than found.
  std::vector<TStuffRecord> SplitIntoGroups(int32_t count) const;

  // Whether a left click is refused before its icon moves (a porter that
  // already carries three items).
  virtual bool PorterListRefuses() const { return false; }
  virtual void SlotLeftClick(Tmox_ItemImageForStrongBox &slot) = 0;
  virtual void SlotRightClick(Tmox_ItemImageForStrongBox &slot) = 0;
  virtual void CountEntered(bool ok, int32_t count) = 0;
  virtual void ConfirmStore(bool ok, int32_t count) = 0;
  virtual void CloseAndFree() = 0;

  void Paint() override;

protected:
  // Takes the item, value and quality of the entry under a slot when a
  // click may store it; false for an empty slot, after a refusal line, or
  // for an empty or shortcut-bar entry.
  bool TakeClickedItem(Tmox_ItemImageForStrongBox &slot, bool leftClick);
  // Asks how many pieces of FeeItemName to store, 1..PendingCount.
  void AskCount(std::function<void(bool, int32_t)> answer);
  // Whether a typed count goes on to the question: not a cancel or a count
  // below one, nor (with a line) more than the pieces found. The window
  // takes the modal state back first.
  bool CountAccepted(bool ok, int32_t n);
  void ReleaseWindow();

private:
  // The entry under a slot when a click may store it; nullptr after a
  // refusal line or for an empty or shortcut-bar entry.
  const TRoleItemEntry *ClickedEntry(const Tmox_ItemImageForStrongBox &slot, bool leftClick);
};

class Tmox_SaveStuffForm : public TSaveStuffFormBase {
public:
  Tmox_SaveStuffForm();
  ~Tmox_SaveStuffForm() override;

  // The server's fee for the item last clicked (message 185, sub-code 37).
  void FeeQuoted(uint16_t itemId, int32_t fee);

  bool PorterListRefuses() const override;
  void SlotLeftClick(Tmox_ItemImageForStrongBox &slot) override;
  void SlotRightClick(Tmox_ItemImageForStrongBox &slot) override;
  void CountEntered(bool ok, int32_t count) override;
  void ConfirmStore(bool ok, int32_t count) override;
  void CloseAndFree() override;

private:
  bool PorterSetUp() const;
  void SendStoreRecord(const TStuffRecord &r, bool wordCount);
};

class Tvex_SaveStuffForm : public TSaveStuffFormBase {
public:
  Tvex_SaveStuffForm();
  ~Tvex_SaveStuffForm() override;

  void SlotLeftClick(Tmox_ItemImageForStrongBox &slot) override;
  void SlotRightClick(Tmox_ItemImageForStrongBox &slot) override;
  void CountEntered(bool ok, int32_t count) override;
  void ConfirmStore(bool ok, int32_t count) override;
  void CloseAndFree() override;
};

extern std::unique_ptr<Tmox_SaveStuffForm> mox_SaveStuffForm;
extern std::unique_ptr<Tvex_SaveStuffForm> vex_SaveStuffForm;
// 1 after a left click (one piece), 0 after a right click.
extern uint8_t SinglePiece;

// Create and register while missing, then open in the mode.
void OpenSaveStuffForm(uint8_t mode);
void OpenStorageBoxDeposit();

} // namespace zu
