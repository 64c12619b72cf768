// How the battle ended for the own fighter, and its report: the camps and
// the battle's rules decide the own battle state, which is reported to the
// server once (229 when the own fighter fights alone, else 230) after a
// delay that lets the player see the result.
#include <algorithm>
#include <string>

#include "base/code_sets.h"
#include "battle/engine/tro_fight.h"
#include "battle/protocol/battle_sender.h"
#include "net/requests/zu_msgsender.h"
#include "world/people/zu_man.h"

namespace zu {

namespace {

// No rule checks (steps on NPC types, time, cells and lives).
bool InSetA(uint8_t k) { return OneOf(k, 5, 7, 11, 13, 15, 28, 29); }
// The sparring rule decides nothing.
bool InSetB(uint8_t k) { return OneOf(k, 5, 7, 11, 13, 15, 19, 22, 23, 24, 25, 26, 31); }
// Never reported with request 229.
bool InSetC(uint8_t k) { return OneOf(k, 5, 7, 11, 13, 15, 31) || InRange(k, 20, 29); }
// The census counts nothing in these kinds; the steps that read the counts
// are skipped there (the structure battles decide by their own rules).
bool CountsNothing(uint8_t k) { return OneOf(k, 5, 7, 11, 13, 15); }

// A plain loss of 11 is reported here but not by 230, which in turn takes 3 and 33. Plain state 1
// is in neither list and has to become 101 first.
bool ReportedBy229(int32_t s) { return OneOf(s, 6, 11, 22, 101, 111, 222); }
bool ReportedBy230(int32_t s) { return OneOf(s, 3, 6, 22, 33, 101, 111, 222); }

// The hero-battle maps on which the client reports nothing itself.
bool IsQuietHeroMap(int32_t scene) {
  return InRange(scene, 17128, 17129) || InRange(scene, 17164, 17172) || InRange(scene, 17174, 17175) ||
         InRange(scene, 17316, 17333) || InRange(scene, 17339, 17341);
}

// Gives 0 when the manager or the own man is absent; 0 lies in none of the quiet ranges, so the
// report is then not held back.
int32_t FightOutcomeOwnScene() {
  const Tzu_Man *man = zu_ManManager ? zu_ManManager->GetMan(0) : nullptr;
  return man ? man->Scene : 0;
}

} // namespace

// Counts who still stands in each camp, over at most 500 fighters. Camps above 2 are split into
// the own one and the rest, because only the rest are opponents. In the kinds that count nothing
// the zeros mean "unknown", not "eliminated", so a caller must test the kind before reading them.
TRO_Fight::Census TRO_Fight::CampCensus() const {
  Census c;
  if (CountsNothing(WarKind))
    return c;
  const int32_t n = std::min(PlayerCount + NpcCount, 500);
  const uint8_t ownCamp = Players[0].Camp;
  for (int32_t k = 0; k < n; ++k) {
    const Human &h = Fighters[k];
    if (!h.Present || !(h.Hidden == 0 || h.Hidden == 2))
      continue;
    // In a last stand a fighter with 1 life left is already out, whatever its fallen flag says;
    // otherwise only the flag matters.
    if (LastStand == 1 ? h.Life <= 1 : h.Fallen != 0)
      continue;
    if (h.Camp == 1)
      ++c.Camp1;
    else if (h.Camp == 2)
      ++c.Camp2;
    else if (h.Camp > 2 && h.Camp == ownCamp)
      ++c.OwnHigher;
    else if (h.Camp > 2)
      ++c.OtherHigher;
  }
  return c;
}

// Works on the stored camp counts, not on the census: the own camp must hold exactly one and the
// other two counts must be zero. Camp 0 never qualifies.
bool TRO_Fight::IsOwnSolePlayer() const {
  const uint8_t k = Players[0].Camp;
  const int32_t c1 = Camp1Count, c2 = Camp2Count, c3 = OtherCampCount;
  return (k == 1 && c1 == 1 && c2 == 0 && c3 == 0) || (k == 2 && c2 == 1 && c1 == 0 && c3 == 0) ||
         (k >= 3 && c3 == 1 && c1 == 0 && c2 == 0);
}

// Applies the battle's own win and lose conditions: a fallen NPC type, elapsed time, a cell
// reached, an NPC's life. A condition left at zero is switched off.
void TRO_Fight::DecideByRules() {
  for (int32_t i = 0; i < NpcCount && i < 250; ++i) {
    const Human &n = Npcs[i];
    if (!n.Present || !n.Fallen)
      continue;
    if (Rules.LoseNpcType != 0 && n.TypeId == Rules.LoseNpcType)
      SetOwnBattleState(11);
    else if (Rules.WinNpcType != 0 && n.TypeId == Rules.WinNpcType)
      SetOwnBattleState(22);
  }
  // Limits are in seconds and the clock in milliseconds, so a limit of 90 takes effect once more
  // than 90000 ms have passed.
  const uint32_t lasted = StateClock.ElapsedMs();
  if (Rules.LoseAfterSeconds != 0 && lasted > uint32_t{Rules.LoseAfterSeconds} * 1000)
    SetOwnBattleState(11);
  else if (Rules.WinAfterSeconds != 0 && lasted > uint32_t{Rules.WinAfterSeconds} * 1000)
    SetOwnBattleState(22);
  const Human &own = Players[0];
  // Only the pair 0,0 means that no cell is set; a cell with a single zero coordinate still
  // counts.
  if ((Rules.LoseCellX != 0 || Rules.LoseCellY != 0) && own.CellX == Rules.LoseCellX && own.CellY == Rules.LoseCellY)
    SetOwnBattleState(11);
  if ((Rules.WinCellX != 0 || Rules.WinCellY != 0) && own.CellX == Rules.WinCellX && own.CellY == Rules.WinCellY)
    SetOwnBattleState(22);
  for (int32_t i = 0; i < NpcCount && i < 250; ++i) {
    const Human &n = Npcs[i];
    if (!n.Present || n.HitFlag == 0)
      continue;
    if (Rules.LoseLifeType != 0 && n.TypeId == Rules.LoseLifeType && n.Life <= Rules.LoseLifeAtMost)
      SetOwnBattleState(11);
    else if (Rules.WinLifeType != 0 && n.TypeId == Rules.WinLifeType && n.Life <= Rules.WinLifeAtMost)
      SetOwnBattleState(22);
  }
}

void TRO_Fight::CheckBattleOutcome() {
  // Reporting adds 1000, so 22 becomes 1022 and every later call ends here. This keeps the report
  // to a single one.
  if (OwnBattleState >= 1000)
    return;
  // Until the clock passes 5 s, only a raised SendStateNow lets the check run, and that check uses
  // the flag up.
  if (!SendStateNow && StateClock.ElapsedMs() <= 5000)
    return;
  SendStateNow = 0;
  Census c = CampCensus();
  // Taken before any rule runs, so that the end of the pass can tell whether the outcome was
  // decided in this call.
  PrevBattleState = static_cast<uint8_t>(OwnBattleState);
  const Human &own = Players[0];
  const uint8_t ownCamp = own.Camp;
  const bool counted = !CountsNothing(WarKind);
  if (counted && JoinMode == 6 && c.OtherHigher == 0 && (c.Camp1 == 0 || c.Camp2 == 0))
    SetOwnBattleState(3);
  // For camps 1 and 2 the opposing camp and all foreign higher camps must be empty. A higher camp
  // needs camps 1 and 2 empty as well, and at least one of its own still counted.
  auto eliminated = [&] {
    return (c.OtherHigher == 0 && c.Camp1 == 0 && ownCamp == 2) ||
           (c.OtherHigher == 0 && c.Camp2 == 0 && ownCamp == 1) ||
           (c.Camp1 == 0 && c.Camp2 == 0 && c.OtherHigher == 0 && c.OwnHigher > 0);
  };
  // May raise the census counts it captured by reference, so it runs after the elimination test,
  // which needs them unaltered. In camps from 3 up only the own fighter's fall matters.
  auto defeated = [&] {
    if (BattleMap == 16013 || BattleMap == 16014) {
      // There the own living fighter always counts for its camp.
      if (ownCamp == 1 && !own.Fallen)
        c.Camp1 = std::max(c.Camp1, 1);
      if (ownCamp == 2 && !own.Fallen)
        c.Camp2 = std::max(c.Camp2, 1);
    }
    return (c.Camp1 == 0 && ownCamp == 1) || (c.Camp2 == 0 && ownCamp == 2) || (own.Fallen && ownCamp >= 3);
  };
  if (LastStand == 0) {
    if (counted && !(OneOf(WarKind, 19, 20, 21, 31) || InRange(WarKind, 23, 29)) && Rules.WinOnElimination &&
        eliminated())
      SetOwnBattleState(22);
    if (WarKind == 11 && own.Standing && DesignatedFighterId != 0 && own.FighterId == DesignatedFighterId &&
        ((ownCamp == 1 && own.CellY == 26 && own.CellX == 66) ||
         (ownCamp == 2 && own.CellY == 83 && own.CellX == 66))) {
      if (zu_MsgSender)
        zu_MsgSender->SendContestCommand(17, std::string());
      SetOwnBattleState(11);
    }
    if (!InSetA(WarKind))
      DecideByRules();
    if (Rules.LoseOnOwnFall && own.Fallen)
      SetOwnBattleState(1);
    // A loss in this kind requests the leave by itself, so the same pass goes on to turn 1 into
    // 101 and the report waits 1 s instead of 15.
    if (WarKind == 25 && (OwnBattleState == 1 || OwnBattleState == 11))
      LeaveRequested = 1;
    if (counted && !OneOf(WarKind, 28, 29) && defeated())
      SetOwnBattleState(11);
    if (OwnBattleState == 22 && LeaveRequested)
      OwnBattleState = 222;
    // Must come before the step that adds 100: a loss here becomes 33, which is reported without
    // delay, and not 101 or 111.
    if (WarKind == 29 && (OwnBattleState == 1 || OwnBattleState == 11))
      OwnBattleState = 33;
    // Marks a loss with a leave request: 1 becomes 101 and 11 becomes 111. Neither result matches
    // the test again, so repeated passes add nothing more.
    if ((OwnBattleState == 1 || OwnBattleState == 11) && LeaveRequested)
      OwnBattleState = static_cast<uint16_t>(OwnBattleState + 100);
  } else if (LastStand == 1 && !InSetB(WarKind)) {
    if (eliminated())
      SetOwnBattleState(22);
    DecideByRules();
    if (own.Life <= 1)
      SetOwnBattleState(1);
    if (defeated())
      SetOwnBattleState(11);
    if (OwnBattleState == 22 && LeaveRequested)
      OwnBattleState = 222;
    if ((OwnBattleState == 1 || OwnBattleState == 11) && LeaveRequested)
      OwnBattleState = static_cast<uint16_t>(OwnBattleState + 100);
  }
  // The delay starts when the state first leaves 0; a later change such as 11 to 111 does not
  // restart it.
  if (PrevBattleState == 0 && OwnBattleState != 0)
    ReportClock.Restart();
  if (OwnBattleState == 0)
    return;
  const uint32_t waited = ReportClock.ElapsedMs();
  if (!(waited > 15000 || (LeaveRequested && waited > 1000) || OwnBattleState == 6 || OwnBattleState == 33))
    return;
  const bool quietHero = WarKind == 19 && IsQuietHeroMap(FightOutcomeOwnScene());
  if (!InSetC(WarKind) && IsOwnSolePlayer() && ReportedBy229(OwnBattleState)) {
    // The state stays below 1000 here, so later calls come through the checks again without
    // sending.
    if (quietHero)
      return;
    SendBattleCommand(229, 0, 0);
    OwnBattleState = static_cast<uint16_t>(OwnBattleState + 1000);
    return;
  }
  // Losses of 1 or 11 stop here and stay pending until a leave request turns them into 101 or 111.
  if (!ReportedBy230(OwnBattleState))
    return;
  // Cleared even if the next test holds the report back; the request is by then already part of
  // states such as 222.
  LeaveRequested = 0;
  if ((WarKind == 13 && OwnBattleState == 222) || (OneOf(WarKind, 14, 20, 27) && OneOf(OwnBattleState, 22, 222)) ||
      quietHero)
    return;
  SendBattleCommand(230, 0, 0);
  OwnBattleState = static_cast<uint16_t>(OwnBattleState + 1000);
}

} // namespace zu
