// One of the eight shortcut slots of the control bar. The widget keeps no
// item of its own: it shows, hovers, drags and uses whatever the own role's
// shortcut slot of the same index holds, so a swap, a clear or a page turn
// shows at the next frame without telling it.
#pragma once

#include <cstdint>

#include "gui/widgets/cell_hover.h"
#include "gui/widgets/tzu_label.h"

namespace zu {

class Tzu_ShortCutImage : public Tzu_Image {
public:
  using Tzu_Image::Tzu_Image;

  TCellHover Hover;

  // Draws the slot's item (or hands it to the window manager while dragged)
  // and opens the tooltip once a hover has lasted more than 400 ms.
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  // Asks how many of the item's bindings to take off the shortcut pages.
  void DblClick() override;
  // Uses the slot's item, when the bar allows a use (the items' hooks).
  void RightDown(TShiftState shift, int32_t x, int32_t y) override;
  // While dragged the window manager draws the icon at the pointer.
  bool UsesSharedDragIcon() const override { return true; }
};

// True while the fish-arena lobby or its room menu is shown; the bar's
// slots then ignore drags, double clicks and uses.
bool FishArenaMenuShown();

} // namespace zu
