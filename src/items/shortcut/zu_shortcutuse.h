// The use of an item from the shortcut bar (a right click on a slot or
// Alt + digit) and the work-tool mark the crafting windows read. The bar's
// slots are the control bar's (hud/controlbar/tzu_shortcutimage.h); they
// reach this through the HUD's item hooks (hud/hud_items.h).
#pragma once

#include <cstdint>

namespace zu {

// The checks before any use from the bar: not in a scene of kind 3, not
// while the battle blocks the bar or a clay figure's effect lasts, not
// while the fish arena's menu shows. A refusal that says why prints it.
bool ShortcutBarAllowsUse();

// The use of the item of shortcut slot 0..7 (a right click or Alt + digit).
void UseItemFromShortcutBar(int32_t slot);

// 1 after a work tool was used or the server refused its use (message 106),
// 0 once the server took it; the crafting windows read it.
extern uint8_t ToolUseFlag;

} // namespace zu
