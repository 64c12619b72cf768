/*
 * Exercises the battle's per-frame work against a clock that the tests advance by hand, so each
 * time limit can be met to the millisecond. A test places fighters with Stand, sets fields
 * directly, runs one step function and then reads the fields, flags or sent requests it left
 * behind. The fighters, the grid, the rules and the pending flags all live in the one battle
 * object behind f(), so the order of set-up and step calls matters. The later fixtures build on
 * each other: PlayerStep adds a connected own fighter, and BattleOutcome adds elapsed time and
 * enemies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle_fixture.h"

using namespace zu;
using zu::test::BattleTest;
using zu::test::OwnFighterTest;

using BattleFrame = BattleTest;

// MessageSeen serves as a probe: a frame that runs its steps clears it and counts the logic clock
// up to 1. With an end code set, both stay as they were, so the early return comes before the
// steps.
TEST_F(BattleFrame, AnEndedBattleReturnsItsEndCodeAndRunsNoStep) {
  f().EndCode = 1;
  f().MessageSeen = 1;
  EXPECT_EQ(f().RunFrame(), 1);
  EXPECT_EQ(f().MessageSeen, 1);
  EXPECT_EQ(f().LogicClock.Step, 0);
  f().EndCode = 0;
  EXPECT_EQ(f().RunFrame(), 0);
  EXPECT_EQ(f().MessageSeen, 0);
  EXPECT_EQ(f().LogicClock.Step, 1);
}

// Points come at 110 ms each here, and the timer laps only when points are paid. The 5 ms of the
// first call must therefore survive into the second: 5 + 545 = 550 gives 5 points, while 545 alone
// would give 4.
TEST_F(BattleFrame, TheOwnGaugeGainsWholePointsAndCarriesTheRest) {
  Connect();
  Human &own = Stand(f().Players[0], kOwnId, 1, 5, 5);
  own.ActionInterval = 100;
  own.GaugeTimer->Restart();
  clock.Advance(5); // b + v = 110 is not reached: nothing, the clock runs on
  f().StepGauges();
  EXPECT_EQ(own.Gauge, 0);
  clock.Advance(545);
  f().StepGauges();
  EXPECT_EQ(own.Gauge, 5);
  EXPECT_EQ(own.GaugeCarry, 50);
  EXPECT_EQ(own.GaugeTimer->ElapsedMs(), 0u);

  // Five more points would make 45, but a running action caps the gauge at 42, one short of the 43
  // that the confusion test below treats as full.
  own.Gauge = 40;
  own.Action = 1; // an action under way holds the gauge below full
  clock.Advance(550);
  f().StepGauges();
  EXPECT_EQ(own.Gauge, 42);

  // 252 plus five points passes the top of the byte, so the gauge stops at 255 instead of wrapping
  // round to 1. The carry then stays at 7.
  own.Action = 0;
  own.Gauge = 252;
  own.GaugeCarry = 7;
  clock.Advance(550);
  f().StepGauges();
  EXPECT_EQ(own.Gauge, 255);
  EXPECT_EQ(own.GaugeCarry, 7);
}

// Each row runs alone for 1000 ms. The last row sets status 0 to 0, which means no status at all,
// and gives the undisturbed rate: 1000 div 110 = 9 points. Status 21 appears twice because its
// value matters: 120 leaves 2 points, 10 leaves 5.
TEST_F(BattleFrame, StatusesSlowTheOwnGauge) {
  Connect();
  Human &own = Stand(f().Players[0], kOwnId, 1, 5, 5);
  own.ActionInterval = 100;
  struct Case {
    int status, value, points; // 1000 ms at interval 100
  } cases[] = {{6, 1, 0},     {9, 1, 1},    {21, 120, 2}, {3, 1, 3},  {5, 5, 5},
               {5, -2000, 3}, {23, 151, 4}, {21, 10, 5},  {26, 1, 5}, {0, 0, 9}};
  for (const Case &c : cases) {
    // Statuses, gauge, carry and timer are all reset, or one row's slowdown and leftover time
    // would leak into the next row's count.
    own.Status.fill(0);
    own.Status[c.status] = static_cast<int16_t>(c.value);
    own.Gauge = 0;
    own.GaugeCarry = 0;
    own.GaugeTimer->Restart();
    clock.Advance(1000);
    f().StepGauges();
    EXPECT_EQ(own.Gauge, c.points) << c.status << "=" << c.value;
  }
}

// An NPC's points are the elapsed time divided by its plain interval: 1550 div 100 = 15, and the
// odd 50 ms are dropped, since the carry stays 0. The second NPC's interval of zero must be caught
// before such a division.
TEST_F(BattleFrame, NpcGaugesHaveNoCarryAndAnIntervalOfZeroGivesNothing) {
  Connect();
  f().NpcCount = 3;
  Human &a = Stand(f().Npcs[0], 100000101, 2, 8, 8);
  Human &b = Stand(f().Npcs[1], 100100101, 2, 9, 9);
  Human &c = Stand(f().Npcs[2], 100238179, 1, 6, 6);
  Human &owner = Stand(f().Players[0], kOwnId, 1, 5, 5);
  a.ActionInterval = 100;
  b.ActionInterval = 0;
  c.ActionInterval = 100;
  c.TypeId = 38179;
  // OwnerIndex ties the companion to Players[0], whose status 6 cuts its 15 points down to 1
  // although its own statuses are untouched.
  c.OwnerIndex = 0;
  owner.Status[6] = 1; // a shown companion takes its owner's delay
  for (Human *h : {&a, &b, &c})
    h->GaugeTimer->Restart();
  clock.Advance(1550);
  f().StepGauges();
  EXPECT_EQ(a.Gauge, 15);
  EXPECT_EQ(a.GaugeCarry, 0);
  EXPECT_EQ(b.Gauge, 0);
  EXPECT_EQ(c.Gauge, 1);
  EXPECT_EQ(b.GaugeTimer->ElapsedMs(), 0u); // lapped even without points
}

// The same 1000 ms would fill points if Connect had been called; leaving it out is the whole
// set-up of this case.
TEST_F(BattleFrame, GaugesStandStillWithoutAConnection) {
  Human &own = Stand(f().Players[0], kOwnId, 1, 5, 5);
  own.ActionInterval = 100;
  clock.Advance(1000);
  f().StepGauges();
  EXPECT_EQ(own.Gauge, 0);
}

// 230 ms hold three whole steps of 75. Frames go from 6 to 9, past the wrap, and restart at 0
// instead of keeping the surplus, so a long lag moves the phase on by one and no more.
TEST_F(BattleFrame, AnimationStepsCountWhole75MsAndAdvanceThePhaseOncePerWrap) {
  Human &own = Stand(f().Players[0], kOwnId, 1, 5, 5);
  own.ActionFrames = 6;
  own.ActionPhase = 1;
  own.Action = 2;
  own.ArtId = 123;
  own.HitFlag = 12;
  f().AnimClock.Restart();
  clock.Advance(230);
  f().StepAnimation(false);
  EXPECT_EQ(f().AnimTicks, 3);
  EXPECT_EQ(f().LagPeak, 3);
  EXPECT_EQ(own.ActionFrames, 0);
  EXPECT_EQ(own.ActionPhase, 2);
  EXPECT_EQ(own.BannerCounter, 1);
  EXPECT_EQ(own.BannerArtId, 123);
  EXPECT_EQ(own.HitFlag, 0);
  clock.Advance(50);
  f().StepAnimation(false); // under 75 ms: nothing
  EXPECT_EQ(f().AnimTicks, 3);

  // Phase 3 is the last one: 7 + 1 frames wraps it to 0 and ends the action, clearing the art and
  // target with it. The step is due because the unused 50 ms were kept; 30 ms alone would be too
  // short.
  own.ActionPhase = 3;
  own.ActionFrames = 7;
  own.TargetCellX = 4;
  clock.Advance(30);
  f().StepAnimation(false);
  EXPECT_EQ(own.ActionPhase, 0);
  EXPECT_EQ(own.Action, 0);
  EXPECT_EQ(own.ArtId, 0);
  EXPECT_EQ(own.TargetCellX, 0);
}

// The end of the own action clears the marks of its reach, also beyond
// the move range; the marks of a command chosen meanwhile stay.
TEST_F(BattleFrame, TheOwnActionsEndClearsTheMarksOfItsWholeReach) {
  for (const uint8_t current : {0, 2}) {
    Human &own = Stand(f().Players[0], kOwnId, 1, 20, 20);
    // The marks lie four cells away, outside the move range of 3 but inside the art range of 4.
    // Clearing by the move range would leave them behind.
    own.MoveRange = 3;
    f().CurrentCommand.CurrentPath[0] = current;
    f().Cell(20, 24).SkillMark = 1; // the reach of 4 on the own row
    f().Cell(24, 20).AreaMark = 1;
    own.ArtRange = 4;
    own.Action = 6;
    own.ActionPhase = 3;
    own.ActionFrames = 7;
    f().AnimClock.Restart();
    // 80 ms make one animation step, which takes frame 7 over the wrap in the last phase. The
    // assertion below makes sure the action really ended before the marks are judged.
    clock.Advance(80);
    f().StepAnimation(false);
    ASSERT_EQ(own.ActionPhase, 0);
    EXPECT_EQ(f().Cell(20, 24).SkillMark, current == 0 ? 0 : 1) << int{current};
    EXPECT_EQ(f().Cell(24, 20).AreaMark, current == 0 ? 0 : 1) << int{current};
  }
}

TEST_F(BattleFrame, FloatingTextsRiseFallAndExpire) {
  Human &own = Stand(f().Players[0], kOwnId, 1, 5, 5);
  f().PlayerCount = 1;
  own.FloatText1 = "Miss";
  own.FloatText1Counter = 1;
  own.FloatText4 = "x";
  own.FloatText4Counter = 1;
  own.FloatText4Y = 10;
  f().LogicStep();
  EXPECT_EQ(own.FloatText1Y, -4);
  EXPECT_EQ(own.FloatText1Counter, 2);
  EXPECT_EQ(own.FloatText4Y, 10);
  own.FloatText1Counter = 20; // 13-22: down by c div 7
  f().LogicStep();
  // The text had risen to -4; counter 20 lowers it by 20 div 7 = 2, which leaves -2.
  EXPECT_EQ(own.FloatText1Y, -2);
  // At 35 the first text is over: its counter returns to 0 and the string is emptied.
  own.FloatText1Counter = 35;
  f().LogicStep();
  EXPECT_EQ(own.FloatText1Counter, 0);
  EXPECT_TRUE(own.FloatText1.empty());
  own.FloatText2 = "long";
  own.FloatText2Counter = 40; // the second text lasts until 55
  f().LogicStep();
  EXPECT_EQ(own.FloatText2Counter, 41);
}

// The blow that fells a fighter shows its value like every other; the fallen
// fighter stays drawn while it sinks, kFallSteps logic steps.
TEST_F(BattleFrame, TheValueTrailShiftsAndStops) {
  Human &n = Stand(f().Npcs[0], 100000101, 2, 8, 8);
  f().NpcCount = 1;
  // A nonzero counter keeps the trail running. Each logic step moves the pending value into
  // Trail[0], pushes older values one place back and zeroes TrailValue, so a blow enters the trail
  // once.
  n.TrailCounter = 1;
  n.TrailValue = 77;
  f().LogicStep();
  EXPECT_EQ(n.Trail[0], 77);
  EXPECT_EQ(n.TrailValue, 0);
  n.TrailValue = 5;
  n.Fallen = 1;
  f().LogicStep();
  EXPECT_EQ(n.Trail[0], 5);
  EXPECT_EQ(n.Trail[1], 77);
  EXPECT_EQ(n.FallSteps, 1);
  const int32_t k = f().FindListedFighter(n.FighterId);
  ASSERT_GE(k, 0);
  EXPECT_TRUE(f().IsListedFighterDrawn(k));
  // The loop starts at 1 because the step above already counted the first of the kFallSteps.
  for (int32_t i = 1; i < kFallSteps; ++i)
    f().LogicStep();
  EXPECT_EQ(n.FallSteps, kFallSteps);
  EXPECT_FALSE(f().IsListedFighterDrawn(f().FindListedFighter(n.FighterId)));
  // Counter 29 is the trail's last step: the next one resets it to 0 and drops the twin hit code
  // with it.
  n.TrailCounter = 29;
  n.TwinHitCode = 20;
  f().LogicStep();
  EXPECT_EQ(n.TrailCounter, 0);
  EXPECT_EQ(n.TwinHitCode, 0);
}

TEST_F(BattleFrame, TheLogicStepClearsItsFlagsAfterActingOnThem) {
  Stand(f().Players[0], kOwnId, 1, 5, 5);
  f().RecountFighters();
  f().MessageSeen = f().CampsChanged = f().RosterChanged = f().FieldChanged = f().NpcArrived = 1;
  f().LogicStep();
  EXPECT_EQ(f().Fighters[0].FighterId, kOwnId);
  EXPECT_EQ(f().MessageSeen + f().CampsChanged + f().RosterChanged + f().FieldChanged + f().NpcArrived, 0);
  // A reported state is stored with 1000 added, so 6 becomes 1006, while ReportBattleState keeps
  // the plain value. The outcome tests below rely on the same marking.
  f().SummonFrame = 8;
  f().LogicStep();
  // The summon's state 6 is decided and reported at once.
  EXPECT_EQ(f().OwnBattleState, 1006);
  EXPECT_EQ(f().ReportBattleState, 6);
  EXPECT_EQ(f().SendStateNow, 0);
  EXPECT_EQ(f().SummonFrame, 0);
}

// The NPC is 9 pixels short on x and 10 past on y, near enough on both axes. Arrival puts it
// exactly on the destination, moves its start point there and raises NpcArrived, which the logic
// step later clears.
TEST_F(BattleFrame, AWalkingNpcArrivesWithinTenPixels) {
  Human &n = Stand(f().Npcs[0], 100000101, 2, 8, 8);
  f().NpcCount = 1;
  n.Standing = 0;
  n.Action = 1;
  n.DestX = f().StandX(8, 8);
  n.DestY = f().StandY(8, 8);
  n.PosX = n.DestX - 9;
  n.PosY = n.DestY + 10;
  f().StepNpcs();
  EXPECT_EQ(n.Standing, 1);
  EXPECT_EQ(n.Action, 0);
  EXPECT_EQ(n.PosX, n.DestX);
  EXPECT_EQ(n.StartY, n.DestY);
  EXPECT_EQ(f().NpcArrived, 1);
}

TEST_F(BattleFrame, TheTalkScriptShowsItsLinesAndEndsAtLine63) {
  f().WarKind = 3;
  Stand(f().Npcs[0], 100000101, 2, 8, 8).TypeId = 101;
  f().NpcCount = 1;
  // The speaker is matched to a fighter by type, here 101, so the fighter list has to hold the NPC
  // before the script runs.
  f().RebuildFighterList();
  f().TalkScript[0].Speaker = 101;
  f().StepTalk();
  EXPECT_EQ(RO->TalkMode, 1);
  EXPECT_EQ(f().TalkLineShown, 0);
  EXPECT_EQ(f().TalkDuration, 800);
  EXPECT_EQ(f().TalkClock.Step, 1);
  clock.Advance(500);
  f().StepTalk(); // the line still shows
  EXPECT_EQ(RO->TalkMode, 1);
  clock.Advance(301);
  f().StepTalk(); // line 1 has no speaker: the script ends
  EXPECT_EQ(RO->TalkMode, 0);

  // A script whose last lines all have speakers ends at line 63 too.
  f().TalkClock.Restart();
  f().TalkOffset = 62;
  for (int k = 62; k <= 64; ++k)
    f().TalkScript[k].Speaker = 101;
  clock.Advance(2001);
  f().StepTalk();
  EXPECT_EQ(f().TalkLineShown, 62);
  EXPECT_EQ(RO->TalkMode, 1);
  clock.Advance(801);
  f().StepTalk();
  EXPECT_EQ(RO->TalkMode, 0);

  f().JoinMode = 6; // a watcher sees no script
  RO->TalkMode = 1;
  f().StepTalk();
  EXPECT_EQ(RO->TalkMode, 0);
}

// The first call with the counter at 1 moves nobody; the second puts position and destination on
// the cell's stand point. Three more calls bring the counter back to 0, so the snapping stops by
// itself.
TEST_F(BattleFrame, ARestoredSurfaceSnapsEveryoneOntoTheirCells) {
  Human &own = Stand(f().Players[0], kOwnId, 1, 5, 5);
  own.PosX = own.PosY = 0;
  f().SnapCounter = 1;
  f().SnapPositions();
  EXPECT_EQ(own.PosX, 0);
  f().SnapPositions();
  EXPECT_EQ(own.PosX, f().StandX(5, 5));
  EXPECT_EQ(own.DestY, f().StandY(5, 5));
  for (int i = 0; i < 3; ++i)
    f().SnapPositions();
  EXPECT_EQ(f().SnapCounter, 0);
}

// The players' step: the own fighter on cell (20, 20) of camp 1 with a full
// gauge, the own role behind it.
class PlayerStep : public OwnFighterTest {
protected:
  void SetUp() override {
    OwnFighterTest::SetUp();
    Connect();
    // Stage 2 means the opening steps are done. At a lower stage StepPlayers would still centre
    // the view or mark the move range.
    f().StartStage = 2;
    Place(own(), 20, 20);
  }

  void Place(Human &h, uint8_t row, uint8_t col) {
    h.CellY = row;
    h.CellX = col;
    // Position, destination and start are set together, so the fighter is at rest. Tests that want
    // a walk shift the position alone afterwards and clear Standing.
    h.PosX = h.DestX = h.StartX = f().StandX(row, col);
    h.PosY = h.DestY = h.StartY = f().StandY(row, col);
  }

  // The ids of the requests sent so far.
  std::vector<int> SentIds() {
    std::vector<int> ids;
    // The first byte of a request is its id. The cast to unsigned matters because ids such as 228
    // would come out negative from a signed char. Reading also empties the sent list, so each call
    // returns just the requests since the last one.
    for (const std::string &r : Sent())
      ids.push_back(static_cast<uint8_t>(r[0]));
    return ids;
  }

  // An item of the table with its weight byte.
  static void Item(uint16_t id, uint8_t weight) {
    // A new table replaces the old one, so the item given last is the only one known. The index
    // entry must name the record's slot, here 1.
    zu_ItemTable = std::make_unique<ItemTable>();
    ItemRecordFields rec;
    rec.name = "item";
    rec.id = id;
    rec.weight = weight;
    zu_ItemTable->records[1] = MakeItemRecord(rec);
    zu_ItemTable->idIndex[id] = 1;
    zu_ItemTable->count = 1;
  }
};

TEST_F(PlayerStep, AWalkingOwnFighterArrivesWithinTenPixelsOfItsCell) {
  // The fighter moves first and is measured afterwards: 19 - 9 = 10 arrives, 20 - 9 = 11 does not.
  // Each axis moves its own 9 pixels, so (-19, -19) ends at 10 and 10 and arrives too.
  struct Case {
    int32_t dx, dy; // from the cell's stand position before the step
    bool arrives;   // after one step of 9 pixels towards it
  } cases[] = {
      {-19, 0, true}, {-20, 0, false}, {-19, -19, true}, {0, 21, false}, {0, 19, true},
  };
  for (const Case &c : cases) {
    Place(own(), 20, 20);
    own().Standing = 0;
    own().Action = 1;
    own().PosX += c.dx;
    own().PosY += c.dy;
    f().FieldChanged = f().RosterChanged = 0;
    f().StepPlayers();
    EXPECT_EQ(own().Standing, c.arrives ? 1 : 0) << c.dx << "," << c.dy;
    EXPECT_EQ(f().FieldChanged, c.arrives ? 1 : 0);
    EXPECT_EQ(f().RosterChanged, c.arrives ? 1 : 0);
    if (c.arrives) {
      EXPECT_EQ(own().Action, 0);
      EXPECT_EQ(own().PosX, f().StandX(20, 20));
      EXPECT_EQ(own().StartY, f().StandY(20, 20));
    }
  }
  // In the structure battles an arrival does not change the roster.
  f().WarKind = 5;
  own().Standing = 0;
  own().PosX -= 5;
  f().RosterChanged = 0;
  f().StepPlayers();
  EXPECT_EQ(own().Standing, 1);
  EXPECT_EQ(f().RosterChanged, 0);
}

// Another player's landing raises FieldChanged but not RosterChanged, unlike the own fighter's in
// the test above.
TEST_F(PlayerStep, OtherPlayersWalkAndLandWithoutTouchingTheRoster) {
  Human &p = Stand(f().Players[1], 10002, 2, 30, 30);
  f().PlayerCount = 2;
  Place(p, 30, 30);
  p.Standing = 0;
  p.PosY -= 40; // the cell lies straight below
  const int32_t y0 = p.PosY;
  f().StepPlayers();
  EXPECT_EQ(p.PosY, y0 + 9);
  EXPECT_EQ(p.Action, 1);
  EXPECT_EQ(p.Standing, 0);
  // After the first step 31 pixels remain, then 22, 13 and 4. Only the last is within ten, so the
  // landing comes on the fourth step.
  for (int k = 0; k < 3; ++k)
    f().StepPlayers();
  EXPECT_EQ(p.Standing, 1);
  EXPECT_EQ(p.Action, 0);
  EXPECT_EQ(p.PosY, f().StandY(30, 30));
  EXPECT_EQ(f().FieldChanged, 1);
  EXPECT_EQ(f().RosterChanged, 0);
}

// Two separate steps are needed: stage 0 puts the pointer at (400, 300), and stage 1 marks the
// range. On open ground the move cost equals the distance, so the cell three columns away costs 3,
// the full range.
TEST_F(PlayerStep, TheFirstStepsCentreTheViewThenMarkTheOwnMoveRange) {
  f().StartStage = 0;
  own().MoveRange = 3;
  f().MouseX = f().MouseY = 5;
  f().StepPlayers();
  EXPECT_EQ(f().StartStage, 1);
  EXPECT_EQ(f().MouseX, 400);
  EXPECT_EQ(f().MouseY, 300);
  f().StepPlayers();
  EXPECT_EQ(f().StartStage, 2);
  EXPECT_EQ(f().Cell(20, 21).MoveCost, 1);
  EXPECT_EQ(f().Cell(20, 23).MoveCost, 3);
  // A watcher's pointer stays where it is.
  f().StartStage = 0;
  f().JoinMode = 6;
  f().MouseX = 5;
  f().StepPlayers();
  EXPECT_EQ(f().MouseX, 5);
  EXPECT_EQ(f().StartStage, 1);
}

// LifeReported asks the next step to copy the role's values into the fighter, and is cleared once
// that is done. Inner power starts at 500, so 600 is a gain that raises HealFlag, and the later
// 450 is a loss that does not.
TEST_F(PlayerStep, AReportedRoleCopiesLifePowerAndConditionsIntoTheOwnFighter) {
  own().InnerPower = 500;
  zu_Role->Qi = 80;
  zu_Role->Neili = 600;
  zu_Role->Conditions[21] = 30;
  f().LifeReported = 1;
  f().StepPlayers();
  EXPECT_EQ(f().LifeReported, 0);
  EXPECT_EQ(own().Life, 80);
  EXPECT_EQ(own().InnerPower, 600);
  EXPECT_EQ(own().HealFlag, 1); // a gain shows
  EXPECT_EQ(own().Status[21], 30);
  own().HealFlag = 0;
  zu_Role->Neili = 450; // a loss is copied without the display
  f().LifeReported = 1;
  f().StepPlayers();
  EXPECT_EQ(own().InnerPower, 450);
  EXPECT_EQ(own().HealFlag, 0);
  // The contest kinds keep their own life.
  f().WarKind = 11;
  zu_Role->Qi = 10;
  f().LifeReported = 1;
  f().StepPlayers();
  EXPECT_EQ(own().Life, 80);
}

// Below a full gauge the status is copied but the camp stays, and LifeReported is left set so that
// the following step tries again. At 43 the fighter changes to camp 3, SavedCamp keeps the old
// one, and automatic play is switched on.
TEST_F(PlayerStep, ConfusionTakesTheOwnFighterOverAtItsNextFullGauge) {
  zu_Role->Conditions[10] = 1;
  own().Gauge = 20;
  f().LifeReported = 1;
  f().StepPlayers();
  EXPECT_EQ(own().Status[10], 1);
  EXPECT_EQ(own().Camp, 1);
  EXPECT_EQ(f().LifeReported, 1); // tried again next time
  EXPECT_TRUE(SentIds().empty());
  own().Gauge = 43;
  f().StepPlayers();
  EXPECT_EQ(own().Camp, 3);
  EXPECT_EQ(own().SavedCamp, 1);
  EXPECT_EQ(own().ActionState, 11);
  EXPECT_EQ(f().AutoMode, 1);
  EXPECT_EQ(SentIds(), (std::vector<int>{214, 222}));
}

// The companion is found through CompanionIndex and then checked by OwnerId. Changing the owner
// alone is enough to open the command bar again, though the index still points at slot 4.
TEST_F(PlayerStep, TheOwnCompanionKeepsTheBarClosedAndAsksForItsTurn) {
  Human &c = Stand(f().Npcs[4], 100438179, 1, 20, 20);
  c.TypeId = 38179;
  c.OwnerId = kOwnId;
  f().NpcCount = 5;
  own().CompanionIndex = 4;
  f().StepPlayers();
  EXPECT_EQ(f().CommandBarReady, 0);
  EXPECT_EQ(SentIds(), std::vector<int>{226});
  c.Action = 3; // busy: nothing is asked
  f().StepPlayers();
  EXPECT_TRUE(SentIds().empty());
  c.OwnerId = 1; // another player's companion does not count
  f().StepPlayers();
  EXPECT_EQ(f().CommandBarReady, 1);
}

// The limit of 50 lets weight 10 through and stops 200 in war kind 1, while kind 23 sends the
// request at 200 as well. Some refusals write a line and others are silent, so the line is checked
// apart from the request.
TEST_F(PlayerStep, AnArrivalPicksUpTheItemOnTheCellByTheBattlesRules) {
  struct Case {
    uint8_t warKind;
    int32_t map;
    uint16_t item;
    uint8_t weight;
    uint8_t decided; // the headquarters battle is decided
    bool sent;       // request 228
    const char *line;
  } cases[] = {
      {23, 100, 12001, 200, 0, true, ""},
      {11, 100, 40421, 0, 0, true, ""},  // a tiger tally in a contest
      {11, 100, 12001, 0, 0, false, ""}, // any other item there: nothing
      {5, 100, 40421, 0, 1, false, "胜败已定,无法捡拾虎符"},
      {5, 100, 40421, 0, 0, true, ""},
      {1, 100, 12001, 10, 0, true, ""},
      {1, 100, 12001, 200, 0, false, "负重不足,无法捡拾"},
      {1, 100, 58027, 0, 0, false, ""}, // a ghost-pet item is never picked up
      {12, 9601, 58027, 0, 0, false, "负重不足,无法捡拾"},
  };
  zu_Role->ArmStrength = 10; // carries 50
  for (const Case &c : cases) {
    f().WarKind = c.warKind;
    f().BattleMap = c.map;
    f().HqBattleDecided = c.decided;
    Item(c.item, c.weight);
    f().Cell(20, 20).GroundItem = c.item;
    // The pick-up belongs to arriving, not to standing on the cell. Three pixels off and not
    // standing, the fighter lands within this one step.
    own().Standing = 0;
    own().PosX -= 3;
    f().StepPlayers();
    const std::vector<int> ids = SentIds();
    // Only request 228 is counted, so other requests sent during the same step do not disturb the
    // case.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 228), c.sent ? 1 : 0) << int(c.warKind) << " " << c.item;
    EXPECT_EQ(LastLine(), c.line) << int(c.warKind) << " " << c.item;
  }
}

TEST_F(PlayerStep, ABoostTimerAnnouncesItsEnd) {
  f().WarKind = 11;
  f().ItemClocks[1] = std::make_unique<TGTime>();
  f().ItemClocks[1]->Text = "甲";
  // This timer runs 30 seconds in war kind 11: at 29999 ms it is still there, and one millisecond
  // later it is freed and its end announced under the name held in Text.
  clock.Advance(29999);
  f().StepPlayers();
  EXPECT_TRUE(f().ItemClocks[1]);
  clock.Advance(1);
  f().StepPlayers();
  EXPECT_FALSE(f().ItemClocks[1]);
  EXPECT_EQ(LastLine(), "甲使用铁甲丸结束");
  // War kind 13 away from the headquarters maps runs the third a full two
  // minutes.
  f().WarKind = 13;
  f().ItemClocks[2] = std::make_unique<TGTime>();
  clock.Advance(60000);
  f().StepPlayers();
  EXPECT_TRUE(f().ItemClocks[2]);
  clock.Advance(60000);
  f().StepPlayers();
  EXPECT_FALSE(f().ItemClocks[2]);
}

// The outcome check: the own fighter of camp 1 in a battle of war kind 1,
// with the first five seconds over.
class BattleOutcome : public PlayerStep {
protected:
  void SetUp() override {
    PlayerStep::SetUp();
    clock.Advance(5001);
  }

  // An NPC of camp 2 in a slot, fallen or not.
  Human &Enemy(int32_t slot, int32_t type, bool fallen) {
    // The id is built from slot and type: slot 1 with type 102 gives 100100102. Two enemies in
    // different slots therefore never share an id.
    Human &n = Stand(f().Npcs[slot], 100000000 + slot * 100000 + type, 2, 30, 30);
    n.TypeId = type;
    n.Fallen = fallen ? 1 : 0;
    // The count only grows, so placing slot 0 again does not cut off slot 1.
    f().NpcCount = static_cast<uint8_t>(std::max<int32_t>(f().NpcCount, slot + 1));
    // The outcome check works from the fighter list and the camp counts, so both are refreshed
    // after the NPC is placed. A test that changes Fallen later has to rebuild the list itself.
    f().RecountFighters();
    f().RebuildFighterList();
    f().CountFightersByCamp();
    return n;
  }
};

TEST_F(BattleOutcome, NothingIsDecidedInTheFirstFiveSecondsUnlessAskedAtOnce) {
  // Entering anew starts the five seconds over, after SetUp had let them pass. References to
  // fighters of the old battle are dead from here on, so the fighters are placed again.
  RO_Fight.reset();
  RO->EnterBattle();
  Stand(f().Players[0], kOwnId, 1, 20, 20).Fallen = 1;
  Stand(f().Players[1], 10002, 1, 22, 22); // camp 1 still stands
  f().PlayerCount = 2;
  f().RebuildFighterList();
  f().Rules.LoseOnOwnFall = 1;
  f().CheckBattleOutcome();
  EXPECT_EQ(f().OwnBattleState, 0);
  f().SendStateNow = 1;
  f().CheckBattleOutcome();
  EXPECT_EQ(f().OwnBattleState, 1);
  EXPECT_EQ(f().SendStateNow, 0);
}

// Deciding and reporting are two stages: 22 is set at once, but the request waits until more than
// 15000 ms have passed. Adding 1000 then marks it as sent.
TEST_F(BattleOutcome, AnEliminationVictoryIsReportedFifteenSecondsLater) {
  Enemy(0, 101, true);
  f().Rules.WinOnElimination = 1;
  f().CheckBattleOutcome();
  EXPECT_EQ(f().OwnBattleState, 22);
  EXPECT_TRUE(SentIds().empty());
  clock.Advance(15000);
  f().CheckBattleOutcome();
  EXPECT_TRUE(SentIds().empty());
  clock.Advance(1);
  f().CheckBattleOutcome();
  // Alone in its camp the own fighter reports with 229.
  EXPECT_EQ(SentIds(), std::vector<int>{229});
  EXPECT_EQ(f().OwnBattleState, 1022);
  f().CheckBattleOutcome(); // reported: nothing changes any more
  EXPECT_TRUE(SentIds().empty());
}

TEST_F(BattleOutcome, ATeamReportsWith230AndALeaveAskedForCutsTheWait) {
  Stand(f().Players[1], 10002, 1, 25, 25);
  f().PlayerCount = 2;
  Enemy(0, 101, true);
  f().Rules.WinOnElimination = 1;
  f().LeaveRequested = 1;
  f().CheckBattleOutcome();
  // A requested leave adds 200 to the state, so 22 becomes 222 and, once reported, 1222.
  // ReportBattleState holds the bare 22, and the wait shrinks to just over one second.
  EXPECT_EQ(f().OwnBattleState, 222);
  EXPECT_EQ(f().ReportBattleState, 22);
  clock.Advance(1001);
  f().CheckBattleOutcome();
  EXPECT_EQ(SentIds(), std::vector<int>{230});
  EXPECT_EQ(f().OwnBattleState, 1222);
  EXPECT_EQ(f().LeaveRequested, 0);
}

// State 11 is a defeat, 22 a victory and 1 the own fighter's fall. With 5001 ms gone, a limit of 5
// seconds has run out and one of 6 has not. The life rule includes its bound: 50 counts as at most
// 50.
TEST_F(BattleOutcome, TheRulesDecideByFallenTypesTimeCellsAndLives) {
  struct Case {
    const char *what;
    std::function<void(TRO_Fight &)> set;
    uint16_t state;
  } cases[] = {
      {"lose type falls", [](TRO_Fight &f) { f.Rules.LoseNpcType = 101; }, 11},
      {"win type falls", [](TRO_Fight &f) { f.Rules.WinNpcType = 101; }, 22},
      {"time up", [](TRO_Fight &f) { f.Rules.LoseAfterSeconds = 5; }, 11},
      {"time not up", [](TRO_Fight &f) { f.Rules.WinAfterSeconds = 6; }, 0},
      {"win cell", [](TRO_Fight &f) { f.Rules.WinCellY = f.Rules.WinCellX = 20; }, 22},
      {"lose life",
       [](TRO_Fight &f) {
         f.Rules.LoseLifeType = 102;
         f.Rules.LoseLifeAtMost = 50;
       },
       11},
      {"own fall",
       [](TRO_Fight &f) {
         f.Rules.LoseOnOwnFall = 1;
         f.Players[0].Fallen = 1;
       },
       1},
  };
  for (const Case &c : cases) {
    // Rules, the own fall and the decided state are cleared for each case, so a result can only
    // come from the one rule its function sets.
    f().Rules = BattleRules{};
    own().Fallen = 0;
    f().SetOwnBattleState(0);
    Enemy(0, 101, true);
    // This second enemy stays on its feet, which keeps camp 2 from being empty while type 101 lies
    // fallen.
    Human &hit = Enemy(1, 102, false);
    hit.HitFlag = 1;
    hit.Life = 50;
    f().RebuildFighterList();
    c.set(f());
    f().CheckBattleOutcome();
    EXPECT_EQ(f().ReportBattleState, c.state) << c.what;
  }
  // War kind 5 reads none of these rules; the own fall still counts.
  f().WarKind = 5;
  f().SetOwnBattleState(0);
  f().Rules = BattleRules{};
  f().Rules.WinNpcType = 101;
  f().CheckBattleOutcome();
  EXPECT_EQ(f().OwnBattleState, 0);
}

// The own fighter has not fallen and the enemy still stands, so life 1 alone decides the defeat.
TEST_F(BattleOutcome, UnderTheSparringRuleLifeOneIsBeaten) {
  f().LastStand = 1;
  Enemy(0, 101, false);
  own().Life = 1;
  f().CheckBattleOutcome();
  EXPECT_EQ(f().OwnBattleState, 1);
  // The same counts nothing in a kind where sparring decides nothing.
  f().WarKind = 19;
  f().SetOwnBattleState(0);
  f().CheckBattleOutcome();
  EXPECT_EQ(f().OwnBattleState, 0);
}

// An empty enemy camp wins only when WinOnElimination is set, but an empty camp 1 loses without
// any rule. The result is 11 and not 1, because LoseOnOwnFall is unset and the camp's end is what
// decides.
TEST_F(BattleOutcome, TheLastEnemysFallWithoutTheEliminationRuleIsNoVictory) {
  Enemy(0, 101, true);
  f().CheckBattleOutcome();
  EXPECT_EQ(f().OwnBattleState, 0);
  // Camp 1 emptied (the own fighter fell) is a defeat.
  own().Fallen = 1;
  f().RebuildFighterList();
  f().CheckBattleOutcome();
  EXPECT_EQ(f().OwnBattleState, 11);
}
