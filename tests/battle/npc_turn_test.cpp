/*
 * Tests how computer-run fighters take a battle turn: whether they act, rest, choose a target,
 * strike, walk or flee, and how traps, towers and fort objects react. A test stands fighters and
 * objects up through fixture helpers, refreshes the fighter list where the code under test reads
 * it, calls one step and then checks the changed records and the requests sent. Reading the sent
 * requests also empties them, so a second read shows only what came after the first. Outcomes that
 * hang on the global RandSeed are checked by reseeding in a loop, by counting hits within a band,
 * or by bounds that hold for all the seeds tried.
 */
#include <gtest/gtest.h>

#include "base/le.h"
#include "base/pascal_random.h"
#include "npc_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// Base of the other fixtures here. It connects first and then registers the types that several
// tests share; a test that needs another type registers it itself.
class NpcTurn : public NpcSideTest {
protected:
  void SetUp() override {
    NpcSideTest::SetUp();
    Connect();
    Type({.type = 101});
    Type({.type = 44001});
    Type({.type = 38179});
    Type({.type = 40118});
    // A fixed start value makes the draws the same on each run. Tests that depend on particular
    // draws set RandSeed again themselves.
    RandSeed = 12345;
  }

  // The ids of the requests sent so far.
  std::vector<int> SentIds() {
    // The first byte of a request is its id. The cast matters because char may be signed: without
    // it an id such as 215 could come out negative. The call uses up the requests, so it can't be
    // repeated to look at the same ones.
    std::vector<int> ids;
    for (const std::string &r : Sent())
      ids.push_back(static_cast<uint8_t>(r[0]));
    return ids;
  }

  // Returns only the chosen index in the fighter list. The distance that ChooseNpcTarget hands
  // back through its second argument is dropped.
  int32_t Choose(int32_t slot) {
    int32_t d = -1;
    return f().ChooseNpcTarget(slot, d);
  }
};

// The expected shares fit 2 in (5 + whole tenths of the NPC count): 9 NPCs give 9 / 10 = 0 and so
// 2/5, 37 give 3 and so 2/8. With 4000 draws the standard error is below 0.008, which leaves the
// tolerance of 0.03 ample room.
TEST_F(NpcTurn, TheDefaultStepChanceIsTwoInAFifthOfTheNpcsPlusFive) {
  struct Case {
    uint8_t npcs;
    double share;
  } cases[] = {{0, 2.0 / 5}, {9, 2.0 / 5}, {37, 2.0 / 8}};
  Npc(0, 101, 2, 10, 10);
  for (const Case &c : cases) {
    // Only the count is overwritten. No further NPCs are stood up, because the chance reads the
    // number and not the records.
    f().NpcCount = c.npcs;
    int hits = 0;
    for (int k = 0; k < 4000; ++k)
      hits += f().NpcActsThisStep(0) ? 1 : 0;
    EXPECT_NEAR(hits / 4000.0, c.share, 0.03) << int{c.npcs};
  }
  // In war kind 29 the draw no longer decides: type 60991 acts in all 50 tries and type 101 in
  // none.
  f().WarKind = 29;
  Npc(1, 60991, 2, 10, 10);
  for (int k = 0; k < 50; ++k) {
    EXPECT_TRUE(f().NpcActsThisStep(1));
    EXPECT_FALSE(f().NpcActsThisStep(0));
  }
}

TEST_F(NpcTurn, AnNpcActsOnlyWithAFullGaugeAndOnlyWhileTheClientRunsTheNpcs) {
  f().WarKind = 29; // type 60991 acts at every chance
  Type({.type = 60991});
  Human &h = Npc(0, 60991, 2, 20, 23);
  // One below the full gauge of 43, so this is the last value at which the NPC must still wait.
  h.Gauge = 42;
  Roster();
  f().RunNpcTurn(0);
  EXPECT_TRUE(Sent().empty());
  h.Gauge = 43;
  // The gauge is full from here on, so the silence in this step can only come from ClientAi.
  f().ClientAi = 0;
  f().RunNpcTurn(0);
  EXPECT_TRUE(Sent().empty());
  f().ClientAi = 1;
  f().RunNpcTurn(0);
  EXPECT_FALSE(Sent().empty());
  EXPECT_EQ(h.Gauge, 0);
}

// The table takes lives at both ends, where the result no longer depends on the draw. The 20
// repeats per life would show up a result that still varied.
TEST_F(NpcTurn, AWoundedNpcRestsByTheChanceItsLifeGives) {
  struct Case {
    int32_t life;
    bool rests;
  } cases[] = {{0, true}, {9, true}, {50, false}, {100, false}};
  Human &h = Npc(0, 101, 2, 10, 10);
  h.AiMode = 3; // in mode 3 the one-in-six draw does not matter
  for (const Case &c : cases) {
    h.Life = c.life;
    for (int k = 0; k < 20; ++k)
      EXPECT_EQ(f().NpcWantsRest(0), c.rests) << c.life;
  }
  // Life 0 rested at each draw above, so the refusal below is due to Status[8] alone.
  h.Life = 0;
  h.Status[8] = 1; // a bleeding NPC never rests
  EXPECT_FALSE(f().NpcWantsRest(0));
}

// The rest request is laid out as id 222 in byte 0, the fighter id in bytes 1 to 4 and the state 9
// in byte 5.
TEST_F(NpcTurn, RestingSendsTheRestStateAndEmptiesTheGauge) {
  Human &h = Npc(0, 101, 2, 10, 10);
  f().NpcRest(0);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 222);
  EXPECT_EQ(I32At(sent[0], 1), h.FighterId);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][5]), 9);
  EXPECT_EQ(h.Gauge, 0);
  EXPECT_EQ(h.ActionState, 0);
  // A siege NPC spends its turn without anything.
  Human &s = Npc(1, 44001, 2, 10, 12);
  f().NpcRest(1);
  EXPECT_TRUE(Sent().empty());
  // The test never sets this gauge: Npc() hands out a full one of 43, and a siege NPC's rest must
  // leave it untouched.
  EXPECT_EQ(s.Gauge, 43);
}

// The companion occupies NPC slot 0, but the request names the own fighter, and both gauges are
// emptied by the one rest.
TEST_F(NpcTurn, TheOwnLinkedCompanionRestsForTheOwnFighterUnlessItIsConfused) {
  Human &c = Npc(0, 38179, 1, 20, 20);
  c.OwnerId = kOwnId;
  c.OwnerIndex = 0;
  EXPECT_TRUE(f().CompanionWantsRest(0));
  f().NpcRest(0);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(I32At(sent[0], 1), kOwnId);
  EXPECT_EQ(own().Gauge, 0);
  EXPECT_EQ(c.Gauge, 0);
  // Confused, an unlinked companion has no owner entry to weigh: it never
  // wants to rest, whatever the draws.
  own().Status[10] = 1;
  // Life 1 gives the own fighter a strong reason to rest, so the refusals below can't be put down
  // to good health.
  own().Life = 1;
  Roster();
  c.OwnerIndex = -1;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    RandSeed = seed;
    EXPECT_FALSE(f().CompanionWantsRest(0)) << seed;
  }
  // The same 300 seeds run again with the owner entry restored. Some of them must now lead to a
  // rest, which shows that the earlier refusals came from OwnerIndex -1 and not from the draws.
  // The exact number is left open.
  c.OwnerIndex = 0;
  int rests = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    RandSeed = seed;
    rests += f().CompanionWantsRest(0) ? 1 : 0;
  }
  EXPECT_GT(rests, 0);
}

// From (10, 10) the own fighter and player 1 are both 3 cells away, with lives of 80 and 60, so
// distance alone can't separate them: mode 2 takes the 80, the other modes tried take the 60.
// Player 2 has the highest life, 90, but stands 4 cells away and is chosen in none of them.
TEST_F(NpcTurn, TheNearestTheWeakestOrTheStrongestEnemyIsChosen) {
  Human &n = Npc(0, 101, 2, 10, 10);
  own().CellY = 10;
  own().CellX = 13;
  own().Life = 80;
  Stand(f().Players[1], 20002, 1, 13, 10).Life = 60;
  Stand(f().Players[2], 20003, 1, 10, 14).Life = 90;
  Stand(f().Players[3], 20004, 0, 10, 11); // camp 0: never a target
  // This fighter and the one of camp 0 stand one cell from the NPC, nearer than the valid enemies,
  // so counting either by mistake would change the nearest choice.
  Stand(f().Players[4], 20005, 1, 10, 11).Hidden = 1;
  Roster();
  struct Case {
    uint8_t mode;
    int32_t target;
  } cases[] = {{0, 1}, {1, 1}, {2, 0}, {4, 1}};
  for (const Case &c : cases) {
    n.AiMode = c.mode;
    // A target left from the previous mode could be kept instead of chosen afresh, so it is
    // cleared for each case.
    n.TargetIndex = -1;
    EXPECT_EQ(Choose(0), c.target) << int{c.mode};
    EXPECT_EQ(n.TargetKind, 1);
  }
}

TEST_F(NpcTurn, ASiegeNpcPrefersTheNearestEnemyNpcAndTheLowerIndexOnTies) {
  Npc(0, 44001, 2, 10, 10);
  own().CellY = 30; // far
  Npc(1, 101, 1, 10, 13);
  Npc(2, 101, 1, 13, 10);
  Roster();
  // In the fighter list the NPCs follow the players, so NPC slot 1 has the index PlayerCount + 1.
  // Slots 1 and 2 are both 3 cells away, and the lower index wins. TargetKind is 2 for an NPC,
  // where a player gives 1.
  EXPECT_EQ(Choose(0), f().PlayerCount + 1);
  EXPECT_EQ(f().Npcs[0].TargetKind, 2);
}

TEST_F(NpcTurn, KeptTargetsAreDroppedWhenTheyFallOrRunOutOfPursuit) {
  Human &n = Npc(0, 101, 2, 10, 10);
  own().CellY = 10;
  own().CellX = 31; // 21 cells: beyond the pursuit range of 20
  Roster();
  n.TargetIndex = 0;
  n.TargetKind = 1;
  EXPECT_EQ(Choose(0), -1);
  // Exactly 20 cells is still within the pursuit range: the limit itself counts as inside.
  own().CellX = 30;
  Roster();
  EXPECT_EQ(Choose(0), 0);
  // The kept target fell: no target, although another enemy stands next to
  // the NPC.
  Stand(f().Players[1], 20002, 1, 10, 11);
  Roster();
  // The mark is set on the entry in the fighter list, not on the player record it stands for.
  f().Fighters[0].Fallen = 1;
  n.TargetIndex = 0;
  EXPECT_EQ(Choose(0), -1);
  EXPECT_EQ(n.TargetIndex, -1);
  // The enemy at (10, 11) is still one cell away, but with MayTarget at 0 it must not be picked up
  // either.
  n.AiProfile[NpcAi::MayTarget] = 0;
  EXPECT_EQ(Choose(0), -1);
}

TEST_F(NpcTurn, ATypeThatWandersOnlyAlongTheColumnsKeepsItsRow) {
  Type({.type = 50001});
  Human &n = Npc(0, 50001, 2, 10, 10);
  n.MoveRange = 4;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    RandSeed = seed;
    n.CellY = n.CellX = 10;
    // A move leaves Standing at 0, so both the cell and this flag are put back before the next
    // seed. Otherwise later seeds would not start from the same state.
    n.Standing = 1;
    f().NpcWander(0);
    EXPECT_EQ(n.CellY, 10) << seed;
  }
}

// ---- acting on the target ----

class NpcAct : public NpcTurn {
protected:
  // Registers the types that differ in arts and attribute words. Types 30000 and 57000 carry the
  // same words, so a different result between them can only come from the type number.
  void SetUp() override {
    NpcTurn::SetUp();
    // Its attribute word 13 leads and its type lies above 56000: the blow
    // rule keeps a martial art.
    Type({.type = 57001, .art = 1201, .levels = {50}, .w13 = 9});
    Type({.type = 57000, .w8 = 5, .w13 = 5, .w14 = 5});
    Type({.type = 30000, .w8 = 5, .w13 = 5, .w14 = 5});
    Type({.type = 103, .power = 2000000});
    QI_KFManager = std::make_unique<TQI_KFManager>();
  }
  // The NPC in slot 0 acts on the own fighter at distance d.
  void Act(int32_t d) { f().NpcActOnTarget(0, 0, d); }
  // Looks slot 0 up at each call, so it stays right after a test stands another NPC into the slot.
  Human &n() { return f().Npcs[0]; }
};

// The own fighter stands on (20, 20). One cell away the NPC strikes at once: the gauge is spent,
// the target's cell is noted and request 215 goes out.
TEST_F(NpcAct, WithinReachAnNpcAttacksAndFarAwayItWalks) {
  Npc(0, 101, 2, 20, 21);
  n().AiProfile[NpcAi::PreferredAction] = 2;
  n().TargetKind = 1;
  Roster();
  Act(1);
  EXPECT_EQ(n().Action, 2);
  EXPECT_EQ(n().Gauge, 0);
  EXPECT_EQ(n().ActionPhase, 1);
  EXPECT_EQ(n().TargetCellY, 20);
  EXPECT_EQ(n().TargetCellX, 20);
  EXPECT_EQ(n().ArtId, TRO_Fight::BasicAttackActionId(true, 1));
  EXPECT_EQ(SentIds(), std::vector<int>{215});
  // Still acting: no new action, only the same request again.
  n().Gauge = 43;
  Act(1);
  EXPECT_EQ(n().Gauge, 43);
  EXPECT_EQ(SentIds(), std::vector<int>{215});

  // Standing a new NPC into slot 0 ends the action above. From 8 cells away it sends a move, 212,
  // instead of a blow. The cell it reaches depends on the draws, so only a shorter distance is
  // required.
  Npc(0, 103, 2, 20, 28);
  n().TargetKind = 1;
  Roster();
  Act(8);
  EXPECT_EQ(n().Action, 1);
  EXPECT_EQ(SentIds(), std::vector<int>{212});
  EXPECT_LT(TRO_Fight::CellDistance(n().CellY, n().CellX, 20, 20), 8);
}

// The distance is handed to Act() by the case and not worked out from the cells. For (21, 22) it
// is given as 2, although the steps add up to 1 + 2 = 3, so that reach can't be the reason for the
// refusal: only the missing common row or column is left.
TEST_F(NpcAct, OnTheTargetsCellOrOutOfLineAShapedNpcDoesNotStrike) {
  struct Case {
    uint8_t row, col;
    int32_t shape, d;
    bool acts;
  } cases[] = {
      {20, 20, 0, 0, false}, // on the target's cell with shape 0: walks
      {20, 20, 1, 0, true},  // with another shape it acts
      {20, 22, 1, 2, true},  // in the target's row
      {21, 22, 1, 2, false}, // out of line: walks
  };
  for (const Case &c : cases) {
    Npc(0, 101, 2, c.row, c.col);
    // A reach of 2 covers all the distances in the table, which leaves the cell and the shape to
    // decide.
    n().AiProfile[NpcAi::ActionReach] = 2;
    n().AiProfile[NpcAi::PreferredAction] = 2;
    n().RangeShape = c.shape;
    n().TargetIndex = 0;
    n().TargetKind = 1;
    Roster();
    Act(c.d);
    EXPECT_EQ(n().Action == 2, c.acts) << int{c.row} << "," << int{c.col} << " shape " << c.shape;
    Sent();
  }
}

// Two separate locks are tried one after the other. Passive is cleared before ActionGate is set,
// so each refusal has a single cause.
TEST_F(NpcAct, PassiveOrGatedNpcsOnlyTurn) {
  Npc(0, 101, 2, 20, 21);
  n().TargetKind = 1;
  n().AiProfile[NpcAi::Passive] = 1;
  Roster();
  Act(1);
  EXPECT_EQ(n().Action, 0);
  EXPECT_TRUE(Sent().empty());
  n().AiProfile[NpcAi::Passive] = 0;
  n().AiProfile[NpcAi::ActionGate] = 1;
  Act(1);
  EXPECT_EQ(n().Action, 0);
  // With the gate still at 1, a HitFlag of 3 is enough to let the NPC act.
  n().HitFlag = 3;
  Act(1);
  EXPECT_NE(n().Action, 0);
  EXPECT_EQ(SentIds(), std::vector<int>{215});
}

TEST_F(NpcAct, TheKindComesFromTheArtsTheInjuryAndTheBlowRule) {
  struct Case {
    int32_t type;
    int16_t injury;
    uint8_t kind;
  } cases[] = {
      {101, 0, 2},   // no art: a basic attack; no attribute words: the blow rule keeps 2
      {30000, 1, 2}, // equal words, a low type: 2
      {57000, 1, 4}, // equal words above type 56000: 4
  };
  for (const Case &c : cases) {
    Npc(0, c.type, 2, 20, 21);
    n().TargetKind = 1;
    // The NPC prefers kind 3 in all three cases, yet ends with 2 or 4: the preference is only
    // where the decision starts.
    n().AiProfile[NpcAi::PreferredAction] = 3;
    n().Status[2] = c.injury;
    Roster();
    Act(1);
    EXPECT_EQ(n().Action, c.kind) << c.type;
    Sent();
  }
}

TEST_F(NpcAct, AnArtWithoutAnAttributeRecordHasNoFlagAndNoPage) {
  Npc(0, 57001, 2, 20, 21);
  n().TargetKind = 1;
  n().AiProfile[NpcAi::PreferredAction] = 3;
  // Leftover values from an earlier action. They must be overwritten with 0, not merely left
  // unset.
  n().ArtFlag = 7;
  n().ArtPage = 7;
  Roster();
  Act(1);
  EXPECT_EQ(n().ArtFlag, 0);
  EXPECT_EQ(n().ArtPage, 0);
  EXPECT_EQ(n().Action, 3);
  // An action id holds the art number times 100 plus two more digits, so the division gives back
  // the art: any id from 120100 to 120199 yields 1201.
  EXPECT_EQ(n().ArtId / 100, 1201);
  EXPECT_EQ(n().ArtLevel, 50);
}

TEST_F(NpcAct, WithoutTheContestFightersOnThatMapAnNpcWandersInsteadOfActing) {
  f().WarKind = 14;
  f().BattleMap = 1713400;
  Npc(0, 101, 2, 20, 21);
  n().TargetKind = 1;
  n().AiProfile[NpcAi::PreferredAction] = 2;
  Roster();
  // The distance is taken by reference, so a variable is needed here and a literal would not
  // compile.
  int32_t d = 1;
  // The false result reports that no action was taken. Wandering may still send a move, which is
  // why the loop below rules out request 215 only and does not ask for silence.
  EXPECT_FALSE(f().NpcActOnTarget(0, 0, d));
  EXPECT_EQ(n().TargetIndex, -1);
  for (const std::string &r : Sent())
    EXPECT_NE(static_cast<uint8_t>(r[0]), 215);
  // The whole turn keeps no target either.
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    RandSeed = seed;
    // A turn can spend the gauge and a move clears Standing. Without restoring both, later seeds
    // might do nothing at all and the check would pass without testing anything.
    n().Gauge = 43;
    n().Standing = 1;
    f().RunNpcTurn(0);
    EXPECT_EQ(n().TargetIndex, -1) << seed;
  }
}

// ---- the move decision ----

TEST_F(NpcTurn, TheMoveStretchIsFourNearTheTargetAndTheNpcsRangeFarAway) {
  Human &n = Npc(0, 101, 2, 30, 30);
  n.MoveRange = 7;
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    RandSeed = seed;
    // The cell is reset by hand below, which bypasses the presence counts. So the presence is
    // taken off the cell where the last move ended and added again at (30, 30); otherwise it would
    // pile up from seed to seed.
    f().RemoveCampPresence(1, n.CellY, n.CellX, 2, 0);
    n.CellY = n.CellX = 30;
    n.Standing = 1;
    f().AddCampPresence(1, 30, 30, 2, 0);
    f().DecideNpcMove(0, 35, 35); // far: a stretch of the whole range
    // The whole stretch is limited, not each axis: the steps in rows and columns together may not
    // exceed the MoveRange of 7.
    EXPECT_LE(std::abs(n.CellY - 30) + std::abs(n.CellX - 30), 7) << seed;
    f().RemoveCampPresence(1, n.CellY, n.CellX, 2, 0);
    n.CellY = n.CellX = 30;
    n.Standing = 1;
    f().AddCampPresence(1, 30, 30, 2, 0);
    // The distance is the sum of both axes, 2 + 3 = 5. That close, the stretch no longer follows
    // the MoveRange of 7, and the checks allow at most 3 cells on either axis.
    f().DecideNpcMove(0, 32, 33); // D = 5: stretch 4
    EXPECT_LE(std::abs(n.CellY - 30), 3) << seed;
    EXPECT_LE(std::abs(n.CellX - 30), 3) << seed;
    // Near the target the NPC must not step back: the goal has a higher row and column, so neither
    // may fall below 30.
    EXPECT_GE(n.CellY, 30);
    EXPECT_GE(n.CellX, 30);
  }
}

// Wanting the cell it already has costs nothing: the gauge stays at 43, so the turn is not used up
// by a move of no length.
TEST_F(NpcTurn, AnNpcWantingItsOwnCellStaysWithAFullGaugeAndSendsNothing) {
  Human &n = Npc(0, 101, 2, 30, 30);
  n.Gauge = 43;
  f().DecideNpcMove(0, 30, 30);
  EXPECT_EQ(n.CellY, 30);
  EXPECT_EQ(n.CellX, 30);
  EXPECT_EQ(n.Gauge, 43);
  EXPECT_EQ(n.Action, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(NpcTurn, AnNpcWalledInStaysOnItsCell) {
  Human &n = Npc(0, 101, 2, 30, 30);
  // Blocks the 11 by 11 square around the NPC except its own cell. The goal (33, 33) lies inside
  // the square and is blocked as well.
  for (int32_t r = 25; r <= 35; ++r)
    for (int32_t c = 25; c <= 35; ++c)
      if (r != 30 || c != 30)
        f().Ground(r, c).Walkable = 0;
  f().DecideNpcMove(0, 33, 33);
  EXPECT_EQ(n.CellY, 30);
  EXPECT_EQ(n.CellX, 30);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(NpcTurn, AMoveIsReportedWithTheMaskedCellAndThePathIsBuilt) {
  Human &n = Npc(0, 101, 2, 30, 30);
  n.MoveRange = 2;
  f().Seed = 77;
  // The move depends on the draws, so the test insists that it happened. Without it the checks
  // below would describe an NPC that never left (30, 30).
  ASSERT_TRUE(MoveUnderSomeSeed(0, 30, 30, 31, 30));
  EXPECT_EQ(n.CellY, 31);
  EXPECT_EQ(n.CellX, 30);
  EXPECT_EQ(n.Standing, 0);
  EXPECT_EQ(n.Action, 1);
  EXPECT_EQ(n.Gauge, 0);
  // The presence has to move with the NPC: at least 99 on the new cell and below 99 on the one it
  // left.
  EXPECT_GE(f().PresenceOf(31, 30, 2), 99);
  EXPECT_LT(f().PresenceOf(30, 30, 2), 99);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 212);
  // The mask is computed from the own id and the battle seed, which is why Seed is fixed at 77
  // above. Applying the same XOR again gives the plain row in byte 5 and the column in byte 6.
  const int32_t mask = BattleMaskValue(kCellMask, kOwnId, 77);
  EXPECT_EQ(I32At(sent[0], 1), n.FighterId);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][5]) ^ mask, 31);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][6]) ^ mask, 30);
}

TEST_F(NpcTurn, AFleeingHorseHeadsForItsFlightCellAndLeavesOnAnEscapeCell) {
  Human &n = Npc(0, 40118, 2, 30, 30);
  n.Fleeing = 1;
  n.FleeCellY = 30;
  n.FleeCellX = 32;
  // The goal passed in, (10, 10), is ignored while the NPC flees: it goes to its flight cell (30,
  // 32) and switches to mode 7.
  f().DecideNpcMove(0, 10, 10);
  EXPECT_EQ(n.CellY, 30);
  EXPECT_EQ(n.CellX, 32);
  EXPECT_EQ(n.AiMode, 7);
  Sent();
  f().Ground(30, 32).Escape = 1;
  // An owned horse stays on the field even on an escape cell. Only once OwnerId is 0 does the same
  // check remove it.
  n.OwnerId = kOwnId;
  f().CheckNpcEscaped(0);
  EXPECT_EQ(n.Present, 1);
  n.OwnerId = 0;
  f().CheckNpcEscaped(0);
  EXPECT_EQ(n.Present, 0);
  EXPECT_EQ(n.Escaped, 1);
  EXPECT_EQ(LastLine(), "npc40118逃跑");
  EXPECT_TRUE(f().RosterChanged);
}

TEST_F(NpcTurn, TheOwnCompanionsMoveCarriesTheOwnFighterAndReportsItsCell) {
  Human &c = Npc(0, 38179, 1, 20, 20);
  c.OwnerId = kOwnId;
  c.OwnerIndex = 0;
  c.MoveRange = 2;
  ASSERT_TRUE(MoveUnderSomeSeed(0, 20, 20, 21, 20));
  EXPECT_EQ(own().CellY, 21);
  EXPECT_EQ(own().CellX, 20);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The own fighter's move goes out as 211, not as the 212 of other NPCs. It has no fighter id,
  // and its row and column follow the request id directly, without a mask.
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 211);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][1]), 21);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][2]), 20);
}

// The siege structures and fort objects the NPC side and the field use: a
// headquarters battle (war kind 5) whose NPC side this client runs.
class FieldObjects : public NpcTurn {
protected:
  void SetUp() override {
    NpcTurn::SetUp();
    f().WarKind = 5;
  }

  // A standing structure of a kind and camp in a slot, anchored on a cell
  // with its footprint.
  SiegeStructureRecord &Structure(int32_t slot, uint16_t kind, uint8_t camp, uint16_t row, uint16_t col,
                                  int32_t rows = 1, int32_t cols = 1) {
    SiegeStructureRecord &s = f().Structures[slot];
    // Starts from an empty record, so that no flag or action of an earlier structure in the slot
    // survives.
    s = SiegeStructureRecord{};
    s.Present = 1;
    s.Kind = kind;
    s.Number = static_cast<uint16_t>(slot + 1);
    // The id combines the slot and the number, which is the slot plus 1: slot 3 gives 200000000 +
    // 300000 + 4 = 200300004.
    s.StructureId = 200000000 + slot * 100000 + s.Number;
    s.Camp = camp;
    s.AnchorRow = row;
    s.AnchorCol = col;
    s.FootRows = rows;
    s.FootCols = cols;
    s.Life = 35;
    // The count only grows and covers the highest slot used. A structure placed in slot 3 alone
    // gives 4, with the slots before it left as they were.
    f().StructureCount = std::max(f().StructureCount, slot + 1);
    return s;
  }

  // Stands a fort object of a fixed kind with a footprint of 2 by 2 into a slot. As with
  // structures, the record is emptied first and the count reaches up to the highest slot used.
  FortObjectRecord &FortObject(int32_t slot, uint8_t camp, int32_t row, int32_t col) {
    FortObjectRecord &o = f().FortObjects[slot];
    o = FortObjectRecord{};
    o.Present = 1;
    o.Kind = 50024;
    o.Camp = camp;
    o.AnchorRow = row;
    o.AnchorCol = col;
    o.FootRows = o.FootCols = 2;
    f().FortObjectCount = std::max(f().FortObjectCount, slot + 1);
    return o;
  }
};

TEST_F(FieldObjects, ATrapGoesOffOnceUnderAnEnemyOfItsCamp) {
  SiegeStructureRecord &trap = Structure(3, 46001, 2, 30, 30);
  f().TriggerTraps(30, 30, 2); // its own camp
  f().TriggerTraps(31, 30, 1); // another cell
  EXPECT_EQ(trap.ActionState, 0);
  EXPECT_TRUE(SentIds().empty());
  // A frame other than 0 makes it visible that going off starts the action from its first frame.
  trap.ActionFrame = 9;
  f().TriggerTraps(30, 30, 1);
  EXPECT_EQ(trap.ActionState, 2);
  EXPECT_EQ(trap.ActionFrame, 0);
  EXPECT_EQ(SentIds(), std::vector<int>{241});
  f().TriggerTraps(30, 30, 1); // its action still shows
  EXPECT_TRUE(SentIds().empty());
  // The trap is made idle again so that the refusals below come from ClientAi and WarKind, not
  // from an action still running.
  trap.ActionState = 0;
  f().ClientAi = 0; // only the client that runs the NPC side reports traps
  f().TriggerTraps(30, 30, 1);
  EXPECT_EQ(trap.ActionState, 0);
  f().ClientAi = 1;
  f().WarKind = 1; // nor outside the structure battles
  f().TriggerTraps(30, 30, 1);
  EXPECT_EQ(trap.ActionState, 0);
}

// The reach is counted in rows plus columns: (43, 43) is 3 + 3 = 6 away from (40, 40) and can
// still be hit, while (40, 47) is 7 away and can't.
TEST_F(FieldObjects, ATowerShootsOnlyAtEnemiesInItsReachFromTheCellInFront) {
  Structure(0, 45023, 2, 41, 41); // reach 6 from (40, 40)
  struct Case {
    uint8_t row, col, camp;
    bool possible;
  } cases[] = {
      {40, 46, 1, true},  // 6 away
      {40, 47, 1, false}, // 7 away
      {43, 43, 1, true},
      {40, 40, 2, false}, // the tower's own camp
  };
  for (const Case &c : cases) {
    Human &own = Stand(f().Players[0], kOwnId, c.camp, c.row, c.col);
    f().PlayerCount = 1;
    f().NpcCount = 0;
    // Fighter and counts were changed directly, so the totals are counted again before the list is
    // rebuilt. The list then holds one fighter, which is why only -1 or 0 can come back.
    f().RecountFighters();
    f().RebuildFighterList();
    bool hit = false;
    // A single draw may well choose nobody. A target counts as reachable if at least one of the 40
    // seeds picks it, and as unreachable if none does.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      RandSeed = seed;
      const int32_t t = f().ChooseTowerTarget(0);
      EXPECT_TRUE(t == -1 || t == 0);
      hit = hit || t == 0;
    }
    EXPECT_EQ(hit, c.possible) << int(c.row) << "," << int(c.col);
    (void)own;
  }
}

TEST_F(FieldObjects, IdleTowersFireByAChanceTheStandingKeyStructuresSet) {
  Structure(0, 45006, 2, 41, 41);
  Stand(f().Players[0], kOwnId, 1, 40, 42);
  f().RecountFighters();
  f().RebuildFighterList();
  struct Case {
    int32_t keysLeft;
    // The bands lie around 200 and 250 of 2000 steps, about 1 in 10 with 25 key structures left
    // and 1 in 8 with none.
    int lo, hi; // shots of 2000 steps that reached the target choice
  } cases[] = {{25, 140, 260}, {0, 190, 310}};
  for (const Case &c : cases) {
    f().KeyStructuresLeft = c.keysLeft;
    RandSeed = 99;
    int tries = 0;
    for (int k = 0; k < 2000; ++k) {
      f().Structures[0].ActionState = 0;
      // A marker that the target choice doesn't return. If it is gone after the step, the choice
      // was reached, even when it ended with -1 for no target.
      f().TowerTarget = -5;
      f().RunTowerShots();
      tries += f().TowerTarget != -5;
    }
    EXPECT_GE(tries, c.lo) << c.keysLeft;
    EXPECT_LE(tries, c.hi) << c.keysLeft;
  }
  // A shot aims at the fighter's cell and is reported.
  Sent();
  // Reseeds until a shot starts and then stops, so that exactly one request is expected below.
  for (uint32_t seed = 1; f().Structures[0].ActionState == 0 && seed < 500; ++seed) {
    RandSeed = seed;
    f().RunTowerShots();
  }
  EXPECT_EQ(f().Structures[0].ActionState, 2);
  EXPECT_EQ(f().Structures[0].TargetRow, 40);
  EXPECT_EQ(f().Structures[0].TargetCol, 42);
  EXPECT_EQ(SentIds(), std::vector<int>{243});
}

// The trap and the structure of the NPC's own camp are nearer, 1 and 2 cells away, so a missing
// filter would show at once. Of the valid ones, 3 + 3 = 6 beats 8.
TEST_F(FieldObjects, ASiegeNpcAimsAtTheNearestEnemyStructureInItsRange) {
  Type({.type = 44002});
  Human &n = Npc(0, 44002, 2, 30, 30);
  n.AiProfile[NpcAi::SearchRange] = 10;
  n.AiProfile[NpcAi::PursuitRange] = 10;
  n.AiProfile[NpcAi::MayTarget] = 1;
  Structure(0, 45001, 1, 30, 38); // 8 away
  Structure(1, 45001, 1, 33, 33); // 6 away: chosen
  Structure(2, 46001, 1, 30, 31); // a trap: never
  Structure(3, 45001, 2, 30, 32); // its own camp
  Structure(4, 45001, 1, 95, 30); // in the safe zone
  Structure(5, 45001, 1, 30, 42); // out of range
  int32_t d = 0;
  EXPECT_EQ(f().ChooseStructureTarget(0, d), 1);
  EXPECT_EQ(d, 6);
  EXPECT_EQ(n.TargetKind, 3);
  n.AiProfile[NpcAi::PursuitRange] = 5; // too far to pursue
  EXPECT_EQ(f().ChooseStructureTarget(0, d), -1);
  n.AiProfile[NpcAi::PursuitRange] = 10;
  // Structure 5 is 12 cells away, beyond both ranges, and is still returned: here the kept target
  // is not measured against the pursuit range.
  n.AiProfile[NpcAi::SearchRange] = 2; // nothing found: the kept target stays
  n.TargetIndex = 5;
  EXPECT_EQ(f().ChooseStructureTarget(0, d), 5);
  f().Structures[5].State = 2; // ... until it is destroyed
  EXPECT_EQ(f().ChooseStructureTarget(0, d), -1);
  EXPECT_EQ(n.TargetIndex, -1);
}

// The object at (42, 41) is 2 + 1 = 3 cells away. The one at (40, 41) is nearer but belongs to the
// NPC's own camp.
TEST_F(FieldObjects, ALargeFighterKeepsAStandingFortObjectMostOfTheTime) {
  f().WarKind = 8;
  Type({.type = 50001});
  Human &n = Npc(0, 50001, 2, 40, 40);
  n.AiProfile[NpcAi::SearchRange] = 5;
  n.AiProfile[NpcAi::PursuitRange] = 30;
  n.AiProfile[NpcAi::MayTarget] = 1;
  FortObject(0, 1, 42, 41); // 3 away
  FortObject(1, 2, 40, 41); // its own camp
  int32_t d = 0;
  EXPECT_EQ(f().ChooseFortObjectTarget(0, d), 0);
  EXPECT_EQ(d, 3);
  EXPECT_EQ(n.TargetKind, 4);
  FortObject(2, 1, 40, 60); // 20 away: beyond the search
  n.AiProfile[NpcAi::SearchRange] = 2;
  // Set once for all 900 seeds. If a draw that gives the target up also erased it, later seeds
  // could not return 2 and the count would fall short. 8 in 9 of 900 is 800, and the band allows
  // 60 either way.
  n.TargetIndex = 2;
  int kept = 0;
  for (uint32_t seed = 1; seed <= 900; ++seed) {
    RandSeed = seed;
    kept += f().ChooseFortObjectTarget(0, d) == 2;
  }
  EXPECT_GE(kept, 740); // 8 in 9
  EXPECT_LE(kept, 860);
  f().FortObjects[2].State = 2;
  EXPECT_EQ(f().ChooseFortObjectTarget(0, d), -1);
  EXPECT_EQ(n.TargetIndex, -1);
}

// The goal row is the NPC's own row in all cases. The column is the target's column with an offset
// that depends on the type, the kind of target and, for type 50002, the row: the player in column
// 20 gives 20 + 8 = 28 or 20 - 8 = 12.
TEST_F(FieldObjects, ALargeFighterHeadsAlongItsRowTowardsItsTarget) {
  f().WarKind = 8;
  Type({.type = 50001});
  Type({.type = 50002});
  Type({.type = 50003});
  Type({.type = 50004});
  Human &e = Stand(f().Players[1], 10002, 1, 50, 20);
  f().PlayerCount = 2;
  FortObject(0, 1, 44, 30);
  struct Case {
    int32_t type;
    uint8_t row;
    int32_t target;
    uint8_t kind;
    int32_t wantY, wantX; // from (5, 5)
  } cases[] = {
      {50001, 40, -1, 0, 40, 5}, // no target: only the row
      {50001, 40, 1, 1, 40, 28}, // the player's column + 8
      {50003, 40, 1, 1, 40, 23}, // + 3
      {50003, 40, 0, 4, 40, 33}, // the object's anchor column + 3
      {50002, 40, 1, 1, 40, 28}, // from row 37 on: + 8
      {50002, 30, 1, 1, 30, 12}, // above it: - 8
      {50002, 30, 0, 4, 30, 38}, // an object: + 8 always
      {50004, 40, 1, 1, 40, 5},  // other large types: only the row
  };
  for (const Case &c : cases) {
    Human &n = Npc(3, c.type, 2, c.row, 10);
    f().RecountFighters();
    f().RebuildFighterList();
    n.TargetIndex = c.target;
    n.TargetKind = c.kind;
    // The goal is both input and output. Starting from 5 shows which of the two values the call
    // left alone.
    int32_t ty = 5, tx = 5;
    f().LargeFighterGoal(3, ty, tx);
    EXPECT_EQ(ty, c.wantY) << c.type << " " << c.target;
    EXPECT_EQ(tx, c.wantX) << c.type << " " << c.target;
  }
  e.CellX = 5; // 5 - 8 would leave the grid: the column stays
  f().RebuildFighterList();
  Human &n = Npc(3, 50002, 2, 30, 10);
  n.TargetIndex = 1;
  n.TargetKind = 1;
  int32_t ty = 5, tx = 5;
  f().LargeFighterGoal(3, ty, tx);
  EXPECT_EQ(tx, 5);
}

// The structure hides cells behind it, towards lower rows and columns. On the diagonal (30, 30) is
// still covered and (29, 29) no longer; (42, 42) lies in front. Off the diagonal, (38, 37) is
// covered and (38, 34) is not.
TEST_F(FieldObjects, TallStructuresTurnSeeThroughOverTheOwnFighterAndMarkedCells) {
  SiegeStructureRecord &tower = Structure(0, 45006, 2, 40, 40, 2, 2);
  tower.Height = 8;
  SiegeStructureRecord &gate = Structure(1, 45003, 2, 40, 40, 2, 2); // not an occluding kind
  gate.Height = 8;
  struct Case {
    uint8_t row, col;
    bool seeThrough;
  } cases[] = {{35, 35, true}, {30, 30, true}, {29, 29, false}, {42, 42, false}, {38, 37, true}, {38, 34, false}};
  for (const Case &c : cases) {
    own().CellY = c.row;
    own().CellX = c.col;
    f().MarkOccludingStructures();
    EXPECT_EQ(tower.SeeThrough, c.seeThrough ? 1 : 0) << int(c.row) << "," << int(c.col);
    EXPECT_EQ(gate.SeeThrough, 0);
  }
  // The own fighter leaves the covered area, so that from here on only the marks on (36, 36) can
  // turn the tower see-through.
  own().CellY = own().CellX = 10;
  f().Cell(36, 36).MoveMark = 1;
  f().MarkOccludingStructures();
  EXPECT_EQ(tower.SeeThrough, 1);
  f().Cell(36, 36).MoveMark = 0;
  f().Cell(36, 36).SkillMark = 1; // a skill mark only while an enemy is in range
  // The flag is worked out anew at each call: with the move mark gone it falls back to 0 although
  // the last call had set it.
  f().MarkOccludingStructures();
  EXPECT_EQ(tower.SeeThrough, 0);
  f().TargetInRange = 1;
  f().MarkOccludingStructures();
  EXPECT_EQ(tower.SeeThrough, 1);
}

// A footprint extends from its anchor towards lower rows and columns. Anchored on (40, 40) with 3
// rows and 2 columns it covers rows 38 to 40 and columns 39 to 40, so row 37 misses it. The object
// on (44, 30) covers rows 43 to 44 in the same way.
TEST_F(FieldObjects, ThePointerMarksTheStructureOrObjectUnderIt) {
  SiegeStructureRecord &s = Structure(0, 45001, 2, 40, 40, 3, 2);
  f().MouseCellY = 38;
  f().MouseCellX = 39;
  f().MarkPointerStructures();
  EXPECT_EQ(s.UnderPointer, 1);
  f().MouseCellY = 37;
  f().MarkPointerStructures();
  EXPECT_EQ(s.UnderPointer, 0);
  f().WarKind = 8;
  FortObjectRecord &o = FortObject(0, 1, 44, 30);
  f().MouseCellY = 43;
  f().MouseCellX = 29;
  f().MarkPointerStructures();
  EXPECT_EQ(o.UnderPointer, 1);
  EXPECT_EQ(f().FindFortObjectAt(43, 29), 0);
  EXPECT_EQ(f().FindFortObjectAt(42, 29), -1);
}

// Both structures stand on the same marked cell, so the camp alone decides which one is flagged.
TEST_F(FieldObjects, AnEnemyStructureOnASkillMarkedCellIsTargeted) {
  SiegeStructureRecord &enemy = Structure(0, 45001, 2, 30, 30);
  SiegeStructureRecord &ours = Structure(1, 45001, 1, 30, 30);
  f().Cell(30, 30).SkillMark = 1;
  f().CurrentCommand.CurrentPath[0] = 3;
  f().MarkStructuresInReach(30, 30);
  EXPECT_EQ(enemy.Targeted, 1);
  EXPECT_EQ(ours.Targeted, 0);
  f().CurrentCommand.CurrentPath[0] = 1; // a walk clears the flags
  f().MarkStructuresInReach(30, 30);
  EXPECT_EQ(enemy.Targeted, 0);
  // The area check reads its own mark and sets its own flag, AreaHit, apart from the Targeted flag
  // above.
  f().Cell(30, 30).AreaMark = 1;
  f().MarkStructuresInArea(30, 30);
  EXPECT_EQ(enemy.AreaHit, 1);
  EXPECT_EQ(ours.AreaHit, 0);
}

TEST_F(FieldObjects, AHorseFleesToTheNearestEscapeCell) {
  Type({.type = 40120});
  Type({.type = 40123});
  Human &other = Npc(1, 40123, 2, 30, 30);
  f().Ground(30, 35).Escape = 1;
  // Type 40123 does not take flight on this call, although an escape cell is there. Type 40120
  // does so below.
  f().StartHorseFlight(13, 1);
  EXPECT_EQ(other.Fleeing, 0);
  Human &horse = Npc(0, 40120, 2, 30, 30);
  // Recognisable old values: they show that flight begins even when no escape cell is found, with
  // the flight cell left as it was.
  horse.FleeCellY = 7;
  horse.FleeCellX = 8;
  f().Ground(30, 35).Escape = 0;
  f().StartHorseFlight(13, 0); // no escape cell: the old flight cell stays
  EXPECT_EQ(horse.Fleeing, 1);
  EXPECT_EQ(horse.FleeCellY, 7);
  EXPECT_EQ(horse.FleeCellX, 8);
  // This cell and (26, 30) are both 4 cells from the horse. The search takes the lower row, so the
  // flight cell becomes (26, 30).
  f().Ground(30, 34).Escape = 1;
  f().Ground(26, 30).Escape = 1; // as near: the first in row order wins
  f().Ground(30, 31).Escape = 1;
  f().Ground(30, 31).Walkable = 0; // nearer, but blocked
  f().StartHorseFlight(13, 0);
  EXPECT_EQ(horse.FleeCellY, 26);
  EXPECT_EQ(horse.FleeCellX, 30);
  EXPECT_EQ(horse.Escaped, 0);
  f().StartHorseFlight(14, 0);
  EXPECT_EQ(LastLine(), "拥有马的数量己达上限,无法再捕捉");
}

} // namespace
