// Work tools in hand and automatic work: the cursor modes of a tool and of
// an item applied to a crafting station, their world clicks, and the loop
// that repeats the work by itself while the tool and the materials last.
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "world/map/zu_mapctrl.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_man.h"
#include "world/role/role_links.h"
#include "world/role/zu_role.h"
#include "world/role/zu_role_detail.h"
#include "world/world_windows.h"
#include "world/zu_worldlinks.h"

namespace zu {

using namespace role_detail;

namespace {

bool IsHoe(uint32_t id) {
  return id == 45014 || id == 45026 || id == 45214 || id == 45269 || id == 45321 || id == 45408 || id == 45428;
}
bool IsSpecialHoe(uint32_t id) { return id == 45214 || id == 45269 || id == 45321; }
bool IsAdvancedHoe(uint32_t id) { return id == 45408 || id == 45428; }

// The automatic work type of a tool; 0 leaves the type unchanged. The tool
// groups are the work's own; only their numbering differs.
uint8_t AutoWorkTypeOf(uint32_t id) {
  // Tested before the cast, which would otherwise fold a large id onto a real tool: 110546 cut to
  // 16 bits is 45010.
  if (id > 0xFFFF)
    return 0;
  // Without the link the kind is 0 and falls to the default, so the caller keeps its present type.
  const uint8_t kind = RoleLinks().workToolKind ? RoleLinks().workToolKind(static_cast<uint16_t>(id)) : 0;
  switch (kind) {
  case 1:
    return 4;
  case 2:
    return 2;
  case 3:
    return 3;
  case 5:
    return 1;
  default:
    return 0;
  }
}

// The tools that become the automatic work's tool when a step ends: those
// that arm the work cursor and the fishing tools 45002, 45405 and 45425.
bool IsAutoWorkTool(uint32_t id) {
  const bool armsCursor = RoleLinks().isWorkCursorTool && RoleLinks().isWorkCursorTool(static_cast<int32_t>(id));
  return armsCursor || id == 45002 || id == 45405 || id == 45425;
}

int32_t CursorShape() { return zu_Cursor ? zu_Cursor->Shape : 0; }
void SetShape(int32_t shape) {
  if (zu_Cursor)
    zu_Cursor->SetShape(shape);
}

// The map point under the mouse.
std::pair<int32_t, int32_t> MouseMapPoint() {
  // The mouse position is relative to the view, so the view's origin is added: mouse 100 with
  // ViewX 500 gives map x 600.
  const int32_t mx = zu_MenuHandler ? zu_MenuHandler->MouseX : 0;
  const int32_t my = zu_MenuHandler ? zu_MenuHandler->MouseY : 0;
  const int32_t vx = zu_MapCtrl ? zu_MapCtrl->ViewX : 0;
  const int32_t vy = zu_MapCtrl ? zu_MapCtrl->ViewY : 0;
  return {mx + vx, my + vy};
}

// The squared reach of the tool in hand at a map point from the own
// character; false for items that reach nothing.
bool InReach(int32_t mapX, int32_t mapY, uint32_t tool, bool craft) {
  const Tzu_Man *own = Tzu_Role::OwnMan();
  if (!own)
    return false;
  // The differences are held in 64 bits so that their squares cannot overflow. Comparing squares
  // needs no root: for tool 45001 an offset of 90 and 120 gives 8100 + 14400 = 22500, which is
  // just within its reach of 150.
  const int64_t dx = mapX - own->GetX();
  const int64_t dy = mapY - own->GetY();
  const int64_t d2 = dx * dx + dy * dy;
  int64_t reach = 0;
  if (craft) {
    switch (tool) {
    case 45003:
    case 45004:
    case 45009:
    case 45012:
    case 45013:
    case 45019:
    case 45022:
    case 45025:
      reach = 25600;
      break;
    default:
      // When crafting, only the ids listed above reach anything, all of them 160 map points.
      // ItemTargetClick chooses a category for these same ids, so the two lists have to change
      // together.
      return false;
    }
  } else if (IsHoe(tool) || Tzu_Role::IsReusableWorkItem(static_cast<uint16_t>(tool))) {
    reach = 3600;
  } else if (tool == 45001 || tool == 45018 || tool == 45033 || tool == 45037) {
    reach = 22500;
  } else if (tool == 45002 || tool == 45405 || tool == 45425) {
    reach = 32400;
  } else if (AutoWorkTypeOf(tool) == 3 || AutoWorkTypeOf(tool) == 4) {
    // Automatic types 3 and 4 stand for work kinds 3 and 1, as AutoWorkTypeOf renumbers them.
    reach = 6400;
  } else {
    return false;
  }
  return d2 <= reach;
}

// The stage controller's copy of the automatic work, kept for a
// reconnection: the work fields and the tool, or only the material.
void CopyAutoWorkToStage(const Tzu_Role &r, uint16_t tool) {
  std::array<uint8_t, 13> *fields = WorldLinks().resumeWorkFields ? WorldLinks().resumeWorkFields() : nullptr;
  uint16_t *heldTool = WorldLinks().resumeHeldTool ? WorldLinks().resumeHeldTool() : nullptr;
  // Both links are needed before anything is written, so the saved fields and the saved tool
  // cannot come from different moments.
  if (!fields || !heldTool)
    return;
  *fields = SaveRoleWorkFields(r);
  *heldTool = tool;
}
void CopyMaterialToStage(uint16_t material) {
  std::array<uint8_t, 13> *fields = WorldLinks().resumeWorkFields ? WorldLinks().resumeWorkFields() : nullptr;
  if (!fields)
    return;
  auto &f = *fields;
  // The material fills the last two of the 13 bytes, low byte first: 45010 is stored as 210, 175.
  // The other bytes keep their last copy.
  f[11] = static_cast<uint8_t>(material);
  f[12] = static_cast<uint8_t>(material >> 8);
}

void SetWorkPickMode(uint8_t mode) {
  if (RoleLinks().setWorkPickMode)
    RoleLinks().setWorkPickMode(mode);
}

bool StartWorkAt(int32_t mapX, int32_t mapY, uint16_t tool, uint16_t value, uint8_t quality) {
  // A missing link counts as a refused start, so the callers put the tool back instead of waiting
  // for work that never began.
  return RoleLinks().startWork && RoleLinks().startWork(mapX, mapY, tool, value, quality);
}

// No scene gives false. Scene kind 3 passes only on request: WorkClick does not ask for it,
// AutoWorkStep does, so repeated work can go on where a click would put the tool away.
bool OnMapScene(bool orMiniGame) {
  const std::optional<WorldSceneFacts> s = WorldScene();
  if (!s)
    return false;
  return s->kind == 0 || (orMiniGame && s->kind == 3);
}

} // namespace

void Tzu_Role::ReleaseWorkTool() {
  // The entry is identified by id, value and extra together, so these three fields must still
  // describe the tool in hand when this is called. They are not cleared here.
  const auto id = static_cast<uint16_t>(WorkItemId);
  ReleaseEntryState(id, WorkItemValue, WorkItemExtra, IsReusableWorkItem(id) ? 17 : 4);
}

void Tzu_Role::BeginWorkCursor(uint16_t toolId, uint16_t value, uint8_t extra) {
  SelectWorkTool(toolId);
  WorkItemId = toolId;
  WorkItemValue = value;
  WorkItemExtra = extra;
  if (zu_Cursor) {
    zu_Cursor->LoadToolCursors(toolId);
    zu_Cursor->SetShape(20);
    // The callback looks up zu_Role when the click comes instead of holding this object, so a pick
    // that outlasts the role does nothing. WorkClick takes the tool from the fields stored above.
    zu_Cursor->BeginTargetPick([] {
      if (zu_Role)
        zu_Role->WorkClick();
    });
  }
  SetWorkPickMode(1);
}

// Unlike BeginWorkCursor it loads no cursor images and registers no click callback, because
// RestartAutoWork follows it with a step of its own at the remembered spot.
void Tzu_Role::ResumeWorkCursor(uint16_t toolId, uint16_t value, uint8_t extra) {
  SelectWorkTool(toolId);
  WorkItemId = toolId;
  WorkItemValue = value;
  WorkItemExtra = extra;
  SetShape(20);
  SetWorkPickMode(1);
}

// The target item has its own three fields, so arming it does not overwrite the work tool's id,
// value and extra.
void Tzu_Role::BeginItemTargetCursor(uint16_t itemId, uint16_t value, uint8_t extra) {
  TargetToolId = itemId;
  TargetItemValue = value;
  TargetItemExtra = extra;
  if (zu_Cursor) {
    zu_Cursor->LoadSecondToolCursors(itemId);
    zu_Cursor->SetShape(23);
    zu_Cursor->BeginTargetPick([] {
      if (zu_Role)
        zu_Role->ItemTargetClick();
    });
  }
}

void Tzu_Role::CancelWorkCursor() {
  ReleaseWorkTool();
  WorkKind = 0;
}

void Tzu_Role::CancelItemTargetCursor() {
  ReleaseEntryState(static_cast<uint16_t>(TargetToolId), TargetItemValue, TargetItemExtra, 4);
}

void Tzu_Role::WorkClick() {
  // A click on a placed map object does nothing here.
  if (RoleLinks().hoverIsPlacedItem && RoleLinks().hoverIsPlacedItem())
    return;
  const auto [mapX, mapY] = MouseMapPoint();
  // Only hoes ask for a zone; for other tools, or without the link, the plot checks below are
  // skipped.
  const std::optional<int32_t> zone =
      IsHoe(WorkItemId) && RoleLinks().workZone ? RoleLinks().workZone(mapX, mapY, 4) : std::nullopt;
  if (zone) {
    const int32_t plot = *zone;
    // Without a current plot the click does nothing and the hoe stays in
    // hand.
    if (plot < 1 || plot > 20)
      return;
    uint8_t *actionMode = RoleLinks().highLevelActionMode ? RoleLinks().highLevelActionMode() : nullptr;
    if (RoleLinks().plotInUse && RoleLinks().plotInUse(plot) && actionMode) {
      uint8_t &mode = *actionMode;
      const bool special = IsSpecialHoe(WorkItemId), advanced = IsAdvancedHoe(WorkItemId);
      if ((mode == 3 && !advanced) || (mode == 2 && !special) || (mode == 3 && (special || advanced))) {
        if (mode == 3 && (special || advanced))
          mode = 1;
        Line("锄头工具不符");
        return;
      }
    }
  }
  if (!OnMapScene(false)) {
    ReleaseWorkTool();
    return;
  }
  const int32_t shape = CursorShape();
  // Shape 21 tries to start the work, shape 20 puts the tool back, and with another shape the
  // click has no effect.
  if (shape == 21) {
    const Tzu_Man *own = OwnMan();
    const bool aboard = own && own->Aboard != 0;
    // Aboard, distance is not tested. Without an own character InReach is false, so the click ends
    // as too far away.
    if (!aboard && !InReach(mapX, mapY, WorkItemId, false)) {
      Line("距离太远，无法工作");
      WorkPhase = 0;
      ReleaseWorkTool();
      return;
    }
    // Phase 5 marks a started step, so a further click must not start a second one.
    if (WorkPhase == 5)
      return;
    if (!StartWorkAt(mapX, mapY, static_cast<uint16_t>(WorkItemId), WorkItemValue, WorkItemExtra)) {
      ReleaseWorkTool();
      WorkPhase = 0;
      return;
    }
    // A reusable item is remembered as the material of the automatic work. It returns before the
    // phase, shape and spot are written, so the cursor stays ready for another click and the
    // remembered tool is kept.
    if (IsReusableWorkItem(static_cast<uint16_t>(WorkItemId))) {
      AutoWorkMaterialId = static_cast<uint16_t>(WorkItemId);
      CopyMaterialToStage(AutoWorkMaterialId);
      return;
    }
    WorkPhase = 5;
    SetShape(22);
    // Type 0 means the tool has no automatic type of its own, so the earlier type stays.
    if (const uint8_t type = AutoWorkTypeOf(WorkItemId))
      AutoWorkType = type;
    AutoWorkX = static_cast<uint16_t>(mapX);
    AutoWorkY = static_cast<uint16_t>(mapY);
    if (const std::optional<RoleWorkHit> hit = RoleLinks().workHit ? RoleLinks().workHit() : std::nullopt) {
      AutoWorkSpotKind = static_cast<uint8_t>(hit->Kind);
      AutoWorkSpotEntry = hit->Entry;
    }
    WorkState = 2;
    AutoWorkToolId = static_cast<uint16_t>(WorkItemId);
    // Copied last, so that the spot, type and tool set above are already in the role when its
    // fields are saved.
    CopyAutoWorkToStage(*this, AutoWorkToolId);
    Line("自动做技能启动");
  } else if (shape == 20) {
    ReleaseWorkTool();
    WorkPhase = 0;
  }
}

// The argument is not an automatic work type: 1 changes from the tool to the material, 2 goes back
// to the tool. If the wanted item is gone, ContinueAutoWork(false) ends the work; with false it
// does not call back here, so the two cannot loop.
bool Tzu_Role::RestartAutoWork(int32_t type) {
  if (AutoWorkType == 0 || AutoWorkType > 4)
    return false;
  TItemForUse found;
  if (type == 1) {
    // The tool must be remembered before WorkItemId is overwritten with the material below, or the
    // way back would be lost.
    AutoWorkToolId = static_cast<uint16_t>(WorkItemId);
    found = FindItemForUse(AutoWorkMaterialId);
    if (!found.found) {
      ContinueAutoWork(false);
      return false;
    }
    WorkItemId = AutoWorkMaterialId;
  } else if (type == 2) {
    // After a material step WorkItemId still holds the material, so only a real tool may replace
    // the remembered one.
    if (IsAutoWorkTool(WorkItemId))
      AutoWorkToolId = static_cast<uint16_t>(WorkItemId);
    found = FindItemForUse(AutoWorkToolId);
    if (!found.found) {
      ContinueAutoWork(false);
      return false;
    }
    // AutoWorkStep returns at once while the phase is 5, so the finished step has to be cleared
    // first.
    WorkPhase = 0;
    WorkItemId = AutoWorkToolId;
  } else {
    return false;
  }
  ResumeWorkCursor(static_cast<uint16_t>(WorkItemId), found.value, found.extra);
  if (RoleLinks().setWorkHitKind)
    RoleLinks().setWorkHitKind(AutoWorkSpotKind);
  // ResumeWorkCursor leaves shape 20, which AutoWorkStep would take as a reason to put the tool
  // away; 21 lets the step start.
  SetShape(21);
  AutoWorkStep();
  return true;
}

// Repeats WorkClick's start at the remembered AutoWorkX and AutoWorkY, without asking for the
// mouse or testing the reach again.
void Tzu_Role::AutoWorkStep() {
  if (!OnMapScene(true)) {
    ReleaseWorkTool();
    return;
  }
  const int32_t shape = CursorShape();
  if (shape == 21) {
    if (WorkPhase == 5)
      return;
    if (StartWorkAt(AutoWorkX, AutoWorkY, static_cast<uint16_t>(WorkItemId), WorkItemValue, WorkItemExtra)) {
      // A reusable item keeps shape 21 and its phase, as in WorkClick; only other tools enter
      // phase 5.
      if (!IsReusableWorkItem(static_cast<uint16_t>(WorkItemId))) {
        SetShape(22);
        WorkPhase = 5;
      }
    } else {
      ReleaseWorkTool();
      WorkPhase = 0;
    }
  } else if (shape == 20) {
    ReleaseWorkTool();
    WorkPhase = 0;
  }
}

void Tzu_Role::ContinueAutoWork(bool goOn) {
  auto end = [this]() {
    AutoWorkType = 0;
    AutoWorkX = AutoWorkY = 0;
    AutoWorkMaterialId = AutoWorkToolId = 0;
    AutoWorkSpotEntry = 0;
    WorkState = 0;
    if (WorldLinks().clearSelfMadeWugonState)
      WorldLinks().clearSelfMadeWugonState();
    WorkKind = 0;
    // Request 3 goes out only if a command mode was active, and the mode is cleared first, so
    // ending twice does not send it twice.
    if (zu_Cursor && (zu_Cursor->CommandMode == 1 || zu_Cursor->CommandMode == 2)) {
      zu_Cursor->CommandMode = 0;
      SendWorkRequest(3);
    }
  };
  if (AutoWorkType == 0) {
    end();
    return;
  }
  if (!goOn) {
    Line("取消自动");
    end();
    return;
  }
  // Type 1 needs both the material and the tool, and goes on with the material. The other types
  // need only the item now in WorkItemId and go on with the tool.
  if (AutoWorkType == 1) {
    if (AutoWorkMaterialId != 0 && CountItem(AutoWorkMaterialId) > 0) {
      if (AutoWorkToolId != 0 && CountItem(AutoWorkToolId) > 0) {
        RestartAutoWork(1);
        return;
      }
      Line("取消自动");
    }
    end();
    return;
  }
  if (WorkItemId != 0 && CountItem(static_cast<uint16_t>(WorkItemId)) >= 1) {
    RestartAutoWork(2);
    return;
  }
  end();
}

void Tzu_Role::ItemTargetClick() {
  const auto target = static_cast<uint16_t>(TargetToolId);
  // Only shape 24 accepts a target; a click with another shape gives the item back to its bag
  // entry.
  if (CursorShape() != 24) {
    ReleaseEntryState(target, TargetItemValue, TargetItemExtra, 4);
    return;
  }
  const auto [mapX, mapY] = MouseMapPoint();
  if (!InReach(mapX, mapY, target, true)) {
    ReleaseEntryState(target, TargetItemValue, TargetItemExtra, 4);
    Line("距离太远，无法合成物品");
    return;
  }
  const Tzu_NPC *npc = zu_MenuHandler ? dynamic_cast<const Tzu_NPC *>(zu_MenuHandler->Hover) : nullptr;
  const int32_t kind = npc ? npc->id : 0;
  // Over these three figures the tool opens the category chooser; over others it falls through to
  // category 41001. Hover may be any object or null, and both a failed cast and no hover give kind
  // 0.
  if ((target == 45013 || target == 45025) && (kind == 41002 || kind == 41008 || kind == 41026)) {
    WorldOpenCraftCategoryChooser(41002);
    return;
  }
  int32_t category = 0;
  if (target == 45013 || target == 45025)
    category = 41001;
  else if (target == 45003 || target == 45004 || target == 45019)
    category = 41010;
  else if (target == 45009 || target == 45022)
    category = 41011;
  else if (target == 45012)
    category = 41037;
  if (category == 0)
    return;
  WorldOpenCraftWindow(category);
}

} // namespace zu
