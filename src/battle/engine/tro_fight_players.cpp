// The players' step: each logic step walks the player fighters along their
// paths, lands them on their cells, and does for the own fighter what time
// rather than a click drives: pick-ups on arrival, the first view centring,
// the copy of the own role's life, power and conditions, arming the command
// bar, the companion's hand-over, the repetition of the last command and of
// a continuous action, and the boost timers.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base/chat_out.h"
#include "base/code_sets.h"
#include "base/le.h"
#include "battle/battle_links.h"
#include "battle/engine/eminent_fight.h"
#include "battle/engine/tro_fight.h"
#include "battle/protocol/battle_sender.h"
#include "battle/tro.h"
#include "data/tables/zu_itemtable.h"
#include "net/zu_commute.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

void FightPlayersLine(const std::string &text) { PrintSystemLine(text, 0); }

bool IsTigerTally(uint16_t item) { return InRange(item, 40421, 40425) || InRange(item, 33731, 33733); }
bool IsGhostPetItem(uint16_t item) { return InRange(item, 58027, 58030); }

bool IsCampaignWatchKind(uint8_t warKind, int32_t map) {
  return warKind == 5 || warKind == 11 || warKind == 13 || warKind == 15 || (warKind == 12 && InRange(map, 9601, 9603));
}

} // namespace

Human *TRO_Fight::SideFighter(uint8_t side, int32_t index) {
  if (index < 0 || index > 249)
    return nullptr;
  if (side == 1)
    return &Players[index];
  if (side == 2)
    return &Npcs[index];
  return nullptr;
}

void TRO_Fight::StepTowardLeg(uint8_t side, int32_t index) {
  Human *h = SideFighter(side, index);
  if (!h)
    return;
  const int32_t dx = std::abs(h->LegDestX - h->PosX), dy = std::abs(h->LegDestY - h->PosY);
  int32_t a = 0, b = 0;
  if (dx < dy)
    a = dy / (dx + 1);
  else if (dy < dx)
    b = dx / (dy + 1);
  // The steeper axis takes the full step, the other a share of it, so the
  // fighter walks a straight line towards the leg's end.
  const int32_t sx = 8 / (a + 1), sy = 8 / (b + 1);
  if (h->LegDestX > h->PosX)
    h->PosX += sx + 1;
  if (h->PosX > h->LegDestX)
    h->PosX -= sx + 1;
  if (h->LegDestY > h->PosY)
    h->PosY += sy + 1;
  if (h->PosY > h->LegDestY)
    h->PosY -= sy + 1;
}

void TRO_Fight::UpdateLeapLift(uint8_t side, int32_t index) {
  Human *h = SideFighter(side, index);
  if (!h || h->LeapMode == 0)
    return;
  const double L = h->LeapLength;
  const double ex = h->DestX - h->PosX, ey = h->DestY - h->PosY;
  const int32_t d = static_cast<int32_t>(std::lround(std::sqrt(ex * ex + ey * ey)));
  h->LeapRemaining = d;
  // The arc peaks half-way along the leap.
  int64_t lift = std::llround((0.5 - std::abs(d / (L + 0.001) - 0.5)) * L * 1.7);
  // A fighter still farther away than the leap is long gives a negative
  // arc, for which the curve below has no value: it stays on the ground.
  if (lift >= 256 || lift < 0)
    lift = 0;
  const double hh = static_cast<double>(lift);
  if (h->LeapMode == 1)
    lift = std::llround(hh - 0.007 * std::pow(hh, 1.8)) + 130;
  else if (h->LeapMode == 2)
    lift = std::llround(hh - 0.003 * std::pow(hh, 2.3)) + 150;
  h->LeapLift = static_cast<int32_t>(std::max<int64_t>(lift, -10));
}

bool TRO_Fight::LandFighter(Human &h) {
  if (h.Standing != 0 || std::abs(h.PosX - h.DestX) > 10 || std::abs(h.PosY - h.DestY) > 10)
    return false;
  h.Standing = 1;
  return true;
}

void TRO_Fight::SnapLandedFighter(Human &h) {
  h.LeapMode = 0;
  if (h.Action == 1)
    h.Action = 0;
  h.PosX = h.StartX = StandX(h.CellY, h.CellX);
  h.PosY = h.StartY = StandY(h.CellY, h.CellX);
  h.LeapRemaining = 0;
  TriggerTraps(h.CellY, h.CellX, h.Camp);
}

void TRO_Fight::PickUpOnArrival() {
  const Human &own = Players[0];
  const BattleCell &cell = Cell(own.CellY, own.CellX);
  const uint16_t g = cell.GroundItem;
  if (g == 0)
    return;
  if (WarKind == 23 || WarKind == 28 || WarKind == 31) {
    SendBattleCommand(228, 0, 0);
    return;
  }
  if ((WarKind == 11 || WarKind == 13 || WarKind == 15) && IsTigerTally(g)) {
    SendBattleCommand(228, 0, 0);
    return;
  }
  if (WarKind == 19) {
    // The item goes to the first empty item slot of the own hero.
    HeroPickUpGroundItem(g, cell.GroundItemByte);
    return;
  }
  if (WarKind == 5 && IsTigerTally(g)) {
    if (HqBattleDecided)
      FightPlayersLine("胜败已定,无法捡拾虎符");
    else if (zu_Role && zu_Role->CountBagEntries(false) < 300)
      SendBattleCommand(228, 0, 0);
    else
      FightPlayersLine("空间不足");
    return;
  }
  const bool ghost = IsGhostPetItem(g);
  const bool quietKind = WarKind == 11 || WarKind == 13 || WarKind == 15 || WarKind == 19 || WarKind == 23 ||
                         WarKind == 28 || WarKind == 31;
  const int32_t weight = zu_ItemTable ? ItemRecordOf(g).weight() : 0;
  const bool light = zu_Role && zu_Role->GetCarriedWeight() + weight <= zu_Role->GetMaxLoad();
  if (light && !quietKind && !ghost) {
    SendBattleCommand(228, 0, 0);
    return;
  }
  if (quietKind)
    return;
  if (!ghost || (WarKind == 12 && InRange(BattleMap, 9601, 9603)))
    FightPlayersLine("负重不足,无法捡拾");
}

void TRO_Fight::StepBoostTimers() {
  if (WarKind != 11 && WarKind != 13)
    return;
  static const char *const kBoostItems[3] = {"狂暴丹", "铁甲丸", "不平衡慢跑鞋"};
  const bool longBoosts = WarKind == 13 && !InRange(BattleMap, 9601, 9603);
  for (int32_t k = 0; k < 3; ++k) {
    std::unique_ptr<TGTime> &clock = ItemClocks[static_cast<size_t>(k)];
    if (!clock)
      continue;
    const uint32_t duration = longBoosts ? (k < 2 ? 60000u : 120000u) : 30000u;
    if (clock->ElapsedMs() < duration)
      continue;
    FightPlayersLine(clock->Text + "使用" + kBoostItems[k] + "结束");
    clock.reset();
  }
}

void TRO_Fight::SyncOwnLifeAndPower() {
  if (!zu_Role || WarKind == 11 || WarKind == 13 || WarKind == 15 || WarKind == 19)
    return;
  Human &own = Players[0];
  if (own.Life != zu_Role->Qi)
    own.Life = zu_Role->Qi;
  if (zu_Role->Neili < own.InnerPower) {
    own.InnerPower = zu_Role->Neili;
  } else if (zu_Role->Neili > own.InnerPower && own.HealFlag == 0) {
    // A gain shows as the healing display.
    own.InnerPower = zu_Role->Neili;
    own.HealFlag = 1;
  }
}

void TRO_Fight::SyncOwnStatus() {
  if (!zu_Role)
    return;
  Human &own = Players[0];
  for (int32_t i = 1; i <= 27; ++i)
    if (own.Status[i] != zu_Role->Conditions[i])
      own.Status[i] = zu_Role->Conditions[i];
  if (zu_Role->Conditions[10] == 0 || AutoMode != 0)
    return;
  if (!IsOwnGaugeFull()) {
    // Confusion takes the fighter over at its next full gauge.
    LifeReported = 1;
    return;
  }
  own.SavedCamp = own.Camp;
  own.Camp = 3;
  SendBattleCommand(214, 0, 0);
  own.ActionState = 11;
  AutoMode = 1;
  SendBattleCommand(222, 0, 0);
  if (CurrentCommand.CurrentPath[0] != 0)
    CancelPendingCommand();
  RememberRepeatCommand(1);
}

void TRO_Fight::StepPlayers() {
  Human &own = Players[0];
  CommandState &cs = CurrentCommand;
  if (own.Present && !own.Fallen) {
    ViewAdd.X = own.PosX;
    ViewAdd.Y = own.PosY;
    if (own.Standing == 0) {
      AdvanceMovePath(1, 0);
      StepTowardLeg(1, 0);
      UpdateLeapLift(1, 0);
    }
    if (LandFighter(own)) {
      if (WarKind == 19 && zu_Commute) {
        std::string request("\xD1\x0C", 2);
        PutU16LE(request, own.CellY);
        PutU16LE(request, own.CellX);
        zu_Commute->QueueRequest(request);
      }
      PickUpOnArrival();
      SnapLandedFighter(own);
      MarkOccludingStructures();
      FieldChanged = 1;
      if (!(WarKind == 5 || WarKind == 11 || WarKind == 13 || WarKind == 15 || WarKind == 19))
        RosterChanged = 1;
    }
    if (own.Standing != 0) {
      if (StartStage == 1) {
        MarkActionRange(0, 0);
        MarkMoveRange(own.CellY, own.CellX, own.Camp, own.MoveRange, 0);
        StartStage = 2;
      } else if (StartStage == 0) {
        if (JoinMode != 6) {
          MouseX = 400;
          MouseY = 300;
        }
        CenterViewOn(own.PosX, own.PosY);
        StartStage = 1;
      }
    }
    if (JoinMode == 6 && IsCampaignWatchKind(WarKind, BattleMap)) {
      if (WatchFollowDone == 0 && StateClock.ElapsedMs() < 3000)
        CenterViewOn(own.PosX, own.PosY);
      else
        WatchFollowDone = 1;
    }
    if (LifeReported) {
      LifeReported = 0;
      SyncOwnLifeAndPower();
      SyncOwnStatus();
    }
    // The command bar may open once the own gauge is full, no command runs,
    // the own side fights and the controller is free.
    if (IsOwnGaugeFull() && !cs.ChoiceOpen && cs.CurrentPath[0] == 0 && JoinMode != 6 && !(RO && RO->Busy))
      CommandBarReady = 1;
    const int32_t ci = own.CompanionIndex;
    if (ci >= 0 && ci <= 249 && Npcs[ci].Present && Npcs[ci].TypeId == 38179 && Npcs[ci].OwnerId == own.FighterId) {
      // The companion fights for the own fighter: its bar stays closed.
      CommandBarReady = 0;
      if (AutoMode == 0 && Npcs[ci].Action == 0)
        SendBattleCommand(226, 0, 0);
    }
    if (IsOwnGaugeFull() && cs.ChoiceOpen == 1) {
      if (cs.RepeatReady) {
        cs.ChoiceStage = cs.RepeatStage;
        if (cs.RepeatStage == 1) {
          cs.PendingPath[0] = cs.RepeatCommand;
          RunPendingCommand(1);
        } else {
          cs.CurrentPath[0] = cs.RepeatCommand;
          cs.PendingPath[1] = cs.RepeatLast;
          RunChosenOption(cs.RepeatLast);
        }
        MarkActionRange(0, 0);
      }
      if (RepeatOn) {
        const int32_t depth = std::clamp<int32_t>(RepeatDepth, 1, 6);
        cs.ChoiceStage = static_cast<uint8_t>(depth);
        for (int32_t k = 0; k + 1 < depth; ++k)
          cs.CurrentPath[static_cast<size_t>(k)] = RepeatPath[static_cast<size_t>(k)];
        cs.PendingPath[static_cast<size_t>(depth - 1)] = RepeatPath[static_cast<size_t>(depth - 1)];
        MouseCellY = RepeatCellY;
        MouseCellX = RepeatCellX;
        if (depth == 1)
          RunPendingCommand(1);
        else
          RunChosenOption(cs.PendingPath[static_cast<size_t>(depth - 1)]);
        MarkActionRange(3, 0);
        ActOnCell();
      }
    }
    ViewAdd.X -= own.PosX;
    ViewAdd.Y -= own.PosY;
  }
  for (int32_t i = 1; i < PlayerCount && i < 250; ++i) {
    Human &h = Players[i];
    if (!h.Present || h.Fallen || h.Standing != 0)
      continue;
    h.Action = 1;
    AdvanceMovePath(1, i);
    StepTowardLeg(1, i);
    UpdateLeapLift(1, i);
    if (LandFighter(h)) {
      SnapLandedFighter(h);
      FieldChanged = 1;
    }
  }
  if (WarKind == 15) {
    // The role's timed siege state (kind 8) that began 90 s ago would give
    // the own fighter move range 4 and be cleared; nothing starts that state,
    // so it is left out.
  }
  StepBoostTimers();
  if (WarKind == 13) {
    // The own unit's speed is its move range.
    if (const Eminent_Fight *unit = EminentUnit(Players[0].UnitType))
      Players[0].MoveRange = unit->Speed;
  }
}

} // namespace zu
