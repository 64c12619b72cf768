// The tab button: a button whose picture strip shows frame 1 while the tab
// is selected and frame 0 otherwise. A press writes the tab's ID into its
// owner window's ID field before it acts as a button press, so the window's
// click handler can read which tab was pressed.
#pragma once

#include <span>

#include "gui/widgets/tzu_button.h"

namespace zu {

class Tzu_TabButton : public Tzu_Button {
public:
  explicit Tzu_TabButton(Tzu_GrBasic *owner) : Tzu_Button(owner) {}

  bool Selected = false;

  // Sets the flag and the frame drawn (1 selected, 0 not).
  void SetSelected(bool selected);

  // The current frame and the caption; no return to frame 0 after a press.
  void Paint() override;
  // Hovered only where the current frame's pixel is not transparent.
  void Render(Tzu_MenuHandler &handler) override;
  void LeftDown(TShiftState shift, int32_t x, int32_t y) override;
};

// A row of tabs that overlap: the selected ones last, on top of the others.
void RenderTabsSelectedLast(std::span<Tzu_TabButton *const> tabs, Tzu_MenuHandler &handler);

} // namespace zu
