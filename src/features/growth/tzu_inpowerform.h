// The inner-force ratio window: ten steps from one tenth to the full inner
// force that the own character puts into its martial arts. Confirming a
// changed choice sends it to the server and writes it into the own
// character at once. Created on first use and kept for later openings.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_ModalButton;

class Tzu_InpowerForm : public Tzu_Form {
public:
  static const std::array<const char *, 10> kRatioNames;

  Tzu_InpowerForm();
  ~Tzu_InpowerForm() override;

  uint8_t SelectedRatio = 0; // 10, 20 .. 100; 0 while the character has none
  Tzu_ModalButton *ConfirmButton = nullptr;
  Tzu_ModalButton *CancelButton = nullptr;

  // The selection starts from the own character's ratio.
  void Open();
  void Confirm();
  // The hit rectangle of choice i (1..10), in screen coordinates.
  TRect ChoiceRect(int32_t i) const;

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;

private:
  int32_t mouseX_ = -1, mouseY_ = -1;
};

extern std::unique_ptr<Tzu_InpowerForm> zu_InpowerForm;

// The command menu's opener: creates and registers the window on first use,
// opens it and queues it for showing.
void OpenInpowerForm();

} // namespace zu
