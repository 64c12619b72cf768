// The items' side of the HUD's item hooks (hud/hud_items.h): the tooltip,
// the inventory window, the shortcut bar's use, the mall, the tip viewer and
// the rename item's answer. The composition root
// (shell/startup/install_hud_item_tables.cpp) calls it once at start-up.
#pragma once

namespace zu {

void RegisterHudItemHooks();

} // namespace zu
