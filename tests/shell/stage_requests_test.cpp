/*
 * Checks the exact bytes the stage controller sends for chat, list and answer calls, then how
 * record tables are cut from raw data and when an id counts as a listed one. The request tests act
 * through the global zu_StageCtrl while a harness is alive, then compare what SentRequests
 * returns. Entry 0 there is not one of the test's own requests, so checks start at index 1.
 */
#include <gtest/gtest.h>

#include "base/le.h"
#include "shell/stage/zu_stage.h"
#include "support/stage_harness.h"

using namespace zu;

namespace {

// Logged in and connected, with the login's own requests already read.
class StageRequests : public ::testing::Test {
protected:
  void SetUp() override {
    h.LoginAndConnect();
    h.SentRequests();
  }
  StageHarness h;
};

} // namespace

TEST_F(StageRequests, ChatWrappersPickTheirChannels) {
  auto &c = *zu_StageCtrl;
  c.SendWorldChat("a");
  c.SendSchoolChat("b");
  c.SendCoupleChat("c");
  c.SendWishChat("d");
  auto sent = h.SentRequests();
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[1], Hex("02 01 00") + "a");
  EXPECT_EQ(sent[2], Hex("02 04 00") + "b");
  EXPECT_EQ(sent[3], Hex("02 0B 00") + "c");
  EXPECT_EQ(sent[4], Hex("02 0D 00") + "d");
}

TEST_F(StageRequests, NearbyChatAndValueListNeverClaimMoreThanTheyCarry) {
  auto &c = *zu_StageCtrl;
  c.SendNearbyChatTo(2, {7, 8}, "hi");
  // Five targets are claimed but one id is given, so the count byte goes out as 01.
  c.SendNearbyChatTo(5, {9}, "x");
  c.SendValueList(2, {1, -1});
  auto sent = h.SentRequests();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[1], Hex("04 02 07 00 00 00 08 00 00 00 00") + "hi");
  // Chat lines go by the priority queue, one a frame; the list overtakes.
  EXPECT_EQ(sent[2], Hex("6D 02 01 00 00 00 FF FF FF FF"));
  EXPECT_EQ(sent[3], Hex("04 01 09 00 00 00 00") + "x");
}

TEST_F(StageRequests, InvitationAndBoxPasswordAnswers) {
  auto &c = *zu_StageCtrl;
  // 258 is 0x0102, sent low byte first as 02 01 00 00; the byte before it is 01 for yes and 02 for
  // no.
  c.AnswerInvitation(true, 258);
  c.AnswerInvitation(false, -1); // no invitation: nothing
  c.AnswerInvitation(false, 1);
  // Only the first four characters of the password are sent, and the refused call below sends
  // nothing.
  EXPECT_TRUE(c.CheckBoxPassword(true, false, "abcdef"));
  EXPECT_FALSE(c.CheckBoxPassword(false, false, "abcdef"));
  auto sent = h.SentRequests();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[1], Hex("31 B3 02 01 02 01 00 00"));
  EXPECT_EQ(sent[2], Hex("31 B3 02 02 01 00 00 00"));
  EXPECT_EQ(sent[3], Hex("31 AB 02") + "abcd");
}

TEST_F(StageRequests, DecliningTheCombinedSkillSendsTwoCommandsInOrder) {
  zu_StageCtrl->AnswerCombinedSkillInvitation(false, 5);
  auto sent = h.SentRequests();
  ASSERT_EQ(sent.size(), 3u);
  // The cast matters where char is signed: 150 would otherwise read as -106.
  EXPECT_EQ(static_cast<uint8_t>(sent[1][0]), 150);
  EXPECT_EQ(static_cast<uint8_t>(sent[1][1]), 6);
  EXPECT_EQ(sent[1].substr(2), Hex("05 00 00 00 02"));
  EXPECT_EQ(static_cast<uint8_t>(sent[2][1]), 10);
}

TEST(RecordTables, CountsComeFromWholeRecordsAndAreCapped) {
  std::string p;
  for (char c : {'a', 'b', 'c'})
    p += std::string(28, c);
  // 86 bytes hold three whole records of 28; the two left over are dropped, and the last record
  // comes first.
  LoadRecordTable28(p + "xx");
  ASSERT_EQ(RecordTables.table28.size(), 3u);
  EXPECT_EQ(RecordTables.table28[0][0], 'c');
  EXPECT_EQ(RecordTables.table28[2][0], 'a');
  LoadRecordTable563(std::string(563 * 101 + 10, 'z'));
  EXPECT_EQ(RecordTables.table563.size(), 100u);
  LoadRecordTable28(std::string(28 * 1200, 'q'));
  EXPECT_EQ(RecordTables.table28.size(), 1000u);
}

TEST(GmIds, TheOwnIdCountsOnlyWithTheGameMasterFlag) {
  StageHarness h;
  zu_StageCtrl->ownRoleId = ListedGmIds[0];
  GameMasterFlag = false;
  EXPECT_FALSE(IsListedGmId(0));
  GameMasterFlag = true;
  EXPECT_TRUE(IsListedGmId(0));
  EXPECT_TRUE(IsListedGmId(ListedGmIds[3]));
  EXPECT_FALSE(IsListedGmId(500));
  // The flag is global, so it is cleared for later tests.
  GameMasterFlag = false;
}
