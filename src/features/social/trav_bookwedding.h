// The wedding hall's timetable: eight game days of four slots of three
// double-hours each, with the booker's name in a booked slot and the
// couple's three lottery gifts on hover. In booking mode the player picks a
// free slot (a deposit of 2000), may take the pick back, and books it with
// OK; in view mode the timetable is only shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;

// One booked slot of the timetable as the server reports it.
struct TWeddingSlotEntry {
  uint8_t slot = 0;   // 1..32: column (slot - 1) div 4, row (slot - 1) mod 4
  std::string booker; // at most 16 bytes
  std::array<uint16_t, 3> gifts{};
};

struct TWeddingTimetable {
  int32_t baseTime = 0; // game quarters of column 0
  std::vector<TWeddingSlotEntry> slots;
};

class TRav_BookWedding : public Tzu_Form {
public:
  static constexpr int32_t kColumns = 8, kRows = 4;
  static constexpr uint8_t kNone = 255, kMissed = 10;
  static constexpr int32_t kDeposit = 2000;

  struct TSlot {
    std::string booker;
    std::array<std::string, 3> gifts;
  };

  TRav_BookWedding();
  ~TRav_BookWedding() override;

  std::array<std::string, kColumns> MonthLabels, DayLabels;
  uint8_t SelCol = kNone, SelRow = kNone;
  uint8_t PendingCol = kNone, PendingRow = kNone;
  uint8_t BookedCol = kNone, BookedRow = kNone;
  int32_t BaseTime = 0;
  uint8_t OwnBooking = 0;
  uint8_t Mode = 1; // 1 booking, 2 view only
  std::array<std::array<std::string, kRows>, kColumns> GiftTexts, NameLines1, NameLines2;
  Tzu_Button *OkButton = nullptr;
  Tzu_Button *CancelButton = nullptr;
  std::array<std::array<TSlot, kRows>, kColumns> Slots;

  void Open(uint8_t mode, const TWeddingTimetable &table);
  void MakeDateLabels();
  std::string ColumnHeader(int32_t column) const;
  // The slot's start in game quarters.
  int32_t SlotTime(int32_t column, int32_t row) const { return BaseTime + 96 * column + 24 * row; }
  // True when the own name stands in a slot; that slot becomes the
  // selected one.
  bool FindOwnBooking();
  bool OwnNameInGrid() const;
  void BookAnswer(bool yes);
  void CancelAnswer(bool yes);
  void OkClick();
  void CloseAndFree();

  // A booker name cut into the two display lines of a slot.
  static void SplitName(const std::string &name, std::string &line1, std::string &line2);
  // The clock rules by the current double-hour h (0..11), column 0 being
  // the current day.
  static bool MayBook(int32_t column, int32_t row, int32_t h);
  static bool MayTakeBack(int32_t column, int32_t row, int32_t h);
  // A number as two characters, a single digit after a blank.
  static std::string TwoDigits(int32_t n);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void Ask(const std::string &question, bool book);
  bool closed_ = false;
};

extern TRav_BookWedding *Rav_BookWedding;

// Message 174/1 (mode 1) and 174/16 (mode 2); dropped while one is open.
void OpenWeddingTimetable(uint8_t mode, const TWeddingTimetable &table);

} // namespace zu
