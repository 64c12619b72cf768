// The organisation messages through the dispatcher: founding, ranks,
// leaders, members joining, leaving and expelled, money, titles and
// recommendations keep the records and the organisation ids in step, with
// their lines.
#include "world/registries/tzu_orgmanager.h"
#include "world_messages_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr uint16_t kOwnOrg = 3, kOtherOrg = 4;

// The own character leads organisation 3 from officer slot 1, kQing is a plain member without a
// slot, kYao belongs to none, and organisation 4 is there with no officers. kStranger is used as a
// role without a player record.
class OrgMessages : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_OrgManager = std::make_unique<Tzu_OrgManager>();
    me = &Known(kOwnId, "少侠");
    // The own character points at its player record, so a test that sets me->orgId changes the
    // organisation of the own role.
    own->Player = me;
    me->orgId = kOwnOrg;
    Known(kQing, "青衫客").orgId = kOwnOrg;
    Known(kYao, "药师");
    org = zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(kOwnOrg));
    org->name = "青龙帮";
    org->officers[1] = {kOwnId, 1};
    other = zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(kOtherOrg));
  }
  void TearDown() override {
    zu_OrgManager.reset();
    WorldMessagesTest::TearDown();
  }
  Tzu_Player *me = nullptr;
  Tzu_Organization *org = nullptr, *other = nullptr;
};

// Message 78 names the recommender first and the recommended second. The recommender spends one of
// RecommendLeft, and the recommended gains one on RecommendValue.
TEST_F(OrgMessages, Recommendations) {
  zu_Role->RecommendLeft = 1;
  zu_Role->RecommendValue = 4;
  // Both sides the own character: the recommender branch only.
  ASSERT_TRUE(Dispatch(78, Bytes().i32(kOwnId).i32(kOwnId)));
  EXPECT_EQ(zu_Role->RecommendLeft, 0);
  EXPECT_EQ(zu_Role->RecommendValue, 4);
  EXPECT_EQ(LastSystem(), "推举成功");
  ASSERT_TRUE(Dispatch(78, Bytes().i32(kQing).i32(kOwnId)));
  EXPECT_EQ(zu_Role->RecommendValue, 5);
  EXPECT_EQ(LastSystem(), "有人推举你，目前举荐值是5");
  EXPECT_FALSE(Dispatch(78, Bytes().i32(-1).i32(kOwnId)));
}

TEST_F(OrgMessages, FoundingRecordsTheOrganisationAndItsLeader) {
  me->orgId = 0;
  zu_Role->RecommendValue = 9;
  // The name has twelve characters, 24 bytes at two bytes each. The record keeps the first ten,
  // while the line still shows the whole name.
  ASSERT_TRUE(Dispatch(79, Bytes().i32(kOwnId).u16(9).raw("一二三四五六七八九十十一")));
  EXPECT_EQ(zu_Role->GetOrgId(), 9);
  EXPECT_EQ(zu_Role->RecommendValue, 0);
  const Tzu_Organization *founded = zu_OrgManager->FindOrg(9);
  ASSERT_NE(founded, nullptr);
  EXPECT_EQ(founded->name, "一二三四五六七八九十"); // at most 20 bytes
  EXPECT_EQ(founded->officers[1].roleId, kOwnId);
  EXPECT_EQ(founded->officers[1].rank, 1);
  EXPECT_EQ(LastSystem(), "少侠创立一二三四五六七八九十十一组织");
  note->systemLines.clear();
  // A founder without a player record has no name for the line, so none appears; the organisation
  // is recorded all the same.
  ASSERT_TRUE(Dispatch(79, Bytes().i32(kStranger).u16(10).raw("无名")));
  EXPECT_NE(zu_OrgManager->FindOrg(10), nullptr);
  EXPECT_TRUE(note->systemLines.empty());
}

TEST_F(OrgMessages, RankChanges) {
  other->officers[3] = {kYao, 3};
  // Rank 5 empties the member's slot (its rank stays); another
  // organisation's change shows no line.
  ASSERT_TRUE(Dispatch(81, Bytes().i32(kYao).u8(5).u16(kOtherOrg)));
  EXPECT_EQ(other->officers[3].roleId, 0);
  EXPECT_EQ(other->officers[3].rank, 3);
  EXPECT_TRUE(note->systemLines.empty());
  // A member in no slot fills only the first empty slot.
  ASSERT_TRUE(Dispatch(81, Bytes().i32(kQing).u8(2).u16(kOwnOrg)));
  EXPECT_EQ(org->officers[2].roleId, kQing);
  EXPECT_EQ(org->officers[2].rank, 2);
  EXPECT_EQ(org->officers[3].roleId, 0);
  EXPECT_EQ(LastSystem(), "青衫客在帮里的位阶改变");
  // A member without a record is named by the last chosen name.
  zu_OrgManager->pendingRankName = "无名";
  ASSERT_TRUE(Dispatch(81, Bytes().i32(kStranger).u8(3).u16(kOwnOrg)));
  EXPECT_EQ(LastSystem(), "无名在帮里的位阶改变");
  // An unknown organisation still moves the member.
  ASSERT_TRUE(Dispatch(81, Bytes().i32(kYao).u8(3).u16(77)));
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kYao)->orgId, 77);
}

TEST_F(OrgMessages, LeadersHandedOverAndDeposed) {
  org->officers[4] = {kQing, 3};
  // The payload is the old leader, the new one and the organisation. The successor moves into slot
  // 1 and must leave slot 4, or he would hold two offices at once.
  ASSERT_TRUE(Dispatch(80, Bytes().i32(kOwnId).i32(kQing).u16(kOwnOrg)));
  EXPECT_EQ(org->officers[1].roleId, kQing);
  EXPECT_EQ(org->officers[4].roleId, 0);
  EXPECT_EQ(LastSystem(), "「青龙帮」的少侠将帮主的位置让给青衫客");
  EXPECT_TRUE(Dispatch(80, Bytes().i32(kOwnId).i32(kQing).u16(77))); // unknown organisation

  // The first half gave slot 1 to kQing, so the own character is put back before being deposed.
  org->officers[1] = {kOwnId, 1};
  org->officers[6] = {kQing, 4};
  ASSERT_TRUE(Dispatch(91, Bytes().i32(kOwnId).i32(kQing).u16(kOwnOrg)));
  EXPECT_EQ(org->officers[1].roleId, kQing);
  EXPECT_EQ(org->officers[1].rank, 1);
  EXPECT_EQ(org->officers[6].roleId, 0);
  EXPECT_EQ(org->officers[6].rank, 0);
  EXPECT_EQ(LastSystem(), "少侠的帮主位置被罢免，由青衫客来继任");
}

TEST_F(OrgMessages, MoneyAndTitles) {
  // The organisation's money comes as a low and a high half of 32 bits: 1 * 4294967296 + 5000000 =
  // 4299967296. A sum kept in 32 bits would lose the first part.
  ASSERT_TRUE(Dispatch(82, Bytes().i32(800).i32(5000000).i32(1)));
  EXPECT_EQ(zu_Role->Money, 800u);
  EXPECT_EQ(LastSystem(), "目前尚余：800 组织尚余：4299967296");
  ASSERT_TRUE(Dispatch(83, Bytes().i32(kOwnId).i32(kQing).raw("护法")));
  EXPECT_EQ(LastSystem(), "少侠赠与青衫客'护法'封号");
  note->systemLines.clear();
  // The line needs the names of both sides, so a receiver without a record leaves it out.
  ASSERT_TRUE(Dispatch(83, Bytes().i32(kOwnId).i32(kStranger).raw("护法")));
  EXPECT_TRUE(note->systemLines.empty());
}

// The steps build on each other: kYao has to join before he can be expelled, and the organisation
// id in his record is checked after each step.
TEST_F(OrgMessages, JoiningLeavingAndExpelling) {
  ASSERT_TRUE(Dispatch(85, Bytes().i32(kYao).u8(0).u16(kOwnOrg)));
  EXPECT_EQ(LastSystem(), "药师拒绝加入组织");
  ASSERT_TRUE(Dispatch(85, Bytes().i32(kYao).u8(1).u16(kOwnOrg)));
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kYao)->orgId, kOwnOrg);
  EXPECT_EQ(LastSystem(), "药师同意加入组织");

  ASSERT_TRUE(Dispatch(86, Bytes().i32(kOwnId).i32(kYao)));
  EXPECT_EQ(LastSystem(), "少侠将药师逐出组织");
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kYao)->orgId, 0);
  zu_OrgManager->pendingRankName = "无名";
  ASSERT_TRUE(Dispatch(86, Bytes().i32(kOwnId).i32(kStranger)));
  EXPECT_EQ(LastSystem(), "少侠将无名逐出组织");

  // kQing gets an office first, so that leaving has a slot to empty. Here the rank is cleared
  // along with the id.
  org->officers[5] = {kQing, 3};
  ASSERT_TRUE(Dispatch(87, Bytes().i32(kQing)));
  EXPECT_EQ(org->officers[5].roleId, 0);
  EXPECT_EQ(org->officers[5].rank, 0);
  EXPECT_EQ(LastSystem(), "青衫客已经脱离组织");
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kQing)->orgId, 0);

  // The own character leaving takes the own organisation id too.
  ASSERT_TRUE(Dispatch(87, Bytes().i32(kOwnId)));
  EXPECT_EQ(zu_Role->GetOrgId(), 0);
  note->systemLines.clear();
  ASSERT_TRUE(Dispatch(87, Bytes().i32(kStranger)));
  EXPECT_TRUE(note->systemLines.empty());
}

TEST_F(OrgMessages, RecallVotesNameTheOwnCharacter) {
  ASSERT_TRUE(Dispatch(90, Bytes().u8(1)));
  EXPECT_EQ(LastSystem(), "少侠投下罢免票");
  ASSERT_TRUE(Dispatch(90, Bytes().u8(2)));
  EXPECT_EQ(LastSystem(), "少侠撤销罢免");
  // Rolled attributes without the role-creation window change nothing.
  zu_StageCtrl->newRoleAttributes = {};
  // Sub-code 3 carries seven attribute bytes beginning with 1, so a 0 in the first place shows
  // that they were not taken over.
  ASSERT_TRUE(Dispatch(90, Bytes().u8(3).raw("\1\2\3\4\5\6\7")));
  EXPECT_EQ(zu_StageCtrl->newRoleAttributes[0], 0);
}

} // namespace
