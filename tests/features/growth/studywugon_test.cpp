// The learning window: its lists, the checks before a learning request,
// the requests of each mode and the answer written into the own character.
#include "hud/hud_fixture.h"
#include "shell/startup/tform1.h"

#include <functional>

#include "features/growth/tqi_kfmanager.h"
#include "features/growth/trav_studywugon.h"

namespace zu::test {
namespace {

// The role has 500 learning points and 150 energy, which at 20 a point pays for seven. The clock
// is set by hand and stands still between steps, so a test has to move zu_NowTime before a further
// request can pass the 500 ms limit.
class StudyWugon : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    zu_NowTime = 100000;
    QI_KFManager = std::make_unique<TQI_KFManager>();
    QI_KFManager->Names = {{1101, "基本剑法"}, {2203, "心法"}, {8015, "拆招卸力"}};
    zu_Role->LearningPoints = 500;
    zu_Role->Jing = 150;
    zu_Role->Insight = 0; // 20 energy a point
  }
  // The window goes first, while the art table and the window manager it may still use are there.
  void TearDown() override {
    Rav_StudyWugon.reset();
    mh().ProcessQueues();
    QI_KFManager.reset();
    HudTest::TearDown();
  }
  TRav_StudyWugon &Open(std::vector<int32_t> arts = {1101, 2203, 8015}, std::vector<int32_t> levels = {100, 100, 100}) {
    // The two lists run in parallel: levels[i] is the highest level the teacher gives for arts[i].
    OpenStudyFromNpc(7, "", arts, levels);
    EXPECT_NE(Rav_StudyWugon, nullptr);
    TakeQueued(); // 36/5/2
    // 600 ms is more than the 500 ms between requests, so nothing done at opening can hold back
    // the first one.
    zu_NowTime += 600;
    return *Rav_StudyWugon;
  }
  // Picks offered row r with the left button, then double-clicks.
  void LearnOne(int32_t row) {
    TRav_StudyWugon &w = *Rav_StudyWugon;
    // The rows start at 185 and are 21 pixels high. DblClick takes no position, so this press has
    // to choose the row first.
    w.LeftDown({}, w.Left + 150, w.Top + 185 + 21 * row);
    w.DblClick();
  }
  // The request's bytes before the sequence number.
  static std::string Head(const std::string &request, std::size_t n) { return request.substr(0, n); }
};

TEST_F(StudyWugon, OpeningListsTheBasicArtsReadingAndArts) {
  zu_Role->AdvSkills[0].Level = 3;
  // Index 0 is listed as 8001, but index 13 as 8015 and not 8014. Experience alone, with the level
  // still 0, is enough for a row.
  zu_Role->AdvSkills[13].Exp = 9; // shown as 8015
  zu_Role->ReadingLevel = 2;
  zu_Role->Skills[4] = TRoleSkill{0, 12, 40, 1101};
  TRav_StudyWugon &w = Open();
  // The order is fixed: basic arts, then reading under the id 55555, then the arts from Skills.
  // The id, name and level lists share their indexes.
  EXPECT_EQ(w.LearntIds, (std::vector<int32_t>{8001, 8015, 55555, 1101}));
  EXPECT_EQ(w.LearntNames[1], "拆招卸力");
  EXPECT_EQ(w.LearntLevels[3], 12);
  EXPECT_EQ(w.OfferedNames, (std::vector<std::string>{"基本剑法", "心法", "拆招卸力"}));
  EXPECT_TRUE(w.Visible);
}

TEST_F(StudyWugon, ADoubleClickLearnsOnePointFromTheNpc) {
  Open();
  LearnOne(0);
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  // 5E is the request, 07 00 the NPC opened with id 7, 4D 04 the art 1101 (0x044D) and 01 00 one
  // point.
  EXPECT_EQ(Head(sent[0], 7), std::string("\x5E\x07\x00\x4D\x04\x01\x00", 7));
  EXPECT_EQ(Rav_StudyWugon->Ready, 0);
  LearnOne(0);
  EXPECT_TRUE(TakeQueued().empty()) << "one request per 500 ms";
  // No answer has come in between, yet the next request goes out: with an NPC the time limit
  // decides, not Ready.
  zu_NowTime += 501;
  LearnOne(2);
  const auto basic = TakeQueued();
  ASSERT_EQ(basic.size(), 1u);
  EXPECT_EQ(Head(basic[0], 5), std::string("\x5E\x07\x00\x4E\x1F", 5)) << "8015 goes to the server as 8014";
}

TEST_F(StudyWugon, RefusalsComeBeforeAnyRequest) {
  // The values sit right at the limits: 19 energy is one short of a single point, and 13,020,832
  // experience is one short of what level 250 asks.
  struct Case {
    const char *what;
    std::function<void()> setup;
    const char *text;
  } cases[] = {
      {"no learning points", [] { zu_Role->LearningPoints = 0; }, "没有学习点数不能学"},
      {"too little energy", [] { zu_Role->Jing = 19; }, "精不足无法学习"},
      {"every art record used",
       [] {
         // The 50 places are filled with the ids 3000 to 3049. 1101 is not among them, so learning
         // it would need a new record.
         for (int i = 0; i < 50; ++i)
           zu_Role->Skills[i] = TRoleSkill{0, 1, 0, static_cast<uint16_t>(3000 + i)};
       },
       "学习项目已满"},
      {"at the teacher's highest level",
       [] {
         zu_Role->Skills[0] = TRoleSkill{0, 300, 0, 1101};
       },
       "学习的技能等级已达极限"},
      {"level 250 needs 13,020,833 combat experience",
       [] {
         zu_Role->Skills[0] = TRoleSkill{0, 250, 0, 1101};
         zu_Role->CombatExp = 13020832;
       },
       "实战经验不足"},
      {"quick point spending", [] { zu_CommandForm->quickPointSpending = 1; }, "在快速消点状态下 至少要1000点才能消"},
  };
  for (const Case &c : cases) {
    // A fresh role drops the skills and points of the case before, so a refusal can only come from
    // this case's setup.
    zu_Role = std::make_unique<Tzu_Role>();
    zu_Role->LearningPoints = 500;
    zu_Role->Jing = 150;
    zu_CommandForm->quickPointSpending = 0;
    c.setup();
    Rav_StudyWugon.reset();
    // The teacher's limit is raised to 300 so that the level 250 case gets as far as the
    // experience check.
    Open({1101, 2203, 8015}, {300, 300, 300});
    note().SystemQueue.clear();
    LearnOne(0);
    EXPECT_TRUE(TakeQueued().empty()) << c.what;
    EXPECT_EQ(LastSystemText(), c.text) << c.what;
  }
  zu_CommandForm->quickPointSpending = 0;
  zu_Role->Skills[0] = TRoleSkill{0, 250, 0, 1101};
  // 250 to the fourth power is 3,906,250,000, more than a signed 32-bit number holds. One point of
  // experience above the refused value is enough.
  zu_Role->CombatExp = 13020833;
  zu_NowTime += 600;
  LearnOne(0);
  EXPECT_EQ(TakeQueued().size(), 1u) << "the fourth power counted in 64 bits";
}

TEST_F(StudyWugon, ANumberOfPointsIsCutToWhatTheEnergyPays) {
  TRav_StudyWugon &w = Open();
  w.RightDown({}, w.Left + 150, w.Top + 185);
  EXPECT_EQ(w.OfferedSelected, 0);
  EXPECT_TRUE(zu_TextInputForm->Visible);
  w.LearnPoints(true, 50);
  const auto sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Head(sent[0], 7), std::string("\x5E\x07\x00\x4D\x04\x07\x00", 7)) << "150 energy pays 7 points";
  EXPECT_EQ(zu_Role->Jing, 150) << "the energy itself waits for the answer";
  // Asking for more than the 500 learning points is refused outright, while too little energy only
  // lowers the number.
  w.LearnPoints(true, 501);
  EXPECT_EQ(LastSystemText(), "学习点数不足");
}

// In the server variant where NPCs teach with a delay (the game window's
// switch) a double click does nothing, and points entered wait for the
// energy instead of going to the server at once.
TEST_F(StudyWugon, TheDelayedServerVariantHoldsTheRequestBack) {
  Form1 = std::make_unique<TForm1>();
  Form1->serverVariantSwitch = 1;
  TRav_StudyWugon &w = Open();
  LearnOne(0);
  EXPECT_TRUE(TakeQueued().empty());
  w.RightDown({}, w.Left + 150, w.Top + 185);
  // 150 energy pays seven points in the normal variant but is refused here for five, so this
  // variant measures the energy differently. With 400 it starts the wait.
  w.LearnPoints(true, 5);
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(LastSystemText(), "精不足无法学习");
  zu_Role->Jing = 400;
  w.LearnPoints(true, 5);
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_NE(w.DelayedStart, 0u);
  // The switch sits in a global window, so it is removed before it can reach another test.
  Form1.reset();
}

TEST_F(StudyWugon, QuickPointSpendingAsksTheServerFirst) {
  TRav_StudyWugon &w = Open();
  zu_CommandForm->quickPointSpending = 1;
  zu_Role->LearningPoints = 5000;
  w.OfferedSelected = 0;
  w.LearnPoints(true, 999);
  EXPECT_EQ(LastSystemText(), "在快速消点状态下 至少要1000点才能消");
  w.LearnPoints(true, 1000);
  // The request names neither the art nor the number of points.
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{std::string("\x98\xAA", 2)}));
  // Here the energy is gone at once; a normal request leaves it alone until the answer.
  EXPECT_EQ(zu_Role->Jing, 0);
  EXPECT_EQ(w.QuickWait, 4000);
}

TEST_F(StudyWugon, TheAnswerUpdatesTheListsAndTheOwnCharacter) {
  zu_Role->Skills[0] = TRoleSkill{0, 12, 40, 2203};
  TRav_StudyWugon &w = Open();
  // The answer holds the art, its level, a value not checked here, the learning points left and
  // the energy left, separated by @. 1101 was offered but not yet learnt, so it gets a new row at
  // the end.
  w.ApplyLearnResult("1101@1@5@499@130@");
  EXPECT_EQ(w.LearntIds.back(), 1101);
  EXPECT_EQ(w.LearntNames.back(), "基本剑法");
  EXPECT_EQ(zu_Role->GetSkillLevel(1101), 1);
  EXPECT_EQ(zu_Role->LearningPoints, 499);
  EXPECT_EQ(zu_Role->Jing, 130);
  EXPECT_EQ(w.Ready, 1);
  // 2203 already has row 0, which is updated in place and selected.
  w.ApplyLearnResult("2203@13@0@498@110@");
  EXPECT_EQ(w.LearntSelected, 0);
  EXPECT_EQ(w.LearntLevels[0], 13);
  EXPECT_EQ(zu_Role->GetSkillLevel(2203), 13);
  w.ApplyLearnResult("8014@7@70@497@90@"); // the server's 8014 is the window's 8015
  EXPECT_EQ(w.LearntIds.back(), 8015);
  EXPECT_EQ(zu_Role->AdvSkills[13].Level, 7);
  w.ApplyLearnResult("9999@1@1@496@80@");
  EXPECT_EQ(zu_Role->LearningPoints, 496) << "neither listed nor offered: the points only";
  EXPECT_EQ(w.LearntIds.back(), 8015);
}

TEST_F(StudyWugon, CopyModeLearnsOnlyNewArtsAndClosingWaitsForTheAnswer) {
  zu_Role->Skills[0] = TRoleSkill{0, 12, 40, 2203};
  OpenStudyCopy("", {1101, 2203});
  TRav_StudyWugon &w = *Rav_StudyWugon;
  TakeQueued();
  zu_NowTime += 600;
  w.RightDown({}, w.Left + 150, w.Top + 185);
  EXPECT_FALSE(zu_TextInputForm->Visible) << "no number in copy mode";
  LearnOne(1);
  EXPECT_EQ(LastSystemText(), "已学到该武功");
  LearnOne(0);
  // A copy request is A3 02 and the art; it has no number of points.
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{std::string("\xA3\x02\x4D\x04", 4)}));
  // Close does nothing while the request is fresh. After 5000 ms without an answer it works, so a
  // lost answer cannot keep the window open.
  w.Close();
  EXPECT_NE(Rav_StudyWugon, nullptr) << "a request is unanswered";
  zu_NowTime += 5000;
  w.Close();
  EXPECT_EQ(Rav_StudyWugon, nullptr);
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{std::string("\x24\x05\x01", 3)}));
  mh().ProcessQueues();
}

TEST_F(StudyWugon, MovingAwayClosesTheWindow) {
  Open();
  LearnOne(0);
  TakeQueued();
  // A single step is enough. The check runs with the frame and does not wait for the answer as
  // Close does.
  Own().X += 1;
  Frame();
  EXPECT_EQ(Rav_StudyWugon, nullptr) << "even right after a request";
}

} // namespace
} // namespace zu::test
