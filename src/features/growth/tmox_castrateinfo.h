// The warning before self-castration: one sentence and two buttons;
// confirming leads on to the password confirmation of action 4.
#pragma once

#include "gui/widgets/tzu_form.h"

namespace zu {

class Tzu_Button;

class Tmox_CastrateInfo : public Tzu_Form {
public:
  Tmox_CastrateInfo();
  ~Tmox_CastrateInfo() override;

  Tzu_Button *ConfirmButton = nullptr;
  Tzu_Button *CancelButton = nullptr;

  // Focus and the modal state.
  void Open();
  // The password confirmation of action 4 takes over; the warning closes.
  void Confirm();
  // Releases the modal state, unregisters and frees the window.
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  bool closed_ = false;
};

extern Tmox_CastrateInfo *mox_CastrateInfo;

} // namespace zu
