#include <gtest/gtest.h>

#include "battle_fixture.h"

using namespace zu;
using zu::test::BattleTest;

using BattleFrame = BattleTest;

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

  own.Gauge = 40;
  own.Action = 1; // an action under way holds the gauge below full
  clock.Advance(550);
  f().StepGauges();
  EXPECT_EQ(own.Gauge, 42);

  own.Action = 0;
  own.Gauge = 252;
  own.GaugeCarry = 7;
  clock.Advance(550);
  f().StepGauges();
  EXPECT_EQ(own.Gauge, 255);
  EXPECT_EQ(own.GaugeCarry, 7);
}

TEST_F(BattleFrame, StatusesSlowTheOwnGauge) {
  Connect();
  Human &own = Stand(f().Players[0], kOwnId, 1, 5, 5);
  own.ActionInterval = 100;
  struct Case {
    int status, value, points; // 1000 ms at interval 100
  } cases[] = {{6, 1, 0},     {9, 1, 1},    {21, 120, 2}, {3, 1, 3},  {5, 5, 5},
               {5, -2000, 3}, {23, 151, 4}, {21, 10, 5},  {26, 1, 5}, {0, 0, 9}};
  for (const Case &c : cases) {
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

TEST_F(BattleFrame, GaugesStandStillWithoutAConnection) {
  Human &own = Stand(f().Players[0], kOwnId, 1, 5, 5);
  own.ActionInterval = 100;
  clock.Advance(1000);
  f().StepGauges();
  EXPECT_EQ(own.Gauge, 0);
}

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
  EXPECT_EQ(own.FloatText1Y, -2);
  own.FloatText1Counter = 35;
  f().LogicStep();
  EXPECT_EQ(own.FloatText1Counter, 0);
  EXPECT_TRUE(own.FloatText1.empty());
  own.FloatText2 = "long";
  own.FloatText2Counter = 40; // the second text lasts until 55
  f().LogicStep();
  EXPECT_EQ(own.FloatText2Counter, 41);
}

TEST_F(BattleFrame, TheValueTrailShiftsAndStops) {
  Human &n = Stand(f().Npcs[0], 100000101, 2, 8, 8);
  f().NpcCount = 1;
  n.TrailCounter = 1;
  n.TrailValue = 77;
  f().LogicStep();
  EXPECT_EQ(n.Trail[0], 77);
  EXPECT_EQ(n.TrailValue, 0);
  n.TrailValue = 5;
  n.Fallen = 1;
  f().LogicStep();
  EXPECT_EQ(n.Trail[0], 0);
  EXPECT_EQ(n.Trail[1], 77);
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
  f().SummonFrame = 8;
  f().LogicStep();
  EXPECT_EQ(f().OwnBattleState, 6);
  EXPECT_EQ(f().SendStateNow, 1);
  EXPECT_EQ(f().SummonFrame, 0);
}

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
