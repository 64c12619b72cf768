// What the HUD asks of the items' windows and uses: the item tooltip, the
// inventory window (shown, opened, its busy check, its remembered item, its
// bag cells), the use of a shortcut slot, the item mall, the tip viewer and
// the rename item's answer. The items fill the hooks at start-up
// (RegisterHudItemHooks, from install_hud_item_tables.cpp); without them
// there is no tooltip nor inventory window, nobody is busy and nothing is
// used or opened (tests and tools run without the items).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace zu {

class TObject;
class Tzu_GrBasic;

struct HudItemHooks {
  // ---- the item tooltip (showing it is the toolkit's: ShowItemTooltip) ----
  std::function<Tzu_GrBasic *()> itemTip{}; // nullptr while it does not exist
  // ---- the inventory window ----
  std::function<Tzu_GrBasic *()> itemWindow{}; // nullptr while it does not exist
  std::function<void()> openItemWindow{};      // the items button's opening
  // Kind 1: free and on foot; kind 2: alone. 0 when free, else the reason.
  std::function<uint8_t(int32_t kind)> busyReason{};
  // The item the window remembers as the current one (id, value, quality).
  std::function<void(uint16_t itemId, uint16_t value, uint8_t quality)> rememberItem{};
  // The target of a drop is one of the window's bag cells.
  std::function<bool(TObject *target)> isBagCell{};
  // ---- the shortcut bar ----
  // The checks before any use from the bar (battle, scenes, the fish arena);
  // a refusal prints its line and answers false.
  std::function<bool()> shortcutBarMayUse{};
  // The use of the item of shortcut slot 0..7.
  std::function<void(int32_t slot)> useShortcutItem{};
  // ---- windows and answers ----
  std::function<void()> openItemMall{};
  // The tip viewer: an open one closes, a text opens it.
  std::function<void(const std::string &text)> openTipWindow{};
  // OK on the new name asked for the rename item `itemId`.
  std::function<void(bool ok, const std::string &name, int32_t itemId)> renameAnswer{};
};
HudItemHooks &HudItems();

Tzu_GrBasic *ItemTipWidget();
Tzu_GrBasic *ItemWindowWidget();
void OpenItemWindow();
uint8_t ItemBusyReason(int32_t kind);
void RememberItemInWindow(uint16_t itemId, uint16_t value, uint8_t quality);
bool IsItemWindowBagCell(TObject *target);
bool ShortcutBarMayUse();
void UseShortcutItem(int32_t slot);
void OpenItemMallWindow();
void OpenItemTipWindow(const std::string &text);
void AnswerRenameItem(bool ok, const std::string &name, int32_t itemId);

} // namespace zu
