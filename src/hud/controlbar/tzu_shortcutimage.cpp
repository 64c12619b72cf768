// The shortcut slot widget: drawing, the tooltip hover, the double click
// that takes bindings of the slot's item off the shortcut pages, and the
// right click that hands the slot to the items' use
// (items/shortcut/zu_shortcutuse.cpp, through the HUD's item hooks).
#include "hud/controlbar/tzu_shortcutimage.h"

#include <algorithm>
#include <string>

#include "base/clock.h"
#include "data/tables/zu_itemtable.h"
#include "gui/gui_canvas.h"
#include "gui/gui_hooks.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/hud_items.h"
#include "hud/hud_windows.h"
#include "scene/zu_scene.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// The slot of the own role behind a widget, nullptr without a role or for an
// index outside 0..7.
const TShortcutSlot *SlotOf(const Tzu_GrBasic &w) {
  if (!zu_Role || w.ID < 0 || w.ID > 7)
    return nullptr;
  return &zu_Role->Shortcut[w.ID];
}

// Scenes in which the double click on a slot does nothing.
bool DoubleClickBanned(int32_t scene) {
  return scene == 1741 || scene == 1742 || scene == 1743 || scene == 1750 || scene == 1751 || scene == 6457;
}

int32_t ShortcutSceneNumber() { return zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0; }

} // namespace

bool FishArenaMenuShown() { return HudWindowShown("fish arena"); }

void Tzu_ShortCutImage::Paint() {
  const TRect r = ScreenRect();
  const TShortcutSlot *slot = SlotOf(*this);
  const uint16_t id = slot ? slot->ItemId : 0;
  Empty = true;
  if (id != 0) {
    if (Dragging) {
      if (zu_MenuHandler)
        zu_MenuHandler->DraggedIcon = id;
    } else {
      GuiCanvas().DrawItemIcon(r.Left, r.Top, true, id);
    }
    Empty = false;
  }
  Picture = id;
  if (!Hover.Due(Empty))
    return;
  ShowItemTooltip(id, slot->Value, slot->Extra, r.Left, r.Top, -1);
}

void Tzu_ShortCutImage::MouseEnter() { Hover.Enter(); }

void Tzu_ShortCutImage::MouseLeave() { Hover.Leave(); }

void Tzu_ShortCutImage::RightDown(TShiftState shift, int32_t x, int32_t y) {
  if (!ShortcutBarMayUse())
    return;
  Tzu_Image::RightDown(shift, x, y);
  UseShortcutItem(ID);
}

void Tzu_ShortCutImage::DblClick() {
  if (DoubleClickBanned(ShortcutSceneNumber()) || FishArenaMenuShown())
    return;
  const TShortcutSlot *slot = SlotOf(*this);
  if (!slot || !zu_ControlForm)
    return;
  const uint16_t id = slot->ItemId;
  zu_ControlForm->PromptItemId = id;
  RememberItemInWindow(id, slot->Value, slot->Extra);
  const int32_t maximum = SpecialItemClassOf(id) == 1
                              ? zu_Role->CountExactItemOnShortcutBar(id, slot->Value, slot->Extra)
                              : zu_Role->CountItemOnShortcutBar(id);
  zu_ControlForm->PromptMaximum = maximum;
  if (!zu_TextInputForm)
    return;
  const std::string name = ItemIndexOf(id) != 0 ? ItemRecordOf(id).name() : std::string();
  zu_TextInputForm->AskNumber("请输入要放置「" + name + "」的物品到装备栏的数量" + "(1.." + std::to_string(maximum) +
                                  ")",
                              0, [](bool ok, int32_t count) {
                                if (zu_ControlForm)
                                  zu_ControlForm->ShortcutCountEntered(ok, count);
                              });
  if (zu_MenuHandler && zu_TextInputForm->Editor)
    zu_MenuHandler->SetFocus(zu_TextInputForm->Editor);
}

} // namespace zu
