// Team movement groups: the members of a group, its leader's formation walk
// and the members' stand and arrival points, and the manager's slots.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/le.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "support/stage_harness.h"
#include "world/people/zu_group.h"
#include "world/registries/tzu_partymanager.h"
#include "world/registries/tzu_playermanager.h"
#include "world_fixture.h"

namespace zu::test {
namespace {

class GroupTest : public WorldTest {
protected:
  // The base fixture comes first because the groups work on its characters. Tests that rebuild
  // groups from parties create the party manager themselves and free it at their end.
  void SetUp() override {
    WorldTest::SetUp();
    zu_Commute = std::make_unique<Tzu_Commute>();
    zu_MsgSender = std::make_unique<Tzu_MsgSender>();
    zu_GroupManager = std::make_unique<Tzu_GroupManager>();
  }
  // Takes down in reverse order of SetUp. Groups hold pointers to characters, so their manager
  // goes before the base fixture is torn down.
  void TearDown() override {
    zu_GroupManager.reset();
    zu_MsgSender.reset();
    zu_Commute.reset();
    WorldTest::TearDown();
  }

  // Taking also empties the queue: after a second walk, at(0) is the request of that walk and not
  // the earlier one.
  std::vector<std::string> Taken() { return TakeQueuedRequests(); }
  struct Rec {
    int32_t id, x, y;
  };
  // The member records at the end of a request, n of them.
  static std::vector<Rec> Records(const std::string &r, std::size_t n) {
    // Counts back from the end, so the length of the request's header does not matter. The request
    // must hold at least 8 * n bytes; a shorter one would wrap the unsigned start offset.
    std::vector<Rec> v;
    const std::size_t at = r.size() - 8 * n;
    for (std::size_t i = 0; i < n; ++i) {
      const auto *p = reinterpret_cast<const uint8_t *>(r.data() + at + 8 * i);
      // Little-endian: a 4-byte id, then x and y of 2 bytes each. The top id byte is widened to
      // unsigned first, as shifting it into the sign bit of an int is not wanted. Since x and y
      // are read unsigned, a coordinate of -15 would show up as 65521.
      v.push_back({static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24),
                   p[4] | p[5] << 8, p[6] | p[7] << 8});
    }
    return v;
  }
  // The own character leads a group of n members (ids 501...).
  Tzu_Group &OwnGroupOf(int32_t n) {
    // AddGroup returns a slot number, which GetGroup turns into the group. The members join in id
    // order, and the tests rely on that: record m of a request belongs to id 501 + m.
    Tzu_Group *g = zu_GroupManager->GetGroup(zu_GroupManager->AddGroup(kOwnId, "team"));
    for (int32_t i = 0; i < n; ++i)
      g->AddMember(&Other(501 + i, 300 + 10 * i, 300));
    return *g;
  }
};

TEST_F(GroupTest, ALeaderWithoutMembersWalksAlone) {
  Tzu_Group &g = OwnGroupOf(0);
  EXPECT_EQ(zu_GroupManager->OwnGroup, &g);
  EXPECT_EQ(own->Team, &g);
  EXPECT_EQ(own->IsTeamLeader, 1);
  // With no one to place, the leader still walks to the given point, but none of the three calls
  // may queue a member request.
  g.MoveInFormation(400, 500);
  EXPECT_EQ(own->DestY, 500);
  g.SendMembersStand(400, 300, 4);
  g.SendMembersToScene(1001, 400, 300, 4);
  EXPECT_TRUE(Taken().empty());
}

TEST_F(GroupTest, ThreeMembersTakeDistinctFreeCellsBehindTheLeader) {
  Tzu_Group &g = OwnGroupOf(3);
  g.MoveInFormation(400, 500); // facing down (4)
  ASSERT_EQ(own->Facing, 4);
  // One request carries the places of all three members; there is not one request per member.
  const auto sent = Taken();
  ASSERT_EQ(sent.size(), 1u);
  ASSERT_EQ(static_cast<uint8_t>(sent[0][0]), 46);
  const auto recs = Records(sent[0], 3);
  // The leader ends at (400, 500) facing down, so the row stands 38 pixels above it at y 462, with
  // the members at 400 + 38, 400 and 400 - 38.
  const int32_t nominal[3][2] = {{438, 462}, {400, 462}, {362, 462}};
  std::set<std::pair<int32_t, int32_t>> cells;
  for (int32_t m = 0; m < 3; ++m) {
    EXPECT_EQ(recs[static_cast<size_t>(m)].id, 501 + m);
    // A member is moved to a free cell near its nominal place, so the test allows 32 pixels, two
    // cells of 16, on each axis.
    EXPECT_LE(std::abs(recs[static_cast<size_t>(m)].x - nominal[m][0]), 32) << m;
    EXPECT_LE(std::abs(recs[static_cast<size_t>(m)].y - nominal[m][1]), 32) << m;
    // Dividing by 16 turns pixels into cells. The set drops duplicates, so three entries prove
    // three different cells.
    cells.insert({recs[static_cast<size_t>(m)].x / 16, recs[static_cast<size_t>(m)].y / 16});
  }
  EXPECT_EQ(cells.size(), 3u) << "no two members share a cell";
}

TEST_F(GroupTest, FormationTablesAndAPlaceLeftOfTheMap) {
  int32_t dx = 0, dy = 0;
  Tzu_Group::FormationOffset(true, 4, 3, 2, dx, dy);
  EXPECT_EQ(dx, 73);
  EXPECT_EQ(dy, 25);
  Tzu_Group::FormationOffset(false, 6, 6, 6, dx, dy);
  EXPECT_EQ(dx, -105);
  EXPECT_EQ(dy, 29);
  // A last argument of 0 is out of range and must throw instead of yielding an offset.
  EXPECT_THROW(Tzu_Group::FormationOffset(true, 2, 3, 0, dx, dy), ERangeError);
  // Walking left at the map's left edge: the member's place is clamped to 0
  // before its free cell is looked for.
  own->PlaceAt(60, 300, 2);
  Tzu_Group &g = OwnGroupOf(1);
  g.MoveInFormation(20, 300); // facing left (2): the member goes 45 to the right
  auto recs = Records(Taken().at(0), 1);
  // 20 + 45 = 65, again with 32 pixels of room for the search of a free cell.
  EXPECT_LE(std::abs(recs[0].x - 65), 32);
  own->PlaceAt(10, 300, 6);
  g.MoveInFormation(30, 300); // facing right (6): 30 - 45 is clamped to 0
  recs = Records(Taken().at(0), 1);
  // The search may move the member off 0, hence a bound and not an exact value. Without the clamp,
  // 30 - 45 = -15 would be read back as a huge unsigned number and fail here.
  EXPECT_LT(recs[0].x, 32);
}

TEST_F(GroupTest, StandAndArrivalPointsAroundTheLeader) {
  Tzu_Group &g = OwnGroupOf(3);
  g.SendMembersStand(400, 300, 4);
  g.SendMembersToScene(1001, 800, 600, 2);
  const auto sent = Taken();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 7);
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 47);
  const auto stand = Records(sent[0], 3), arrive = Records(sent[1], 3);
  // Unlike the walk, these points are fixed offsets and are not shifted to free cells. The two
  // calls pass different last arguments, 4 and 2, yet share the offsets: the third member stands
  // at (404, 306) and arrives at (804, 606).
  const int32_t offsets[3][2] = {{8, 0}, {-8, 0}, {4, 6}};
  for (int32_t m = 0; m < 3; ++m) {
    EXPECT_EQ(stand[static_cast<size_t>(m)].x, 400 + offsets[m][0]);
    EXPECT_EQ(stand[static_cast<size_t>(m)].y, 300 + offsets[m][1]);
    EXPECT_EQ(arrive[static_cast<size_t>(m)].x, 800 + offsets[m][0]);
    EXPECT_EQ(arrive[static_cast<size_t>(m)].y, 600 + offsets[m][1]);
  }
}

TEST_F(GroupTest, MembersJoinLeaveAndTheLeaderDissolvesTheGroup) {
  // A leader who is not on the map gets a character.
  const int32_t s = zu_GroupManager->AddGroup(700, "far");
  Tzu_Group *g = zu_GroupManager->GetGroup(s);
  ASSERT_NE(g, nullptr);
  ASSERT_GE(zu_ManManager->IndexOfId(700), 0);
  EXPECT_EQ(g->Leader->Team, g);
  EXPECT_EQ(g->Leader->IsTeamLeader, 1);
  // Ids 800 to 806. Count leaves the leader out, so a full group is a leader and six members, and
  // 806 is the one refused.
  for (int32_t i = 0; i < 7; ++i)
    g->AddMember(&Other(800 + i, 100, 100));
  EXPECT_EQ(g->Count, 6) << "a seventh member is refused";
  g->AddMember(g->Members[0]);
  EXPECT_EQ(g->Count, 6) << "a member is not added twice";
  // The group is still full, so the manager reports -1 instead of the slot.
  EXPECT_EQ(zu_GroupManager->AddMemberByKey(700, &Other(900, 1, 1)), -1);
  // The own character joins in place of a member who leaves.
  g->RemoveMember(803);
  EXPECT_EQ(g->Count, 5);
  // 803 was at index 3; the later members move down by one instead of the last one filling the
  // gap.
  EXPECT_EQ(g->Members[3]->RoleId, 804) << "the order is kept";
  EXPECT_EQ(zu_GroupManager->AddMemberByKey(700, own), s);
  // OwnGroup follows the own character as a plain member too, not just as a leader.
  EXPECT_EQ(zu_GroupManager->OwnGroup, g);
  g->RemoveMember(800);
  EXPECT_EQ(zu_GroupManager->OwnGroup, g) << "another member leaving keeps the own group";
  g->RemoveMember(kOwnId);
  EXPECT_EQ(zu_GroupManager->OwnGroup, nullptr);
  EXPECT_EQ(own->Team, nullptr);
  // Joins again so that the dissolving below has the own character among the members.
  g->AddMember(own);
  // The leader leaves: everyone loses the group.
  Tzu_Man *member = g->Members[0];
  // Removing the leader's id removes the whole group from the manager. The checks after it use the
  // member pointer saved before and the manager, no longer g.
  g->RemoveMember(700);
  EXPECT_EQ(zu_GroupManager->FindGroup(700), nullptr);
  EXPECT_EQ(zu_GroupManager->Count, 0);
  EXPECT_EQ(member->Team, nullptr);
  EXPECT_EQ(own->Team, nullptr);
  EXPECT_EQ(zu_GroupManager->OwnGroup, nullptr);
}

TEST_F(GroupTest, SlotsAreReusedFromTheLowestAndAfterAClear) {
  Tzu_GroupManager &gm = *zu_GroupManager;
  EXPECT_EQ(gm.AddGroup(11, "a"), 0);
  EXPECT_EQ(gm.AddGroup(12, "b"), 1);
  EXPECT_EQ(gm.AddGroup(13, "c"), 2);
  gm.RemoveGroup(12);
  // UsedSlots is one past the highest slot taken, not the number of groups: slot 1 is empty now,
  // yet it stays 3.
  EXPECT_EQ(gm.UsedSlots, 3);
  EXPECT_EQ(gm.GetGroup(1), nullptr);
  EXPECT_EQ(gm.AddGroup(14, "d"), 1);
  EXPECT_EQ(gm.UsedSlots, 3);
  // A second group of one key: the lower slot is found.
  EXPECT_EQ(gm.AddGroup(11, "again"), 3);
  EXPECT_EQ(gm.IndexOfKey(11), 0);
  gm.Clear();
  EXPECT_EQ(gm.Count, 0);
  EXPECT_EQ(gm.AddGroup(15, "e"), 0);
}

TEST_F(GroupTest, ACharacterThatGoesLeavesItsGroup) {
  Tzu_Group &g = OwnGroupOf(2);
  // Taking a character off the map must also take it out of its group, or Members would keep a
  // pointer to a character that is gone. 502 moves to index 0 and the next request has a single
  // record.
  zu_ManManager->RemoveMan(501);
  ASSERT_EQ(g.Count, 1);
  EXPECT_EQ(g.Members[0]->RoleId, 502);
  g.SendMembersStand(400, 300, 4);
  EXPECT_EQ(Records(Taken().at(0), 1)[0].id, 502);
}

TEST_F(GroupTest, OnBuildingMapsMembersMaySharePointsWhereSquareMapsSpreadThem) {
  // Walking down the map's left edge, members 2 and 3 of six are both
  // clamped onto x 0 at the same height.
  own->PlaceAt(0, 300, 4);
  Tzu_Group &g = OwnGroupOf(6);
  zu_SceneCtrl->Kind = 8;
  g.MoveInFormationOnBuildingMap(0, 500);
  ASSERT_EQ(own->Facing, 4);
  auto recs = Records(Taken().at(0), 6);
  EXPECT_EQ(recs[1].x, 0);
  EXPECT_EQ(recs[1].y, 450);
  EXPECT_EQ(recs[2].x, 0);
  EXPECT_EQ(recs[2].y, 450);
  // Same start and same goal as before, so the leader faces down again and only the way of placing
  // the members differs.
  own->PlaceAt(0, 300, 4);
  zu_SceneCtrl->Kind = 1;
  g.MoveInFormation(0, 500);
  recs = Records(Taken().at(0), 6);
  std::set<std::pair<int32_t, int32_t>> cells;
  for (const Rec &r : recs)
    cells.insert({r.x / 20, r.y / 20});
  EXPECT_EQ(cells.size(), 6u);
}

TEST_F(GroupTest, TheLeadersStopPlacesItsMembers) {
  // Called for its effect: it makes the own character the leader of two members.
  Tzu_Group &g = OwnGroupOf(2);
  (void)g;
  own->StopWalking();
  const auto sent = Taken();
  // Stopping may queue other requests as well, so the stand request is searched for by its id 7
  // and the 2 in its second byte. The size is tested first so that a one-byte request is not read
  // past its end.
  const auto it = std::find_if(sent.begin(), sent.end(),
                               [](const std::string &r) { return r.size() > 1 && r[0] == 7 && r[1] == 2; });
  ASSERT_NE(it, sent.end());
  const auto recs = Records(*it, 2);
  EXPECT_EQ(recs[0].x, own->GetX() + 8);
  EXPECT_EQ(recs[1].x, own->GetX() - 8);
}

TEST_F(GroupTest, APartyWalksAtItsSlowestPaceAndIsNoTargetForItsOwnMembers) {
  Tzu_Group *g = zu_GroupManager->GetGroup(zu_GroupManager->AddGroup(700, "far"));
  Tzu_Man &slow = Other(701, 10, 10);
  slow.Speed = 120;
  g->Leader->Speed = 300;
  g->AddMember(&slow);
  // The lowest speed in the party counts: min(300, 120) = 120.
  EXPECT_EQ(g->Leader->GetTeamSpeed(), 120);
  EXPECT_EQ(ManClickTargetId(slow), 700) << "a member stands for its party";
  g->AddMember(own);
  EXPECT_EQ(ManClickTargetId(slow), -1) << "not the own party";
  // Leaving clears both links to the party, and GetTeamSpeed falls back to the character's own
  // speed.
  g->RemoveMember(701);
  EXPECT_EQ(slow.Team, nullptr);
  EXPECT_EQ(slow.TeamTargetId, 0);
  EXPECT_EQ(slow.GetTeamSpeed(), 120);
}

TEST_F(GroupTest, AFullManagerRefusesAnotherGroup) {
  Tzu_GroupManager &gm = *zu_GroupManager;
  // Keys need not be unique, so one character can fill all slots. The earlier groups keep their
  // slots although their leader has been taken over by the next group.
  for (int32_t i = 0; i < Tzu_GroupManager::kSlots; ++i)
    ASSERT_EQ(gm.AddGroup(kOwnId, "x"), i);
  EXPECT_EQ(gm.AddGroup(kOwnId, "x"), -1);
  EXPECT_EQ(gm.Count, Tzu_GroupManager::kSlots);
  // Frees slot 0, the lowest with this key, and the next group takes it.
  gm.RemoveGroup(kOwnId);
  EXPECT_EQ(gm.AddGroup(kOwnId, "y"), 0);
}

TEST_F(GroupTest, RebuildingTwiceWithoutClearingMakesASecondGroup) {
  zu_PartyManager = std::make_unique<Tzu_PartyManager>();
  Tzu_Man &leader = Other(700, 10, 10);
  Tzu_Man &member = Other(701, 10, 10);
  leader.Player->partyId = member.Player->partyId = own->Player->partyId = 3;
  zu_PartyManager->GetParty(zu_PartyManager->AddParty(3))->SetLeader(leader.Player, "three");
  zu_GroupManager->RebuildFromParties();
  Tzu_Group *first = zu_GroupManager->FindGroup(700);
  ASSERT_NE(first, nullptr);
  // The leader is not counted: the two are 701 and the own character, which was put into party 3
  // as well.
  EXPECT_EQ(first->Count, 2);
  EXPECT_EQ(zu_GroupManager->OwnGroup, first);
  // Rebuilding adds groups without dropping the old ones, so a caller who wants a fresh set must
  // call Clear first.
  zu_GroupManager->RebuildFromParties();
  EXPECT_EQ(zu_GroupManager->Count, 2);
  EXPECT_EQ(zu_GroupManager->FindGroup(700), first) << "the lower slot is found";
  zu_GroupManager->Clear();
  EXPECT_EQ(leader.Team, nullptr);
  EXPECT_EQ(member.Team, nullptr);
  zu_PartyManager.reset();
}

// A character is in one group at a time: a second group that takes it as
// leader or member takes it out of the first, so a character that goes
// leaves no group pointing at it.
TEST_F(GroupTest, ACharacterTakenByASecondGroupLeavesTheFirst) {
  zu_PartyManager = std::make_unique<Tzu_PartyManager>();
  Tzu_Man &leader = Other(700, 10, 10);
  Tzu_Man &member = Other(701, 10, 10);
  leader.Player->partyId = member.Player->partyId = 3;
  zu_PartyManager->GetParty(zu_PartyManager->AddParty(3))->SetLeader(leader.Player, "three");
  zu_GroupManager->RebuildFromParties();
  Tzu_Group *first = zu_GroupManager->FindGroup(700);
  ASSERT_NE(first, nullptr);
  zu_GroupManager->RebuildFromParties();
  ASSERT_EQ(zu_GroupManager->Count, 2);
  // The first group keeps its slot but is left without a leader, which is why the manager still
  // counts two.
  EXPECT_EQ(first->Leader, nullptr);
  EXPECT_NE(leader.Team, first);
  // Leaving the first group must not wipe the leader flag that the second group gives.
  EXPECT_EQ(leader.IsTeamLeader, 1);
  Tzu_Group &other = OwnGroupOf(0);
  other.AddMember(&leader);
  EXPECT_EQ(leader.Team, &other);
  // From here on the references leader and member may not be used.
  zu_ManManager->RemoveMan(700);
  zu_ManManager->RemoveMan(701);
  zu_GroupManager->Clear(); // no group still reaches a character that went
  zu_PartyManager.reset();
}

} // namespace
} // namespace zu::test
