// The battle's heartbeat: once per frame the logic step (display counters,
// the fighters' and NPCs' steps, target flags, the outcome check), the action
// gauges, the 75 ms animation steps, the scripted talk, the view and the
// position snap.
#include <algorithm>

#include "base/pascal_random.h"
#include "battle/engine/tro_fight.h"
#include "battle/tro.h"
#include "data/session/stage_session.h"
#include "data/tables/art_lookup.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/zu_commute.h"
#include "scene/tdul_eventpack.h"
#include "world/role/zu_role.h"

namespace zu {

namespace {

// Both helpers test the global pointer first, so a missing zu_Commute counts as not connected and
// a missing RO as no talk mode.
bool Connected() { return zu_Commute && zu_Commute->connected; }
bool TalkModeOn() { return RO && RO->TalkMode; }

// Raises a running display counter; it stops (0) when it reaches `end`.
// True when it stopped.
bool RaiseCounter(uint8_t &counter, int32_t end) {
  // Zero means not running, so a counter has to be started elsewhere by setting it to 1. With end
  // 30 it then stops on the 29th call, which is the one that returns true.
  if (counter == 0)
    return false;
  if (++counter >= end) {
    counter = 0;
    return true;
  }
  return false;
}

// The rise and fall of a floating text by its counter c before the raise.
int32_t FloatTextMove(uint8_t c) {
  // Negative results lower y. The integer divisions shape the movement: c = 1 gives -4, c = 12
  // gives 0, c = 13 gives 1, c = 22 gives 3. Over the full run the text goes 22 up, 21 down, 9 up
  // and 5 down, so it ends 5 above its start.
  if (c >= 1 && c <= 12)
    return -((13 - c) / 3);
  if (c >= 13 && c <= 22)
    return c / 7;
  if (c >= 23 && c <= 30)
    return -((31 - c) / 3);
  if (c >= 31 && c <= 35)
    return 1;
  return 0;
}

void StepFloatText(std::string &text, int32_t &y, uint8_t &counter, bool moves, int32_t end) {
  if (counter == 0)
    return;
  // The move uses the counter before it is raised. FloatTextMove gives 0 from 36 on, so a text
  // with end 55 rests in place for its last steps.
  if (moves)
    y += FloatTextMove(counter);
  ++counter;
  if (counter >= end) {
    counter = 0;
    text.clear();
  }
}

// Cut to at most n bytes.
std::string Cut(const std::string &s, std::size_t n) { return s.size() > n ? s.substr(0, n) : s; }

// The own fighter's extra delay per gauge point, in ms.
int32_t OwnGaugeDelay(const Human &h, uint8_t warKind) {
  // The order of the tests is the priority: the first status that matches sets the delay and later
  // ones are not added. Slot 21 is tested twice for that reason, values from 51 up early and 1 to
  // 50 only after slots 3, 19, 5 and 23.
  const auto &s = h.Status;
  if (warKind == 19)
    return 0;
  if (s[6] != 0)
    return 1400;
  if (s[9] != 0)
    return 800;
  if (s[21] >= 51)
    return s[21] <= 100 ? 210 : s[21] <= 150 ? 300 : 450;
  if (s[3] != 0 || s[19] != 0)
    return 200;
  if (s[5] != 0) {
    // The division drops the last digit, so a value of 9 gives 0 + 100 = 100, while 10 gives 101
    // and therefore 200.
    const int32_t d = std::abs(s[5] / 10) + 100;
    return d <= 100 ? d : 200;
  }
  if (s[23] > 150)
    return 150;
  if (s[21] >= 1 && s[21] <= 50)
    return s[21] <= 25 ? 90 : 150;
  for (int k : {11, 12, 13, 16, 17, 18, 20, 26})
    if (s[k] != 0)
      return 90;
  if (h.ActionState == 9)
    return 40;
  if (h.Action >= 2 && h.Action <= 6)
    return 20;
  return 10;
}

// The extra delay of an NPC fighter; a shown companion takes the first four
// rows from its owner.
int32_t NpcGaugeDelay(const Human &npc, const Human *owner) {
  const Human &src = owner ? *owner : npc;
  // With an owner, ActionState is read from the owner too, while Action and the later list of
  // status slots stay the companion's own.
  const auto &s = src.Status;
  if (s[6] != 0)
    return owner ? 1400 : 1000;
  if (s[9] != 0)
    return owner ? 800 : 400;
  if (s[3] != 0)
    return owner ? 200 : 600;
  if (s[5] != 0) {
    // Without an owner the sum starts at 90 and may reach 110: a value of 200 gives 20 + 90 = 110,
    // and 210 gives 111, which becomes 200.
    const int32_t d = std::abs(s[5] / 10) + (owner ? 100 : 90);
    return d <= (owner ? 100 : 110) ? d : 200;
  }
  if (owner)
    for (int k : {11, 12, 13, 16, 17, 18, 20})
      if (npc.Status[k] != 0)
        return 90;
  if (src.ActionState == 9)
    return 40;
  if (npc.Action >= 2 && npc.Action <= 6)
    return 20;
  return 0;
}

// Adds the points an elapsed time m gives at delay b and interval v.
void RaiseGauge(Human &h, uint32_t m, int32_t b, bool carry) {
  const int32_t v = h.ActionInterval;
  // One point costs b + v milliseconds. Until more than that has passed the timer is left alone,
  // so short frames add up instead of being lost.
  if (int64_t{b} + v >= int64_t{m})
    return;
  // A zero interval is kept out because b can be 0 as well, and the division below would then be
  // by zero. A fallen fighter gains nothing, yet its timer is still lapped.
  if (!h.Fallen && v != 0) {
    // With b = 10, v = 40 and m = 130 this gives 130 / 50 = 2 points. The sum with the gauge is
    // made in 64 bits, so a long pause cannot wrap the 8-bit gauge.
    const int64_t points = int64_t{m} / (int64_t{b} + v);
    if (h.Gauge + points > 254) {
      h.Gauge = 255;
    } else {
      h.Gauge = static_cast<uint8_t>(h.Gauge + points);
      if (carry)
        h.GaugeCarry = static_cast<int32_t>(int64_t{m} % v);
      // On this path a fighter in the middle of an action is held at 42 points.
      if (h.Action != 0 && h.Gauge >= 43)
        h.Gauge = 42;
    }
  }
  h.GaugeTimer->Lap();
}

bool IsStructureBattle(uint8_t warKind, int32_t map) {
  // The map range matters for kind 12 only. StepFighterAnimation uses the result to choose when
  // the own hit is reported.
  return warKind == 11 || warKind == 13 || warKind == 15 || (warKind == 12 && map >= 9601 && map <= 9603);
}

} // namespace

// Runs one frame in a fixed order: the logic step moves fighters and settles the flags before the
// gauges, animation, talk and view use the new state. Once EndCode is set nothing runs any more
// and each call returns that code; a code set during this frame is returned by the next call.
uint8_t TRO_Fight::RunFrame() {
  if (EndCode != 0)
    return EndCode;
  LogicStep();
  StepGauges();
  LogicClock.Lap();
  // MarkStructuresNearKey raises this flag itself after enough sightings, which ends the search
  // for good unless the flag is cleared.
  if (!(RO && RO->KeyStructureFlag))
    MarkStructuresNearKey();
  StepAnimation(false);
  StepTalk();
  StepView();
  SnapPositions();
  return 0;
}

void TRO_Fight::LogicStep() {
  // TurnNpcTowardEnemy looks for enemies in Fighters during this step, so the list is brought up
  // to date first when a message may have changed the fighters.
  if (MessageSeen)
    RebuildFighterList();
  auto trail = [](Human &h) {
    if (h.Fallen && h.FallSteps < kFallSteps)
      ++h.FallSteps;
    if (h.TrailCounter == 0)
      return;
    // Every report moves one place back, the oldest drops off. The blow
    // that fells a fighter shows its damage as every other blow does.
    std::copy_backward(h.Trail.begin(), h.Trail.end() - 1, h.Trail.end());
    // The new value is taken once and then zeroed. The following frames push zeros in behind it,
    // so it travels down the trail until the counter stops.
    h.Trail[0] = h.TrailValue;
    h.TrailValue = 0;
    if (RaiseCounter(h.TrailCounter, 30))
      h.TwinHitCode = 0;
  };
  for (int32_t i = 0; i < PlayerCount; ++i)
    if (Players[i].Present)
      trail(Players[i]);
  for (int32_t i = 0; i < NpcCount; ++i)
    if (Npcs[i].Present)
      trail(Npcs[i]);
  for (int32_t i = 0; i < PlayerCount; ++i) {
    Human &h = Players[i];
    if (!h.Present)
      continue;
    RaiseCounter(h.EffectCounter1, 30);
    RaiseCounter(h.EffectCounter2, 30);
    RaiseCounter(h.EffectCounter3, 30);
    // The counter is raised only while the event has a code and a positive amount. Otherwise the
    // short circuit leaves it where it stands rather than resetting it.
    if (h.EventCode != 0 && h.EventAmount > 0 && RaiseCounter(h.EventCycle, 30))
      h.EventCycleValue = 0;
    if (RaiseCounter(h.EventBlink, 30))
      h.EventBlinkValue = 0;
    RaiseCounter(h.EffectCounter4, 30);
    // Kind 6 is not counted, so its counter keeps its value and does not run out here.
    if (h.LoopCounter != 0 && h.LoopKind != 6 && ++h.LoopCounter >= 30)
      h.LoopCounter = 0;
  }
  auto banner = [](Human &h) {
    if (RaiseCounter(h.BannerCounter, 30))
      h.ActionBanner.clear();
  };
  for (int32_t i = 0; i < PlayerCount; ++i)
    if (Players[i].Present) {
      banner(Players[i]);
      StepFloatTexts(Players[i], true);
    }
  for (int32_t i = 0; i < NpcCount; ++i)
    if (Npcs[i].Present) {
      banner(Npcs[i]);
      StepFloatTexts(Npcs[i], false);
    }
  StepPlayers();
  StepNpcs();
  // This comes after both fighter steps because StepNpcs sets NpcArrived, and the arrival must
  // count in the same frame.
  if (FieldChanged || NpcArrived)
    PrepareMoveOrLeap();
  RunTowerShots();
  FinishSummon();
  if (OneFormationPerCamp && (FieldChanged || SkillsChanged))
    EvaluateFormations();
  if (CampsChanged || FieldChanged || NpcArrived)
    UpdateTargetFlags();
  // Apart from a roster change or a request, a nonzero own state is checked again once ReportClock
  // passes 15 seconds.
  if (RosterChanged || SendStateNow || (OwnBattleState != 0 && ReportClock.ElapsedMs() > 15000))
    CheckBattleOutcome();
  RebuildFighterList();
  // The flags are cleared only after all their readers have run. A flag raised later in the frame
  // waits for the next logic step. SendStateNow is not among them.
  MessageSeen = CampsChanged = RosterChanged = SkillsChanged = FieldChanged = NpcArrived = 0;
}

// NPCs use only the first text, so the caller passes false for them. The fourth text stays in
// place, and the second lasts longest with its end at 55.
void TRO_Fight::StepFloatTexts(Human &h, bool allTexts) {
  StepFloatText(h.FloatText1, h.FloatText1Y, h.FloatText1Counter, true, 36);
  if (!allTexts)
    return;
  StepFloatText(h.FloatText2, h.FloatText2Y, h.FloatText2Counter, true, 55);
  StepFloatText(h.FloatText3, h.FloatText3Y, h.FloatText3Counter, true, 36);
  StepFloatText(h.FloatText4, h.FloatText4Y, h.FloatText4Counter, false, 36);
  StepFloatText(h.FloatText5, h.FloatText5Y, h.FloatText5Counter, true, 36);
}

// Moves each living NPC, settles it on its cell when it arrives, then lets it act if it stands.
// Talk mode holds all of this still.
void TRO_Fight::StepNpcs() {
  if (TalkModeOn())
    return;
  for (int32_t i = 0; i < NpcCount; ++i) {
    Human &h = Npcs[i];
    if (!h.Present || h.Fallen)
      continue;
    if (!h.Standing) {
      AdvanceMovePath(2, i);
      StepTowardLeg(2, i);
      UpdateLeapLift(2, i);
    }
    // Being within 10 pixels on both axes counts as arrival. The exact cell position is set below,
    // so the leftover distance does not remain as an offset.
    if (!h.Standing && std::abs(h.PosX - h.DestX) <= 10 && std::abs(h.PosY - h.DestY) <= 10) {
      h.Standing = 1;
      h.LeapMode = 0;
      // Only action 1 ends with the arrival; another action keeps running through its phases.
      if (h.Action == 1)
        h.Action = 0;
      h.PosX = h.StartX = StandX(h.CellY, h.CellX);
      h.PosY = h.StartY = StandY(h.CellY, h.CellX);
      TriggerTraps(h.CellY, h.CellX, h.Camp);
      // The outcome is checked at once only when some win or lose cell is set, since otherwise
      // reaching a cell decides nothing here.
      if (Rules.LoseCellX || Rules.LoseCellY || Rules.WinCellX || Rules.WinCellY)
        CheckBattleOutcome();
      NpcArrived = 1;
    }
    if (!h.Standing)
      continue;
    // The escape check also runs without a connection. The NPC's own turn below needs one and is
    // held back by the pause, GmView and the countdown.
    CheckNpcEscaped(i);
    if (!Connected())
      continue;
    if ((StageSession() && StageSession()->pauseFlag) || GmView || CountdownRunning)
      continue;
    // Spreads the work in large battles. Up to 40 NPCs are never skipped, as Random(40) gives 39
    // at most; with 80 NPCs each one gets past this about every second frame.
    if (Random(NpcCount) >= 40)
      continue;
    if (h.Status[3] != 0 || h.Status[6] != 0 || h.Status[9] != 0)
      continue;
    const int32_t t = h.TypeId;
    // The first two type ranges never take a turn here, while 60236 and 60237 stop only when their
    // life is down to 1 or less.
    if ((t >= 44009 && t <= 44013) || (t >= 44019 && t <= 44021) || ((t == 60236 || t == 60237) && h.Life <= 1))
      continue;
    if (WarKind == 19 && (h.HeroFlagA == 1 || h.HeroFlagB == 1 || h.HeroFlagC == 1))
      return;
    RunNpcTurn(i);
    TurnNpcTowardEnemy(i);
  }
}

// Turns an NPC toward its target, or toward a closer enemy when its target kind allows a search.
// Only Facing changes; the new index is not stored in TargetIndex.
void TRO_Fight::TurnNpcTowardEnemy(int32_t index) {
  if (!ClientAi)
    return;
  Human &h = Npcs[index];
  const int32_t type = h.TypeId;
  if (type == 42102 || type == 38179 || type == 44001 || type == 44002 || type == 44008 ||
      (type >= 47001 && type <= 49999))
    return;
  if (h.Camp == 0 || h.HitFlag != 0 || h.Action == 1 || !NpcActsThisStep(index))
    return;
  int32_t t = h.TargetIndex;
  if (h.TargetKind == 1 || h.TargetKind == 2) {
    // Fighters is searched up to index 499, the same limit that is applied to the target index
    // below.
    const int32_t n = std::min(PlayerCount + NpcCount, 500);
    for (int32_t k = 0; k < n; ++k) {
      if (!(TalkClock.ElapsedMs() > 1500 && !TalkModeOn()))
        break;
      const Human &f = Fighters[k];
      if (!f.Present || f.Fallen || f.Camp == h.Camp)
        continue;
      const int32_t d = CellDistance(f.CellY, f.CellX, h.CellY, h.CellX);
      if (d > 10)
        continue;
      // Without a target the first enemy within 10 cells is taken, and after that only a strictly
      // closer one replaces it. With a target 7 cells away, an enemy at 5 wins and a second one at
      // 5 does not.
      if (t == -1)
        t = k;
      else if (t >= 0 && t < 500 && d < CellDistance(Fighters[t].CellY, Fighters[t].CellX, h.CellY, h.CellX))
        t = k;
    }
  }
  // The enemy's position goes first and the NPC's second. When both are at the same point the old
  // Facing is passed through unchanged.
  if (t >= 0 && t < 500)
    h.Facing = DirectionBetween(Fighters[t].PosX, Fighters[t].PosY, h.PosX, h.PosY, h.Facing);
}

void TRO_Fight::StepGauges() {
  if (!Connected() || TalkModeOn())
    return;
  Human &own = Players[0];
  if (own.Present && own.GaugeTimer) {
    int32_t b;
    if (WarKind == 11 || WarKind == 13 || WarKind == 15) {
      // In these battle kinds KindSpeed replaces the status rules: it is copied into slot 5 and
      // any nonzero value costs 40 ms per point.
      own.Status[5] = static_cast<int16_t>(own.KindSpeed);
      b = own.KindSpeed != 0 ? 40 : 0;
    } else {
      b = OwnGaugeDelay(own, WarKind);
    }
    // This comes last so that it overrides every delay worked out above, including the long ones
    // from statuses.
    if (zu_Role && zu_Role->AutoQiGathering != 0)
      b = 1;
    // The carry is added in 64 bits and the sum clamped, so a negative carry cannot turn into a
    // huge unsigned time.
    const int64_t m = int64_t{own.GaugeTimer->ElapsedMs()} + own.GaugeCarry;
    RaiseGauge(own, static_cast<uint32_t>(std::clamp<int64_t>(m, 0, UINT32_MAX)), b, true);
  }
  for (int32_t i = 0; i < NpcCount; ++i) {
    Human &npc = Npcs[i];
    if (!npc.Present || !npc.GaugeTimer)
      continue;
    // Only a shown companion of type 38179 with an owner index inside the player table borrows its
    // owner's state. All other NPCs use their own.
    const Human *owner = nullptr;
    if (npc.TypeId == 38179 && npc.Hidden == 0 && npc.OwnerIndex >= 0 && npc.OwnerIndex < 250)
      owner = &Players[npc.OwnerIndex];
    RaiseGauge(npc, npc.GaugeTimer->ElapsedMs(), NpcGaugeDelay(npc, owner), false);
  }
}

// Drives an action through its phases, each 8 animation frames long. Phases 1 and 3 move on by
// themselves; phase 2 holds until something else sets it to 3; reaching 4 clears the action in the
// same call.
void TRO_Fight::StepFighterAnimation(Human &h, int32_t steps, uint8_t side, int32_t index) {
  h.ActionFrames += steps;
  // The count restarts at 0 instead of keeping the excess, so a long lag of 20 steps still
  // advances one phase only and no report is jumped over.
  if (h.ActionFrames > 7) {
    h.ActionFrames = 0;
    // The banner appears as phase 1 ends, and only if no banner is running, so a visible one is
    // not replaced halfway.
    if (h.ActionPhase == 1 && h.BannerCounter == 0) {
      const bool npc = side == 2;
      if (!(npc && (h.ArtId == 385901 || h.ArtId == 385801))) {
        h.BannerCounter = 1;
        h.BannerArtId = h.ArtId;
        std::string name = ArtNameOr(h.ArtId, std::string());
        if (side == 1 && index == 0 && WarKind == 15)
          name = "丢置炸弹";
        h.ActionBanner = Cut(name, 30);
        const int32_t len = static_cast<int32_t>(h.ActionBanner.size());
        // Half the text width is taken off to centre the banner. For 8 bytes an NPC's banner
        // starts at PosX - 60 + 153, another player's at PosX - 56 + 153.
        if (npc)
          h.BannerX = h.PosX - (15 * len) / 2 + 153;
        else
          h.BannerX = h.PosX - 7 * len + (index == 0 ? 152 : 153);
        h.BannerY = h.PosY + 32;
      }
    }
    if (h.ActionPhase == 1 || h.ActionPhase == 3) {
      ++h.ActionPhase;
      if (side == 1 && index == 0) {
        // In structure battles the report may go out after phase 1 or phase 3, so HitReported
        // guards against a second one for the same action.
        if (IsStructureBattle(WarKind, BattleMap)) {
          if (h.Action >= 2 && h.Action <= 6 && HitReported == 0)
            SendOwnHitReport();
        } else if (h.Action == 3 && h.ActionPhase == 2) {
          // Elsewhere only action 3 is reported from here, at the step from phase 1 to 2, which an
          // action passes once.
          SendOwnHitReport();
        }
      } else if (side == 2 && ClientAi && h.Action == 3 && h.ActionPhase == 2) {
        const int32_t t = h.TypeId;
        if (!((t >= 44003 && t <= 44007) || (t >= 44009 && t <= 44999) || (t >= 41391 && t <= 41399)))
          SendNpcHitReport(index);
      }
    }
    if (h.ActionPhase == 4) {
      h.ActionPhase = 0;
      h.Action = 0;
      h.ActionCellX = h.ActionCellY = 0;
      h.TargetCellX = h.TargetCellY = 0;
      h.TargetCellX2 = h.TargetCellY2 = 0;
      h.ArtId = 0;
      // Other players keep their ArtLevel after the action, unlike NPCs and the own fighter.
      if (side == 2 || index == 0)
        h.ArtLevel = 0;
      if (side == 1 && index == 0) {
        h.ArtRange = h.ArtArea = 0;
        MarkActionRange(3, 0);
        // That square spans the move range only: the outer ring of a reach
        // wider than it kept its marks and showed as stray cells. With no
        // command current no skill or area mark belongs to anything.
        if (CurrentCommand.CurrentPath[0] == 0)
          ClearSkillAndAreaMarks();
      }
    }
  }
  h.AnimFrame = static_cast<uint8_t>(h.ActionFrames);
  // Counts calls, not frames, so lag does not shorten it: a flag started at 1 is cleared on the
  // 12th call.
  if (h.HitFlag != 0 && ++h.HitFlag > 12)
    h.HitFlag = 0;
  if (h.HealFlag != 0 && ++h.HealFlag > 12)
    h.HealFlag = 0;
}

void TRO_Fight::StepAnimation(bool forced) {
  const uint32_t e = AnimClock.ElapsedMs();
  if (!(e > 75 || forced))
    return;
  // 160 ms give 2 steps. The cap of 255 keeps the value within the 8-bit LagPeak. A forced call
  // before 75 ms gives 0 steps but still runs the phase checks and flag counters.
  const int32_t n = static_cast<int32_t>(std::min<uint32_t>(e / 75, 255));
  LagPeak = std::max<uint8_t>(LagPeak, static_cast<uint8_t>(n));
  if (Players[0].Present)
    StepFighterAnimation(Players[0], n, 1, 0);
  for (int32_t i = 1; i < PlayerCount; ++i)
    if (Players[i].Present)
      StepFighterAnimation(Players[i], n, 1, i);
  for (int32_t i = 0; i < NpcCount; ++i)
    if (Npcs[i].Present)
      StepFighterAnimation(Npcs[i], n, 2, i);
  AnimTicks += n;
  if (OwnMoveStarted != 0 && ++OwnMoveStarted > 3)
    OwnMoveStarted = 0;
  AnimClock.Lap();
}

// Plays the script line by line. Each pass either waits for the current line to run out, shows the
// next one, or leaves talk mode at the end of the script.
void TRO_Fight::StepTalk() {
  if (WarKind != 3 && WarKind != 6 && WarKind != 9 && WarKind != 18 && WarKind != 32)
    return;
  // In this join mode the fighter only watches, so talk mode is switched off and no line is
  // played.
  if (JoinMode == 6) {
    if (RO)
      RO->TalkMode = 0;
    return;
  }
  TalkLine = static_cast<uint8_t>(std::clamp(TalkClock.Step + TalkOffset, 0, 255));
  if (TalkDuration == 0)
    TalkDuration = 2000;
  if (int64_t{TalkDuration} >= int64_t{TalkClock.ElapsedMs()} && TalkLine != 0)
    return;
  // Lines 63 and 64 count as the end of the script: a script whose last
  // lines have speakers would otherwise keep the talk mode on for good.
  const bool ended = TalkLine >= 63 || TalkScript[TalkLine].Speaker == 0;
  if (!ended) {
    const TalkScriptLine &line = TalkScript[TalkLine];
    int32_t found = -1;
    for (int32_t k = 0; k < FighterCapacity && k < 500; ++k) {
      const Human &f = Fighters[k];
      // Speaker 65535 matches any type, so the first present fighter is taken.
      if (f.Present && (line.Speaker == 65535 || f.TypeId == line.Speaker)) {
        found = k;
        break;
      }
    }
    if (found >= 0) {
      if (RO && !RO->TalkMode) {
        RO->TalkMode = 1;
        // The control bar stays hidden while the script talks.
        if (zu_MenuHandler && zu_ControlForm)
          zu_MenuHandler->QueueHide(zu_ControlForm.get());
      }
      TalkLineShown = TalkLine;
      // The line's text sets how long it stays.
      const std::string text = Dul_Event ? Dul_Event->GetText(TalkScript[TalkLine].TextId) : std::string();
      // A text of 20 bytes stays 38 * 20 + 800 = 1560 ms. If no speaker was found this is not
      // reached and the previous duration is kept.
      TalkDuration = 38 * static_cast<int32_t>(text.size()) + 800;
      CenterViewOn(Fighters[found].PosX, Fighters[found].PosY);
    }
    TalkClock.Lap();
    return;
  }
  // Runs once, because it clears the very mode it tests: the view returns to the own fighter and
  // the control bar comes back.
  if (RO && RO->TalkMode) {
    CenterViewOn(Players[0].PosX, Players[0].PosY);
    if (zu_MenuHandler && zu_ControlForm)
      zu_MenuHandler->QueueShow(zu_ControlForm.get());
    RO->TalkMode = 0;
  }
}

// Started by setting SnapCounter to 1. The next frame only raises it; the four frames after that
// see 3, 4, 5 and 6 and put everyone on their cells, and then the counter returns to 0.
void TRO_Fight::SnapPositions() {
  if (SnapCounter == 1 || SnapCounter == 2)
    ++SnapCounter;
  if (SnapCounter < 3)
    return;
  auto snap = [this](Human &h) {
    if (!h.Present)
      return;
    // Destination and start are set along with the position, so no leftover movement pulls the
    // fighter away again.
    h.PosX = h.DestX = h.StartX = StandX(h.CellY, h.CellX);
    h.PosY = h.DestY = h.StartY = StandY(h.CellY, h.CellX);
  };
  for (Human &p : Players)
    snap(p);
  for (Human &n : Npcs)
    snap(n);
  RebuildFighterList();
  if (++SnapCounter > 6)
    SnapCounter = 0;
}

void TRO_Fight::FinishSummon() {
  if (SummonFrame <= 7)
    return;
  SetOwnBattleState(6);
  SendStateNow = 1;
  CheckBattleOutcome();
  // Resetting the counter makes the state change and the outcome check happen once per summon.
  SummonFrame = 0;
}

void TRO_Fight::MarkStructuresNearKey() {
  if ((WarKind != 5 && WarKind != 15) || HqBattleDecided || !RO)
    return;
  const int32_t count = std::clamp(StructureCount, 0, 1501);
  for (int32_t slot = 0; slot < count; ++slot) {
    SiegeStructureRecord &s = Structures[slot];
    if (s.Number == 0)
      continue;
    const bool guarded =
        (s.Kind >= 41391 && s.Kind <= 41399) || (s.Kind >= 44003 && s.Kind <= 44999 && s.Kind != 44008);
    // An anchor row or column of 0 counts as not set. When several guarded structures qualify, the
    // last one in the list becomes the key point.
    if (guarded && s.AnchorRow != 0 && s.AnchorCol != 0) {
      RO->KeyPointRow = s.AnchorRow;
      RO->KeyPointCol = s.AnchorCol;
      RO->KeySightings = static_cast<uint8_t>(std::min(RO->KeySightings + 1, 2));
    }
    if (RO->KeyPointRow != 0 && RO->KeyPointCol != 0) {
      const int32_t dr = s.AnchorRow - RO->KeyPointRow, dc = s.AnchorCol - RO->KeyPointCol;
      // The area is 6 by 6 cells and reaches only toward higher rows and columns: a key at (40,
      // 50) covers rows 40 to 45 and columns 50 to 55.
      if (dr >= 0 && dr <= 5 && dc >= 0 && dc <= 5)
        s.NearKey = 1;
    }
  }
  if (RO->KeySightings >= 2)
    RO->KeyStructureFlag = 1;
}

} // namespace zu
