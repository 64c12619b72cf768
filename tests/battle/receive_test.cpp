/*
 * Builds server messages byte by byte, hands them to HandleBattleMessage and checks which fighter
 * slots they fill and with what. Messages 220, 221 and 219 bring fighters onto the field or into
 * waiting, and 214 changes camps. A record supplies id, camp and life, while names, figures and
 * maxima come from the world's characters or the NPC table, which the fixture fills beforehand.
 * Slots are handed out in the order of arrival, so many checks depend on which records came
 * earlier. RosterReceived tells whether a roster was read through to its closing steps.
 */
#include <gtest/gtest.h>

#include "battle/tro_receive.h"
#include "battle_fixture.h"
#include "data/tables/zu_npctable.h"
#include "hud/controlbar/zu_controlform.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"

using namespace zu;
using namespace zu::test;

namespace {

// The tests fill this by position, as in {20002, 2, 14, 15, 5, 600} for id, camp, row, column,
// facing and life. Reordering the fields would change those payloads without a compile error.
struct Record {
  int32_t id = 0;
  uint8_t camp = 1, row = 0, col = 0, facing = 0;
  int32_t life = 100;
  uint16_t picture = 0, mask = 0;
  uint8_t hidden = 0;
  int32_t owner = 0;
  // The maximum below counts only when this is set, and both are sent only in the long form.
  uint8_t maxLifeFlag = 0;
  int32_t maxLife = 0;
};

// A record of message 220: 26 bytes, or the 20-byte short form.
std::string Full(const Record &r, bool longForm = true) {
  // These fields take 14 bytes. The long form adds a two-byte mask, 5 bytes for hidden and owner
  // and 5 for the maximum, 26 in all; the short form has a one-byte mask and no maximum, which
  // gives 20.
  std::string s = I32(r.id) + U8(r.camp) + U8(r.row) + U8(r.col) + U8(r.facing) + I32(r.life) + U16(r.picture);
  s += longForm ? U16(r.mask) : U8(static_cast<uint8_t>(r.mask));
  s += U8(r.hidden) + I32(r.owner);
  if (longForm)
    s += U8(r.maxLifeFlag) + I32(r.maxLife);
  return s;
}

// A 16-bit count, then the records without separators. Nothing in it names the form, so only the
// length differs: two records make 54 bytes in the long form and 42 in the short one.
std::string Message220(const std::vector<std::string> &records) {
  std::string p = U16(static_cast<uint16_t>(records.size()));
  for (const std::string &r : records)
    p += r;
  return p;
}

class BattleReceive : public BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    // The record's id, name, figure, look and maximum life as the world knows them. The tests
    // expect these values wherever a message does not carry them.
    AddWorldCharacter(20002, "侠客", 2, 3, 500);
    zu_NpcTable = std::make_unique<NpcTable>();
    // Row 5 is deliberately unlike the type number 101, so a lookup that skipped the index table
    // would miss it. The setters take byte offsets: the name's length byte and 20 characters fill
    // 2 to 22, and the next field starts at 23.
    NpcTableRecord &r = zu_NpcTable->records[5];
    r.setU16(0, 101);
    r.setShortString(2, 20, "山贼");
    r.setU16(23, 7);
    r.setU16(25, 10002);
    r.setI32(37, 800);
    // One byte holds two digits: the tens give the shape, 3, and the units the shape digit, 2.
    r.setU8(54, 32);
    // Zero means that a type has no row. The table ends at type 65535, so a type such as 70000
    // lies outside it and has to be caught before the lookup.
    zu_NpcIdIndex.assign(65536, 0);
    zu_NpcIdIndex[101] = 5;
  }
  void TearDown() override {
    // Tests that create a scene controller leave it to this teardown; those that create the
    // control form or the stage controller release them themselves.
    zu_SceneCtrl.reset();
    zu_NpcTable.reset();
    zu_NpcIdIndex.clear();
    BattleTest::TearDown();
  }
};

} // namespace

TEST_F(BattleReceive, WithoutABattleStateNothingHappens) {
  // Only the battle state goes; RO stays, so the test can still see that the message did not mark
  // a roster as received.
  RO_Fight.reset();
  EXPECT_NO_THROW(HandleBattleMessage(220, Message220({Full({kOwnId})})));
  EXPECT_EQ(RO->RosterReceived, 0);
}

TEST_F(BattleReceive, FullRecordsPutTheOwnFighterInSlot0AndOthersInTheFirstFreeSlot) {
  Record own{kOwnId, 1, 10, 12, 3, 950};
  Record other{20002, 2, 14, 15, 5, 600};
  HandleBattleMessage(220, Message220({Full(own), Full(other)}));
  const Human &o = f().Players[0];
  EXPECT_EQ(o.Present, 1);
  EXPECT_EQ(o.Camp, 1);
  EXPECT_EQ(o.CellY, 10);
  EXPECT_EQ(o.CellX, 12);
  EXPECT_EQ(o.Facing, 3);
  EXPECT_EQ(o.Life, 950);
  EXPECT_EQ(o.Name, "少侠");
  EXPECT_EQ(o.PosX, f().StandX(10, 12));
  EXPECT_EQ(o.DestY, f().StandY(10, 12));
  EXPECT_LT(o.JoinOrder, 250);
  const Human &p = f().Players[1];
  EXPECT_EQ(p.FighterId, 20002);
  EXPECT_EQ(p.TypeId, 20002);
  EXPECT_EQ(p.Name, "侠客");
  // Figure and look come from the world's character, since the record holds neither of them.
  EXPECT_EQ(p.FigureCode, 2);
  EXPECT_EQ(p.LookCode, 3);
  EXPECT_EQ(p.JoinOrder, 1);
  EXPECT_EQ(p.MaxLife, 600); // the world's 500, raised to the life
  EXPECT_EQ(f().PresenceOf(14, 15, 2), 99);
  EXPECT_EQ(f().HighestCamp, 2);
  EXPECT_EQ(RO->RosterReceived, 1);
  EXPECT_EQ(f().PlayerCount, 2);
  EXPECT_EQ(f().Camp1Count, 1);
  EXPECT_EQ(f().Camp2Count, 1);
  // Four separate flags, each raised to 1, make the sum 4.
  EXPECT_EQ(f().FieldChanged + f().RosterChanged + f().CampsChanged + f().MessageSeen, 4);

  // A re-sent record of a present player takes another free slot.
  HandleBattleMessage(220, Message220({Full(other)}));
  EXPECT_EQ(f().Players[2].FighterId, 20002);
}

TEST_F(BattleReceive, TheLifeMaximumComesOnlyFromAFlaggedLongRecord) {
  Record a{20002, 2, 14, 15, 5, 300};
  a.maxLifeFlag = 1;
  a.maxLife = 4321;
  Record b{20002, 2, 16, 15, 5, 300};
  b.maxLife = 4321; // flag 0: ignored
  // Both records name the same player, who therefore fills slots 1 and 2. The second life of 300
  // lies below the world's 500, so nothing raises that maximum.
  HandleBattleMessage(220, Message220({Full(a), Full(b)}));
  EXPECT_EQ(f().Players[1].MaxLife, 4321);
  EXPECT_EQ(f().Players[2].MaxLife, 500);
}

TEST_F(BattleReceive, ShortRecordsAreReadToTheLastOneWithoutOverrunning) {
  Record a{kOwnId, 1, 10, 12, 3, 950};
  Record b{20002, 2, 14, 15, 5, 300};
  // Read as long records, these 42 bytes would end inside the second one. Its life of 300 comes
  // out right only if the reader advances 20 bytes per record.
  HandleBattleMessage(220, Message220({Full(a, false), Full(b, false)}));
  EXPECT_EQ(f().Players[1].Life, 300);
  EXPECT_EQ(f().Players[1].MaxLife, 500);
  EXPECT_EQ(RO->RosterReceived, 1);
}

TEST_F(BattleReceive, NpcRecordsTakeTheirSlotAndTheNpcTablesValues) {
  // The slot is part of an NPC's id, so it goes to slot 3 although lower slots are free, and
  // NpcCount becomes 4.
  Record n{NpcId(3, 101), 2, 20, 21, 4, 700};
  n.mask = 0x0010; // status kinds 1 and 25
  HandleBattleMessage(220, Message220({Full(n)}));
  const Human &h = f().Npcs[3];
  EXPECT_EQ(h.Present, 1);
  EXPECT_EQ(h.TypeId, 101);
  EXPECT_EQ(h.NpcTableIndex, 5);
  EXPECT_EQ(h.FigureCode, 7);
  EXPECT_EQ(h.LookCode, 10002);
  EXPECT_EQ(h.MaxLife, 800);
  EXPECT_EQ(h.Shape, 3);
  EXPECT_EQ(h.ShapeDigit, 2);
  EXPECT_EQ(h.BodyRows, 2);
  EXPECT_EQ(h.Name, "山贼");
  EXPECT_EQ(h.Status[1], 1);
  EXPECT_EQ(h.Status[25], 1);
  EXPECT_EQ(h.Status[2], 0);
  // The body extends up and to the left of its cell: from (20, 21) a 3 x 3 body reaches (18, 19).
  EXPECT_EQ(f().PresenceOf(18, 19, 2), 99); // the 3 x 3 body
  EXPECT_EQ(f().NpcCount, 4);

  n.life = 5; // a present NPC slot is left as it is
  HandleBattleMessage(220, Message220({Full(n)}));
  EXPECT_EQ(f().Npcs[3].Life, 700);
}

TEST_F(BattleReceive, APlayerTheWorldDoesNotListIsNamelessAndDown) {
  // Nobody added 30003 to the world. The 600 in the record is then dropped, and the fighter is
  // entered with no life and fallen.
  HandleBattleMessage(220, Message220({Full({30003, 2, 14, 15, 5, 600})}));
  const Human &p = f().Players[1];
  EXPECT_TRUE(p.Name.empty());
  EXPECT_EQ(p.FigureCode, 0);
  EXPECT_EQ(p.NpcTableIndex, 0);
  EXPECT_EQ(p.Life, 0);
  EXPECT_EQ(p.Fallen, 1);
  f().WarKind = 12; // war kind 12 keeps the life
  HandleBattleMessage(220, Message220({Full({30004, 2, 14, 16, 5, 600})}));
  EXPECT_EQ(f().Players[2].Life, 600);
}

TEST_F(BattleReceive, BadCountsAndIndexesEndTheMessageWhereTheyStand) {
  // A whole record follows the zero count and must not be read. The message counts as seen, but
  // not as a received roster.
  HandleBattleMessage(220, U16(0) + Full({kOwnId}));
  EXPECT_EQ(f().Players[0].Present, 0);
  EXPECT_EQ(f().MessageSeen, 1);
  EXPECT_EQ(RO->RosterReceived, 0);

  // Slot 250 of an NPC id: the first record stays, the rest of the message
  // (and its closing steps) does not happen.
  HandleBattleMessage(220, Message220({Full({20002, 2, 14, 15, 5, 600}), Full({NpcId(250, 101), 2, 3, 3})}));
  EXPECT_EQ(f().Players[1].FighterId, 20002);
  EXPECT_EQ(RO->RosterReceived, 0);
  // The id is already stored when the type is found to have no row, so the slot keeps the id while
  // Present stays 0. Present, not the id, tells whether a slot is taken.
  HandleBattleMessage(220, Message220({Full({NpcId(1, 70000), 2, 3, 3})}));
  EXPECT_EQ(f().Npcs[1].Present, 0); // the type has no row: not taken
  EXPECT_EQ(f().Npcs[1].FighterId, NpcId(1, 70000));
  EXPECT_EQ(RO->RosterReceived, 0);
  HandleBattleMessage(220, U16(1) + std::string(10, '\0')); // records too short
  EXPECT_EQ(RO->RosterReceived, 0);
}

TEST_F(BattleReceive, ContestUnitsTakeTheirLifeByUnitType) {
  f().WarKind = 11;
  // The unit types are written into slots that are still empty and must survive the records that
  // fill them. Type 30 replaces the sent 600 with 20000, while type 37 keeps it.
  f().Players[1].UnitType = 30;
  f().Players[2].UnitType = 37;
  HandleBattleMessage(220, Message220({Full({20002, 2, 14, 15, 5, 600}), Full({20002, 2, 16, 15, 5, 600})}));
  EXPECT_EQ(f().Players[1].Life, 20000);
  EXPECT_EQ(f().Players[1].MaxLife, 20000);
  EXPECT_EQ(f().Players[1].InnerPower, 1000);
  EXPECT_EQ(f().Players[2].Life, 600);
}

TEST_F(BattleReceive, TheSceneControllersContestListsGiveTheUnit) {
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  // The same player stands in both lists, and the war kind picks the one that is read: kind 11
  // takes unit 30 from here, kind 13 takes unit 5 and rank 2 from the squads. The places 2 and 7
  // differ from the fighter slots, so the entry has to be found by id.
  zu_SceneCtrl->ActivityTeam[2] = {20002, 30};
  zu_SceneCtrl->SquadList[7] = {20002, 5, 2};
  f().WarKind = 11;
  HandleBattleMessage(220, Message220({Full({20002, 2, 14, 15, 5, 600})}));
  EXPECT_EQ(f().Players[1].UnitType, 30);
  EXPECT_EQ(f().Players[1].MaxLife, 20000);
  f().WarKind = 13;
  HandleBattleMessage(220, Message220({Full({20002, 2, 16, 15, 5, 600})}));
  EXPECT_EQ(f().Players[2].UnitType, 5);
  EXPECT_EQ(f().Players[2].TeamRank, 2);
}

// On an empty field a waiting player (219) takes slot 0, while a fighter
// record (220) of another than the own fighter leaves slot 0 to the own one.
TEST_F(BattleReceive, WaitingPlayersAndFighterRecordsTakeTheirFirstFreeSlotFromTheirOwnStart) {
  const struct {
    uint16_t message;
    std::string payload;
    int32_t slot;
  } cases[] = {
      {219, U8(1) + I32(20002) + U8(2) + I32(700) + U16(0) + U8(0), 0},
      {220, Message220({Full({20002, 2, 14, 15, 5, 600})}), 1},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.message);
    // Clearing Present alone frees the slots; the ids of the previous round stay in them and must
    // not matter.
    for (Human &h : f().Players)
      h.Present = 0;
    HandleBattleMessage(c.message, c.payload);
    for (int32_t i = 0; i < 3; ++i)
      EXPECT_EQ(f().Players[i].Present != 0, i == c.slot) << "slot " << i;
    EXPECT_EQ(f().Players[c.slot].FighterId, 20002);
  }
}

TEST_F(BattleReceive, JoiningFightersRefreshAPresentPlayerOrTakeTheFirstFreeSlot) {
  // Slot 3 is the one gap before slot 7, where the arriving player already stands. The record
  // lands in the gap, and the entry in slot 7 keeps camp 1.
  for (int i : {1, 2, 4, 5, 6})
    Stand(f().Players[i], 40000 + i, 1, 1, 1);
  Stand(f().Players[7], 20002, 1, 1, 1);
  // count 1, camp 2; id, life, picture, the one-byte mask
  HandleBattleMessage(221, U8(1) + U8(2) + I32(20002) + I32(444) + U16(0) + U8(0x10));
  EXPECT_EQ(f().Players[3].FighterId, 20002);
  EXPECT_EQ(f().Players[3].Camp, 2);
  EXPECT_EQ(f().Players[3].Life, 444);
  EXPECT_EQ(f().Players[3].Status[1], 1);
  EXPECT_EQ(f().Players[7].Camp, 1);
  EXPECT_EQ(RO->RosterReceived, 1);

  // Here the mask takes two bytes, so the message has 14 bytes instead of 13. The NPC goes to the
  // slot in its id, takes its maximum of 800 from the table rather than from the life of 321, and
  // is not yet placed, as no cell is sent.
  HandleBattleMessage(221, U8(1) + U8(2) + I32(NpcId(9, 101)) + I32(321) + U16(0) + U16(0));
  EXPECT_EQ(f().Npcs[9].Life, 321);
  EXPECT_EQ(f().Npcs[9].MaxLife, 800);
  EXPECT_EQ(f().Npcs[9].Camp, 2);
  EXPECT_EQ(f().Npcs[9].Placed, 0);
}

TEST_F(BattleReceive, WaitingPlayersStandOffTheField) {
  Stand(f().Players[0], kOwnId, 1, 5, 5);
  f().SetOwnBattleState(22); // a victory while nobody opposed
  HandleBattleMessage(219, U8(1) + I32(20002) + U8(2) + I32(700) + U16(0) + U8(0));
  const Human &p = f().Players[1];
  EXPECT_EQ(p.Present, 1);
  EXPECT_EQ(p.Hidden, 2);
  EXPECT_EQ(p.CellY, 0);
  EXPECT_EQ(p.PosX, 0);
  EXPECT_EQ(p.Life, 700);
  EXPECT_EQ(f().OwnBattleState, 0); // the opponent's arrival withdraws it
  // Slot 2 would be the next free one, so its staying empty shows that the record was passed over.
  HandleBattleMessage(219, U8(1) + I32(NpcId(1, 101)) + U8(2) + I32(700) + U16(0) + U8(0));
  EXPECT_EQ(f().Players[2].Present, 0); // NPC ids are skipped
}

TEST_F(BattleReceive, AWaitingPlayerTakesItsOrganisationAndStatusFlagsFromTheWorld) {
  Stand(f().Players[0], kOwnId, 1, 5, 5);
  Tzu_Man *man = zu_ManManager->GetMan(zu_ManManager->IndexOfId(20002));
  ASSERT_NE(man, nullptr);
  man->Player->orgId = 33;
  // Only the value 1 counts as a state. Kind 23 with 5 and kind 15 with 9 therefore stay at the
  // mask's 0, while kinds 21 and 24 are set.
  man->ConditionEffects = {1, 0, 5, 1, 0, 0, 0, 9, 9}; // kinds 21-27, then 15 and 19
  HandleBattleMessage(219, U8(1) + I32(20002) + U8(2) + I32(700) + U16(0) + U8(0));
  const Human &p = f().Players[1];
  EXPECT_EQ(p.OrgId, 33);
  EXPECT_EQ(p.Status[21], 1);
  EXPECT_EQ(p.Status[22], 0);
  EXPECT_EQ(p.Status[23], 0); // an effect step, not a state: the mask's 0 stands
  EXPECT_EQ(p.Status[24], 1);
  EXPECT_EQ(p.Status[15], 0);
}

TEST_F(BattleReceive, CampRecordsChangeOnlyTheFightersTheyName) {
  f().FighterCapacity = 10;
  Stand(f().Players[0], kOwnId, 1, 5, 5);
  Stand(f().Npcs[4], NpcId(4, 101), 2, 6, 6);
  // Two records of id and camp. The second names nobody and is skipped without stopping the
  // message or touching another fighter.
  HandleBattleMessage(214, I32(NpcId(4, 101)) + U8(3) + I32(55555) + U8(2));
  EXPECT_EQ(f().Npcs[4].Camp, 3);
  EXPECT_EQ(f().HighestCamp, 3);
  EXPECT_EQ(f().RosterChanged, 1);
  HandleBattleMessage(218, ""); // a later message leaves the flags up
  EXPECT_EQ(f().RosterChanged, 1);
  EXPECT_EQ(f().CampsChanged, 1);
}

// On the second game server a player fights under its home server's name
// (cut as the stage controller cuts it) and its own.
TEST_F(BattleReceive, OnTheSecondServerAPlayerIsNamedAfterItsHomeServer) {
  zu_ManManager->GetMan(zu_ManManager->IndexOfId(20002))->ServerName = "longserver";
  Connect();
  zu_Commute->useSecondSocket = true;
  HandleBattleMessage(220, Message220({Full({kOwnId}), Full({20002, 2, 14, 15, 5, 600})}));
  EXPECT_EQ(f().Players[1].Name, TruncateName("longserver") + " 侠客");
  // The check above calls TruncateName for its own expected value, so this one fixes independently
  // that the cut keeps the beginning of the name.
  EXPECT_EQ(TruncateName("longserver").substr(0, 5), "longs");
}

// The event battles borrow the caption of their home map for the bar while
// they last; the bar's own caption comes back with the end of the battle,
// however many rosters arrived.
TEST_F(BattleReceive, EventBattlesShowTheirHomeMapsCaptionUntilTheEnd) {
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_ControlForm->SceneName = "洛阳";
  std::string home;
  // The expected caption is asked from the scene controller instead of being written out, so the
  // test does not depend on its wording.
  zu_SceneCtrl->GetSceneName(3337, home);
  f().WarKind = 14;
  f().BattleMap = 645600;
  HandleBattleMessage(220, Message220({Full({kOwnId})}));
  // The second roster arrives while the borrowed caption is showing. Saving the bar's text again
  // at this point would overwrite the original, and leaving the battle could not bring it back.
  HandleBattleMessage(220, Message220({Full({20002, 2, 14, 15, 5, 600})}));
  EXPECT_EQ(zu_ControlForm->SceneName, home);
  EXPECT_EQ(f().SavedBarText, "洛阳");
  RO->LeaveBattle();
  EXPECT_EQ(zu_ControlForm->SceneName, "洛阳");
  zu_ControlForm.reset();
}

TEST_F(BattleReceive, OtherBattlesKeepTheBarsCaption) {
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_ControlForm->SceneName = "洛阳";
  f().WarKind = 14;
  // The war kind is the same as in the test before; the map number alone decides that no caption
  // is borrowed and none is saved.
  f().BattleMap = 645501;
  HandleBattleMessage(220, Message220({Full({kOwnId})}));
  EXPECT_EQ(zu_ControlForm->SceneName, "洛阳");
  EXPECT_EQ(f().SavedBarText, "");
  zu_ControlForm.reset();
}

// In the ranked battles of kind 28 the own fighter (220) and the waiting
// players (219) holding one of the three places are marked; the records of
// the other players on the field, other battles and other fighters are not.
TEST_F(BattleReceive, TheHoldersOfTheContestPlacesAreMarkedInTheRankedBattles) {
  zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
  AddWorldCharacter(20003, "Lina", 2, 3, 500);
  const struct {
    const char *what;
    uint8_t warKind;
    int32_t listedId;
    uint8_t own, arriving, waiting;
  } cases[] = {
      {"a player on the field holds a place", 28, 20002, 0, 0, 0},
      {"the own fighter holds a place", 28, kOwnId, 1, 0, 0},
      {"a waiting player holds a place", 28, 20003, 0, 0, 1},
      {"another battle kind", 27, kOwnId, 0, 0, 0},
      {"nobody holds a place", 28, 0, 0, 0, 0},
  };
  for (const auto &c : cases) {
    // The mark has to be cleared together with Present, or one left by an earlier case could be
    // taken for a result of this one.
    for (Human &h : f().Players)
      h.Present = h.Kind28Flag = 0;
    f().WarKind = c.warKind;
    zu_StageCtrl->ContestPlaces.places[1].roleId = c.listedId;
    // The roster must come before the waiting player: it fills slots 0 and 1, which leaves slot 2
    // for 20003. On an empty field the waiting player would take slot 0.
    HandleBattleMessage(220, Message220({Full({kOwnId, 1, 10, 12}), Full({20002, 2, 14, 15})}));
    HandleBattleMessage(219, U8(1) + I32(20003) + U8(2) + I32(700) + U16(0) + U8(0));
    ASSERT_EQ(f().Players[2].FighterId, 20003) << c.what;
    EXPECT_EQ(f().Players[0].Kind28Flag, c.own) << c.what;
    EXPECT_EQ(f().Players[1].Kind28Flag, c.arriving) << c.what;
    EXPECT_EQ(f().Players[2].Kind28Flag, c.waiting) << c.what;
  }
  zu_StageCtrl.reset();
}
