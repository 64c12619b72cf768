// The treasure box: up to 30 kinds of treasures, at most 5 pieces of each,
// kept on the server. The window lists the box (name and count, six rows at
// a time) over a view of the treasures the role carries; a right click on a
// carried treasure deposits, a click on a row takes out, each after a number
// prompt. Server message 188, sub-code 79, lists the box and opens it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;
class Tzu_ScrollButton;
class TRav_Grid;

// One record of the box.
struct TJewelBoxItem {
  uint16_t ItemId = 0; // 0 = free
  uint8_t Count = 0;
  std::string Name;
  int32_t Weight = 0;
};

// A record as message 188/79 lists it.
struct TJewelBoxRecord {
  uint16_t ItemId = 0;
  uint8_t Count = 0;
};

constexpr int32_t kJewelBoxRecords = 30;
constexpr int32_t kJewelBoxMostPieces = 5;

// The box as last listed or changed by the own requests.
extern std::array<TJewelBoxItem, kJewelBoxRecords> JewelBoxItems;

class Tmox_JewelBox : public Tzu_Form {
public:
  static constexpr int32_t kShownRows = 6;
  static constexpr int32_t kThumbTop = 280, kThumbBottom = 412;

  Tmox_JewelBox();
  ~Tmox_JewelBox() override;

  Tzu_CloseButton *CloseButton = nullptr;
  int32_t ListPicture = -1;
  Tzu_Button *UpButton = nullptr;
  Tzu_Button *DownButton = nullptr;
  int32_t EntryCount = 0;
  int32_t ChosenIndex = -1;
  int32_t FirstRow = 0;
  int32_t VisibleRows = 0;
  int32_t ScrollOffset = 0;
  Tzu_ScrollButton *Thumb = nullptr;
  TRav_Grid *BagGrid = nullptr;
  uint8_t DepositCount = 0;
  uint8_t ChosenEntry = 0;
  // The treasure a deposit prompt is open for; the record is written only
  // when the deposit is confirmed.
  uint16_t PendingItem = 0;

  // The records of the message (at most 30): the box, then focus and the
  // modal lock.
  void Open(const std::vector<TJewelBoxRecord> &records);
  int32_t ReadContents(const std::vector<TJewelBoxRecord> &records);
  void CloseAndFree();

  // The right click on a carried treasure.
  void Deposit(uint16_t itemId);
  void OnDepositCount(bool ok, int32_t number);
  // The row (0..5) under a point relative to the window, -1 for none.
  int32_t RowAt(int32_t x, int32_t y) const;
  void Withdraw(int32_t row);
  void OnWithdrawCount(bool ok, int32_t number);

  void ScrollUp();
  void ScrollDown();
  void ThumbMoved();
  void PlaceThumb();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t picture_ = -1;
};

extern std::unique_ptr<Tmox_JewelBox> mox_JewelBox;

// Message 188/79: ignored while the window is open.
void OpenJewelBox(const std::vector<TJewelBoxRecord> &records);

} // namespace zu
