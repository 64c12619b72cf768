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
