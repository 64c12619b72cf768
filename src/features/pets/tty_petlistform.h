// The boarded pets window: the pets left in care, one a page (figure,
// name, values, the day it was boarded and the fee), and the claim of the
// pet shown for 10 money a game day. The calendar texts of a game time
// value serve it.
#pragma once

#include <cstdint>
#include <string>

#include "features/pets/tty_petfigure.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_CloseButton;

struct TGameDate {
  int32_t Year = 0, Month = 0, Day = 0;
};
// The year (0-based), month and day of a game time (in quarters).
TGameDate GameTimeToDate(uint32_t t);
// The number in decimal, with one leading blank below 10.
std::string TwoDigitText(int32_t n);
// Mode 1 month and day ("3月12日" with blank-padded numbers), 2 the year,
// 3 the month, 4 the day, 5 the period, 6 the quarter of the period; any
// other mode month, day, period name and quarter ("午时5刻").
std::string GameTimeText(uint32_t t, int32_t mode);
// The game days from `boarded` to `now`, -1 when `boarded` lies after it.
int32_t DaysBoarded(uint32_t boarded, uint32_t now);

class Tty_PetListForm : public Tzu_Form {
public:
  Tty_PetListForm();
  ~Tty_PetListForm() override;

  Tzu_CloseButton *CloseButton = nullptr;
  Tzu_Button *ClaimButton = nullptr, *CancelButton = nullptr, *NextButton = nullptr, *PrevButton = nullptr;
  uint8_t Page = 0;  // the pet slot shown, 1..Count
  uint8_t Count = 0; // the present pets
  int32_t FigureId = 0;
  uint16_t FrameDelay = 150;
  TPetFigureAnim Anim;
  uint8_t Direction = 5;

  void Open();
  void ResetState();
  void Close();
  void ClaimClick();
  void CancelClick() { Close(); }
  void PrevClick();
  void NextClick();
  // 10 a day boarded of the shown pet, or -1.
  int32_t ClaimFee() const;
  // Days boarded, at most 50 (tameness) and 65 (mood), or -1.
  int32_t TamenessGain() const;
  int32_t MoodGain() const;
  // The tameness and mood shown: the stored value raised by the gain.
  int32_t ShownTameness() const;
  int32_t ShownMood() const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  int32_t ShownDays() const;
  void DrawPetFigure();
  int32_t picture_ = -1;
};

extern Tty_PetListForm *ty_PetListForm;

// The boarded pets message's window: created and registered on first use,
// then opened.
void OpenBoardedPets();

} // namespace zu
