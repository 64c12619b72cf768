/*
 * Passes requests to open a window on to callbacks held in one shared set, so callers need not
 * know the windows themselves.
 */
#include "world/world_windows.h"

namespace zu {

// The set is created on first use, so it is ready however early a callback is installed.
WorldWindowHooks &WorldWindows() {
  static WorldWindowHooks hooks;
  return hooks;
}

void WorldOpenChoiceList(uint8_t flag, uint8_t kind, const std::string &payload) {
  if (WorldWindows().openChoiceList)
    WorldWindows().openChoiceList(flag, kind, payload);
}

void WorldOpenCraftCategoryChooser(uint16_t toolCode) {
  if (WorldWindows().openCraftCategoryChooser)
    WorldWindows().openCraftCategoryChooser(toolCode);
}

void WorldOpenCraftWindow(int32_t category) {
  if (WorldWindows().openCraftWindow)
    WorldWindows().openCraftWindow(category);
}

void WorldOpenSuitPreview(int32_t set) {
  if (WorldWindows().openSuitPreview)
    WorldWindows().openSuitPreview(set);
}

} // namespace zu
