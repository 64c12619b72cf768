// The team groups on the map follow the party messages: the party list, a
// member joining, characters appearing and leaving, and the scene becoming
// ready after a map change.
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "world/people/zu_group.h"
#include "world/registries/tzu_partymanager.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// Groups are built from three sources that a test must set up to agree: the player record with its
// party id, the character on the map and the party itself.
class GroupMessages : public PartyMessagesTest {
protected:
  // A known player on the map in party `party`.
  Tzu_Man &InParty(int32_t id, uint16_t party) {
    // The party id belongs to the player record, not to the character; 0 stands for no party.
    Known(id, "p" + std::to_string(id)).partyId = party;
    return Other(id, 300, 300);
  }
  // The 48 state bytes that end message 97, all zero because only the arrival matters here.
  static std::string StateRecord() { return std::string(48, '\0'); }
};

TEST_F(GroupMessages, ThePartyListBuildsOneGroupPerPartyOnTheMap) {
  Tzu_Man &leader = InParty(20001, 7);
  Tzu_Man &member = InParty(20002, 7);
  Tzu_Man &alone = InParty(20003, 0);
  // Party id, leader id, then the name behind its length byte. The members are not in the message;
  // they are found by the party id of the players on the map.
  Dispatch(69, Bytes().u16(7).i32(20001).u8(4).raw("team"));
  Tzu_Group *g = zu_GroupManager->FindGroup(20001);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Name, "team");
  EXPECT_EQ(g->Leader, &leader);
  // Count leaves out the leader, who is held separately: two characters in party 7 give a count of
  // 1.
  ASSERT_EQ(g->Count, 1);
  EXPECT_EQ(g->Members[0], &member);
  EXPECT_EQ(member.Team, g);
  EXPECT_EQ(member.TeamTargetId, 20001) << "a click on a member selects the party";
  EXPECT_EQ(alone.Team, nullptr);
  EXPECT_EQ(zu_GroupManager->OwnGroup, nullptr);
}

TEST_F(GroupMessages, AJoiningMemberAndALeavingLeader) {
  Tzu_Man &leader = InParty(20001, 7);
  Dispatch(69, Bytes().u16(7).i32(20001).u8(1).raw("t"));
  Tzu_Group *g = zu_GroupManager->FindGroup(20001);
  ASSERT_NE(g, nullptr);
  // The joining role comes first, then the leader whose group it enters. Since the own character
  // joins, OwnGroup is set as well.
  Dispatch(47, Bytes().u8(1).i32(kOwnId).i32(20001));
  EXPECT_EQ(g->Count, 1);
  EXPECT_EQ(zu_GroupManager->OwnGroup, g);
  EXPECT_EQ(own->Team, g);
  // The leader leaves the view: its group goes first, the own character is
  // in no group any more.
  Dispatch(98, Bytes().i32(20001));
  EXPECT_EQ(zu_GroupManager->FindGroup(20001), nullptr);
  // The member's link must be cleared together with the group, or it would point at a group that
  // no longer exists.
  EXPECT_EQ(own->Team, nullptr);
  EXPECT_EQ(zu_GroupManager->OwnGroup, nullptr);
  (void)leader;
}

TEST_F(GroupMessages, AMemberArrivingBeforeItsLeaderMakesTheLeadersGroup) {
  Known(20001, "leader").partyId = 7;
  // AddParty returns an index, which GetParty turns into the party. The party and both player
  // records exist before any of their characters is on the map.
  Tzu_Party *party = zu_PartyManager->GetParty(zu_PartyManager->AddParty(7));
  party->SetLeader(zu_PlayerManager->FindPlayer(20001), "seven");
  Known(20002, "member").partyId = 7;
  Dispatch(97, Bytes().i32(20002).u16(1000).raw(StateRecord()));
  Tzu_Group *g = zu_GroupManager->FindGroup(20001);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Name, "seven");
  ASSERT_NE(g->Leader, nullptr);
  EXPECT_EQ(g->Leader->RoleId, 20001) << "the absent leader gets a character";
  ASSERT_EQ(g->Count, 1);
  EXPECT_EQ(g->Members[0]->RoleId, 20002);
  // The leader arriving later finds its group and does not join it.
  Dispatch(97, Bytes().i32(20001).u16(1000).raw(StateRecord()));
  EXPECT_EQ(zu_GroupManager->Count, 1);
  EXPECT_EQ(g->Count, 1);
}

TEST_F(GroupMessages, TheSceneReadyRebuildsTheGroupsOnceAndAMemberReportsItsPlace) {
  zu_Commute = std::make_unique<Tzu_Commute>();
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  InParty(20001, 7);
  Known(kOwnId, "own").partyId = 7;
  // The own character isn't made by InParty, so its link to the player record is set by hand.
  own->Player = zu_PlayerManager->FindPlayer(kOwnId);
  Tzu_Party *party = zu_PartyManager->GetParty(zu_PartyManager->AddParty(7));
  party->SetLeader(zu_PlayerManager->FindPlayer(20001), "seven");
  // Both flags describe a map change still under way: the groups wait to be rebuilt, and the scene
  // waits for message 49.
  zu_StageCtrl->groupRefreshPending = true;
  zu_SceneCtrl->WaitingReady = 1;
  Dispatch(49, "");
  // Cleared by the rebuild, so that it happens once per map change.
  EXPECT_FALSE(zu_StageCtrl->groupRefreshPending);
  ASSERT_NE(zu_GroupManager->OwnGroup, nullptr);
  // A group's key is the role id of its leader.
  EXPECT_EQ(zu_GroupManager->OwnGroup->Key, 20001);
  bool told = false;
  // Other requests may be queued too, so the whole queue is searched; the length is tested before
  // the first two bytes are read.
  for (const std::string &r : zu_Commute->normalQueue)
    told = told || (r.size() >= 2 && static_cast<uint8_t>(r[0]) == 18 && r[1] == 3);
  EXPECT_TRUE(told) << "a member who does not lead sends 18/3";
  // Made by this test and not by the fixture, so they are released here, in reverse order.
  zu_SceneCtrl.reset();
  zu_MsgSender.reset();
  zu_Commute.reset();
}

} // namespace
