// The crew's jobs: the allotment window in which the captain hands out the
// masts, gun decks and repair rooms (before sailing and at sea) with its
// popup of free jobs, and the crew popup that shows who works where, the
// captain, the place and the game time.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/checked_array.h"
#include "gui/widgets/tzu_form.h"
#include "hud/dialogs/trav_textinputform.h"

namespace zu {

class Tzu_AddButton;
class Tzu_Button;
class TRav_AllotWork;

// The ordinal character of n = 0..9 ("一".."十"); a range error beyond.
std::string SeaOrdinal(int32_t n);
// The job code of a job text (mast n: n, gun deck n: n + 9, repair room n:
// n + 19); 0 for standby or an unknown text.
int32_t JobCodeOfText(const std::string &text);
// The job text of a crew member's current job code; empty for standby.
std::string JobTextOfCode(int32_t code);
// The game time as the crew popup shows it.
std::string SeaGameTimeText(int32_t month, int32_t day, int32_t period, int32_t quarter);

class TRav_AllotWorkPop : public TRav_TextInputPop {
public:
  explicit TRav_AllotWorkPop(TRav_AllotWork *owner);
  bool TakesTextInputPresses() const override { return true; }
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void Render(Tzu_MenuHandler &handler) override;
  void Paint() override {}
  int32_t RowAtPoint(int32_t x, int32_t y) const;

private:
  TRav_AllotWork *owner_;
};

class TRav_AllotWork : public Tzu_Form {
public:
  explicit TRav_AllotWork(uint8_t mode);
  ~TRav_AllotWork() override;

  uint8_t Mode = 0; // 1 before sailing, 2 at sea
  std::vector<std::string> JobList, FreeJobs;
  CheckedArray<std::string, 2, 7> Choices;
  CheckedArray<Tzu_AddButton *, 2, 7> ChoiceButtons;
  int32_t PopupSlot = 0;
  TRav_AllotWorkPop *Popup = nullptr; // owned, registered by the window

  void FillAndOpen();
  void OpenJobPopup(int32_t slot);
  void ChooseJob(int32_t row);
  void RestoreFreeJobs();
  void ResetChoices();
  void Confirm();
  // The captain's entries: the first free gun deck, mast and repair room.
  std::string BuildCaptainJobs() const;
  void OnSailAnswer(bool yes);
  static void CloseAndFree();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t background_ = -1, frame_ = -1;
};

class TRav_WorkerPop : public Tzu_PopForm {
public:
  TRav_WorkerPop();
  uint8_t Page = 1; // 1..7
  std::string PassengerCaption;
  int32_t PassengerX = 0, PassengerY = 0;

  // The whisper target a click on the page makes (0 none).
  int32_t RoleIdAt(int32_t x, int32_t y) const;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void Render(Tzu_MenuHandler &handler) override;
  void Paint() override {}

private:
  void DrawRow(Tzu_MenuHandler &handler, int32_t x, int32_t y, int32_t w, const std::string &text);
  int32_t background_ = -1, mast_ = -1, sails_ = -1;
};

extern std::unique_ptr<TRav_AllotWork> Rav_AllotWork;

// Creates the allotment window in a mode unless one is open, registers and
// fills it.
void OpenAllotWork(uint8_t mode);

} // namespace zu
