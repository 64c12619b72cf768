// The server's fighter updates: moves of the other players and the NPCs
// (211, 212), the actions they start (215) and the lives that follow (216).
#include <gtest/gtest.h>

#include <cmath>

#include "battle/tro_receive.h"
#include "battle_fixture.h"
#include "scene/zu_scene.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr int32_t kOtherId = 20002;

// Six bytes: the id in four, then row and column in one each. Tests that append a byte or two rely
// on that length, since the handler tells a leap by a payload of exactly seven.
std::string Move(int32_t id, uint8_t row, uint8_t col) { return I32(id) + U8(row) + U8(col); }

// A 215 record: kind, phase, art, style, centre, target and facing.
std::string Action(int32_t id, uint8_t kind, int32_t art = 801201) {
  // Sixteen bytes in this order. Centre, target and facing get the distinct values 21 to 24 and 5,
  // so that a swapped or shifted field shows up in the checks.
  return I32(id) + U8(kind) + U8(2) + I32(art) + U8(4) + U8(21) + U8(22) + U8(23) + U8(24) + U8(5);
}

// One leading byte, then eight bytes per record. No count is sent, so the number of records
// follows from the payload's length. An empty list still yields one byte, which is not the same as
// an empty payload.
std::string Lives(std::initializer_list<std::pair<int32_t, int32_t>> records) {
  std::string p = U8(0);
  for (auto [id, life] : records)
    p += I32(id) + I32(life);
  return p;
}

// Adds two camp 2 fighters to the own one: a player in slot 1 at (30, 30) and an NPC in slot 3 at
// (25, 25). Their gauges start above zero so that a test can see a move or an action spend them.
class FighterReports : public OwnFighterTest {
protected:
  void SetUp() override {
    OwnFighterTest::SetUp();
    Connect();
    Stand(f().Players[1], kOtherId, 2, 30, 30).Gauge = 20;
    f().Players[1].Name = "侠客";
    f().PlayerCount = 2;
    // The id packs the slot and the type, here 3 and 101, so it has to agree with the slot of Npcs
    // that is filled.
    Human &npc = Stand(f().Npcs[3], NpcId(3, 101), 2, 25, 25);
    npc.Gauge = 40;
    // The count is the highest slot used plus one, not the number of NPCs standing.
    f().NpcCount = 4;
    // Moves are expected to take the presence off the old cell. A zero there afterwards proves
    // something only if presence was laid before.
    f().AddCampPresence(1, 30, 30, 2, 0);
    f().AddCampPresence(1, 25, 25, 2, 0);
    // The list is built last, once both fighters stand in their slots; the event battle test looks
    // its fighters up in it.
    f().RebuildFighterList();
  }
  void TearDown() override {
    // Tests leave war kinds such as 11, 13, 26 or 31 behind, so kind 1 is put back before the base
    // class tears down.
    f().WarKind = 1;
    OwnFighterTest::TearDown();
  }

  Human &other() { return f().Players[1]; }
  Human &npc() { return f().Npcs[3]; }
};

} // namespace

TEST_F(FighterReports, APlayerMoveWalksItToTheNewCell) {
  HandleBattleMessage(211, Move(kOtherId, 32, 29));
  const Human &h = other();
  EXPECT_EQ(h.CellY, 32);
  EXPECT_EQ(h.CellX, 29);
  EXPECT_EQ(h.DestX, f().StandX(32, 29));
  EXPECT_EQ(h.DestY, f().StandY(32, 29));
  EXPECT_EQ(h.Action, 1);
  EXPECT_EQ(h.Standing, 0);
  EXPECT_EQ(h.Gauge, 0);
  EXPECT_GT(h.PathCount, 0);
  // The presence went with it.
  EXPECT_EQ(f().PresenceOf(30, 30, 2), 0);
  EXPECT_GT(f().PresenceOf(32, 29, 2), 0);
  EXPECT_EQ(f().FieldChanged, 1);
  // Down and to the left on the screen.
  const BattleCell &to = f().Cell(32, 29), &from = f().Cell(30, 30);
  // The destination is passed first and the cell left behind second; swapping the pairs would ask
  // for the opposite direction.
  EXPECT_EQ(h.Facing, TRO_Fight::DirectionBetween(to.PixelX, to.PixelY, from.PixelX, from.PixelY, 0));
}

// The move still starts action 1, but the gauge of 20 is spent only when the cell changes, and the
// presence must survive being taken off and laid on the same cell.
TEST_F(FighterReports, AMoveOntoTheOwnCellKeepsTheGauge) {
  HandleBattleMessage(211, Move(kOtherId, 30, 30));
  EXPECT_EQ(other().Gauge, 20);
  EXPECT_EQ(other().Action, 1);
  EXPECT_GT(f().PresenceOf(30, 30, 2), 0);
}

TEST_F(FighterReports, OnlyASevenBytePayloadSaysHowTheFighterLeaps) {
  other().LeapMode = 0;
  // 77 is a marker that no computed length is meant to match, so a change shows that the handler
  // wrote the field.
  other().LeapLength = 77;
  HandleBattleMessage(211, Move(kOtherId, 31, 30) + U8(9)); // 7 bytes
  EXPECT_EQ(other().LeapMode, 9);
  const double dx = other().DestX - other().StartX, dy = other().DestY - other().StartY;
  // The length is the straight distance from start to destination in pixels, rounded to the
  // nearest whole number.
  EXPECT_EQ(other().LeapLength, static_cast<int32_t>(std::lround(std::sqrt(dx * dx + dy * dy))));
  other().LeapLength = 77;
  // With eight bytes the seventh is not read as a leap mode: the mode stays 9 from the message
  // before instead of becoming 1, and the length keeps its marker.
  HandleBattleMessage(211, Move(kOtherId, 32, 30) + U8(1) + U8(1)); // 8 bytes
  EXPECT_EQ(other().LeapMode, 9);
  EXPECT_EQ(other().LeapLength, 77);
}

TEST_F(FighterReports, MovesThatNameNoOtherPlayerMoveNobody) {
  // The own id is refused here although that fighter is present; 55555 belongs to nobody.
  for (int32_t id : {kOwnId, 55555}) {
    HandleBattleMessage(211, Move(id, 22, 22));
    EXPECT_EQ(own().CellY, 20) << id;
    EXPECT_EQ(other().CellY, 30) << id;
  }
}

TEST_F(FighterReports, ABadMoveIsRefusedBeforeTheFighterLeavesItsCell) {
  // The first payload ends after the row, the second names row 251 and the third column 76.
  // Standing still at 1 and the presence still on (30, 30) show that the checks run before the
  // fighter is lifted off its cell.
  for (const std::string &payload : {I32(kOtherId) + U8(31), Move(kOtherId, 251, 30), Move(kOtherId, 30, 76)}) {
    HandleBattleMessage(211, payload);
    EXPECT_EQ(other().CellY, 30);
    EXPECT_EQ(other().Standing, 1);
    EXPECT_GT(f().PresenceOf(30, 30, 2), 0) << payload.size();
  }
}

TEST_F(FighterReports, TheOwnFighterOnAnExitAsksToLeaveWhoeverMoves) {
  // Neighbouring rows differ in one condition to pin the limits: scene 1751 has exits where 1752
  // has none, column 70 of row 85 counts while 71 does not, and map 9601 asks where 9602 stays
  // silent.
  struct Case {
    uint8_t warKind;
    int32_t scene, battleMap;
    uint8_t camp, row, col;
    std::string request; // "" for none
  } cases[] = {
      {1, 1750, 100, 2, 38, 67, std::string("\x31\x1C\x05", 3)},
      {1, 1751, 100, 1, 117, 113, std::string("\x31\x1C\x05", 3)},
      {1, 1751, 100, 4, 70, 54, std::string("\x31\x1C\x05", 3)},
      {1, 1752, 100, 2, 38, 67, ""},
      {13, 1, 9601, 1, 85, 61, std::string("\x9B\x1B", 2)},
      {13, 1, 9601, 1, 85, 70, std::string("\x9B\x1B", 2)},
      {13, 1, 9601, 1, 85, 71, ""},
      {13, 1, 9601, 2, 27, 65, std::string("\x9B\x1B", 2)},
      {13, 1, 9602, 2, 27, 65, ""},
  };
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_Role->RoleId = kOwnId;
  for (const Case &c : cases) {
    f().WarKind = c.warKind;
    f().BattleMap = c.battleMap;
    zu_SceneCtrl->SceneNo = static_cast<uint16_t>(c.scene);
    own().Camp = c.camp;
    own().CellY = c.row;
    own().CellX = c.col;
    // Sent() empties the queue as it reads it, so this call drops earlier traffic and the next one
    // returns only what the move caused.
    Sent();
    // The id matches no fighter. The exit check therefore has to run even when the move itself is
    // ignored.
    HandleBattleMessage(211, Move(55555, 1, 1));
    const std::vector<std::string> sent = Sent();
    if (c.request.empty())
      EXPECT_TRUE(sent.empty()) << c.scene << " " << int(c.col);
    else
      EXPECT_EQ(sent, std::vector<std::string>{c.request}) << c.scene << " " << int(c.col);
  }
  // Another player's client shows the own record: it names it instead.
  f().BattleMap = 9601;
  // Camp, cell and war kind remain from the last case, and on map 9601 they are an exit. Only the
  // type id now differs from the role's id, which turns the request into a line of text.
  own().TypeId = 30003;
  own().Name = "少侠";
  HandleBattleMessage(211, Move(55555, 1, 1));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastLine(), "少侠逃离战场");
}

TEST_F(FighterReports, TheGoalRoleOnItsGoalCellEndsTheContestForItself) {
  zu_Role->RoleId = kOwnId;
  f().WarKind = 11;
  f().Seed = 195;
  // This is the cell the own fighter already stands on, so the role id alone decides between the
  // two messages.
  f().GoalCell1Y = 20;
  f().GoalCell1X = 20;
  f().GoalRoleId1 = 99;
  HandleBattleMessage(211, Move(55555, 1, 1));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(f().OwnBattleState, 0);
  f().GoalRoleId1 = kOwnId;
  HandleBattleMessage(211, Move(55555, 1, 1));
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 2), std::string("\x9B\x11", 2));
  EXPECT_EQ(f().OwnBattleState, 11);
  EXPECT_EQ(f().ReportBattleState, 11);
  // The index is seed plus role id, modulo 200, and so stays within 0 to 199. An id of 20010, for
  // example, would give 20205 % 200 = 5.
  EXPECT_EQ(f().RandomTableIndex, (195 + kOwnId) % 200);
}

TEST_F(FighterReports, AFormationEffectOfTheOwnCampGoesAlongWithItsPlayer) {
  other().Camp = 1;
  other().ItemEffectArt = 412701; // kind 1
  f().LayFormationEffect(1, 1);
  const Human::ZoneCell before = other().ZoneCells[0];
  // An effect that was not laid would leave the zero check on the old cell without meaning, so the
  // test stops here in that case.
  ASSERT_NE(before.Value, 0);
  HandleBattleMessage(211, Move(kOtherId, 34, 30));
  EXPECT_EQ(f().Cell(before.CellY, before.CellX).FormationEffects[0], 0);
  const Human::ZoneCell after = other().ZoneCells[0];
  // The zone cell shifts by as many rows as the player does, from 30 to 34.
  EXPECT_EQ(after.CellY, before.CellY + 4);
  EXPECT_EQ(f().Cell(after.CellY, after.CellX).FormationEffects[0], 1);
}

TEST_F(FighterReports, AnNpcMoveWalksThePresentNpcOfThatId) {
  // A 3 x 3 body reaching two cells up and left would, at (26, 27), still cover (25, 25), and the
  // old cell could not be checked for zero presence.
  npc().Shape = 0;
  HandleBattleMessage(212, Move(NpcId(3, 101), 26, 27));
  EXPECT_EQ(npc().CellY, 26);
  EXPECT_EQ(npc().CellX, 27);
  EXPECT_EQ(npc().Action, 1);
  EXPECT_EQ(npc().Gauge, 0);
  EXPECT_EQ(f().NpcArrived, 1);
  EXPECT_EQ(f().PresenceOf(25, 25, 2), 0);
  EXPECT_GT(f().PresenceOf(26, 27, 2), 0);
  // Another type in the same slot, and a slot past the table, move nobody.
  f().NpcArrived = 0;
  for (int32_t id : {NpcId(3, 102), NpcId(260, 101)})
    HandleBattleMessage(212, Move(id, 28, 28));
  EXPECT_EQ(npc().CellY, 26);
  EXPECT_EQ(f().NpcArrived, 0);
}

TEST_F(FighterReports, AnActionFillsTheFightersActionFields) {
  other().ActionState = 7;
  own().ActionState = 7;
  HandleBattleMessage(215, Action(kOtherId, 16, 230601));
  const Human &h = other();
  EXPECT_EQ(h.Action, 3); // 16 plays as 3 for players
  EXPECT_EQ(h.ActionPhase, 2);
  EXPECT_EQ(h.ArtId, 230601);
  EXPECT_EQ(h.RangeShape, 4);
  EXPECT_EQ(h.ActionCellY, 21);
  EXPECT_EQ(h.ActionCellX, 22);
  EXPECT_EQ(h.TargetCellY, 23);
  EXPECT_EQ(h.TargetCellX, 24);
  EXPECT_EQ(h.Facing, 5);
  EXPECT_EQ(h.ActionState, 0);
  HandleBattleMessage(215, Action(kOtherId, 2));
  EXPECT_EQ(own().ActionState, 7); // the own state is the own client's
  // The same kind 16 that is turned into 3 for a player is kept as it is for an NPC.
  HandleBattleMessage(215, Action(NpcId(3, 101), 16));
  EXPECT_EQ(npc().Action, 16);
  EXPECT_EQ(npc().Gauge, 0);
}

TEST_F(FighterReports, AShortActionKeepsWhatWasReadBeforeItsEnd) {
  other().ArtId = 5;
  // Eight bytes hold the id, kind, phase and only half of the art id. The two complete fields are
  // stored, and the art id keeps its 5 rather than taking a partial value.
  HandleBattleMessage(215, Action(kOtherId, 2).substr(0, 8));
  EXPECT_EQ(other().Action, 2);
  EXPECT_EQ(other().ActionPhase, 2);
  EXPECT_EQ(other().ArtId, 5);
}

TEST_F(FighterReports, LifeReportsShowTheDifference) {
  // The trail is old life minus reported life minus the damage already shown apart: 120 - 80 - 15
  // = 25. A gain makes it negative, 80 - 130 = -50, and raises a player's maximum from 100 to 130.
  struct Case {
    int32_t life, maxLife, reported;
    int32_t shown; // damage shown apart in pair 2, 0 for none
    int32_t trail, lifeAfter, maxAfter;
    uint8_t hit, heal;
  } cases[] = {
      {120, 150, 80, 0, 40, 80, 150, 1, 0},
      {120, 150, 80, 15, 25, 80, 150, 1, 0},
      {80, 100, 130, 0, -50, 130, 130, 0, 1},
      {80, 100, 0, 0, 80, 0, 100, 0, 0}, // the fall clears the flags
  };
  for (const Case &c : cases) {
    Human &h = other();
    h.Life = c.life;
    h.MaxLife = c.maxLife;
    h.HitFlag = h.HealFlag = 0;
    h.Fallen = 0;
    h.ShownDamageFlag[1] = c.shown != 0;
    h.ShownDamage[1] = c.shown;
    HandleBattleMessage(216, Lives({{kOtherId, c.reported}}));
    EXPECT_EQ(h.TrailValue, c.trail) << c.reported;
    EXPECT_EQ(h.TrailCounter, 1);
    EXPECT_EQ(h.Life, c.lifeAfter);
    EXPECT_EQ(h.MaxLife, c.maxAfter);
    EXPECT_EQ(h.HitFlag, c.hit);
    EXPECT_EQ(h.HealFlag, c.heal);
    // The amount shown apart is used up by the report, while its flag stays up.
    EXPECT_EQ(h.ShownDamage[1], 0);
    EXPECT_EQ(h.ShownDamageFlag[1], c.shown != 0);
    EXPECT_EQ(h.Fallen, c.lifeAfter == 0) << c.reported;
  }
  EXPECT_EQ(f().LifeReported, 1);
  EXPECT_EQ(f().RosterChanged, 1);
}

TEST_F(FighterReports, AnNpcReportedAtZeroFallsAndKeepsItsMaximum) {
  npc().Life = 60;
  npc().MaxLife = 100;
  // From 60 to 150 counts as healing, but the maximum stays 100, unlike a player's, which is
  // raised to the life.
  HandleBattleMessage(216, Lives({{NpcId(3, 101), 150}}));
  EXPECT_EQ(npc().Life, 150);
  EXPECT_EQ(npc().MaxLife, 100);
  EXPECT_EQ(npc().HealFlag, 1);
  // A trailing piece of a record is ignored.
  HandleBattleMessage(216, Lives({{NpcId(3, 101), 0}}) + I32(NpcId(3, 101)));
  EXPECT_EQ(npc().Life, 0);
  EXPECT_EQ(npc().TrailValue, 150);
  EXPECT_EQ(npc().Fallen, 1);
  // A fallen fighter keeps its life.
  HandleBattleMessage(216, Lives({{NpcId(3, 101), 40}}));
  EXPECT_EQ(npc().Life, 0);
}

TEST_F(FighterReports, AnNpcSlotPastTheTableEndsTheReportsThere) {
  npc().Life = 60;
  // The bad record stands in the middle: the player's life of 50 shows that earlier records stay
  // applied, and the NPC's 60 that later ones are not read.
  HandleBattleMessage(216, Lives({{kOtherId, 50}, {NpcId(300, 101), 1}, {NpcId(3, 101), 10}}));
  EXPECT_EQ(other().Life, 50);
  EXPECT_EQ(npc().Life, 60);
}

TEST_F(FighterReports, TheOwnRoleFollowsTheOwnLifeOutsideTheContests) {
  for (uint8_t warKind : {1, 13}) {
    f().WarKind = warKind;
    // 999 marks the role's value as untouched. It must survive in war kind 13 even though the
    // fighter's own life drops to 70.
    zu_Role->Qi = 999;
    own().Life = 100;
    own().Fallen = 0;
    HandleBattleMessage(216, Lives({{kOwnId, 70}}));
    EXPECT_EQ(own().Life, 70);
    EXPECT_EQ(zu_Role->Qi, warKind == 1 ? 70 : 999) << int(warKind);
  }
  EXPECT_EQ(zu_ManManager->GetMan(0)->QiValue, 70);
}

TEST_F(FighterReports, ZeroReportsInTheEventBattles) {
  // War kind 26: nobody dies of a zero report; the NPC that had the player as
  // its target lets it go.
  f().WarKind = 26;
  // Targets are held as indexes into the fighter list, not as ids. The list is rebuilt next so
  // that the NPC's entry is made with its target set.
  npc().TargetIndex = f().FindListedFighter(kOtherId);
  f().RebuildFighterList();
  const int32_t listed = f().FindListedFighter(NpcId(3, 101));
  // A missing fighter would give a negative index, which must not be used on Fighters below.
  ASSERT_GE(listed, 0);
  HandleBattleMessage(216, Lives({{kOtherId, 0}}));
  EXPECT_EQ(other().Life, 100);
  EXPECT_EQ(other().Fallen, 0);
  EXPECT_EQ(f().Fighters[listed].TargetIndex, -1);
  EXPECT_EQ(npc().TargetIndex, -1);
  // War kind 31: a zero report ends the whole message, money line and all.
  f().WarKind = 31;
  own().StartMoney = 4200;
  zu_Role->Money = 5000;
  // The zero report comes first, so the own record behind it must have no effect, and the gain of
  // 800 must be neither announced nor booked.
  HandleBattleMessage(216, Lives({{kOtherId, 0}, {kOwnId, 10}}));
  EXPECT_EQ(own().Life, 100);
  EXPECT_EQ(LastLine(), "");
  EXPECT_EQ(own().StartMoney, 4200);
}

TEST_F(FighterReports, MoneyGainedIsAnnouncedOnce) {
  zu_Role->Money = 5000;
  own().StartMoney = 4200;
  HandleBattleMessage(216, Lives({}));
  EXPECT_EQ(LastLine(), "得到金钱800两");
  // Raising the starting sum to the current 5000 is what keeps the next report from announcing the
  // same 800 again.
  EXPECT_EQ(own().StartMoney, 5000);
  HandleBattleMessage(216, Lives({}));
  EXPECT_EQ(LastLine(), "");
  // A starting sum of zero stands for no comparison at all: the 5000 are not announced as a gain,
  // and the zero is kept.
  own().StartMoney = 0;
  HandleBattleMessage(216, Lives({}));
  EXPECT_EQ(LastLine(), "");
  EXPECT_EQ(own().StartMoney, 0);
  // An empty payload ends the message before the money step.
  own().StartMoney = 4200;
  HandleBattleMessage(216, "");
  EXPECT_EQ(own().StartMoney, 4200);
}
