// Life-skill and advanced-skill tools used from the bag: the guards every
// tool passes first (the ship moored, no team, the advanced skill), the
// work-cursor items, the tools that arm the work cursor and those applied
// to a crafting station.
#include "base/clock.h"
#include "data/session/life_skill_state.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/commands/menu_actions.h"
#include "hud/commands/zu_commandform.h"
#include "hud/hud_windows.h"
#include "items/use/zu_itemuse.h"
#include "items/zu_itemcommon.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

bool ItemuseToolsInTeam() {
  const Tzu_Man *own = items::OwnMan();
  return own && own->Team;
}

// The guards before a tool family; true when the use was refused.
bool ToolGuardsRefuse(const TBagUse &u) {
  const uint16_t id = u.itemId;
  if (id == 45001 || id == 45002 || id == 45018 || id == 45033 || id == 45037 || id == 45211 || id == 45405 ||
      id == 45425) {
    // Fishing and gathering from a ship wait until it is moored.
    if (zu_Role->OnBoat != 0 && HudQueryOf("own ship moving") != 0) {
      u.Refuse("船必须停泊");
      return true;
    }
  }
  return WorkToolGuardsRefuse(id);
}

bool IsWorkCursorItem(uint16_t id) {
  return InRanges(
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

// An exploring tool's life skill (6 mining, 1 lumbering, 10 fishing, 9
// farming) and grade; the three tool series share one layout.
int32_t FirstSeriesTool(int32_t id) { return id >= 45308 ? id - 107 : id >= 45256 ? id - 55 : id; }

uint8_t ProspectKind(int32_t id) {
  const int32_t t = FirstSeriesTool(id);
  return t <= 45203 ? 6 : t <= 45208 ? 1 : t == 45210 ? 10 : 9;
}

uint8_t ProspectGrade(int32_t id) {
  const int32_t t = FirstSeriesTool(id);
  return static_cast<uint8_t>(t <= 45203 ? t - 45200 : t <= 45208 ? t - 45205 : t == 45210 ? 0 : t - 45220);
}

} // namespace

bool IsProspectTool(int32_t id) {
  return InRanges(id, {{45201, 45203},
                       {45206, 45208},
                       {45210, 45210},
                       {45221, 45223},
                       {45256, 45258},
                       {45261, 45263},
                       {45265, 45265},
                       {45276, 45278},
                       {45308, 45310},
                       {45313, 45315},
                       {45317, 45317},
                       {45328, 45330}});
}

const char *SpotCursorFile(int32_t id) {
  switch (id) {
  case 45204:
  case 45259:
  case 45311:
    return "cursor\\cur08_03.ani";
  case 45211:
  case 45266:
  case 45318:
    return "cursor\\cur14_03.ani";
  case 45251:
  case 45302:
  case 45354:
    return "cursor\\cur01_03.ani";
  default:
    return nullptr;
  }
}

bool IsRestoreTool(int32_t id) { return InRanges(id, {{45227, 45229}, {45282, 45284}, {45334, 45336}}); }

bool IsGroupSkillTool(int32_t id) {
  return InRanges(id, {{45233, 45235}, {45288, 45290}, {45340, 45342}, {45416, 45416}, {45436, 45436}});
}

namespace {

bool IsCategoryTool(int32_t id) {
  return InRanges(id, {{45230, 45232},
                       {45236, 45238},
                       {45245, 45247},
                       {45285, 45287},
                       {45291, 45293},
                       {45299, 45301},
                       {45337, 45339},
                       {45343, 45345},
                       {45351, 45353},
                       {45415, 45415},
                       {45417, 45417},
                       {45420, 45420},
                       {45435, 45435},
                       {45437, 45437},
                       {45440, 45440}});
}

bool IsSkillFlagWorkTool(int32_t id) { return id == 45405 || id == 45425; }

// The tools that only take the generic use by kind.
bool IsGenericOnlyTool(int32_t id) { return InRanges(id, {{45248, 45250}, {45307, 45307}, {45359, 45400}}); }

// The crafting tools whose window asks for a life skill: the listed ids and
// every id of 45303..45437 that no other group takes.
bool ComposeTool(int32_t id) {
  if (InRanges(id, {{45205, 45205},
                    {45209, 45209},
                    {45212, 45213},
                    {45215, 45220},
                    {45224, 45226},
                    {45239, 45244},
                    {45252, 45255},
                    {45260, 45260},
                    {45264, 45264},
                    {45267, 45268},
                    {45270, 45275},
                    {45279, 45281},
                    {45294, 45298},
                    {45438, 45439}}))
    return true;
  return id >= 45303 && id <= 45437 && !IsProspectTool(id) && SpotCursorFile(id) == nullptr && !IsRestoreTool(id) &&
         !IsCategoryTool(id) && !IsGroupSkillTool(id) && !IsSkillFlagWorkTool(id) && !items::IsWorkCursorTool(id) &&
         !IsGenericOnlyTool(id);
}

// The record of the second life-skill set that a compose tool needs, -1
// when it needs none.
int32_t ComposeSkill(int32_t id) {
  switch (id) {
  case 45404:
  case 45424:
    return 0; // logging
  case 45419:
  case 45439:
    return 1; // craftsman
  case 45412:
  case 45413:
  case 45432:
  case 45433:
    return 2; // weaving
  case 45409:
  case 45410:
  case 45411:
  case 45429:
  case 45430:
  case 45431:
    return 4; // hunting
  case 45402:
  case 45422:
    return 5; // mining
  case 45414:
  case 45434:
    return 6; // smithing
  case 45406:
  case 45407:
  case 45426:
  case 45427:
    return 9; // fishing
  case 45418:
  case 45438:
    return 10; // cooking
  default:
    return -1;
  }
}

// The seed number (1..30) and planting level (1..3) of a seed; 0 for others.
std::pair<int32_t, int32_t> SeedOf(int32_t id) {
  if (id >= 59601 && id <= 59630)
    return {id - 59600, 1};
  if (id >= 59634 && id <= 59663)
    return {id - 59633, 2};
  if (id >= 59667 && id <= 59696)
    return {id - 59666, 3};
  return {0, 0};
}

// The advanced-skill tools, seeds and practice books; true when one of them
// took the item (a restore or group-skill tool then goes on by the generic
// use itself).
bool UseAdvancedTools(TBagUse &u) {
  const int32_t id = u.itemId;
  Tzu_Role &r = *zu_Role;
  if (IsProspectTool(id)) {
    if (r.RidingCart != 0) {
      u.Refuse("在渡轮上无法探勘");
      return true;
    }
    u.KeepPendingItem();
    u.CloseInventory();
    if (LifeSkillState())
      LifeSkillState()->ShowResourceList(ProspectKind(id), ProspectGrade(id));
    return true;
  }
  if (ComposeTool(id)) {
    const int32_t need = ComposeSkill(id);
    if (need >= 0 && r.SecondLifeSkills[need].Level == 0) {
      u.Refuse("技能等级不足..");
      return true;
    }
    OpenCraftingTool(u);
    return true;
  }
  if (IsCategoryTool(id)) {
    OpenCraftingTool(u);
    return true;
  }
  if (IsSkillFlagWorkTool(id)) {
    if (r.SecondLifeSkills[9].Level == 0) {
      u.Refuse("捕鱼技能等级不足");
      return true;
    }
    ArmWorkCursor(u);
    return true;
  }
  if (const char *file = SpotCursorFile(id)) {
    r.WorkItemId = u.itemId;
    r.WorkItemValue = u.value;
    r.WorkItemExtra = u.quality;
    if (zu_Cursor) {
      zu_Cursor->LoadCursorSlot(63, file);
      zu_Cursor->SetShape(63);
      // The cursor's target-mode flag would be set too; nothing reads it.
    }
    u.CloseInventory();
    return true;
  }
  if (IsRestoreTool(id)) {
    if (LifeSkillState())
      LifeSkillState()->ShowRestoreList(static_cast<int16_t>(id), static_cast<int16_t>(u.value), u.quality);
    u.CloseInventory();
    UseItemByKind(u);
    return true;
  }
  if (IsGroupSkillTool(id)) {
    u.KeepPendingItem();
    // The repair items 45416 and 45436 repair by the own skill.
    if (zu_CommandForm)
      zu_CommandForm->RepairSkillFlag = id == 45416 || id == 45436 ? 1 : 0;
    if (LifeSkillState())
      LifeSkillState()->BeginRepairInvite();
    else if (zu_Cursor)
      zu_Cursor->SetShape(6);
    u.CloseInventory();
    UseItemByKind(u);
    return true;
  }
  if (const auto [seed, level] = SeedOf(id); seed != 0) {
    if (ItemuseToolsInTeam()) {
      u.Refuse("组队中 不能工作");
      return true;
    }
    if (!LifeSkillState() ||
        !LifeSkillState()->HasSkillTier(static_cast<uint16_t>(seed), 9, static_cast<uint8_t>(level))) {
      u.Refuse("此进阶技能等级不足 无法种植");
      return true;
    }
    // The seed waits for its planting click (use pending).
    TRoleItemEntry &e = r.Bags[u.bag][u.index];
    e.State = static_cast<uint8_t>((e.State & TRoleItemEntry::kListed) | 0x11);
    r.BeginWorkCursor(u.itemId, u.value, u.quality);
    u.CloseInventory();
    LifeSkillState()->SetActionMode(2);
    return true;
  }
  if ((id >= 58679 && id <= 58922) || (id >= 63182 && id <= 63511)) {
    if (items::InBattle()) {
      u.Refuse("战斗中不能使用此物品");
      return true;
    }
    if (id >= 58901) {
      const Tzu_Man *own = items::OwnMan();
      if (r.RidingCart != 0) {
        u.Refuse("目前状态不能修练");
        return true;
      }
      if (own && own->Horse) {
        u.Refuse("骑马中不能使用修练书");
        return true;
      }
    }
    u.KeepPendingItem();
    // The practice starts at the clock's time (0 would mean none runs).
    if (LifeSkillState()) {
      TLifeSkillState &h = *LifeSkillState();
      h.practiceTimer = zu_NowTime != 0 ? zu_NowTime : 1;
      if (id >= 58901) {
        h.PracticeBaseBook(static_cast<uint16_t>(id));
      } else {
        h.practiceMode = 0;
        h.PracticeAdvancedBook(static_cast<uint16_t>(id));
      }
    }
    u.CloseInventory();
    return true;
  }
  return false;
}

} // namespace

bool IsComposeTool(uint16_t itemId) { return ComposeTool(itemId); }

int32_t ComposeSkillNeeded(uint16_t itemId) { return ComposeTool(itemId) ? ComposeSkill(itemId) : -1; }

bool IsFirstSetCraftingTool(uint16_t itemId) {
  return itemId == 45006 || itemId == 45020 || itemId == 45011 || itemId == 45024 || itemId == 45017 || itemId == 45031;
}

bool IsCraftCategoryTool(uint16_t itemId) { return IsCategoryTool(itemId); }

void OpenCraftingTool(TBagUse &u) {
  const uint16_t id = u.itemId;
  // The tool is held as the role's work item while its window is open: the
  // recipe list reads it.
  MarkTool(u);
  zu_Role->WorkItemId = id;
  zu_Role->WorkItemValue = u.value;
  zu_Role->WorkItemExtra = u.quality;
  // The tailoring kit and its twin offer the armour kinds; the other
  // category tools their own kinds; the rest open their recipes at once.
  if (id == 45006 || id == 45020)
    RunMenuAction("craft category chooser", 45006);
  else if (IsCategoryTool(id))
    RunMenuAction("craft category chooser", id);
  else
    RunMenuAction("craft window", id);
  u.CloseInventory();
  // 45017 and the poison bowl 45031 open their window without telling the
  // server.
  if (id != 45017 && id != 45031 && zu_MsgSender)
    zu_MsgSender->SendRequest95(id, u.value, u.quality);
  zu_Role->Bags[3][u.index].State = 0;
}

bool WorkToolGuardsRefuse(uint16_t id) {
  const bool toolRange = (id >= 45201 && id <= 45306) || (id >= 45308 && id <= 45358);
  const bool workItemRange = id >= 45401 && id <= 45440;
  if (!toolRange && !workItemRange)
    return false;
  if (ItemuseToolsInTeam()) {
    items::SystemLine("组队中 不能工作");
    return true;
  }
  const bool skilled =
      LifeSkillState() && (toolRange ? LifeSkillState()->CanUseTool(id) : LifeSkillState()->HasCraftSkillForItem(id));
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
    if (LifeSkillState())
      LifeSkillState()->actionMode = 1;
    return true;
  }
  if (u.bag != 3)
    return UseAdvancedTools(u); // the seeds lie in bag 4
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
  if (IsFirstSetCraftingTool(id)) {
    if (id == 45031 && zu_Role->AdvSkills[8].Level < 60) {
      u.Refuse("基毒等级未达六十级，不能使用蛊毒钵");
      return true;
    }
    OpenCraftingTool(u);
    return true;
  }
  if (id == 45032) {
    RunMenuAction("stone maker");
    u.CloseInventory();
    return true;
  }
  // The little ghost's item outside a battle names a new ghost or shows its
  // window; in a battle it takes the generic path.
  if (id == 45030 && !items::InBattle()) {
    if (RunMenuAction("little ghost"))
      u.CloseInventory();
    return true;
  }
  // The poisoning bowl opens the poisoning window once the basic poison
  // skill has reached level 20; a second use while it is open does nothing.
  if (id == 45016) {
    if (HudWindowExists("item form"))
      return true;
    if (zu_Role->AdvSkills[8].Level < 20) {
      u.Refuse("基本毒术需达20级以上");
      return true;
    }
    RunMenuAction("stock window", 2);
    return true;
  }
  return UseAdvancedTools(u);
}

} // namespace zu
