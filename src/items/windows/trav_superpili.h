// The storage bag window: items from the own bags go into the portable
// storage bag (store mode) or come out of it (take-out mode). The left grid
// holds what may be chosen, the right grid the choice; OK sends the choice
// as request 152/173 or 152/174.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class TRav_Grid;

class TRav_SuperPiLi : public Tzu_Form {
public:
  static constexpr uint8_t kStore = 1;
  static constexpr uint8_t kTakeOut = 2;
  static constexpr int32_t kCapacity = 100;
  static constexpr int32_t kBagRoom = 300;
  static constexpr uint16_t kBagItem = 58276;

  struct TStoredEntry {
    uint16_t itemId = 0;
    uint16_t value = 0;
    uint8_t extra = 0;
  };

  explicit TRav_SuperPiLi(uint8_t mode);
  ~TRav_SuperPiLi() override;

  uint8_t Mode = kStore;
  std::vector<TStoredEntry> Stored;
  TRav_Grid *LeftGrid = nullptr;
  TRav_Grid *RightGrid = nullptr;
  int32_t RemainingSpace = kCapacity;
  int32_t TakeOutWeight = 0;
  Tzu_Button *OKButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *SortButton = nullptr;

  // Whether an item may go into the storage bag.
  static bool IsStorable(uint16_t itemId);
  // Non-empty cells of a grid (all pages), and their total weight.
  static int32_t ItemsIn(TRav_Grid &grid);
  static int32_t WeightOf(TRav_Grid &grid);

  // Consecutive 5-byte records; a shorter tail is ignored.
  void Fill(const std::string &contents);
  // The checks of moving a left item to the right; true when it may move
  // (a refusal prints its line). `byDrop` picks the drop's rules.
  bool MayChoose(uint16_t itemId, uint16_t value, uint8_t extra, bool byDrop);
  // Right clicks on a cell of the left or the right grid.
  void LeftRightClicked(uint16_t itemId, uint16_t value, uint8_t extra, int32_t cellIndex);
  void RightRightClicked(uint16_t itemId, uint16_t value, uint8_t extra, int32_t cellIndex);
  void Recount();
  // The records of the right grid's items, in cell order.
  std::string SelectionData() const;
  void OkClicked();
  void CancelClicked();
  void CloseWindow();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern TRav_SuperPiLi *Rav_SuperPiLi;

// Message 184 sub-code 177: the bag's contents for the mode the bag's
// choice list chose (1 store, 2 take out; any other opens nothing).
void OpenStorageBag(uint8_t mode, const std::string &contents);
void FreeStorageBag();

} // namespace zu
