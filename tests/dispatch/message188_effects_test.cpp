// Message 188's timed effects and point values (91, 92, 94, 95, 98, 99),
// school merging and the treasure box's results (67-73, 80, 81).
#include "data/settings/zu_gameset.h"
#include "features/services/tmox_highlevelskill.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "school_child_fixture.h"
#include "world/registries/tzu_playermanager.h"

namespace zu::test {
namespace {

// Adds the skill object that holds the timed effects and element totals. Because the dialogs are
// shared globals, its teardown also closes what a test may have left open.
class Message188Effects : public SchoolChildTest {
protected:
  void SetUp() override {
    SchoolChildTest::SetUp();
    mox_HighLevelSkill = std::make_unique<Tmox_HighLevelSkill>();
  }
  void TearDown() override {
    // A test that stops at a failed ASSERT can leave its question on screen. It is cancelled, and
    // the modal state dropped, while the objects behind them still exist.
    if (zu_OKCancelForm && zu_OKCancelForm->Visible)
      zu_OKCancelForm->Cancel();
    if (zu_MenuHandler)
      zu_MenuHandler->SetModal(false, nullptr);
    mox_HighLevelSkill.reset();
    SchoolChildTest::TearDown();
  }
  // With no fields the payload is the bare sub-code, which is how the tests send the sub-codes
  // without a body.
  bool M188(int sub, const std::string &fields = std::string()) { return Dispatch(188, Sub(sub, fields)); }
  int32_t SunDefence() const { return mox_HighLevelSkill->elementTotals[3]; }
};

TEST_F(Message188Effects, ElementPillsAddAndTakeTheirDefence) {
  ASSERT_TRUE(M188(91, Bytes().u8(1).u8(1)));
  // Starts add up: two of them give 2 x 200 = 400, and one end takes 200 off again.
  ASSERT_TRUE(M188(91, Bytes().u8(1).u8(1)));
  EXPECT_EQ(LastSystem(), "烈日丹药效开始 日防加200");
  EXPECT_EQ(SunDefence(), 400);
  EXPECT_EQ(mox_HighLevelSkill->boostTimes[0], zu_NowTime);
  ASSERT_TRUE(M188(91, Bytes().u8(1).u8(2)));
  EXPECT_EQ(SunDefence(), 200);
  EXPECT_EQ(LastSystem(), "烈日丹药效结束");
  // One end clears the start time at once, even though 200 of the two boosts is still counted in
  // the total.
  EXPECT_EQ(mox_HighLevelSkill->boostTimes[0], 0u);
  // The ice pill shows its line and changes no total.
  ASSERT_TRUE(M188(91, Bytes().u8(4).u8(1)));
  EXPECT_EQ(LastSystem(), "寒冰丹药效开始 冰防加200");
  EXPECT_EQ(mox_HighLevelSkill->elementTotals[5], 0);
  // Pill kind 5 is refused, while kind 4 above is accepted.
  EXPECT_FALSE(M188(91, Bytes().u8(5).u8(1)));
}

TEST_F(Message188Effects, OneHeartAtATime) {
  // Two different clock values let the checks tell which start wrote which slot.
  zu_NowTime = 5000;
  ASSERT_TRUE(M188(95, Bytes().u8(2).u8(1)));
  // Heart numbers count from one and slots from zero, so heart 2 is kept in slot 1.
  EXPECT_EQ(mox_HighLevelSkill->timedEffects[1].start, 5000u);
  note->systemLines.clear();
  zu_NowTime = 6000;
  // Starting heart 3 sets the start of heart 2 back to 0. The list of lines must then hold a
  // single entry, the start of heart 3.
  ASSERT_TRUE(M188(95, Bytes().u8(3).u8(1)));
  EXPECT_EQ(mox_HighLevelSkill->timedEffects[1].start, 0u);
  EXPECT_EQ(mox_HighLevelSkill->timedEffects[2].start, 6000u);
  // Heart 2 stopped silently.
  EXPECT_EQ(EconomyMessagesTest::SystemLines(), std::vector<std::string>{"圣洁之心药效开始"});
  // Number 16 lies in slot 15. The item id is planted by hand so that its return to 0 shows that
  // state 2 cleared it.
  mox_HighLevelSkill->timedEffects[15].itemId = 28322;
  ASSERT_TRUE(M188(95, Bytes().u8(16).u8(2)));
  EXPECT_EQ(LastSystem(), "");
  EXPECT_EQ(mox_HighLevelSkill->timedEffects[15].itemId, 0);
  // Numbers 18 and 0 fall outside the accepted range and fail.
  EXPECT_FALSE(M188(95, Bytes().u8(18).u8(2)));
  EXPECT_FALSE(M188(95, Bytes().u8(0).u8(1)));
}

TEST_F(Message188Effects, TokensExpiryAndPoints) {
  // The value is in minutes: 125 is 2 x 60 + 5, shown as 2 hours and 5 minutes.
  ASSERT_TRUE(M188(99, Bytes().u8(1).u16(125)));
  EXPECT_EQ(LastSystem(), "根骨令牌效果剩余约2小时5分");
  note->systemLines.clear();
  // Token kind 3 and a message without a body are accepted but show nothing.
  ASSERT_TRUE(M188(99, Bytes().u8(3).u16(125)));
  ASSERT_TRUE(M188(99));
  EXPECT_TRUE(note->systemLines.empty());
  std::string days;
  const double two = 2.0;
  // The field travels as the eight raw bytes of a double, so they are copied as they lie in
  // memory.
  days.append(reinterpret_cast<const char *>(&two), 8);
  ASSERT_TRUE(M188(98, days));
  // Just the start of the line is compared, because the rest depends on the computed expiry.
  EXPECT_EQ(LastSystem().rfind("自修加倍丹(大)期限至", 0), 0u);
  // The result must be above the 2.0 that was sent, so the field is not stored as it came but
  // counted on from a later base.
  EXPECT_GT(mox_HighLevelSkill->effectExpiry, 2.0);
  ASSERT_TRUE(M188(92, Bytes().u16(345)));
  EXPECT_EQ(zu_Role->ExchangePoints, 345);
  ASSERT_TRUE(M188(94));
  EXPECT_EQ(zu_Cursor->Shape, 15);
}

TEST_F(Message188Effects, SchoolMergeInvitationFollowsTheSetting) {
  // With the setting at 0 the invitation is accepted by the handler but no question opens.
  zu_GameSet->acceptSchoolMerge = 0;
  ASSERT_TRUE(M188(67, Bytes().i32(kAfei)));
  EXPECT_FALSE(zu_OKCancelForm->Visible);
  zu_GameSet->acceptSchoolMerge = 1;
  ASSERT_TRUE(M188(67, Bytes().i32(kAfei)));
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "阿飞邀你合并门派");
  zu_OKCancelForm->Confirm();
  // Confirming sends request 158 with sub-code 59 and the answer 1.
  EXPECT_EQ(Queued().back(), Bytes().u8(158).u8(59).u8(1).s);
}

TEST_F(Message188Effects, MergedSchoolsAndVotes) {
  // School 41 must be in the table, since the message carries just the number and the lines show
  // the name found there.
  zu_FactionManager->SetFaction(300, 41, "华山");
  Known(kLina, "Lina").schoolId = 41;
  zu_PlayerManager->FindPlayer(kOwnId)->schoolId = kOwnSchool;
  ASSERT_TRUE(M188(72, Bytes().u16(41)));
  EXPECT_EQ(zu_Role->SchoolMergeVote, 1);
  EXPECT_EQ(zu_MessageForm->Caption, "天山将并入华山 请去投票吧");
  // Closing the box leaves its caption in place. The last check of this test relies on that: the
  // old caption proves that unknown school 99 wrote no new one.
  zu_MessageForm->CloseClick();
  ASSERT_TRUE(M188(73, Bytes().u16(41)));
  EXPECT_EQ(LastSystem(), "门主同意将华山并入");
  // The own school merges into 41: the old school leaves the table.
  ASSERT_TRUE(M188(70, Bytes().u16(41).u16(kOwnSchool)));
  EXPECT_EQ(zu_Role->SchoolMergeVote, 0);
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kOwnId)->schoolId, 41);
  EXPECT_EQ(zu_PlayerManager->FindPlayer(kOwnId)->GetFactionName(), "华山");
  EXPECT_EQ(zu_FactionManager->FindFaction(kOwnSchool), nullptr);
  // A school not in the table shows nothing.
  ASSERT_TRUE(M188(68, Bytes().u16(99)));
  EXPECT_EQ(zu_MessageForm->Caption, "天山将并入华山 请去投票吧");
}

TEST_F(Message188Effects, TreasureBoxResultsReadGbk) {
  // The message carries an item id and a count; the name in the line has to be looked up from the
  // id.
  ASSERT_TRUE(M188(80, Bytes().u16(kHerb).u8(3)));
  EXPECT_EQ(LastSystem(), "已成功放置3颗草药");
  ASSERT_TRUE(M188(81, Bytes().u16(kHerb).u8(1)));
  EXPECT_EQ(LastSystem(), "已成功提领1颗草药");
}

} // namespace
} // namespace zu::test
