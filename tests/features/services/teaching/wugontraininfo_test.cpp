// The disciple's information window: the power rule, the arts the player
// could learn now, and the answer to an invitation (sent only when one was
// made).
#include <string>

#include "teaching_fixture.h"

namespace zu::test {
namespace {

class WuGonTrainInfo : public TeachingTest {
protected:
  static void Offer(std::initializer_list<std::pair<uint16_t, uint16_t>> rows) {
    TTeachingTables &t = Tables();
    int32_t n = 0;
    for (const auto &r : rows) {
      TTeachEntryRec &row = t.LearnableList[n++];
      row.Id = r.first;
      row.Level = r.second;
      const int32_t k = TeachBasicIndexOf(r.first);
      row.Name = k >= 0 ? kTeachBasicNames[k] : QI_KFManager->GetSkillName(r.first);
    }
    t.LearnableCount = n;
  }
  static std::string Answer(int32_t inviter, uint8_t answer) {
    std::string s("\x99\x11", 2);
    PutI32LE(s, inviter);
    PutU8(s, answer);
    return s;
  }
};

TEST_F(WuGonTrainInfo, ThePowerRuleHasThreeBands) {
  const struct {
    double p;
    int64_t x;
    bool admitted;
  } cases[] = {{20.9, 0, true},      {21, 2000000, false},   {21, 2000001, true},
               {25, 2000001, true},  {25.5, 4000000, false}, {25.5, 4000001, true},
               {31, 8000000, false}, {31, 8000001, true},    {-1, 0, true}};
  for (const auto &c : cases)
    EXPECT_EQ(Tmox_WuGonTrainInfo::PowerAdmits(c.p, c.x), c.admitted) << c.p << " " << c.x;
}

TEST_F(WuGonTrainInfo, TheArtsToLearnNowFollowTheOwnState) {
  AddArt(1003, "落英剑", 10);
  AddArt(1004, "破军刀", 31);
  AddArt(1005, "霸王拳", 22);
  AddArt(1006, "流云手", 40);
  Learn(0, 1003, 12);
  Learn(1, 1004, 3);
  zu_Role->AdvSkills[5].Level = 66;
  zu_Role->CombatExp = 3000000;
  Offer({{1003, 40}, {1004, 20}, {8006, 60}, {1005, 30}, {1006, 30}, {0, 0}, {1003, 1}});
  LearningState.masterLearningFlags[1] = 1;
  LearningState.QueriedPlayer = 20001;
  EnsureWuGonTrainInfo().ShowOffer("收徒三人");
  const Tmox_WuGonTrainInfo &w = *mox_WuGonTrainInfo;
  EXPECT_EQ(w.MasterName, "阿飞");
  EXPECT_EQ(w.MasterIntro, "收徒三人");
  // A learnt art the rule does not admit is not listed; an unlearnt one
  // the rule admits shows level 0; the list stops at the empty row.
  ASSERT_EQ(w.LearnNow.size(), 3u);
  EXPECT_EQ(w.LearnNow[0], (std::pair<std::string, uint16_t>{"落英剑", 12}));
  EXPECT_EQ(w.LearnNow[1], (std::pair<std::string, uint16_t>{"基本内功", 66}));
  EXPECT_EQ(w.LearnNow[2], (std::pair<std::string, uint16_t>{"霸王拳", 0}));
  EXPECT_EQ(w.OfferBar->RowCount, 5);
  EXPECT_FALSE(w.InvitationMode);
  EXPECT_EQ(w.AcceptButton, nullptr);
  // Looking at an offer asked nothing: closing it refuses nothing.
  mox_WuGonTrainInfo->CloseAndFree();
  Frame();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(LearningState.masterLearningFlags[1], 0);
}

TEST_F(WuGonTrainInfo, AnInvitationIsAnsweredOnce) {
  const struct {
    int how; // 0 close, 1 accept, 2 refuse
    uint8_t sent;
  } cases[] = {{0, 2}, {1, 1}, {2, 2}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.how);
    LearningState.InvitationPending = 1;
    StageApprentice.InviterId = 20002;
    StageApprentice.InviterName = "Lina";
    StageApprentice.SchoolTraitsReady = true;
    Tmox_WuGonTrainInfo &w = EnsureWuGonTrainInfo();
    ASSERT_TRUE(w.InvitationMode);
    ASSERT_NE(w.AcceptButton, nullptr);
    if (c.how == 0)
      w.CloseButton->OnClick();
    else if (c.how == 1)
      w.AcceptButton->OnClick();
    else
      w.RefuseButton->OnClick();
    Frame();
    EXPECT_EQ(TakeQueued(), (std::vector<std::string>{Answer(20002, c.sent)}));
    EXPECT_EQ(mox_WuGonTrainInfo, nullptr);
    EXPECT_EQ(LearningState.InvitationPending, 0);
    EXPECT_FALSE(StageApprentice.SchoolTraitsReady);
  }
}

} // namespace
} // namespace zu::test
