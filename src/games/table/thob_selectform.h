// The modal choice window of the table games: a title and a list of
// choices; the entry under the mouse is highlighted and a click on it closes
// the window and tells the owner which entry was chosen.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/kits/thob_widgets.h"
#include "gui/widgets/tzu_form.h"

namespace zu {

class THob_SelectForm : public Tzu_Form {
public:
  // (chosen, index of the chosen entry; 0 is the title)
  using TAnswer = std::function<void(bool chosen, uint8_t index)>;

  THob_SelectForm();

  bool Shown = false;
  TAnswer Owner;
  uint8_t Chosen = 0;
  std::vector<THob_StrList> Entries;

  // texts[0] is the title, the rest the choices. Modal and focused until
  // closed.
  void Show(const std::vector<std::string> &texts, TAnswer owner);
  // Hides the window, gives the modal state back and answers the owner
  // with (true, chosen index).
  void Close();

  void Paint() override;
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// The one choice window, made with the other GUI singletons.
extern THob_SelectForm *Hob_SelectForm;

} // namespace zu
