// The player-attribute list window: a list of text lines (the counts of real
// fights, a game master's look at a player) shown in a framed box.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gui/tzu_form.h"

namespace zu {

class Tzu_CloseButton;

class TQI_ShowAtrForm : public Tzu_Form {
public:
  TQI_ShowAtrForm();
  ~TQI_ShowAtrForm() override;

  std::vector<std::string> Lines;
  int32_t LineCount = 0;

  // Shows the window with its first LineCount lines.
  void ShowLines();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;

private:
  Tzu_CloseButton *CloseButton = nullptr;
};

// Created and registered on first use.
extern TQI_ShowAtrForm *QI_ShowAtrForm;
// The window, created and registered when it does not exist yet.
TQI_ShowAtrForm &ShowAtrFormOnDemand();

} // namespace zu
