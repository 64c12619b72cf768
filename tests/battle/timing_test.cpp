// The timing messages: 213 gives the fighters their action interval and move
// range (with the war kinds' fixed values), 198 is the go-ahead and 223
// fills the own gauge.
#include <gtest/gtest.h>

#include "battle/tro_receive.h"
#include "battle_fixture.h"
#include "hud/controlbar/zu_controlform.h"
#include "scene/zu_scene.h"
#include "shell/stage/zu_stage.h"
#include "world/role/zu_role.h"

using namespace zu;
using zu::test::I32;
using zu::test::U16;
using zu::test::U8;

namespace {

// Two players of the same side stand in slots 0 and 1, the own fighter in slot 0. The control bar,
// scene, role and stage objects are globals that single tests create; TearDown drops them so that
// their flags and lists don't reach the next test.
class BattleTiming : public zu::test::BattleTest {
protected:
  void SetUp() override {
    BattleTest::SetUp();
    f().FighterCapacity = 50;
    Stand(f().Players[0], kOwnId, 1, 20, 20);
    Stand(f().Players[1], kOwnId + 1, 1, 21, 20);
    f().PlayerCount = 2;
  }
  void TearDown() override {
    zu_ControlForm.reset();
    zu_SceneCtrl.reset();
    zu_Role.reset();
    zu_StageCtrl.reset();
    BattleTest::TearDown();
  }

  static std::string Record(int32_t id, uint8_t interval, uint8_t range) { return I32(id) + U8(interval) + U8(range); }
  // Joins a 16-bit record count and the records, each a 4-byte id, an interval byte and a range
  // byte. A negative count stands for the true number; any other value is sent as given, so a test
  // can announce more records than follow.
  static std::string Message(std::initializer_list<std::string> records, int count = -1) {
    std::string m = U16(static_cast<uint16_t>(count < 0 ? records.size() : count));
    for (const std::string &r : records)
      m += r;
    return m;
  }
  Human &own() { return f().Players[0]; }
};

TEST_F(BattleTiming, PlayersTakeTheRecordsValuesAndTheirTimers) {
  HandleBattleMessage(213, Message({Record(kOwnId, 30, 4), Record(kOwnId + 1, 25, 2)}));
  EXPECT_EQ(own().ActionInterval, 30);
  // The record's interval goes into two fields; BaseInterval keeps it when ActionInterval is
  // changed later, as the haste test shows.
  EXPECT_EQ(own().BaseInterval, 30);
  EXPECT_EQ(own().MoveRange, 4);
  EXPECT_EQ(f().Players[1].ActionInterval, 25);
  EXPECT_EQ(f().Players[1].MoveRange, 2);
  EXPECT_TRUE(own().GunTimer && own().HintTimer && own().MarkPicture);
  const auto first = own().GunTimer;
  HandleBattleMessage(213, Message({Record(kOwnId, 30, 4)}));
  EXPECT_NE(own().GunTimer, first) << "a second message makes new timers";
}

TEST_F(BattleTiming, WarKindsFixTheValues) {
  struct Case {
    uint8_t war;
    uint8_t rank;
    int32_t interval, range, maxLife;
  };
  for (const Case &c : {Case{15, 0, 20, 4, 1000}, Case{5, 1, 45, 6, 100}, Case{5, 2, 45, 6, 100},
                        Case{5, 3, 30, 7, 100}, Case{1, 1, 30, 7, 100}}) {
    f().WarKind = c.war;
    own().HqRank = c.rank;
    // Life and range are put back in every round, so that the 1000 of war kind 15 or the range of
    // the case before can't satisfy the next one. The record stays at 30 and 7, which makes any
    // other result the war kind's own value.
    own().MaxLife = 100;
    own().MoveRange = 0;
    HandleBattleMessage(213, Message({Record(kOwnId, 30, 7)}));
    EXPECT_EQ(own().ActionInterval, c.interval) << int(c.war) << "/" << int(c.rank);
    EXPECT_EQ(own().MoveRange, c.range) << int(c.war) << "/" << int(c.rank);
    EXPECT_EQ(own().MaxLife, c.maxLife) << int(c.war) << "/" << int(c.rank);
  }
}

TEST_F(BattleTiming, TheHeavyItemHalvesTheOwnMoveRange) {
  zu_StageCtrl = std::make_unique<Tzu_StageCtrl>();
  zu_StageCtrl->battleItemActive = true;
  HandleBattleMessage(213, Message({Record(kOwnId, 30, 7), Record(kOwnId + 1, 30, 7)}));
  // Integer halving: 7 / 2 gives 3. The full 7 is kept in battleItemSpeed.
  EXPECT_EQ(own().MoveRange, 3);
  EXPECT_EQ(zu_StageCtrl->battleItemSpeed, 7);
  EXPECT_EQ(f().Players[1].MoveRange, 7) << "only the own fighter carries it";
}

TEST_F(BattleTiming, HasteLetsTheOwnFighterActAtOnce) {
  zu_Role = std::make_unique<Tzu_Role>();
  zu_Role->hasteFlag = 1;
  HandleBattleMessage(213, Message({Record(kOwnId, 30, 4), Record(kOwnId + 1, 25, 2)}));
  EXPECT_EQ(own().ActionInterval, 1);
  EXPECT_EQ(own().BaseInterval, 30) << "the go-ahead restores the interval the server gave";
  EXPECT_EQ(zu_Role->savedActionInterval, 30);
  EXPECT_EQ(f().Players[1].ActionInterval, 25) << "only the own fighter is hasted";
  zu_Role->hasteFlag = 0;
  // An interval of 32 instead of 30 shows whether the saved value is touched: without haste the
  // record goes straight to the fighter, and savedActionInterval keeps the 30 of the hasted
  // message.
  HandleBattleMessage(213, Message({Record(kOwnId, 32, 4)}));
  EXPECT_EQ(own().ActionInterval, 32);
  EXPECT_EQ(zu_Role->savedActionInterval, 30);
}

TEST_F(BattleTiming, TheContestListsGiveUnitTypeRankAndInterval) {
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_SceneCtrl->ActivityTeam[3] = {kOwnId + 1, 7};
  zu_SceneCtrl->SquadList[0] = {kOwnId + 9, 2, 1};
  zu_SceneCtrl->SquadList[5] = {kOwnId, 4, 2};
  // The own id stands in the squad list twice with different values, so the result tells which
  // entry counts: unit type 4 and rank 2 come from slot 5, while 6 and 3 would come from this one.
  // Slot 0 holds an id that isn't in the battle.
  zu_SceneCtrl->SquadList[6] = {kOwnId, 6, 3};
  f().WarKind = 13;
  // Differs from the 9 in the record below, so a kept range can be told from one that was taken
  // over.
  f().Players[1].MoveRange = 3;
  HandleBattleMessage(213, Message({Record(kOwnId, 30, 7), Record(kOwnId + 1, 25, 9)}));
  EXPECT_EQ(own().ActionInterval, 20);
  EXPECT_EQ(own().IntervalBackup, 20);
  EXPECT_EQ(own().UnitType, 4) << "the first entry of the id";
  EXPECT_EQ(own().TeamRank, 2);
  // Not in the squad: the record's interval, the move range it had, and the
  // pick list's unit type in any war kind.
  EXPECT_EQ(f().Players[1].ActionInterval, 25);
  EXPECT_EQ(f().Players[1].MoveRange, 3);
  EXPECT_EQ(f().Players[1].UnitType, 7);
}

TEST_F(BattleTiming, AnOwnedNpcTakesItsOwnersLifeFromTheControlBar) {
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_ControlForm->roleValues[1] = {kOwnId, 500};
  zu_ControlForm->roleValues[8] = {kOwnId, 700};
  // An entry with id 0 lies in wait for the NPC without an owner: if owner 0 were matched like a
  // real id, its life would become 900 instead of staying 100. Of the two entries with the own id,
  // the later one, 700, wins over 500.
  zu_ControlForm->roleValues[9] = {0, 900};
  struct Case {
    int32_t type, owner, maxLife;
  };
  for (const Case &c : {Case{60236, kOwnId, 700}, Case{60237, kOwnId, 700}, Case{60236, kOwnId + 1, 100},
                        Case{60236, 0, 100}, Case{60238, kOwnId, 100}}) {
    // An NPC's id is built from a base, its slot times 100000 and its type: slot 4 and type 60236
    // give 100460236. The slot in the id has to agree with the Npcs entry used below.
    const int32_t id = 100000000 + 4 * 100000 + c.type;
    Human &npc = Stand(f().Npcs[4], id, 2, 10, 10);
    npc.TypeId = c.type;
    npc.OwnerId = c.owner;
    HandleBattleMessage(213, Message({Record(id, 30, 3)}));
    EXPECT_EQ(npc.MaxLife, c.maxLife) << c.type << "/" << c.owner;
  }
}

TEST_F(BattleTiming, NpcTypesOfTheWarKindsGetTheirValues) {
  struct Case {
    uint8_t war;
    int32_t type;
    int32_t interval, range, artRange, maxLife;
  };
  for (const Case &c : {Case{13, 58090, 30, 5, 5, 100}, Case{13, 58058, 30, 6, 6, 100}, Case{13, 58067, 30, 5, 6, 100},
                        Case{14, 60720, 1, 3, 0, 100}, Case{15, 44005, 30, 3, 0, 100000},
                        Case{29, 60991, 24, 3, 0, 100}, Case{1, 58090, 30, 3, 0, 100}}) {
    f().WarKind = c.war;
    const int32_t id = 100000000 + 4 * 100000 + c.type;
    Human &npc = Stand(f().Npcs[4], id, 2, 10, 10);
    // Starting from 0 makes an expected art range of 0 mean that the message left it alone. The
    // last case repeats type 58090 in war kind 1 and gets the plain record values, so the type
    // alone decides nothing.
    npc.ArtRange = 0;
    HandleBattleMessage(213, Message({Record(id, 30, 3)}));
    EXPECT_EQ(npc.ActionInterval, c.interval) << c.type;
    EXPECT_EQ(npc.MoveRange, c.range) << c.type;
    EXPECT_EQ(npc.ArtRange, c.artRange) << c.type;
    EXPECT_EQ(npc.MaxLife, c.maxLife) << c.type;
  }
}

TEST_F(BattleTiming, MissingRecordsAreSkippedAndACutRecordEndsTheMessage) {
  // Three records announced, one present: the others read id 0.
  HandleBattleMessage(213, Message({Record(kOwnId, 30, 4)}, 3));
  EXPECT_EQ(own().MoveRange, 4);
  // The second record lacks its move range byte: the first one stays set.
  const std::string cut = Message({Record(kOwnId, 31, 5), I32(kOwnId + 1) + U8(9)});
  // Records take effect one by one as they are read, so the first keeps its range of 5. Of the
  // second, the id and the interval 9 are present, yet the interval stays 0: a fighter is changed
  // after its whole record has been read, not field by field.
  HandleBattleMessage(213, cut);
  EXPECT_EQ(own().MoveRange, 5);
  EXPECT_EQ(f().Players[1].ActionInterval, 0);
  // An unknown fighter is skipped.
  HandleBattleMessage(213, Message({Record(kOwnId + 7, 30, 9), Record(100000000 + 9 * 100000 + 5, 30, 9)}));
  // Neither the unknown player nor the NPC id of slot 9 may fall back on another fighter; a range
  // of 9 here would mean that one did.
  EXPECT_EQ(own().MoveRange, 5);
}

TEST_F(BattleTiming, TheGoAheadAndTheFullGauge) {
  f().WarKind = 15;
  own().ActionInterval = 30;
  own().Action = 3;
  HandleBattleMessage(198, "");
  EXPECT_EQ(own().ActionInterval, 1);
  EXPECT_EQ(own().GoAhead, 0) << "not a synchronised battle";
  EXPECT_EQ(own().Action, 0);
  own().Gauge = 5;
  HandleBattleMessage(223, "");
  EXPECT_EQ(own().Gauge, 43);
  // Another fighter in slot 0: no go-ahead.
  own().FighterId = kOwnId + 5;
  // Put back to 30, since the first go-ahead left 1 and a second one would go unnoticed.
  own().ActionInterval = 30;
  HandleBattleMessage(198, "");
  EXPECT_EQ(own().ActionInterval, 30);
}

} // namespace
