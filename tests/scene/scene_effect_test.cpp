// The scene effect interpreter and the door effect.
#include "scene_fixture.h"

#include <algorithm>

#include "base/le.h"
#include "battle/tro.h"
#include "data/tables/zu_npctable.h"
#include "features/services/tdul_store.h"
#include "features/services/tmox_highlevelskill.h"
#include "res/zu_file.h"
#include "support/data_root.h"
#include "support/event_builders.h"
#include "support/res_builders.h"
#include "world/npcs/zu_hunter.h"
#include "world/npcs/zu_npc.h"
#include "world/people/zu_group.h"
#include "world/people/zu_horse.h"
#include "world/registries/tzu_playermanager.h"

namespace zu::test {
namespace {

// Queues scene effects by hand, runs them through RunEffect or a frame's Update, and checks the
// requests, system lines and scene flags that result. An effect either ends and leaves the queue,
// or stays at its head with EffectBusy set until something answers it, so EffectCount tells which
// of the two happened. The battle tests also call the scene's prepare and set-up methods directly
// and read the result from RO and RO_Fight. Much of the state sits in globals such as Dul_Event,
// RO_Fight and zu_Role, so tests that build their own managers reset them at the end.
class SceneEffect : public SceneTest {
protected:
  // The base set-up runs first because the lines after it already use own() and scene(). The
  // character's scene and the displayed scene are both 1000, so a door counts as leading elsewhere
  // or staying here by its target alone.
  void SetUp() override {
    SceneTest::SetUp();
    Dul_Event = std::make_unique<TDul_EventPack>();
    own().Scene = 1000;
    scene().SceneNo = 1000;
  }
  // Hands back the queued entry itself, so a test fills in the remaining fields after queueing.
  // That works because nothing reads them before RunEffect or Update is called.
  TDul_Effect &Queue(uint8_t kind) {
    TDul_Effect *e = scene().AddEffect(nullptr);
    e->Kind = kind;
    return *e;
  }
  // Queues a kind 3 effect. The coordinates are cells, not pixels: the scene turns them into
  // points with the cell size of the target scene, so the same cell gives different points in
  // different scenes.
  TDul_Effect &Door(int32_t scene, int32_t x, int32_t y, uint8_t facing) {
    TDul_Effect &e = Queue(3);
    e.TargetScene = scene;
    e.TargetX = x;
    e.TargetY = y;
    e.TargetByte = facing;
    return e;
  }
};

// The flag is raised by hand with nothing queued, a state in which no effect could ever finish and
// lower it. RunEffect has to clear it by itself.
TEST_F(SceneEffect, EmptyQueueClearsTheBusyFlag) {
  scene().EffectBusy = 1;
  scene().RunEffect();
  EXPECT_EQ(scene().EffectBusy, 0);
  EXPECT_EQ(scene().EffectCount, 0);
}

TEST_F(SceneEffect, UpdateRunsOneEffectPerFrameAndEndsTheQuietKinds) {
  // Eight kinds that finish in a single run without a request, so the count drops by exactly one
  // per frame: 7 after the first Update and 0 after seven more.
  for (uint8_t kind : {0, 4, 6, 13, 24, 33, 36, 200})
    Queue(kind);
  scene().Update();
  EXPECT_EQ(scene().EffectCount, 7) << "one effect per frame";
  for (int i = 0; i < 7; ++i)
    scene().Update();
  EXPECT_EQ(scene().EffectCount, 0);
  EXPECT_EQ(scene().EffectBusy, 0);
  EXPECT_TRUE(QueuedIds().empty());
}

TEST_F(SceneEffect, SystemTextIsShownOnlyOnce) {
  std::string entry = BuildTextEntry({{77, "前方有山贼出没"}});
  ASSERT_TRUE(TDul_EventPack::ReadTexts(std::vector<uint8_t>(entry.begin(), entry.end()), Dul_Event->TextIndex,
                                        Dul_Event->TextData));
  // Value2 names the text by its id, 77 in the table built above. Both effects are used up, but
  // the second adds no line because that text was already shown.
  Queue(14).Value2 = 77;
  Queue(14).Value2 = 77;
  scene().RunEffect();
  scene().RunEffect();
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"前方有山贼出没"});
  EXPECT_EQ(scene().EffectCount, 0);
}

TEST_F(SceneEffect, EventStepAndDiceRequests) {
  // Kind 22 finishes as soon as its request 111 is out, while kind 25 below sends one request and
  // then holds the queue.
  TDul_Effect &step = Queue(22);
  step.EventIndex = 5;
  step.Index = 9;
  scene().RunEffect();
  EXPECT_EQ(QueuedIds(), std::vector<uint8_t>{111});
  EXPECT_EQ(scene().EffectCount, 0) << "kind 22 ends";
  Queue(25);
  scene().RunEffect();
  EXPECT_EQ(QueuedIds().size(), 1u);
  EXPECT_EQ(scene().EffectBusy, 1) << "the dice effect stays until the table answers";
}

TEST_F(SceneEffect, EventBattleGates) {
  struct Case {
    const char *what;
    int32_t roleId;
    uint8_t shape;
    bool team, leader;
    int32_t warValue;
    bool sent;
    const char *line;
    // The defaults let the rows above the school cases leave out both fields: they run with school
    // 0 and an NPC without a name, so no contest rule can match them.
    uint16_t school = 0;
    const char *npcName = "";
  };
  Tzu_Group group(10001, "队");
  Tzu_Player player(20001);
  own().Player = &player;
  const Case cases[] = {
      {"a game master", 100, 1, false, false, 0, false, nullptr},
      {"a team member", 20001, 1, true, false, 0, false, nullptr},
      {"a leader at the disbanding battle", 20001, 1, true, true, 46099, false, "请解散队伍"},
      {"anyone else", 20001, 1, false, false, 7, true, nullptr},
      {"the own school's contest battle", 20001, 1, false, false, 24029, false, "目前非报名时间", 10},
      {"another school's contest battle", 20001, 1, false, false, 24029, true, nullptr, 12},
      {"the contest sign-up of school 21", 20001, 1, false, false, 7, false, "目前非报名时间", 21, "门派比武"},
      {"the contest sign-up of school 22", 20001, 1, false, false, 7, false, "目前非报名时间", 22, "明教门派比武报名"},
      {"school 22 at another school's sign-up", 20001, 1, false, false, 7, true, nullptr, 22, "门派比武"},
  };
  for (const Case &c : cases) {
    note.systemLines.clear();
    // The contest rules compare the player's school with the battle or the NPC's name. Battle
    // 24029 is refused to school 10 but sent for school 12, and school 22 is refused only at the
    // sign-up that carries its own name.
    player.schoolId = c.school;
    Tzu_NPC npc;
    npc.Name = c.npcName;
    own().RoleId = c.roleId;
    own().SetShape(c.shape);
    own().Team = c.team ? &group : nullptr;
    own().IsTeamLeader = c.leader;
    // A row that sends its battle leaves this at 1, so it goes back to 0 before the next row is
    // judged.
    scene().BattlePending = 0;
    // Starts away from zero so that the check for 0 after a sent battle proves the battle cleared
    // it.
    zu_Role->EncounterDistance = 500;
    TDul_Effect *e = scene().AddEffect(&npc);
    e->Kind = 2;
    e->War.Value = c.warValue;
    scene().RunEffect();
    const std::vector<uint8_t> ids = QueuedIds();
    EXPECT_EQ(!ids.empty() && ids[0] == 111, c.sent) << c.what;
    EXPECT_EQ(scene().BattlePending, c.sent ? 1 : 0) << c.what;
    EXPECT_EQ(scene().EffectCount, c.sent ? 1 : 0) << c.what << ": the battle keeps its effect";
    if (c.sent) {
      EXPECT_EQ(zu_Role->EncounterDistance, 0) << c.what;
    }
    EXPECT_EQ(SystemLines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{}) << c.what;
    // A sent battle keeps its effect in the queue, and that effect was added with the address of
    // this pass's npc. The queue is emptied before npc goes out of scope and before the next row
    // counts effects.
    scene().ClearEffects();
  }
  // Both pointers refer to locals of this test, so they are cleared before group and player are
  // destroyed.
  own().Team = nullptr;
  own().Player = nullptr;
}

// The battle request that follows an event battle's step: the event's own
// battle map with the limits stored for it, a hunter's side, or the
// ordinary ground with the options of the battle description.
TEST_F(SceneEffect, EventBattleRequestsTheBattleOfItsEffect) {
  const TestDataRoot root;
  // Fifty-two zero bytes with only byte 16 set, stored as entry 5601. Battle 5602 has no entry,
  // and the difference shows in the request: options 6 and 7 are 1 and 3 with the limits, 0 and 1
  // without.
  std::string limits(2 * 26, '\0');
  limits[16] = 1;
  ASSERT_TRUE(WriteMrgPackage(DataRoot + "rol/Lim.mrg", {{"5601", LzssEncodeLiterals(limits, true)}}));
  RO = std::make_unique<TRO>();
  Dul_objArray = std::make_unique<TDul_objArray>();
  // Trigger object 9 is the source that the hunter row names below; the other rows use -1, no
  // object.
  Dul_objArray->Item(9).objType = 3;
  zu_HunterManager = std::make_unique<Tzu_HunterManager>();
  zu_HunterManager->LastCaughtId = 7;
  own().RoleId = 20001;
  struct Case {
    const char *what;
    int32_t warValue;
    uint8_t byte13;
    bool fromHunter;
    uint8_t targetSide, groundSource, option6, option7;
    uint8_t eventBattle;
  };
  const Case cases[] = {
      {"a battle map with limits", 5601, 0, false, 0, 3, 1, 3, 1},
      {"a battle map without limits", 5602, 0, false, 0, 3, 0, 1, 1},
      {"the ground here, with the description's options", 0, 1, false, 0, 4, 1, 3, 0},
      {"a hunter's battle", 0, 0, true, 2, 4, 0, 0, 0},
  };
  for (const Case &c : cases) {
    // The same table entry serves each row, so both battle fields are written every time. The
    // queued effect gets a copy of the description plus the index 12, which comes back in the
    // request.
    TDul_Effect &effect = Dul_Event->EffectTable.Item(12);
    effect.War.Value = c.warValue;
    effect.War.Byte13 = c.byte13;
    Dul_Event->FromHunter = c.fromHunter;
    Dul_Event->SourceNpc = TDul_Source{nullptr, c.fromHunter ? 9 : -1};
    TDul_Effect &e = Queue(2);
    e.War = effect.War;
    e.Index = 12;
    scene().RunEffect();
    const std::vector<std::string> sent = TakeQueued();
    // The event step 111 goes out before the battle request 48. The order matters, since the
    // checks below read the second request by position.
    ASSERT_EQ(sent.size(), 2u) << c.what;
    EXPECT_EQ(static_cast<uint8_t>(sent[0].at(0)), 111) << c.what;
    // 48: target (4), request kind, option 5, target side, ground source,
    // option 6, option 7, the ground value (4), the seed (4), the effect (2).
    const std::string &r = sent[1];
    ASSERT_GE(r.size(), 20u) << c.what;
    // Byte 0 is the request id, so the listed fields start at 1: target 1 to 4, request kind 5,
    // option 5 at 6, ground value 11 to 14, seed 15 to 18, effect 19 and 20. The hunter's id
    // follows at 21.
    EXPECT_EQ(static_cast<uint8_t>(r[0]), 48) << c.what;
    EXPECT_EQ(static_cast<uint8_t>(r[5]), 1) << c.what;
    EXPECT_EQ(static_cast<uint8_t>(r[7]), c.targetSide) << c.what;
    EXPECT_EQ(static_cast<uint8_t>(r[8]), c.groundSource) << c.what;
    EXPECT_EQ(static_cast<uint8_t>(r[9]), c.option6) << c.what;
    EXPECT_EQ(static_cast<uint8_t>(r[10]), c.option7) << c.what;
    // Rows with battle value 0 are fought on the ground here, so their ground value is not the
    // battle's number and is left unchecked.
    if (c.warValue != 0) {
      EXPECT_EQ(GetU32LE(reinterpret_cast<const uint8_t *>(r.data()) + 11), static_cast<uint32_t>(c.warValue))
          << c.what;
    }
    EXPECT_EQ(GetU16LE(reinterpret_cast<const uint8_t *>(r.data()) + 19), 12) << c.what;
    // A hunter's battle carries the hunter that caught the own character.
    EXPECT_EQ(GetU16LE(reinterpret_cast<const uint8_t *>(r.data()) + 21), c.fromHunter ? 7 : 0) << c.what;
    EXPECT_EQ(scene().EventBattle, c.eventBattle) << c.what;
    scene().ClearEffects();
  }
  zu_HunterManager.reset();
  Dul_objArray.reset();
  RO.reset();
}

// The sea ground: a field battle takes it on scene 1801, an event's battle
// also on the sea scenes 9800..9899 except 9851 and 9852; elsewhere the
// ground follows the scene's kind.
TEST_F(SceneEffect, BattlesOnTheSeaAreFoughtOnTheSeaGround) {
  RO = std::make_unique<TRO>();
  const struct {
    uint16_t scene;
    bool field, sea;
  } cases[] = {{1801, true, true},  {9820, true, false},  {1000, true, false},  {1801, false, true},
               {9820, false, true}, {9852, false, false}, {9851, false, false}, {1000, false, false}};
  for (const auto &c : cases) {
    scene().SceneNo = c.scene;
    // Emptied on each pass so that a sea ground left by the previous scene cannot satisfy the
    // check for this one.
    RO->BattleRequest = {};
    // Declared inside the loop because PrepareFieldBattle changes it through the reference: 5
    // becomes 100000005. The event call takes no target, so there it stays 5.
    int32_t target = 5;
    if (c.field)
      scene().PrepareFieldBattle(target, 1, 2, 0, 3, 4);
    else
      scene().PrepareEventBattle(1, 2, 0, 3, 4);
    const TRO::TBattleRequest &r = RO->BattleRequest;
    EXPECT_EQ(r.GroundSource == 8 && r.GroundValue == 990200, c.sea) << c.scene << (c.field ? " field" : " event");
    // Packs the four options into one decimal number, 1 * 1000 + 2 * 100 + 3 * 10 + 4 = 1234, so
    // two swapped arguments would show. The side, passed as 0 between them, is not part of it.
    EXPECT_EQ(r.RequestKind * 1000 + r.Option5 * 100 + r.Option6 * 10 + r.Option7, 1234) << c.scene;
    // A field battle against an NPC (side 0) raises the target's id.
    EXPECT_EQ(target, c.field ? 100000005 : 5) << c.scene;
  }
  RO.reset();
}

// Message 209's ordinary battle: one opponent named after the trigger
// object that met the player, else after the NPC table; none while the
// event waits for the result or the opponents are not listed.
TEST_F(SceneEffect, AnOrdinaryBattleListsItsOneOpponent) {
  RO_Fight = std::make_unique<TRO_Fight>();
  Dul_objArray = std::make_unique<TDul_objArray>();
  Dul_objArray->Item(7).Name = "山洞守卫";
  zu_NpcTable = std::make_unique<NpcTable>();
  zu_NpcTable->records[5].setShortString(2, 20, "山贼");
  // One slot for each 16-bit NPC number, giving its record in the table. Number 101 leads to
  // record 5, where the name was just written.
  zu_NpcIdIndex.assign(65536, 0);
  zu_NpcIdIndex[101] = 5;
  const struct {
    const char *what;
    uint8_t opponentMode, resultMode;
    uint16_t object;
    const char *name; // nullptr: no opponent listed
  } cases[] = {
      {"named by the object", 0, 0, 7, "山洞守卫"},
      {"named by the NPC table", 2, 0, 0, "山贼"},
      {"mode 1 lists none", 1, 0, 7, nullptr},
      {"mode 3 lists none", 3, 0, 7, nullptr},
      {"an awaited result lists none", 0, 5, 7, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // The same call is used for all rows; only the opponent mode, the result mode and the object
    // differ. The 9 ends up in byte 16 of side A, 5000 as the battle map and 77 as the battle
    // parameter.
    scene().SetUpFieldBattle(200101, true, 4, c.opponentMode, 3, 9, c.resultMode, 5000, 77, c.object);
    const TRO_Fight::StartValues &v = RO_Fight->Start;
    EXPECT_EQ(v.StartFlag, 1);
    EXPECT_EQ(v.SideByte, 4);
    EXPECT_EQ(v.OpponentId, 200101);
    EXPECT_EQ(v.BattleParam, 77);
    EXPECT_EQ(RO_Fight->WarKind, 3);
    EXPECT_EQ(RO_Fight->BattleMap, 5000);
    // The side records start zeroed and get only the bytes expected to be set, so comparing them
    // whole also proves that the rest stayed zero.
    TRO_Fight::SideRecord a{}, b{};
    a[1] = 1;
    a[16] = 9;
    b[0] = 1;
    EXPECT_EQ(v.SideA, a);
    EXPECT_EQ(v.SideB, b);
    // An ordinary battle is won by eliminating the others, lost by falling.
    const BattleRules &r = RO_Fight->Rules;
    EXPECT_EQ(r.WinOnElimination, 1);
    EXPECT_EQ(r.LoseOnOwnFall, 1);
    EXPECT_EQ(r.WinNpcType + r.LoseNpcType + r.WinAfterSeconds + r.LoseAfterSeconds, 0);
    if (!c.name) {
      EXPECT_TRUE(v.Opponents.empty());
      EXPECT_EQ(v.OpponentTotal, 0);
      continue;
    }
    ASSERT_EQ(v.Opponents.size(), 1u);
    // The listed id is the opponent's with 100000000 added, 200101 becoming 100200101, while the
    // NPC number is 101. Object 0 in the second row has no name to give, so the table's name is
    // used.
    EXPECT_EQ(v.Opponents[0].Id, 100200101);
    EXPECT_EQ(v.Opponents[0].NpcNumber, 101);
    EXPECT_EQ(v.Opponents[0].ObjectIndex, c.object);
    EXPECT_EQ(v.Opponents[0].Name, c.name);
    EXPECT_EQ(v.Opponents[0].Count, 1);
    EXPECT_EQ(v.OpponentTotal, 1);
  }
  // Headquarters wars: the war number names the headquarters scene and the
  // own character is the opponent.
  const struct {
    uint8_t kind;
    int32_t value, map;
    bool ownOpponent;
  } wars[] = {{13, 999902, 9602, true}, {13, 13600, 136, false},  {11, 999914, 9604, true},
              {15, 999911, 9601, true}, {12, 999903, 9603, true}, {12, 999914, 999914, false}};
  // The mapping depends on both kind and value. Kind 11 turns 999914 into scene 9604, but kind 12
  // leaves the same value as it is and keeps opponent 55. Kind 13 with 13600 gives map 136, also
  // with the opponent unchanged.
  for (const auto &w : wars) {
    scene().SetUpFieldBattle(55, false, 0, 1, w.kind, 0, 0, w.value, 0, 0);
    EXPECT_EQ(RO_Fight->BattleMap, w.map) << int{w.kind} << " " << w.value;
    EXPECT_EQ(RO_Fight->Start.OpponentId, w.ownOpponent ? own().RoleId : 55) << int{w.kind} << " " << w.value;
  }
  zu_NpcIdIndex.clear();
  zu_NpcTable.reset();
  Dul_objArray.reset();
  RO_Fight.reset();
}

// The battle of an event's effect: the two sides and the opponents come
// from the effect's battle description, and the event pack learns what to
// run after it.
TEST_F(SceneEffect, AnEventBattleTakesItsSidesOpponentsAndFollowUps) {
  RO_Fight = std::make_unique<TRO_Fight>();
  TDul_War &w = Dul_Event->EffectTable.Item(12).War;
  // The first number of each row picks the rule it fills, and the values land at fixed bytes of
  // side A. Row 1 puts -3 in bytes 2 and 3, row 2 puts 0x1234 in bytes 5 and 6, low byte first.
  // Row 9 matches no rule and leaves no trace.
  w.Texts2 = {{1, -3, 0, 0, 0}, {2, 0, 0x1234, 0, 0}, {9, 5, 5, 5, 5}};
  // Side B is filled the same way with five rules. Rule 2 keeps only the low byte, 0x105 giving 5
  // in byte 4, while rule 5 spreads 0x01020304 over bytes 12 to 15 as 4, 3, 2, 1.
  w.Texts1 = {{1, 7, 0, 0, 0}, {2, 0, 0x105, 0, 0}, {3, 0, 0x4321, 0, 0}, {4, 0, 0, 6, 8}, {5, 2, 0x01020304, 0, 0}};
  w.Byte12 = 3;
  w.Byte13 = 1;
  w.Value22 = 9;
  w.Enemies = {{101, "山贼", 0, 1, 2}, {102, "山贼头目", 0, 0, 3}};
  w.WinEvent = 40;
  w.LoseEvent = 41;
  // One above the limit: with 501 both enemies are listed, with 500 further down just one.
  zu_Role->CombatExp = 501;
  scene().SetUpEventBattle(9, 0, 12, 66, 2, 1, 300, 1, 5, 0, 0);
  const TRO_Fight::StartValues &v = RO_Fight->Start;
  EXPECT_EQ(v.StartFlag, 1);
  EXPECT_EQ(v.EffectIndex, 12);
  EXPECT_EQ(v.BattleParam, 66);
  TRO_Fight::SideRecord a{}, b{};
  a[1] = 1;
  a[2] = 0xFD, a[3] = 0xFF; // -3
  a[5] = 0x34, a[6] = 0x12;
  a[16] = 5;
  b[0] = 1;
  b[2] = 7;
  b[4] = 5;
  b[5] = 0x21, b[6] = 0x43;
  b[7] = 6, b[8] = 8;
  b[10] = 2;
  b[12] = 4, b[13] = 3, b[14] = 2, b[15] = 1;
  EXPECT_EQ(v.SideA, a);
  EXPECT_EQ(v.SideB, b);
  // Side A holds the winning rules, side B the losing ones.
  const BattleRules &r = RO_Fight->Rules;
  EXPECT_EQ(r.WinOnElimination, 1);
  // The -3 of the first winning row read as an unsigned 16-bit number: 65536 - 3 = 0xFFFD.
  EXPECT_EQ(r.WinNpcType, 0xFFFD);
  EXPECT_EQ(r.WinAfterSeconds, 0x1234);
  EXPECT_EQ(r.LoseOnOwnFall, 1);
  EXPECT_EQ(r.LoseNpcType, 7);
  EXPECT_EQ(r.LoseAfterSeconds, 0x4321);
  EXPECT_EQ(r.LoseCellX, 6);
  EXPECT_EQ(r.LoseCellY, 8);
  EXPECT_EQ(r.LoseLifeType, 2);
  EXPECT_EQ(r.LoseLifeAtMost, 0x01020304);
  EXPECT_EQ(v.WarLevel, 3);
  EXPECT_EQ(v.WarOption, 9);
  ASSERT_EQ(v.Opponents.size(), 2u);
  EXPECT_EQ(v.Opponents[1].NpcNumber, 102);
  EXPECT_EQ(v.Opponents[1].Name, "山贼头目");
  EXPECT_EQ(v.Opponents[1].Count, 3);
  // The total adds up the counts of the enemies, 2 + 3, and is not the number of entries.
  EXPECT_EQ(v.OpponentTotal, 5);
  EXPECT_EQ(Dul_Event->PendingWinEvent, 40);
  EXPECT_EQ(Dul_Event->PendingLoseEvent, 41);
  EXPECT_TRUE(Dul_Event->FWaitResult);
  // The last byte follows the wait for a result: 2 here, where follow-up events are pending, and 1
  // in the later calls that await nothing.
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x24\x05\x02", 3)});
  // Little combat experience and nobody along: one opponent, total 1.
  zu_Role->CombatExp = 500;
  scene().SetUpEventBattle(9, 0, 12, 66, 2, 1, 300, 1, 5, 0, 0);
  ASSERT_EQ(RO_Fight->Start.Opponents.size(), 1u);
  EXPECT_EQ(RO_Fight->Start.OpponentTotal, 1);
  // Drops this call's requests so that the next comparison sees only its own.
  TakeQueued();
  // A battle kind without listed opponents, and an event without follow-ups:
  // nothing is awaited.
  w.WinEvent = w.LoseEvent = -1;
  // The follow-up events are now -1, meaning none, and the eighth argument is 2 instead of 1,
  // which leaves the opponents unlisted even though the description still names two.
  scene().SetUpEventBattle(9, 0, 12, 66, 2, 1, 300, 2, 5, 0, 0);
  EXPECT_TRUE(RO_Fight->Start.Opponents.empty());
  EXPECT_FALSE(Dul_Event->FWaitResult);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x24\x05\x01", 3)});
  // A result the server gives on maps 5601..5708: without pending events
  // the set-up ends with the dialogue closed.
  scene().SetUpEventBattle(9, 0, 12, 66, 2, 1, 5601, 1, 5, 5, 0);
  EXPECT_FALSE(Dul_Event->FWaitResult);
  EXPECT_EQ(TakeQueued(), std::vector<std::string>{std::string("\x24\x05\x01", 3)});
  RO_Fight.reset();
}

// Role id 100 counts as a game master, as in the battle gates above. Both command kinds then end
// in one run each instead of holding the queue.
TEST_F(SceneEffect, NpcCommandsOfAGameMasterOrMerchantEnd) {
  own().RoleId = 100;
  Queue(19).Value2 = 20;
  Queue(27).Value2 = 60;
  scene().RunEffect();
  scene().RunEffect();
  EXPECT_EQ(scene().EffectCount, 0);
  EXPECT_EQ(scene().EffectBusy, 0);
}

TEST_F(SceneEffect, SpareEffectCollectsPairs) {
  TDul_Effect &reset = Queue(32);
  reset.Value2 = 12;
  scene().RunEffect();
  EXPECT_EQ(Dul_Event->SpareEffect->Value2, 12);
  // Ends the kind 32 effect by hand so that the pair effect queued next is the one at the head.
  scene().EndCurrentEffect();
  TDul_Effect &pair = Queue(34);
  pair.Value2 = 3001;
  pair.Value1 = 4;
  scene().RunEffect();
  ASSERT_EQ(Dul_Event->SpareEffect->Pairs.size(), 1u);
  // The numbering of the fields runs against the order of the pair: Value2 becomes the text id and
  // Value1 the event index.
  EXPECT_EQ(Dul_Event->SpareEffect->Pairs[0].textId, 3001);
  EXPECT_EQ(Dul_Event->SpareEffect->Pairs[0].eventIndex, 4);
}

TEST_F(SceneEffect, DoorToAnotherSceneOfTheGroupAsksWithRequest93) {
  // Scene 1001 has 20-pixel cells: cell (3, 4) is the point (70, 90).
  Door(1001, 3, 4, 2);
  scene().RunEffect();
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], std::string("\x24\x05\x02", 3));
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 93);
  // Scene, x, y and facing, with the numbers low byte first: E9 03 is 1001, 46 00 is 70, 5A 00 is
  // 90. The explicit length of 7 is needed because the string holds zero bytes and would otherwise
  // end at the first one.
  EXPECT_EQ(sent[1].substr(1, 7), std::string("\xE9\x03\x46\x00\x5A\x00\x02", 7));
  EXPECT_EQ(scene().ChangePending, 1);
  EXPECT_EQ(scene().PendingScene, 1001);
  EXPECT_EQ(scene().PendingX, 70);
  EXPECT_EQ(scene().PendingY, 90);
  EXPECT_EQ(scene().LastDoorScene, 1001);
  EXPECT_EQ(scene().EffectCount, 0);
  EXPECT_EQ(scene().EffectBusy, 0);
  // A second door while the change is pending sends nothing.
  Door(1002, 1, 1, 0);
  // The refused door is still taken off the queue. If it stayed, it would block the effects behind
  // it until the change was over.
  scene().RunEffect();
  EXPECT_TRUE(QueuedIds().empty());
  EXPECT_EQ(scene().EffectCount, 0);
}

TEST_F(SceneEffect, DoorInTheSameScenePlacesTheCharacterOnTiles) {
  own().SetX(100);
  own().SetY(100);
  // Again the middle of the cell, now with 48-pixel cells: 3 * 48 + 24 = 168 and 4 * 48 + 24 =
  // 216. The character starts at (100, 100), so the move is visible.
  Door(1000, 3, 4, 6); // a 48-pixel tile scene: (168, 216)
  scene().RunEffect();
  EXPECT_EQ(own().X, 168);
  EXPECT_EQ(own().Y, 216);
  const std::vector<uint8_t> ids = QueuedIds();
  ASSERT_FALSE(ids.empty());
  EXPECT_EQ(ids[0], 18);
  EXPECT_EQ(scene().ChangePending, 0);
  EXPECT_EQ(scene().EffectCount, 0);
}

TEST_F(SceneEffect, DoorOutOfTheTownsStablesTheHorse) {
  own().Horse = std::make_unique<Tzu_Horse>(&own());
  own().Horse->Kind = 2;
  own().Horse->SetName("赤兔");
  own().Riding = 1;
  // An arbitrary value that must come back as KeptRoleByte, showing that the horse's attack is
  // saved along with its kind and name.
  zu_Role->HorseAttack = 23;
  // A town keeps the horse for after the change.
  Door(3000, 1, 1, 0);
  scene().RunEffect();
  EXPECT_TRUE(SystemLines().empty());
  EXPECT_EQ(zu_ManManager->HorseKept, 1);
  EXPECT_EQ(zu_ManManager->KeptRoleByte, 23);
  EXPECT_EQ(zu_ManManager->KeptHorseKind, 2);
  EXPECT_EQ(zu_ManManager->KeptHorseName, "赤兔");
  EXPECT_EQ(scene().PendingScene, 3000);
  TakeQueued();
  // Any other scene stables it: dismount, the line and request 159/4.
  zu_ManManager->HorseKept = 0;
  // The first door left a change pending, and a door met in that state is dropped without a
  // request. Without this reset the stabling would never be reached.
  scene().ChangePending = 0;
  Door(3001, 1, 1, 0);
  scene().RunEffect();
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"马匹寄放至马厩"});
  EXPECT_EQ(zu_ManManager->HorseKept, 0);
  bool stabled = false;
  // The stable request 159/4 goes out among the others of the door, so the whole list is searched
  // and no position is assumed.
  for (const std::string &r : TakeQueued())
    stabled = stabled || r == std::string("\x9F\x04", 2);
  EXPECT_TRUE(stabled);
  EXPECT_FALSE(zu_Role->HorseNeedsStable(9151));
  own().Horse.reset();
  EXPECT_FALSE(zu_Role->HorseNeedsStable(3001)) << "no horse, no stable";
}

TEST_F(SceneEffect, AShopEffectWaitsForItsWindowToClose) {
  Queue(10).Value2 = 3;
  // A kind that would end in one run. That the count stays at 2 after another Update shows the
  // open shop holds back everything behind it.
  Queue(0);
  scene().RunEffect();
  EXPECT_NE(ActiveStore, nullptr);
  EXPECT_EQ(QueuedIds(), std::vector<uint8_t>{9});
  EXPECT_EQ(scene().EffectCount, 2) << "the shop effect stays at the head";
  EXPECT_EQ(scene().EffectBusy, 1);
  scene().Update();
  EXPECT_EQ(scene().EffectCount, 2) << "nothing else runs meanwhile";
  ActiveStore.reset();
}

TEST_F(SceneEffect, DoorIntoASceneWithoutPortersDismissesTheHiredPorter) {
  mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  // The first pass has no porter and must produce neither the cancel request 158/38 nor the line;
  // the second must produce both. The door's own change goes ahead in either pass.
  for (const bool hired : {false, true}) {
    mox_HighLevelSkill->porterHired = hired ? 1 : 0;
    mox_HighLevelSkill->porterValue = hired ? 30 : 0;
    note.systemLines.clear();
    // The first pass leaves its scene change pending, which would make the second door end without
    // doing anything.
    scene().ChangePending = 0;
    Door(9116, 1, 1, 0);
    scene().RunEffect();
    const std::vector<std::string> sent = TakeQueued();
    const bool cancelled = std::find(sent.begin(), sent.end(), std::string("\x9E\x26", 2)) != sent.end();
    EXPECT_EQ(cancelled, hired);
    const std::vector<std::string> lines = SystemLines();
    EXPECT_EQ(std::find(lines.begin(), lines.end(), "此地不能雇用脚夫 脚夫功能已被取消") != lines.end(), hired);
    EXPECT_EQ(mox_HighLevelSkill->porterHired, 0);
    EXPECT_EQ(mox_HighLevelSkill->porterValue, 0);
    EXPECT_EQ(scene().PendingScene, 9116) << "the door goes on";
  }
  mox_HighLevelSkill.reset();
}

TEST_F(SceneEffect, DoorRefusals) {
  struct Case {
    const char *what;
    int32_t scene;
    // Runs just before its row's door is queued, not when the table is built. Each one sets up a
    // single reason for refusal.
    std::function<void()> arrange;
    const char *line;
  };
  Tzu_Group group(10001, "队");
  zu_GroupManager = std::make_unique<Tzu_GroupManager>();
  const Case cases[] = {
      {"a team member", 1001,
       [&] {
         own().Team = &group;
         own().IsTeamLeader = 0;
       },
       nullptr},
      {"a battle request pending", 1001, [&] { scene().BattlePending = 1; }, nullptr},
      {"a closed scene", 10605, [] {}, nullptr},
      {"a home with the own team group", 21003, [&] { zu_GroupManager->OwnGroup = &group; }, "组队中,无法进入玩家的家"},
      {"boarding with a pet", 2885,
       [&] {
         own().Scene = 66;
         zu_Role->SelectedPet = 1;
       },
       "宠物不能带上船"},
      {"a headquarters with no number", 9600, [] {}, nullptr},
      {"a headquarters of nobody", 9602, [] {}, nullptr},
  };
  for (const Case &c : cases) {
    note.systemLines.clear();
    c.arrange();
    Door(c.scene, 2, 2, 0);
    scene().RunEffect();
    // A refusal leaves no trace but its line: nothing is sent, no change is pending and the effect
    // is gone.
    EXPECT_TRUE(QueuedIds().empty()) << c.what;
    EXPECT_EQ(scene().ChangePending, 0) << c.what;
    EXPECT_EQ(scene().EffectCount, 0) << c.what << ": the effect ends and the queue goes on";
    EXPECT_EQ(SystemLines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{}) << c.what;
    // Undoes whatever any row's arrangement may have set, so that each door is refused for its own
    // reason and not for one left by an earlier row.
    own().Team = nullptr;
    own().IsTeamLeader = 0;
    own().Scene = 1000;
    scene().BattlePending = 0;
    zu_GroupManager->OwnGroup = nullptr;
    zu_Role->SelectedPet = 0;
  }
  zu_GroupManager.reset();
}

} // namespace
} // namespace zu::test
