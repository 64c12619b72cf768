/*
 * Sends the party messages 42 to 47 through the dispatcher and checks what they leave in the
 * party, group and player registries. Most tests start from one ready party, then send a single
 * kind of message and look the party up again by its id. A party is tied to its people in two
 * ways, by the party id held in each player and by a group found under the leader's id, and both
 * have to follow when it changes or ends.
 */
#include "hud/dialogs/tzu_dialogs.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "world/people/zu_group.h"
#include "world/registries/tzu_partymanager.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

class TeamMessages : public PartyMessagesTest {
protected:
  // Looks the party up afresh on each call, because the messages may replace or delete it and a
  // kept pointer could dangle.
  Tzu_Party *Party(int id) { return zu_PartyManager->FindParty(id); }
  // Leader 20001 forms party 7 "Eagles" with the members 20002 and the own
  // role.
  void FormEagles() {
    Known(20001, "Lin");
    Known(20002, "Wu");
    Known(kOwnId, "Me");
    Other(20001, 420, 300);
    Other(20002, 440, 300);
    // The party comes first, since each 47 after it names the leader whose party the member joins.
    Dispatch(42, Bytes().i32(20001).u16(7).raw("Eagles"));
    Dispatch(47, Bytes().u8(1).i32(20002).i32(20001));
    Dispatch(47, Bytes().u8(1).i32(kOwnId).i32(20001));
  }
};

TEST_F(TeamMessages, Message42FormsThePartyAndTheGroupOfALeaderInView) {
  FormEagles();
  Tzu_Party *party = Party(7);
  ASSERT_NE(party, nullptr);
  EXPECT_EQ(party->name, "Eagles");
  EXPECT_EQ(party->leader, zu_PlayerManager->FindPlayer(20001));
  EXPECT_EQ(zu_PlayerManager->FindPlayer(20001)->partyId, 7);
  Tzu_Group *group = zu_GroupManager->FindGroup(20001);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->Name, "Eagles");
  EXPECT_EQ(LastSystem(), "你已经加入队伍");
}

TEST_F(TeamMessages, Message42ForAPartyIdAlreadyPresentReplacesIt) {
  FormEagles();
  Dispatch(42, Bytes().i32(20002).u16(7).raw("Hawks"));
  ASSERT_NE(Party(7), nullptr);
  EXPECT_EQ(Party(7)->name, "Hawks");
  // Nobody is carried over from the replaced party, and the new leader is not counted as a member.
  EXPECT_EQ(Party(7)->memberCount, 0);
}

TEST_F(TeamMessages, Message44PutsOutOnlyTheMemberEvenTheLeader) {
  FormEagles();
  const uint8_t before = Party(7)->memberCount;
  Dispatch(44, Bytes().i32(20001)); // the leader: the party stays
  ASSERT_NE(Party(7), nullptr);
  EXPECT_EQ(Party(7)->memberCount, before);
  Dispatch(44, Bytes().i32(20002));
  EXPECT_EQ(Party(7)->memberCount, before - 1);
  EXPECT_EQ(zu_PlayerManager->FindPlayer(20002)->partyId, 0);
  Dispatch(44, Bytes().i32(kOwnId));
  EXPECT_EQ(LastSystem(), "你已被踢出队伍");
}

TEST_F(TeamMessages, Message45ForTheLeaderEndsTheWholeParty) {
  FormEagles();
  Dispatch(45, Bytes().i32(20002));
  ASSERT_NE(Party(7), nullptr);
  Dispatch(45, Bytes().i32(20001));
  EXPECT_EQ(Party(7), nullptr);
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kOwnId)->partyId, 0);
  // The party is already gone here, yet the own role's leaving still shows its line.
  Dispatch(45, Bytes().i32(kOwnId));
  EXPECT_EQ(LastSystem(), "你已经离开队伍");
}

TEST_F(TeamMessages, Message43DisbandsThePartyAndItsGroup) {
  FormEagles();
  Dispatch(43, Bytes().i32(20001));
  EXPECT_EQ(Party(7), nullptr);
  EXPECT_EQ(zu_GroupManager->FindGroup(20001), nullptr);
}

TEST_F(TeamMessages, AnInvitationFromOutOfReachIsRefusedWithoutAsking) {
  // The refusal goes out through this sender. The queue is emptied next so that the one request
  // counted below can only be the refusal.
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  zu_Commute->ClearQueues();
  Dispatch(46, Bytes().i32(29999)); // nobody in view: not reachable
  const std::vector<std::string> sent = harness.QueuedRequests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 45);
  EXPECT_FALSE(zu_OKCancelForm->Visible);
  zu_MsgSender.reset();
}

} // namespace
