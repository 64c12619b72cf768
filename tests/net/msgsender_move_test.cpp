// Movement, item, team and battle requests, the walk memory and the race.
#include "msgsender_fixture.h"

#include "base/clock.h"
#include "battle/tro.h"
#include "gui/manager/tzu_menuhandler.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

namespace zu::test {
namespace {

using O = Outcome;

// Gives movement tests an own man, a role and a battle state on top of the base fixture. The clock
// is zeroed before the base set-up runs, so whatever that reads from zu_NowTime is 0, and zeroed
// again in TearDown so that a test which moves it does not affect the next. The walk memory lives
// in the sender, which is why several tests below depend on the order of their calls.
class MoveRequests : public MsgSenderTest {
protected:
  void SetUp() override {
    zu_NowTime = 0;
    MsgSenderTest::SetUp();
    CreateOwnMan();
    zu_Role = std::make_unique<Tzu_Role>();
    RO = std::make_unique<TRO>();
  }
  void TearDown() override {
    RO.reset();
    zu_Role.reset();
    zu_NowTime = 0;
    MsgSenderTest::TearDown();
  }
  // Man 0 is the player's own man. The reference is valid only after SetUp has called
  // CreateOwnMan.
  Tzu_Man &Own() { return *zu_ManManager->GetMan(0); }
  // The sender reads the man's position to work out walk distances and race progress, so tests
  // place him before they send. The default map 1 keeps a walk in its ordinary form; the race
  // tests pass 6457 to get the race records.
  void PlaceOwn(int32_t x, int32_t y, uint16_t map = 1) {
    Own().SetX(x);
    Own().SetY(y);
    Own().Scene = map;
  }
};

// These rows need no earlier call. The wugon rows fix the lower edge of a range: 5506 still sends
// the caller's slot 9, while 5507 sends slot 0, and 6000 is past the range again. For request 150
// the index picks the width of the value: index 2 sends 32 bits, index 3 sends 16 and index 0
// sends no value.
TEST_F(MoveRequests, EachBuilderLaysOutItsFields) {
  std::vector<int64_t> tooMany(256, 1);
  CheckAll({
      {"stand with followers",
       [](auto &s) {
         // The follower goes out as a 32-bit id and two 16-bit coordinates straight after the
         // direction byte 03, with no count in front and no check byte at the end, unlike the
         // plain stand request.
         s.SendStandWithFollowers(10, 20, 3, {{258, 1, 2}});
       },
       {"07 02 w:10 w:20 03 d:258 w:1 w:2"}},
      {"change scene", [](auto &s) { s.SendChangeScene(100, 1, 2, 3); }, {"08 SEQ w:100 w:1 w:2 03 CHK"}},
      {"change scene with a scene above 65535", [](auto &s) { s.SendChangeScene(65536, 1, 2, 3); }, {}, O::Refused},
      {"scene request 93", [](auto &s) { s.SendSceneRequest93(1, 2, 3, 4); }, {"5D w:1 w:2 w:3 04 SEQ CHK"}},
      {"use item", [](auto &s) { s.SendUseItem(40001, 5, 1, 2, 0); }, {"0B w:40001 w:5 01 02 SEQ CHK d:0"}},
      {"use item on a target", [](auto &s) { s.SendUseItem(1, 1, 0, 0, 77); }, {"0B w:1 w:1 00 00 SEQ CHK d:77"}},
      {"drop item", [](auto &s) { s.SendDropItem(1, 2, 3, 4, 5); }, {"0D w:1 w:2 03 w:4 w:5"}},
      {"drop item data", [](auto &s) { s.SendDropItemData("ab"); }, {"0D 'ab'"}},
      {"pick up item", [](auto &s) { s.SendPickUpItem(1, 2, 0, 4, 5); }, {"0F w:1 w:2 00 w:4 w:5 CHK"}},
      {"character action",
       [](auto &s) {
         s.SendCharacterAction(5, 2, {7, 8});
       },
       {"11 d:5 02 d:7 d:8"}},
      {"character action on 256 ids", [&](auto &s) { s.SendCharacterAction(5, 2, tooMany); }, {}, O::Refused},
      {"request 18", [](auto &s) { s.SendRequest18(3); }, {"12 03"}},
      {"command text", [](auto &s) { s.SendCommandText("ab"); }, {"13 'ab'"}},
      {"equip item in a slot", [](auto &s) { s.SendEquipItem(4, 100, 50, 2); }, {"15 04 w:100 w:50 02"}},
      {"unequip", [](auto &s) { s.SendUnequip(3); }, {"16 03"}},
      {"role entry", [](auto &s) { s.SendRoleEntry(1, ""); }, {"19 01"}},
      {"role name", [](auto &s) { s.SendRoleName(2, "名字"); }, {"20 02 '名字'"}},
      {"selection answer", [](auto &s) { s.SendSelectionAnswer("x"); }, {"26 'x'"}},
      {"request 39", [](auto &s) { s.SendRequest39(); }, {"27"}},
      {"team member command", [](auto &s) { s.SendTeamMemberCommand(9); }, {"28 d:9"}},
      {"leave team", [](auto &s) { s.SendLeaveTeam(); }, {"29"}},
      {"team invite", [](auto &s) { s.SendTeamInvite(9); }, {"2C d:9"}},
      {"team invite answer", [](auto &s) { s.SendTeamInviteAnswer(0, 9); }, {"2D 00 d:9"}},
      {"team positions",
       [](auto &s) {
         // There is no count field: an entry takes eight bytes, so two entries and the id byte
         // make a record of 17 bytes.
         s.SendTeamPositions({{1, 2, 3}, {4, 5, 6}});
       },
       {"2E d:1 w:2 w:3 d:4 w:5 w:6"}},
      {"team walk",
       [](auto &s) {
         // SEQ and CHK stand before the list here, so the positions come last in the record.
         s.SendTeamWalk(5, 6, {{1, 2, 3}});
       },
       {"2F SEQ w:5 06 CHK d:1 w:2 w:3"}},
      {"start battle",
       [](auto &s) {
         s.SendStartBattle(0, {1, 1, 0, 9, 1}, 3, 11002, 12345, 0, 0);
       },
       {"30 d:0 01 01 00 09 01 03 d:11002 d:12345 w:0 w:0 SEQ CHK"}},
      {"start battle with a negative battle number",
       [](auto &s) {
         // A battle number of -1 is accepted and sent as four FF bytes, whereas request 150
         // refuses a negative value.
         s.SendStartBattle(7, {1, 0, 1, 9, 2}, 6, 1, -1, 0, 0);
       },
       {"30 d:7 01 00 01 09 02 06 d:1 FF*4 w:0 w:0 SEQ CHK"}},
      {"answer 49", [](auto &s) { s.SendAnswer49(1, 77); }, {"31 01 d:77"}},
      {"inner force", [](auto &s) { s.SendInnerForce(5); }, {"53 05"}},
      {"select wugon with a fixed slot", [](auto &s) { s.SendSelectWugon(9, 5507); }, {"61 00 w:5507"}},
      {"select wugon keeping the slot", [](auto &s) { s.SendSelectWugon(9, 6000); }, {"61 09 w:6000"}},
      {"select wugon 5506 keeps the slot", [](auto &s) { s.SendSelectWugon(9, 5506); }, {"61 09 w:5506"}},
      {"inspect an NPC", [](auto &s) { s.SendInspect(100000005); }, {"66 d:100000005"}},
      {"NPC command 104", [](auto &s) { s.SendNpcCommand104(7); }, {"68 d:7"}},
      {"request 150 index 2", [](auto &s) { s.SendRequest150Indexed(2, 70000); }, {"96 02 d:70000"}},
      {"request 150 index 3", [](auto &s) { s.SendRequest150Indexed(3, 5); }, {"96 03 w:5"}},
      {"request 150 index 0", [](auto &s) { s.SendRequest150Indexed(0, 5); }, {"96 00"}},
      {"request 150 index 11", [](auto &s) { s.SendRequest150Indexed(11, 5); }, {}, O::Refused},
      {"request 150 negative value", [](auto &s) { s.SendRequest150Indexed(2, -1); }, {}, O::Refused},
      {"wugon command",
       [](auto &s) { s.SendWugonCommand(6, std::string("\x07\x00\x00\x00\x01", 5)); },
       {"96 06 07 00 00 00 01"}},
  });
}

// The scene and the seconds come from the menu handler, not from arguments. Scene 9613 with 0
// seconds must give 03 and 300; scene 1 with 50 seconds must give 02 and 50.
TEST_F(MoveRequests, TestSceneFromTheWindowManager) {
  zu_MenuHandler = std::make_unique<Tzu_MenuHandler>();
  zu_MenuHandler->GmTestScene = 9613;
  zu_MenuHandler->GmTestSeconds = 0;
  Check({"test scene", [](auto &s) { s.SendTestScene149(); }, {"95 03 w:300"}});
  zu_MenuHandler->GmTestScene = 1;
  zu_MenuHandler->GmTestSeconds = 50;
  Check({"test scene outside the range", [](auto &s) { s.SendTestScene149(); }, {"95 02 w:50"}});
  // The fixture does not own the menu handler, so the test that created it releases it.
  zu_MenuHandler.reset();
}

// Sending index 2 must also zero the pending value at the same index, here from 9 to 0.
TEST_F(MoveRequests, Request150ClearsItsPendingValue) {
  RO->pendingValues[2] = 9;
  sender->SendRequest150Indexed(2, 1);
  EXPECT_EQ(RO->pendingValues[2], 0);
}

// Role id 100 may not start a battle of kind 3, and nothing is queued, but the same id may start
// kind 6. Id 401 falls outside the restriction and sends kind 3 as usual.
TEST_F(MoveRequests, GameMastersStartOnlyPartnerBattles) {
  zu_Role->RoleId = 100;
  Check({"kind 3", [](auto &s) { s.SendStartBattle(0, {1, 1, 0, 9, 1}, 3, 11002, 1, 0, 0); }, {}, O::Nothing});
  Check({"kind 6",
         [](auto &s) {
           s.SendStartBattle(5, {1, 0, 1, 9, 2}, 6, 11002, 1, 0, 0);
         },
         {"30 d:5 01 00 01 09 02 06 d:11002 d:1 w:0 w:0 SEQ CHK"}});
  zu_Role->RoleId = 401;
  Check({"id 401",
         [](auto &s) {
           s.SendStartBattle(0, {1, 1, 0, 9, 1}, 3, 11002, 1, 0, 0);
         },
         {"30 d:0 01 01 00 09 01 03 d:11002 d:1 w:0 w:0 SEQ CHK"}});
}

// The fifth field is the distance from the position remembered at the last walk to the man's
// present one, with the fraction cut off. From the origin to (100, 200) it is the root of 50000,
// so 223; from there to (130, 240) it is 50. A suppressed walk leaves the remembered position
// alone, otherwise the first distance would be 0.
TEST_F(MoveRequests, WalkRemembersItsTargetAndDistance) {
  PlaceOwn(100, 200);
  // The walk memory starts at the origin: a first walk there is suppressed.
  Check({"walk to the origin", [](auto &s) { s.SendWalk(1, 2, 0, 0); }, {}, O::Nothing});
  Check({"first walk", [](auto &s) { s.SendWalk(1, 2, 50, 60); }, {"06 w:1 w:2 w:50 w:60 w:223 CHK"}});
  Check({"same target again", [](auto &s) { s.SendWalk(1, 2, 50, 60); }, {}, O::Nothing});
  PlaceOwn(130, 240);
  Check({"next walk measures from the last position",
         [](auto &s) { s.SendWalk(3, 4, 70, 80); },
         {"06 w:3 w:4 w:70 w:80 w:50 CHK"}});
  // The reset forgets the last target, so the same target (70, 80) is sent again. The distance of
  // 0 shows that the remembered position does not fall back to the origin, which would give 272.
  sender->ResetWalkMemory();
  Check({"after a scene change", [](auto &s) { s.SendWalk(3, 4, 70, 80); }, {"06 w:3 w:4 w:70 w:80 w:0 CHK"}});
}

// A plain walk is 12 bytes: the id, five 16-bit fields and the check byte. Walks 4, 8 and 12 gain
// a closing 2. The target changes on each pass because a repeated one would be suppressed and
// leave nothing to take from the queue.
TEST_F(MoveRequests, EveryFourthWalkEndsWithTwo) {
  PlaceOwn(0, 0);
  for (int i = 1; i <= 12; ++i) {
    sender->SendWalk(0, 0, i, i);
    std::string r = TakeQueued().at(0);
    if (i % 4 == 0) {
      ASSERT_EQ(r.size(), 13u);
      EXPECT_EQ(static_cast<uint8_t>(r.back()), 2);
    } else {
      EXPECT_EQ(r.size(), 12u) << "walk " << i;
    }
  }
}

// The true distance, about 84852, does not fit a 16-bit field, and the squares add up to
// 7200000000, more than 32 bits hold. The record must carry 20000 instead.
TEST_F(MoveRequests, DistanceThatOverflowsIsSentAs20000) {
  PlaceOwn(0, 0);
  sender->SendWalk(0, 0, 5, 5);
  TakeQueued();
  PlaceOwn(60000, 60000);
  Check({"far walk", [](auto &s) { s.SendWalk(0, 0, 6, 6); }, {"06 w:0 w:0 w:6 w:6 w:20000 CHK"}});
}

// Standing and walking share one remembered target. After standing at (40, 50), both a second
// stand and a walk to that point send nothing.
TEST_F(MoveRequests, StandPositionSetsTheWalkMemory) {
  PlaceOwn(0, 0);
  Check({"stand", [](auto &s) { s.SendStandPosition(40, 50, 3); }, {"07 01 w:40 w:50 03 CHK"}});
  Check({"stand at the last target", [](auto &s) { s.SendStandPosition(40, 50, 3); }, {}, O::Nothing});
  Check({"walk to the stand position", [](auto &s) { s.SendWalk(1, 1, 40, 50); }, {}, O::Nothing});
  EXPECT_EQ(sender->LastWalkX(), 40);
  EXPECT_EQ(sender->LastWalkY(), 50);
}

// The flag is a 01 after the check byte. It appears one millisecond past 1800000, which is half an
// hour, and is gone 60001 milliseconds later because the half hour starts anew once it has been
// sent.
TEST_F(MoveRequests, HalfHourFlagAtMostOncePerHalfHour) {
  zu_NowTime = 1800001;
  Check({"after half an hour", [](auto &s) { s.SendChangeScene(1, 0, 0, 0); }, {"08 SEQ w:1 w:0 w:0 00 CHK 01"}});
  zu_NowTime = 1800002 + 60000;
  Check({"a minute later", [](auto &s) { s.SendChangeScene(1, 0, 0, 0); }, {"08 SEQ w:1 w:0 w:0 00 CHK"}});
}

// On map 6457 a walk goes out as 9B 2D instead of 06. At 300 pixels from the finish that is the
// whole result. At 100 pixels two more records follow in order, the man's own position with the
// same target and then 9B 2B, after which RouteRunning drops to 0 and the arrival message is
// queued.
TEST_F(MoveRequests, RaceFinishOnTheRaceMap) {
  Tzu_RaceCheckpoint finish = RaceCheckpointAt(2, 28);
  ASSERT_EQ(finish.kind, 0);
  zu_Role->AspectRow = 2;
  zu_Role->AspectIndex = 28;
  zu_Role->RouteRunning = 1;
  PlaceOwn(finish.x + 300, finish.y, 6457);
  Check({"300 pixels right of the finish", [](auto &s) { s.SendWalk(1, 2, 3, 4); }, {"9B 2D w:1 w:2 w:3 w:4"}});
  EXPECT_EQ(zu_Role->RouteRunning, 1);
  PlaceOwn(finish.x + 100, finish.y, 6457);
  std::string x = "w:" + std::to_string(finish.x + 100), y = "w:" + std::to_string(finish.y);
  Check({"100 pixels right of the finish",
         [](auto &s) { s.SendWalk(1, 2, 5, 6); },
         {"9B 2D w:1 w:2 w:5 w:6", "9B 2D " + x + " " + y + " w:5 w:6", "9B 2B"}});
  EXPECT_EQ(zu_Role->RouteRunning, 0);
  ASSERT_FALSE(zu_NoteForm->SystemQueue.empty());
  EXPECT_EQ(zu_NoteForm->SystemQueue.back().text, "已到达终点");
}

// Reaching a checkpoint before the finish sends 9B 2C with the index just reached, 1, and only
// then does AspectIndex move on to 2. The man stands 50 pixels off on both axes, so the second
// record carries 7442 and 2402: his own position, not the checkpoint's.
TEST_F(MoveRequests, RaceCheckpointMovesOn) {
  Tzu_RaceCheckpoint first = RaceCheckpointAt(1, 1);
  EXPECT_EQ(first.x, 7392);
  EXPECT_EQ(first.y, 2352);
  EXPECT_EQ(first.kind, 3);
  EXPECT_EQ(RaceCheckpointAt(1, 75).kind, 0);
  EXPECT_EQ(RaceCheckpointAt(4, 26).kind, 255);
  zu_Role->AspectRow = 1;
  zu_Role->AspectIndex = 1;
  PlaceOwn(7392 + 50, 2352 + 50, 6457);
  Check({"at checkpoint 1",
         [](auto &s) { s.SendWalk(1, 2, 3, 4); },
         {"9B 2D w:1 w:2 w:3 w:4", "9B 2D w:7442 w:2402 w:3 w:4", "9B 2C w:1"}});
  EXPECT_EQ(zu_Role->AspectIndex, 2);
  EXPECT_EQ(zu_NoteForm->SystemQueue.back().text, "请前往下一点");
}

} // namespace
} // namespace zu::test
