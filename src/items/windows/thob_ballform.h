// The festival guessing game on the twelve zodiac signs: the choice window in
// which the player picks a sign (a map event opens it, the pick is sent),
// and the result band across the top of the screen that runs a short draw
// show, names the drawn sign and tells a winner about the prize.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;
class Tzu_Label;
class THob_Scroll2;

inline constexpr int32_t kZodiacSigns = 12;
// The sign names by index 0..11 (a sign number 1..12 is index + 1).
extern const std::array<const char *, kZodiacSigns> kZodiacSignNames;

// A window that closes itself a quarter of a second after it is asked to,
// so that a pressed button shows its pressed frame first.
class THob_CloseForm : public Tzu_Form {
public:
  uint8_t CloseArmed = 0;
  uint32_t CloseStamp = 0;
  std::function<void()> OnClose;

  void StartClose();
  void Render(Tzu_MenuHandler &handler) override;
};

class THob_SelBallForm : public THob_CloseForm {
public:
  THob_SelBallForm();
  ~THob_SelBallForm() override;

  int32_t Selected = -1; // the chosen sign's index
  int32_t Hovered = -1;  // the row under the mouse
  THob_Scroll2 *List = nullptr;
  Tzu_Label *Title = nullptr;
  Tzu_Button *CloseButton = nullptr;
  Tzu_Button *OkButton = nullptr;
  Tzu_Button *CancelButton = nullptr;

  // Rows 0..7 show first; the list scrolls one row at a time to 4..11.
  void Open();
  // Sends the pick (0 when none was chosen) and closes a moment later.
  void Confirm();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

class THob_BallForm : public Tzu_Form {
public:
  THob_BallForm();
  ~THob_BallForm() override;

  uint32_t StartStamp = 0;
  uint32_t EndStamp = 0;
  uint8_t Sign = 0;
  int32_t BallPic = -1;
  int32_t SignPic = -1;
  int32_t LuckPic = -1;
  std::array<int32_t, kZodiacSigns + 1> SignPics{};

  // A draw of sign 1..12: the ball spins three seconds, then the sign shows
  // three seconds. Other signs are none the draw has.
  void Start(uint8_t sign);
  void Reveal();
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
};

extern THob_SelBallForm *Hob_SelBallForm;
extern THob_BallForm *Hob_BallForm;

// The choice window's OnClose: modal lock off, unregistered, freed.
void CloseSelBallForm();
// The map event of the guessing game: parameter 1 opens the choice window
// (money of 20,000 or more), parameter 2 asks the server for the draw.
void RunZodiacEvent(int32_t parameter);
// Message 169 sub-code 209 (the bytes after it): 1 the player's pick, 2 the
// drawn sign, 3 the own character won.
void HandleZodiacMessage(const std::string &p);
// Frees both windows when the world stage ends.
void FreeZodiacWindows();

} // namespace zu
