#include "hud/hud_items.h"

namespace zu {

HudItemHooks &HudItems() {
  static HudItemHooks hooks;
  return hooks;
}

Tzu_GrBasic *ItemTipWidget() { return HudItems().itemTip ? HudItems().itemTip() : nullptr; }

Tzu_GrBasic *ItemWindowWidget() { return HudItems().itemWindow ? HudItems().itemWindow() : nullptr; }

void OpenItemWindow() {
  if (HudItems().openItemWindow)
    HudItems().openItemWindow();
}

uint8_t ItemBusyReason(int32_t kind) { return HudItems().busyReason ? HudItems().busyReason(kind) : 0; }

void RememberItemInWindow(uint16_t itemId, uint16_t value, uint8_t quality) {
  if (HudItems().rememberItem)
    HudItems().rememberItem(itemId, value, quality);
}

bool IsItemWindowBagCell(TObject *target) { return HudItems().isBagCell && HudItems().isBagCell(target); }

bool ShortcutBarMayUse() { return HudItems().shortcutBarMayUse && HudItems().shortcutBarMayUse(); }

void UseShortcutItem(int32_t slot) {
  if (HudItems().useShortcutItem)
    HudItems().useShortcutItem(slot);
}

void OpenItemMallWindow() {
  if (HudItems().openItemMall)
    HudItems().openItemMall();
}

void OpenItemTipWindow(const std::string &text) {
  if (HudItems().openTipWindow)
    HudItems().openTipWindow(text);
}

void AnswerRenameItem(bool ok, const std::string &name, int32_t itemId) {
  if (HudItems().renameAnswer)
    HudItems().renameAnswer(ok, name, itemId);
}

} // namespace zu
