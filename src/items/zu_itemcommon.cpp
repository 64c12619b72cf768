/*
 * Answers what item code asks about the battle, the own character, the scene and the own role by
 * forwarding to the objects that hold that state. Lookups through the global pointers test for
 * null first and give a neutral value instead, so callers need no test of their own. Nothing is
 * cached here.
 */
#include "items/zu_itemcommon.h"

#include "base/chat_out.h"
#include "items/item_battle_links.h"
#include "scene/zu_scene.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu::items {

void SystemLine(const std::string &text, int32_t colour) { PrintSystemLine(text, colour); }

bool InBattle() { return ItemFight().running; }

Tzu_Man *OwnMan() { return zu_ManManager ? zu_ManManager->GetMan(0) : nullptr; }

int32_t SceneNumber() { return zu_SceneCtrl ? zu_SceneCtrl->SceneNo : 0; }

int32_t SceneKind() { return zu_SceneCtrl ? zu_SceneCtrl->Kind : -1; }

int32_t OwnMap() {
  const Tzu_Man *own = OwnMan();
  return own ? own->Scene : 0;
}

bool OwnArtAtLevel(int32_t artId, int32_t level, int32_t mode) {
  return zu_Role && artId != 0 && zu_Role->TestSkillLevel(artId, level, mode);
}

// The role test must come first, because GetFactionId is called through the same pointer.
bool HasFrostTalismanSkill() {
  return zu_Role && zu_Role->GetFactionId() == 36 && (OwnArtAtLevel(3607, 50, 2) || OwnArtAtLevel(3616, 50, 2));
}

bool IsWorkCursorTool(int32_t id) {
  switch (id) {
  case 45001:
  case 45007:
  case 45010:
  case 45014:
  case 45018:
  case 45021:
  case 45023:
  case 45026:
  case 45214:
  case 45269:
  case 45321:
  case 45401:
  case 45403:
  case 45408:
  case 45421:
  case 45423:
  case 45428:
    return true;
  default:
    return id >= 45033 && id <= 45040;
  }
}

const TimedPill *FindTimedPill(int32_t id) {
  static constexpr TimedPill kTimedPills[] = {
      {28202, 1200, "「杀气不减丹」药效时间未过，不能使用此物品", "「杀气不减丹」药效开始"},
      {28203, 7200, "「练功丹」药效时间未过，不能使用此物品", "「练功丹」药效开始"},
      {28204, 7200, "「内力练功丹」药效时间未过，不能使用此物品", "「内力练功丹」药效开始"},
  };
  // The table is static, so the returned pointer stays valid and is not the caller's to free.
  for (const TimedPill &p : kTimedPills)
    if (p.id == id)
      return &p;
  return nullptr;
}

} // namespace zu::items
