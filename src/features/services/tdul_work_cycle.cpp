// The gathering cycle: the start of the work at a clicked spot, the work
// steps every eight seconds, tilling a sown farm plot, stopping, the local
// growth of the farm plots and the goods of a work step.
#include <algorithm>
#include <string>

#include "base/clock.h"
#include "base/le.h"
#include "data/settings/zu_gameset.h"
#include "data/tables/zu_itemtable.h"
#include "features/sea/trav_boatmanager.h"
#include "features/services/tdul_work.h"
#include "gui/manager/tzu_cursor.h"
#include "hud/chat/tzu_noteform.h"
#include "net/requests/zu_msgsender.h"
#include "scene/tdul_draw.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

constexpr uint32_t kWorkPeriod = 8000;   // ms between two work steps
constexpr uint32_t kMaxWorkCarry = 2000; // ms a late frame carries on
constexpr uint32_t kStagePeriod = 4000;  // ms per growth stage of a plot
constexpr int32_t kChildIds = 30000000;  // children's ids lie above

// Whether the own character holds a life skill of the kind at level 100.
bool HasMasterSkill(uint8_t kind) {
  if (!zu_Role)
    return false;
  for (const TRoleHighLifeSkill &r : zu_Role->HighLifeSkills)
    if (r.Skill == kind && r.Level == 100)
      return true;
  return false;
}

void NoEnergy() { SystemNote("(精力不足)好..累..喔...."); }

// A plot past stage 5 (or more than a second into it) is harvested.
bool PlotRipe(const RDul_FarmPlot &p) { return p.Stage > 5 || (p.Stage == 5 && p.StageTime > 1000); }

} // namespace

void TDul_Work::SendGather(uint8_t subCode, uint8_t kind, int32_t zone, uint16_t tool, uint16_t value,
                           uint8_t quality) {
  if (zu_MsgSender)
    zu_MsgSender->SendWorkAction(subCode, kind, zone, tool, value, quality);
}

bool TDul_Work::StartWork(int32_t mapX, int32_t mapY, uint16_t tool, uint16_t value, uint8_t quality) {
  GroundKind = Dul_Draw ? Dul_Draw->HitKind : -1;
  if (GroundKind == -1)
    return false;
  const uint8_t k = ToolKind(tool);
  if (k == 0)
    return false;
  if (k <= 3) {
    if (k != GroundKind)
      return false;
    if (!HasEnergy()) {
      if (zu_Role)
        zu_Role->ContinueAutoWork(false);
      NoEnergy();
      return false;
    }
    WorkZone = FindWorkZone(mapX, mapY, k);
    // Fishing from the own ship's deck out at sea needs no fishing zone.
    if (k == 2 && Rav_BoatManager && Rav_BoatManager->OnDeck != 0 && Rav_BoatManager->Sailing != 0)
      WorkZone = 0;
    if ((k == 1 && WorkZone == 56 && !HasMasterSkill(1)) ||
        (k == 3 && WorkZone == 59 && !HasMasterSkill(6) && !DeepMineAllowed)) {
      SystemNote("等级不足 无法在此工作区工作");
      return false;
    }
    // Without a zone nothing is sent, and no work is announced.
    if (WorkZone == -1)
      return false;
    SystemNote(k == 1 ? "砍树..." : k == 2 ? "钓鱼..." : "挖矿...");
    SendGather(1, k, WorkZone, tool, value, quality);
    return true;
  }
  if (GroundKind != 4)
    return false;
  if (k == 4) {
    if (!HasEnergy()) {
      if (zu_Role)
        zu_Role->ContinueAutoWork(false);
      NoEnergy();
      return false;
    }
    WorkZone = FindWorkZone(mapX, mapY, 4);
    SystemNote("播种...");
    if (WorkZone < 0 || WorkZone > 255)
      return false;
    SendSow(static_cast<uint8_t>(WorkZone), tool);
    return true;
  }
  // A tilling tool on a sown plot.
  WorkZone = FindWorkZone(mapX, mapY, 4);
  if (WorkZone < 1 || WorkZone > kPlots || Plots[WorkZone].SeedId == 0)
    return false;
  SystemNote("耕种...");
  SendFarmAction(static_cast<uint8_t>(WorkZone), 1, tool, value, quality);
  return true;
}

void TDul_Work::WorkTick(uint16_t tool, uint16_t value, uint8_t quality) {
  if (!zu_Cursor || zu_Cursor->Shape != 22) {
    // The working cursor is gone (a click elsewhere): the work ends.
    if (zu_Role)
      zu_Role->WorkPhase = 0;
    if (Dul_Draw)
      Dul_Draw->WorkPickMode = 0;
    StopWork();
    if (zu_Role)
      zu_Role->ContinueAutoWork(true);
    return;
  }
  if (GroundKind == 4) {
    WorkKind = 4;
    FarmWorkTick(tool, value, quality);
    return;
  }
  if (!HasEnergy()) {
    NoEnergy();
    if (zu_Role)
      zu_Role->RefreshShortcutSlot(zu_Cursor->ShortcutSlot);
    StopWork();
    if (zu_Role)
      zu_Role->ContinueAutoWork(false);
    return;
  }
  const uint32_t now = zu_NowTime;
  if (WorkStart == 0) {
    WorkStart = now;
    WorkCarry = 0;
  }
  const uint32_t elapsed = now - WorkStart + WorkCarry;
  if (GroundKind < 1 || GroundKind > 3)
    return;
  WorkKind = static_cast<uint8_t>(GroundKind);
  if (elapsed <= kWorkPeriod)
    return;
  WorkCarry = std::min(elapsed - kWorkPeriod, kMaxWorkCarry);
  WorkStart = now;
  const uint8_t k = ToolKind(tool);
  if (k >= 1 && k <= 3 && k == GroundKind)
    SendGather(2, k, WorkZone, tool, value, quality);
}

void TDul_Work::FarmWorkTick(uint16_t tool, uint16_t value, uint8_t quality) {
  if (WorkZone < 1 || WorkZone > kPlots || Plots[WorkZone].SeedId == 0)
    return;
  RDul_FarmPlot &p = Plots[WorkZone];
  const uint32_t now = zu_NowTime;
  if (WorkStart == 0) {
    WorkStart = now;
    WorkCarry = 0;
  }
  const uint32_t elapsed = now - WorkStart + WorkCarry;
  if (ToolKind(tool) != GroundKind + 1)
    return;
  const uint32_t steps = elapsed / kStagePeriod;
  WorkCarry = elapsed % kStagePeriod;
  p.Stage = static_cast<uint8_t>(p.Stage + steps);
  p.StageTime = static_cast<int32_t>(elapsed);
  if (steps != 0)
    p.StageTime %= static_cast<int32_t>(kStagePeriod);
  if (PlotRipe(p)) {
    p.Stage = 0;
    FinishFarmWork(tool, value, quality);
  } else {
    WorkStart = now;
  }
}

void TDul_Work::FinishFarmWork(uint16_t tool, uint16_t value, uint8_t quality) {
  SendFarmAction(static_cast<uint8_t>(WorkZone), 2, tool, value, quality);
  if (WorkZone >= 1 && WorkZone <= kPlots) {
    RDul_FarmPlot &p = Plots[WorkZone];
    p.Stage = 0;
    p.SeedId = 0;
    p.StageTime = 0;
  }
  WorkZone = 0;
  EndWorkPick();
  WorkStart = 0;
  WorkCarry = 0;
}

void TDul_Work::SendFarmAction(uint8_t plot, uint8_t action, uint16_t tool, uint16_t value, uint8_t quality) {
  if (zu_MsgSender)
    zu_MsgSender->SendWorkStep(plot, action, tool, value, quality);
}

void TDul_Work::SendSow(uint8_t plot, uint16_t seedId) {
  if (zu_MsgSender)
    zu_MsgSender->SendWorkValue(plot, seedId);
}

void TDul_Work::StopWork() {
  EndWorkPick();
  SendGather(3, 0, 0, 0, 0, 0);
  WorkCarry = 0;
  WorkStart = 0;
  WorkKind = 0;
}

void TDul_Work::ResetWork() {
  GroundKind = -1;
  WorkStart = 0;
  WorkCarry = 0;
}

void TDul_Work::GrowthTick() {
  const uint32_t now = zu_NowTime;
  if (GrowthLast == 0) {
    GrowthLast = now;
    GrowthCarry = 0;
  }
  // Every growing plot takes the same time of this frame, so a plot grows
  // as fast whatever the number of plots growing beside it.
  const uint32_t d = now - GrowthLast + GrowthCarry;
  const uint32_t steps = std::min<uint32_t>(d / kStagePeriod, 200);
  for (int32_t n = 1; n <= kPlots; ++n) {
    RDul_FarmPlot &p = Plots[n];
    if (n == WorkZone || p.SeedId == 0 || p.Stage == 0 || (p.Stage == 1 && p.StageTime == 0))
      continue;
    // The part of a stage left over carries into the next frame.
    GrowthCarry = d % kStagePeriod;
    p.StageTime = static_cast<int32_t>(d);
    p.Stage = static_cast<uint8_t>(std::min<uint32_t>(p.Stage + steps, 255));
    if (steps != 0)
      p.StageTime %= static_cast<int32_t>(kStagePeriod);
    if (PlotRipe(p))
      p.Stage = 0;
  }
  GrowthLast = now;
}

void TDul_Work::SowPlot(int32_t playerId, uint8_t plot, uint16_t seedId) {
  if (plot < 1 || plot > kPlots)
    return;
  RDul_FarmPlot &p = Plots[plot];
  p.SeedId = seedId;
  p.Stage = 1;
  p.OwnerId = playerId;
  if (!zu_Role || playerId != zu_Role->RoleId)
    return;
  WorkZone = plot;
  if (Dul_Draw)
    Dul_Draw->WorkPickMode = 0;
  // The seed leaves the bag: its entry is marked for use, then taken.
  zu_Role->FindItemForUse(seedId);
  zu_Role->RemoveItem(seedId, 0, ItemRecordOf(seedId).maxDurability(), 17);
}

void TDul_Work::MarkPlotFlag(int32_t playerId, uint8_t plot) {
  (void)playerId;
  if (plot >= 1 && plot <= kPlots)
    Plots[plot].StageTime = 1;
}

void TDul_Work::SetPlotState(uint8_t plot, uint8_t stage) {
  if (plot < 1 || plot > kPlots)
    return;
  RDul_FarmPlot &p = Plots[plot];
  p.Stage = stage;
  p.StageTime = 0;
  if (stage == 0)
    p.SeedId = 0;
}

void TDul_Work::SetPlotFromList(uint8_t plot, uint8_t stage, uint16_t seedId, uint8_t seconds) {
  if (plot < 1 || plot > kPlots)
    return;
  RDul_FarmPlot &p = Plots[plot];
  // A child's growing plot follows its own farming cycle.
  if (static_cast<uint32_t>(p.OwnerId) > static_cast<uint32_t>(kChildIds) && p.SeedId != 0)
    return;
  p.Stage = stage;
  p.SeedId = seedId;
  p.StageTime = seconds * 1000;
}

void TDul_Work::ApplyWorkResult(uint16_t itemId, uint8_t count, uint8_t skill, uint8_t level, int32_t experience) {
  if (count != 0 && zu_Role) {
    const Tzu_GameSet *set = zu_GameSet.get();
    bool handIn = false;
    if (set && set->options[26] != 0 && (zu_Role->AutoWorkType != 0 || (zu_Cursor && zu_Cursor->CommandMode == 2)) &&
        ItemIndexOf(itemId) != 0)
      for (uint16_t id : set->discardList)
        handIn = handIn || id == itemId;
    if (handIn) {
      std::string data;
      data += '\x23';
      PutU16LE(data, itemId);
      PutU16LE(data, 0);
      data += static_cast<char>(ItemRecordOf(itemId).maxDurability());
      PutU16LE(data, count);
      if (zu_MsgSender)
        zu_MsgSender->SendCategory153Command(data);
    } else {
      zu_Role->ChangeItemCount(itemId, count, 0);
    }
  }
  // The server's skill index names one of the eleven base life skills.
  if (zu_Role && skill <= 10) {
    zu_Role->SetAttributeBySelector(190 + 2 * skill, level);
    zu_Role->SetAttributeBySelector(191 + 2 * skill, experience);
  }
}

} // namespace zu
