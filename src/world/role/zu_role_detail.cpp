/*
 * Gives the role files one way to reach the running battle, the per-role settings and the item
 * table. The battle helpers call through one shared set of hooks; while a hook is unset they do
 * nothing or report no battle. Settings and RecordOf can return null, so callers test the result
 * before use.
 */
#include "world/role/zu_role_detail.h"

#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"

namespace zu {

RoleLinkHooks &RoleLinks() {
  static RoleLinkHooks hooks;
  return hooks;
}

} // namespace zu

namespace zu::role_detail {

std::optional<RoleBattleFacts> Battle() { return RoleLinks().battle ? RoleLinks().battle() : std::nullopt; }

void BattleRecountSkillCommands() {
  if (RoleLinks().recountSkillCommands)
    RoleLinks().recountSkillCommands();
}

void BattleCancelPendingCommand() {
  if (RoleLinks().cancelPendingCommand)
    RoleLinks().cancelPendingCommand();
}

Tzu_GameSet *Settings() { return zu_GameSet.get(); }

int32_t CurrentPage() {
  const Tzu_GameSet *set = Settings();
  return set ? set->ShortcutSlotPage() : 1;
}

void NoteRoleChanged() {
  if (RoleLinks().noteFighterChanged)
    RoleLinks().noteFighterChanged();
}

const ItemTableRecord *RecordOf(uint16_t itemId) {
  const uint16_t index = ItemIndexOf(itemId);
  // Index 0 means that the id has no record.
  if (index == 0)
    return nullptr;
  return &ItemRecordAt(index);
}

bool IsBag3RestrictedGoods(uint16_t id) {
  return InRanges(id, {{47037, 47072}, {47085, 47090}, {47115, 47138}, {47147, 47160}});
}

bool IsBag3EscortGoods(uint16_t id) { return IsBag3RestrictedGoods(id) || id == 47161; }

bool IsBag5EscortGoods(uint16_t id) {
  return InRanges(id, {{51019, 51054}, {51204, 51209}, {51283, 51320}, {51501, 51501}});
}

} // namespace zu::role_detail
