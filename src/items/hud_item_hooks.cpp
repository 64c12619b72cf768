/*
 * Fills the HUD's hook table with functions from the items side, so the HUD can reach the item
 * windows through the table alone. The window hooks read the global pointers at call time, so
 * registration may come before the windows exist, and the hooks stay usable after they are freed.
 */
#include "items/hud_item_hooks.h"

#include "hud/hud_items.h"
#include "items/inventory/tzu_itemform.h"
#include "items/inventory/tzu_iteminfoform.h"
#include "items/shortcut/zu_shortcutuse.h"
#include "items/use/item_answers.h"
#include "items/windows/thob_normalform.h"
#include "items/windows/thob_store.h"

namespace zu {

void RegisterHudItemHooks() {
  HudItemHooks &h = HudItems();
  h.itemTip = []() -> Tzu_GrBasic * { return zu_ItemInfoForm; };
  h.itemWindow = []() -> Tzu_GrBasic * { return zu_ItemForm; };
  h.openItemWindow = [] {
    if (zu_ItemForm)
      zu_ItemForm->Open();
  };
  // Without an inventory window the answer is 0.
  h.busyReason = [](int32_t kind) -> uint8_t { return zu_ItemForm ? zu_ItemForm->GetBusyReason(kind) : 0; };
  h.rememberItem = [](uint16_t itemId, uint16_t value, uint8_t quality) {
    if (!zu_ItemForm)
      return;
    // These three fields are what ShortcutCountEntered later matches bag entries against.
    zu_ItemForm->CurrentItemId = itemId;
    zu_ItemForm->CurrentValue = value;
    zu_ItemForm->CurrentQuality = quality;
  };
  // A null target, or an object of another class, makes the cast yield null and the answer false.
  h.isBagCell = [](TObject *target) { return dynamic_cast<Tzu_ItemImage *>(target) != nullptr; };
  h.shortcutBarMayUse = ShortcutBarAllowsUse;
  h.useShortcutItem = UseItemFromShortcutBar;
  h.openItemMall = OpenItemMall;
  h.openTipWindow = OpenTipWindow;
  h.renameAnswer = RenameAnswer;
}

} // namespace zu
