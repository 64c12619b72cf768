/*
 * Feeds raw message payloads through Dispatch and checks what placing, scene-change, follow and
 * event-answer messages leave behind in the global zu_, Dul_, Hob_ and Rav_ objects. Each payload
 * is built with Bytes in the order the message carries its fields. Dispatch's result tells whether
 * the payload was accepted, not whether anything moved. Optional managers are created inside the
 * test that needs them and are gone again at its end, because as globals they would otherwise
 * carry over into the next test. After message 8 the own character is fetched again through the
 * manager rather than through the earlier pointer.
 */
#include "features/lottery/trav_festivalgames.h"
#include "features/sea/trav_boatmanager.h"
#include "features/sea/trav_ctrlboat.h"
#include "features/services/tdul_work.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/controlbar/zu_controlform.h"
#include "net/requests/zu_msgsender.h"
#include "scene/tdul_eventpack.h"
#include "scene/zu_scene.h"
#include "world/map/thob_gushitem.h"
#include "world/people/zu_group.h"
#include "world/people/zu_horse.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class MoveMessages : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    // The controller and the own character start on the same scene, 1000, so a later SceneNo shows
    // whether a message changed the scene: it stays 1000 when another character moves and becomes
    // 2000 when the own one does.
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->SceneNo = 1000;
    own->SetScene(1000);
  }
  void TearDown() override {
    // Torn down in the reverse order of SetUp: the controller goes while the world of the base
    // fixture still exists.
    zu_SceneCtrl.reset();
    WorldMessagesTest::TearDown();
  }
};

// The payload is id, x, y and facing, nine bytes in all. The same message places any character in
// view, but only for the own id does it also have to end the walk along a route.
TEST_F(MoveMessages, Message7PlacesACharacterAndDropsTheOwnRoute) {
  Tzu_Man &m = Other(20001, 100, 100);
  Dispatch(7, Bytes().i32(20001).u16(300).u16(240).u8(6));
  EXPECT_EQ(m.GetX(), 300);
  EXPECT_EQ(m.GetY(), 240);
  EXPECT_EQ(m.Facing, 6);
  // A start value other than -1, so that the -1 checked below can only come from the message.
  zu_ManManager->PathWalkState = 3;
  Dispatch(7, Bytes().i32(kOwnId).u16(500).u16(320).u8(2));
  EXPECT_EQ(own->GetX(), 500);
  EXPECT_EQ(zu_ManManager->PathWalkState, -1);
  // An id that nobody in view has is still a well-formed message and returns true; six of the nine
  // bytes, as in the next case, return false.
  EXPECT_TRUE(Dispatch(7, Bytes().i32(55555).u16(1).u16(1).u8(1))); // not in view
  EXPECT_FALSE(Dispatch(7, Bytes().i32(20001).u16(1)));             // cut short
}

// Message 113 carries the scene between the id and the position. For another character only its
// own Scene field follows, here 1200, while the scene on display stays 1000.
TEST_F(MoveMessages, Message113MovesAnotherCharacterWithoutAnySceneChange) {
  Tzu_Man &m = Other(20001, 100, 100);
  Dispatch(113, Bytes().i32(20001).u16(1200).u16(60).u16(80).u8(3));
  EXPECT_EQ(m.GetX(), 60);
  EXPECT_EQ(m.Scene, 1200);
  EXPECT_EQ(zu_SceneCtrl->SceneNo, 1000);
}

TEST_F(MoveMessages, Message113ChangesTheSceneOfTheOwnCharacter) {
  // The clock is pinned and the last click zeroed so that the click stamp checked at the end has
  // one exact value.
  zu_NowTime = 777777;
  zu_MenuHandler->LastWorldClick = 0;
  zu_ManManager->PathWalkState = 2;
  Dispatch(113, Bytes().i32(kOwnId).u16(2000).u16(64).u16(96).u8(5));
  EXPECT_EQ(own->GetX(), 64);
  EXPECT_EQ(own->Scene, 2000);
  EXPECT_EQ(zu_SceneCtrl->SceneNo, 2000);
  EXPECT_EQ(zu_SceneCtrl->WaitingReady, 1); // the server's scene-ready is awaited
  EXPECT_EQ(zu_ManManager->PathWalkState, -1);
  EXPECT_EQ(zu_MenuHandler->PrevHover, nullptr);
  // The change of scene stamps the last world click with the current time, as if the player had
  // just clicked.
  EXPECT_EQ(zu_MenuHandler->LastWorldClick, 777777u);
}

// Message 8 has no id, as it always means the own character: scene, x, y and facing make seven
// bytes. Everybody else in view is removed, since they belong to the scene being left.
TEST_F(MoveMessages, Message8ClearsTheOthersPlacesTheOwnCharacterAndChangesTheScene) {
  Other(20001, 100, 100);
  Other(20002, 120, 100);
  zu_StageCtrl->groupRefreshPending = false;
  Dispatch(8, Bytes().u16(3345).u16(640).u16(480).u8(4));
  EXPECT_EQ(ManOf(20001), nullptr);
  EXPECT_EQ(ManOf(20002), nullptr);
  // Looked up again by id and compared with OwnMan, so that the manager's list and its
  // own-character pointer are shown to agree after the change.
  Tzu_Man *me = ManOf(kOwnId);
  ASSERT_NE(me, nullptr);
  EXPECT_EQ(me, zu_ManManager->OwnMan);
  EXPECT_EQ(me->GetX(), 640);
  EXPECT_EQ(me->GetY(), 480);
  EXPECT_EQ(me->Scene, 3345);
  EXPECT_EQ(me->SpecialLookId, 10102);
  EXPECT_EQ(zu_SceneCtrl->SceneNo, 3345);
  EXPECT_TRUE(zu_StageCtrl->groupRefreshPending);
  EXPECT_EQ(zu_ManManager->PathWalkState, -1);
  EXPECT_FALSE(Dispatch(8, Bytes().u16(3345).u16(640))); // cut short
}

// Two changes in a row: 1000 to 2000 loses the horse, then 2000 to 8119 carries its kind, name and
// food over to the own character in the new scene.
TEST_F(MoveMessages, Message8KeepsTheHorseOnlyOnTheWayToOrFromScene8119) {
  own->MountHorse(2);
  own->Horse->SetName("Swift");
  own->Horse->Food = 77;
  Dispatch(8, Bytes().u16(2000).u16(64).u16(64).u8(4));
  EXPECT_EQ(zu_ManManager->OwnMan->Horse, nullptr); // an ordinary change leaves it behind

  // The first change left no horse, so a new one is mounted. Kind 3 instead of 2 keeps a leftover
  // of the first horse from passing the checks.
  zu_ManManager->OwnMan->MountHorse(3);
  zu_ManManager->OwnMan->Horse->SetName("Swift");
  zu_ManManager->OwnMan->Horse->Food = 77;
  Dispatch(8, Bytes().u16(8119).u16(64).u16(64).u8(4));
  Tzu_Man *me = zu_ManManager->OwnMan;
  ASSERT_NE(me->Horse, nullptr);
  EXPECT_EQ(me->Horse->Kind, 3);
  EXPECT_EQ(me->Horse->Name, "Swift");
  EXPECT_EQ(me->Horse->Food, 77);
}

TEST_F(MoveMessages, Message8SwapsTheControlBarOnHeroBattleScenes) {
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  zu_ChannelPop = std::make_unique<Tzu_ChannelPop>();
  // Made visible first, or the hidden state after scene 17020 would prove nothing.
  zu_ControlForm->SetVisible(true);
  Dispatch(8, Bytes().u16(17020).u16(64).u16(64).u8(4));
  EXPECT_FALSE(zu_ControlForm->Visible);
  EXPECT_EQ(zu_ChannelPop->Left, 510);
  // The way back must undo both effects: the bar shows again and the channel popup returns from
  // 510 to 160.
  Dispatch(8, Bytes().u16(1000).u16(64).u16(64).u8(4));
  EXPECT_TRUE(zu_ControlForm->Visible);
  EXPECT_EQ(zu_ChannelPop->Left, 160);
  zu_ChannelPop.reset();
  zu_ControlForm.reset();
}

TEST_F(MoveMessages, Message8ToScene66EndsTheStall) {
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  Dispatch(8, Bytes().u16(66).u16(64).u16(64).u8(4));
  bool stallClosed = false;
  // The whole queue is searched because the scene change may queue other requests too. The size
  // test guards the read of the second byte, and the cast is needed because byte 160 is negative
  // in a signed char and would never equal 160.
  for (const std::string &r : harness.QueuedRequests())
    stallClosed |= r.size() >= 2 && static_cast<uint8_t>(r[0]) == 160 && r[1] == 25;
  EXPECT_TRUE(stallClosed);
  zu_MsgSender.reset();
}

TEST_F(MoveMessages, Message28FollowsOnlyAsAMemberOfAGroupOnEvenPoints) {
  Dispatch(28, Bytes().u16(405).u16(300));
  // 406 is the x that a follow would have set, so this value is the one that must not appear.
  EXPECT_NE(own->DestX, 406); // not in a group: nothing moves
  EXPECT_FALSE(Dispatch(28, Bytes().u16(5)));

  zu_GroupManager = std::make_unique<Tzu_GroupManager>();
  Other(20001, 380, 300);
  // Character 20001 leads the group and the own one joins as a member. The follow depends on
  // own->Team, which is why the link is asserted before the message is sent.
  Tzu_Group *g = zu_GroupManager->GetGroup(zu_GroupManager->AddGroup(20001, "t"));
  ASSERT_NE(g, nullptr);
  g->AddMember(own);
  ASSERT_EQ(own->Team, g);
  // 405 + 300 = 705 is odd, so x goes up by one and the target becomes 406, 300, whose sum 706 is
  // even.
  Dispatch(28, Bytes().u16(405).u16(300)); // an odd sum moves x to 406
  EXPECT_EQ(own->DestX, 406);
  EXPECT_EQ(own->DestY, 300);
  zu_GroupManager.reset();
}

TEST_F(MoveMessages, Message8EmptiesTheGroupsUntilTheSceneIsReady) {
  zu_GroupManager = std::make_unique<Tzu_GroupManager>();
  Other(20001, 380, 300);
  zu_GroupManager->AddGroup(20001, "t");
  // The target is the scene already shown, 1000, and the groups are emptied all the same.
  Dispatch(8, Bytes().u16(1000).u16(64).u16(64).u8(4));
  EXPECT_EQ(zu_GroupManager->Count, 0);
  EXPECT_TRUE(zu_StageCtrl->groupRefreshPending);
  zu_GroupManager.reset();
}

TEST_F(MoveMessages, Message129EndsTheWaitOfTheEventScriptOnItsThreeAnswers) {
  Dul_Event = std::make_unique<TDul_EventPack>();
  for (int answer : {0, 4, 255}) {
    // Set again for every answer, since an accepted answer clears it and the next round would then
    // pass without testing anything.
    Dul_Event->AwaitingServer = true;
    Dispatch(129, Bytes().u8(answer));
    EXPECT_TRUE(Dul_Event->AwaitingServer) << answer;
  }
  for (int answer : {1, 2, 3}) {
    Dul_Event->AwaitingServer = true;
    Dispatch(129, Bytes().u8(answer));
    EXPECT_FALSE(Dul_Event->AwaitingServer) << answer;
  }
  Dul_Event.reset();
}

} // namespace

TEST_F(MoveMessages, Message8StampsTheArrivalOnScene2496AndStopsTheRunningWork) {
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  Dul_Work = std::make_unique<TDul_Work>();
  struct Case {
    uint16_t scene;
    uint32_t stamp;
  };
  const Case cases[] = {{2496, 424242}, {1000, 0}};
  for (const Case &c : cases) {
    zu_NowTime = 424242;
    // The stamp starts at 5, which is neither expected result: scene 2496 must write the current
    // time and scene 1000 must write 0.
    zu_ControlForm->EventStamp = 5;
    Dul_Work->WorkStart = 1000;
    Dul_Work->WorkKind = 3;
    Dispatch(8, Bytes().u16(c.scene).u16(64).u16(64).u8(4));
    EXPECT_EQ(zu_ControlForm->EventStamp, c.stamp) << c.scene;
    EXPECT_EQ(Dul_Work->WorkStart, 0u);
    EXPECT_EQ(Dul_Work->WorkKind, 0);
  }
  Dul_Work.reset();
  zu_ControlForm.reset();
}

namespace {

// The sea scene has to come first, because a land scene would already have ended the ships. By the
// end the messages have removed all four objects, so the test needs no resets of its own.
TEST_F(MoveMessages, Message8EndsTheMapBoundObjectsAndTheShipsOffTheSea) {
  Hob_GushItemMrg = std::make_unique<THob_GushItemMrg>();
  Rav_GuessLightHandler = std::make_unique<TRav_GuessLightHandler>();
  Rav_BoatManager = std::make_unique<TRav_BoatManager>();
  Rav_CtrlBoat = std::make_unique<TRav_CtrlBoat>();
  // A sea scene keeps the ships.
  ASSERT_TRUE(Dispatch(8, Bytes().u16(9850).u16(64).u16(64).u8(4)));
  EXPECT_EQ(Hob_GushItemMrg, nullptr);
  EXPECT_EQ(Rav_GuessLightHandler, nullptr);
  EXPECT_NE(Rav_BoatManager, nullptr);
  EXPECT_NE(Rav_CtrlBoat, nullptr);
  // A land scene ends them.
  ASSERT_TRUE(Dispatch(8, Bytes().u16(1000).u16(64).u16(64).u8(4)));
  EXPECT_EQ(Rav_BoatManager, nullptr);
  EXPECT_EQ(Rav_CtrlBoat, nullptr);
}

} // namespace
