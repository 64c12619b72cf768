/*
 * Passes shipyard input on: mouse presses and releases go to the building window, arrow keys to
 * the stock list, by entry or by page. Each handler does nothing while its target is absent.
 */
#include "features/sea/trav_buildship.h"
#include "gui/gui_hooks.h"
#include "platform/input.h"

namespace zu {

void BindShipyardHooks(GuiGameHooks &h) {
  h.shipyardPress = [](int32_t x, int32_t y) {
    if (Rav_BuildShip)
      Rav_BuildShip->MouseDown(x, y);
  };
  h.shipyardRelease = [](int32_t x, int32_t y) {
    if (Rav_BuildShip)
      Rav_BuildShip->MouseUp(x, y);
  };
  h.shipyardArrowKey = [](uint16_t key) {
    if (!Rav_BuildStock)
      return;
    switch (key) {
    case VK_UP:
      Rav_BuildStock->PreviousEntry();
      break;
    case VK_DOWN:
      Rav_BuildStock->NextEntry();
      break;
    case VK_LEFT:
      Rav_BuildStock->PageLeft();
      break;
    case VK_RIGHT:
      Rav_BuildStock->PageRight();
      break;
    default:
      break;
    }
  };
}

} // namespace zu
