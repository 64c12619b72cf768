// The set-up chain of the amusement hall: one small modal dialog a step.
// Step 1 chooses the game of the hall; for a player who opens a free table
// the following steps ask public or private, the password, the owner's note,
// the chip kind, the stake and the time limit, writing each answer into the
// hall. The last step sends the table's set-up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hud/lists/trav_listunit.h"

namespace zu {

class TRav_Memo;
class Tzu_Button;
class Tzu_Editor;

class TRav_CasinoMenu : public TRav_ScrollForm {
public:
  explicit TRav_CasinoMenu(uint8_t step);
  ~TRav_CasinoMenu() override;

  uint8_t Step = 0;
  int32_t ChosenRow = -1;
  std::vector<std::string> Choices;
  Tzu_Button *OkButton = nullptr, *CancelButton = nullptr;
  Tzu_Editor *Editor = nullptr;
  TRav_Memo *NoteBox = nullptr;

  // Closes the open step and opens `step` (steps 2..13 only while the hall
  // is open).
  static void OpenStep(uint8_t step);
  void Build();
  void Open();
  // A choice of the list steps (1, 2, 9, 11) by its shown row, 1-based.
  void ChooseRow(int32_t row);
  void Confirm();
  void Cancel();
  void CloseAndFree() override;
  // The numbers a time step accepts, {0, 0} for other steps.
  static std::pair<int32_t, int32_t> TimeRange(uint8_t step);

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  void SendSetup(int32_t timeLimit);
  int32_t background_ = -1, track_ = -1, frame_ = -1;
};

extern TRav_CasinoMenu *Rav_CasinoMenu;

} // namespace zu
