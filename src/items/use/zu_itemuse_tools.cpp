// Life-skill and advanced-skill tools used from the bag: the guards every
// tool passes first (the ship moored, no team, the advanced skill), the
// work-cursor items, the tools that arm the work cursor and those applied
// to a crafting station.
#include "features/services/tmox_highlevelskill.h"
#include "items/use/zu_itemuse.h"
#include "items/zu_itemcommon.h"
#include "net/zu_msgsender.h"
#include "world/zu_man.h"
#include "world/zu_role.h"

namespace zu {

namespace {

bool InTeam() {
  const Tzu_Man *own = items::OwnMan();
  return own && own->Team;
}

// The guards before a tool family; true when the use was refused.
bool ToolGuardsRefuse(const TBagUse &u) {
  const uint16_t id = u.itemId;
  if (id == 45001 || id == 45002 || id == 45018 || id == 45033 || id == 45037 || id == 45211 || id == 45405 ||
      id == 45425) {
    // TODO(TRav_BoatManager): a ship under way refuses with "船必须停泊".
  }
  return WorkToolGuardsRefuse(id);
}

bool IsWorkCursorItem(uint16_t id) {
  return items::InRanges(
      id,
      {{44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229}, {44231, 44231}, {55001, 55003}, {55028, 55048}});
}

bool IsTargetTool(uint16_t id) {
  switch (id) {
  case 45003:
  case 45004:
  case 45009:
  case 45012:
  case 45013:
  case 45019:
  case 45022:
  case 45025:
    return true;
  default:
    return false;
  }
}

// Scenes 9122 and 9123 let only their own tools work.
bool ToolAllowedInScene(uint16_t id, int32_t scene) {
  if (scene == 9122)
    return id == 45403 || id == 45423 || id == 45007 || id == 45021 || id == 45034 || id == 45038;
  if (scene == 9123)
    return id == 45401 || id == 45421 || id == 45010 || id == 45023 || id == 45035 || id == 45039;
  return true;
}

// The tool's bag-3 entry is in use (state 4, the listed bit kept).
void MarkTool(const TBagUse &u) {
  TRoleItemEntry &e = zu_Role->Bags[3][u.index];
  e.State = static_cast<uint8_t>((e.State & TRoleItemEntry::kListed) | 4);
}

void ArmWorkCursor(const TBagUse &u) {
  MarkTool(u);
  zu_Role->BeginWorkCursor(u.itemId, u.value, u.quality);
  u.CloseInventory();
}

} // namespace

bool WorkToolGuardsRefuse(uint16_t id) {
  const bool toolRange = (id >= 45201 && id <= 45306) || (id >= 45308 && id <= 45358);
  const bool workItemRange = id >= 45401 && id <= 45440;
  if (!toolRange && !workItemRange)
    return false;
  if (InTeam()) {
    items::SystemLine("组队中 不能工作");
    return true;
  }
  const bool skilled = mox_HighLevelSkill &&
                       (toolRange ? mox_HighLevelSkill->CanUseTool(id) : mox_HighLevelSkill->HasCraftSkillForItem(id));
  if (!skilled) {
    items::SystemLine("无此进阶技能 无法使用此工具");
    return true;
  }
  return false;
}

bool UseToolFamilies(TBagUse &u) {
  if (!zu_Role)
    return false;
  if (ToolGuardsRefuse(u))
    return true;
  const uint16_t id = u.itemId;
  if (IsWorkCursorItem(id)) {
    zu_Role->BeginWorkCursor(id, u.value, u.quality);
    u.CloseInventory();
    if (mox_HighLevelSkill)
      mox_HighLevelSkill->actionMode = 1;
    return true;
  }
  if (u.bag != 3)
    return false;
  if (items::IsWorkCursorTool(id)) {
    const Tzu_Man *own = items::OwnMan();
    if (!ToolAllowedInScene(id, own ? own->Scene : 0))
      return true;
    if (id == 45214 || id == 45269 || id == 45321)
      zu_Role->AutoWorkToolId = 0;
    ArmWorkCursor(u);
    return true;
  }
  if (id == 45002) {
    if (zu_Role->LifeSkills[9].Level < 31) {
      u.Refuse("捕鱼技能等级不足");
      return true;
    }
    ArmWorkCursor(u);
    return true;
  }
  if (IsTargetTool(id)) {
    MarkTool(u);
    if (zu_MsgSender)
      zu_MsgSender->SendRequest95(id, u.value, u.quality);
    zu_Role->BeginItemTargetCursor(id, u.value, u.quality);
    u.CloseInventory();
    return true;
  }
  // TODO(TDul_ComChooseForm1.FillCategories, TDul_ComChooseForm2.OpenCategory,
  // TRav_ItemForm.ShowStock, TW_DevilForm, Tmox_StoneMaker.Open): the
  // crafting and window tools 45006, 45011, 45016, 45017, 45020, 45024,
  // 45030, 45031 and 45032.
  return false;
}

} // namespace zu
