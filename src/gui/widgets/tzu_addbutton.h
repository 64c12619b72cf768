// The small plus and minus buttons of counts and attributes: a strip of
// three frames (0 normal, 1 pressed, 2 disabled). A press on an enabled
// button shows the pressed frame for two paints and runs its click handler
// and the one that takes the button's ID.
#pragma once

#include <cstdint>

#include "gui/widgets/tzu_button.h"

namespace zu {

class Tzu_AddButton : public Tzu_Button {
public:
  using Tzu_Button::Tzu_Button;
  // Enabling shows frame 0, disabling frame 2.
  void SetAddEnabled(bool on);
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
  void Paint() override;
  int32_t pressedPaints = 0;
};

} // namespace zu
