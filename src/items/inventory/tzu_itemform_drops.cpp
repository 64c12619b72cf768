// The inventory window as the drag and drop hub of the item side: a bag cell
// dropped on an equipment cell, a belt-pouch cell, a shortcut slot or the
// open map, and a worn piece or pouch item dropped back into the bag.
#include <algorithm>

#include "hud/commands/menu_actions.h"
#include "hud/controlbar/tzu_shortcutimage.h"
#include "hud/controlbar/zu_controlform.h"
#include "items/inventory/tzu_itemform.h"
#include "items/zu_itemcommon.h"
#include "world/map/zu_gditem.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

void Tzu_ItemForm::BagCellDropped(Tzu_Image *source, TObject *target) {
  auto *cell = dynamic_cast<Tzu_ItemImage *>(source);
  if (!cell || !zu_Role)
    return;
  const int32_t bag = CurrentTab();
  const int32_t index = TopRowOf(bag) * 5 + cell->ID;
  if (dynamic_cast<Tzu_Man *>(target))
    return;
  if (auto *equip = dynamic_cast<Tzu_EquipImage *>(target)) {
    zu_Role->Equip(equip->ID, bag, index);
    return;
  }
  if (auto *pouch = dynamic_cast<TRav_PocketImage *>(target)) {
    if (zu_Role->CompareItemCount(kBeltPouch, 0, 1))
      zu_Role->PutInBeltPouch(pouch->ID, bag, index);
    return;
  }
  if (auto *slot = dynamic_cast<Tzu_ShortCutImage *>(target)) {
    if (CanPutOnShortcutBar(cell->GetEntry().itemId))
      zu_Role->BindShortcutSlot(slot->ID, bag, index);
    return;
  }
  if (target)
    return;
  // Dropped on the open map: the item goes on the ground.
  if (items::InBattle())
    return;
  if (IsPrisonMap(items::OwnMap())) {
    items::SystemLine("被关在监狱内的玩家，请维护狱中环境清洁，谢谢合作");
    return;
  }
  if (zu_Role->RidingCart != 0) {
    items::SystemLine("为维护公共卫生，请勿乱丢东西");
    return;
  }
  if (const Tzu_Man *own = items::OwnMan(); own && own->InVehicle != 0) {
    items::SystemLine("为维护公共卫生，请勿在船上乱丢东西");
    return;
  }
  if (!GroundHasRoom(1)) {
    items::SystemLine("地上物太多，暂时无法丢弃");
    return;
  }
  if (const Tzu_Man *own = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
      own && HudQueryOf("placed object takes spot", own->GetX(), own->GetY()) != 0) {
    items::SystemLine("请留口饭给别人吧");
    return;
  }
  const uint16_t id = cell->GetEntry().itemId;
  if (bag == 2 && (id == 23045 || id == 23046))
    return;
  if (!zu_Role->CheckActionRate())
    return;
  zu_Role->DropItem(bag, index);
}

void Tzu_ItemForm::EquipCellDropped(Tzu_Image *source, TObject *target) {
  auto *into = dynamic_cast<Tzu_ItemImage *>(target);
  if (!source || !into || !into->Empty || !zu_Role)
    return;
  zu_Role->Unequip(source->ID);
}

void Tzu_ItemForm::PouchCellDropped(Tzu_Image *source, TObject *target) {
  auto *into = dynamic_cast<Tzu_ItemImage *>(target);
  if (!source || !into || !into->Empty || !zu_Role)
    return;
  zu_Role->TakeFromBeltPouch(source->ID);
}

bool Tzu_ItemForm::GroundHasRoom(int32_t extra) {
  const int32_t g = zu_GdItemManager ? zu_GdItemManager->usedCount : 0;
  switch (items::SceneKind()) {
  case 0:
    return g + extra < 700;
  case 1:
    return g + extra < (items::SceneNumber() % 100 == 0 ? 360 : 80);
  default:
    return true;
  }
}

} // namespace zu
