/*
 * Keeps the single set of game hooks, created on first use, and forwards tooltip calls only when
 * their hook is installed.
 */
#include "gui/gui_hooks.h"

namespace zu {

GuiGameHooks &GuiHooks() {
  static GuiGameHooks hooks;
  return hooks;
}

void ShowItemTooltip(uint16_t itemId, uint16_t value, uint8_t quality, int32_t x, int32_t y, int32_t price) {
  if (GuiHooks().showItemInfo)
    GuiHooks().showItemInfo(itemId, value, quality, x, y, price);
}

void HideItemTooltip() {
  if (GuiHooks().hideItemInfo)
    GuiHooks().hideItemInfo();
}

} // namespace zu
