// Book insight, practice grades, school-manual copies and the answers of
// the item-use questions.
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/rules/zu_bookrules.h"
#include "items_fixture.h"

namespace zu::test {
namespace {

// Checks the conditions for insight, new arts, practice and manual copies, and what the answers to
// item questions do to the role. A test sets up the global role, sometimes with a control bar or
// question window, calls the form and reads the result from the role, the last system line and the
// queued messages. ReadyForInsight gives a passing baseline from which the refusal cases each
// spoil one requirement. Global windows a test installs must be taken away again before it ends.
class BooksTest : public ItemsTest {
protected:
  // A character that meets every requirement of a book insight of art 3001.
  static void ReadyForInsight() {
    // Most values sit exactly on their limit, so a case can fail by taking away one: 9999999
    // experience, 65199 points or a skill at 99.
    Tzu_Role &r = Role();
    r.Skills[0].ArtId = 3001;
    r.Skills[0].Level = 50;
    r.CombatExp = 10000000;
    r.LearningPoints = 65200;
    r.JingMax = r.Jing = 888;
    r.ShenMax = r.Shen = 888;
    r.QiMax = 8888;
    for (int s : {5, 7, 12, 13})
      r.AdvSkills[s].Level = 100;
    r.SchoolSkill = 100;
  }
};

TEST_F(BooksTest, ArtInsightEmptiesJingAndShenWhenEverythingIsMet) {
  ReadyForInsight();
  EXPECT_TRUE(Form().BeginArtInsight(3001));
  EXPECT_EQ(Role().Jing, 0);
  EXPECT_EQ(Role().Shen, 0);
  EXPECT_TRUE(Lines().empty());
}

TEST_F(BooksTest, ArtInsightRefusesInItsOrder) {
  struct Case {
    std::function<void()> spoil;
    std::string line;
  };
  // The case for the Jing maximum lowers the current value with it, so Jing is still full and the
  // maximum check must be what refuses. Lowering Jing alone to 887 reaches the later check for
  // full values.
  const std::vector<Case> cases = {
      {[] { Role().Skills[0].Level = 0; }, "3001等级不足"},
      {[] { Role().CombatExp = 9999999; }, "实战不足"},
      {[] { Role().LearningPoints = 65199; }, "学点不足"},
      {[] { Role().JingMax = Role().Jing = 887; }, "精最大值不够喔"},
      {[] { Role().QiMax = 8887; }, "气最大值不够喔"},
      {[] { Role().Jing = 887; }, "精需要全满"},
      {[] { Role().Shen = 1; }, "神需要全满"},
      {[] { Role().AdvSkills[7].Level = 99; }, "基本轻功等级不足"},
      {[] { Role().AdvSkills[12].Level = 99; }, "闪躲踪跃等级不足"},
      {[] { Role().SchoolSkill = 99; }, "门派技能等级不足"},
  };
  for (const Case &c : cases) {
    // Restores what the previous case spoiled; otherwise the failures would pile up and an earlier
    // check would answer.
    ReadyForInsight();
    c.spoil();
    note.systemLines.clear();
    // Read after spoiling, because two cases change Jing themselves.
    const uint16_t jing = Role().Jing;
    EXPECT_FALSE(Form().BeginArtInsight(3001)) << c.line;
    EXPECT_EQ(LastLine(), c.line);
    EXPECT_EQ(Role().Jing, jing); // nothing changes on a refusal
  }
}

// Violet oil agreed on in the question stands in for the study points; the
// mark alone, without the question's window, changes nothing.
TEST_F(BooksTest, AgreedVioletOilStandsInForTheStudyPoints) {
  ReadyForInsight();
  Role().LearningPoints = 65199;
  EXPECT_FALSE(Form().BeginArtInsight(3001));
  EXPECT_EQ(LastLine(), "学点不足");
  Tzu_OKCancelForm ask;
  zu_OKCancelForm = &ask;
  ask.SubstituteFlag = 1;
  note.systemLines.clear();
  EXPECT_TRUE(Form().BeginArtInsight(3001));
  EXPECT_TRUE(Lines().empty());
  // The successful insight emptied Jing and Shen, so the baseline is needed again for the study
  // points to be the one thing short.
  ReadyForInsight();
  Role().LearningPoints = 65199;
  ask.SubstituteFlag = 0;
  EXPECT_FALSE(Form().BeginArtInsight(3001));
  // The window lives on this test's stack; the global pointer must not outlast it.
  zu_OKCancelForm = nullptr;
}

// The number of arts a character may hold is the control bar's, 16 until
// the server raises it.
TEST_F(BooksTest, TheArtCapacityOfTheControlBarLimitsNewArts) {
  for (int i = 0; i < 16; ++i)
    Role().Skills[i].ArtId = static_cast<uint16_t>(1000 + i);
  struct Case {
    bool bar;
    uint16_t capacity;
    std::string text;
  };
  // Without a control bar the limit is still 16. With 17 one place is free, so the check goes on
  // and fails on the requirements instead.
  const Case cases[] = {
      {false, 0, "身上武功已满,不能习得"},
      {true, 16, "身上武功已满,不能习得"},
      {true, 17, "条件不足"}, // past the capacity, the art's own requirements
  };
  for (const Case &c : cases) {
    if (c.bar) {
      zu_ControlForm = std::make_unique<Tzu_ControlForm>();
      zu_ControlForm->ArtCapacity = c.capacity;
    }
    // The string goes in as the art's number and comes back as the message.
    std::string text = "3809";
    CheckSkillBook(text);
    EXPECT_EQ(text, c.text) << c.capacity;
    zu_ControlForm.reset();
  }
}

TEST_F(BooksTest, PracticeGradesCostAShareOfTheMaxima) {
  Tzu_Role &r = Role();
  r.LearningPoints = 2000;
  r.ReadingLevel = 40;
  r.CombatExp = 5000000;
  r.JingMax = 101;
  r.Jing = 79;
  r.ShenMax = 100;
  r.Shen = 100;
  // Grade 1 needs four fifths of the maximum, rounded down: 101 gives 80, so 79 is one short. On
  // success that share is taken, leaving Jing 80 - 80 = 0 and Shen 100 - 80 = 20.
  EXPECT_FALSE(Form().BeginPractice(1));
  EXPECT_EQ(LastLine(), "「精」必须80以上");
  r.Jing = 80;
  EXPECT_TRUE(Form().BeginPractice(1));
  EXPECT_EQ(r.Jing, 0);
  EXPECT_EQ(r.Shen, 20);

  r.LearningPoints = 6000;
  r.ReadingLevel = 70;
  r.CombatExp = 10000000;
  r.JingMax = r.Jing = 100;
  r.ShenMax = 99;
  r.Shen = 48;
  // Half of 99 rounded down is 49, and Shen is 48.
  EXPECT_FALSE(Form().BeginPractice(2));
  EXPECT_EQ(LastLine(), "「神」必须49以上");

  r.LearningPoints = 1000;
  r.ReadingLevel = 20;
  r.CombatExp = 299999;
  r.Shen = 99;
  EXPECT_FALSE(Form().BeginPractice(0));
  EXPECT_EQ(LastLine(), "实战经验必须30万以上");
  // A grade outside 0 to 2 raises an exception instead of giving a refusal line.
  EXPECT_THROW(Form().BeginPractice(3), ERangeError);
}

TEST_F(BooksTest, PracticeIsRefusedWhileTheCharacterIsBusy) {
  Tzu_Role &r = Role();
  r.LearningPoints = 1000;
  r.ReadingLevel = 20;
  r.CombatExp = 300000;
  // A condition is named before any other state.
  zu_ControlForm = std::make_unique<Tzu_ControlForm>();
  r.Conditions[4] = 1;
  // Both obstacles are present at once, so the line shows which check comes first.
  Own().StateFlags = 0x02;
  EXPECT_FALSE(Form().BeginPractice(0));
  const std::string line = LastLine();
  // The ending is four characters of three UTF-8 bytes, 12 in all; a longer line has the
  // condition's name in front.
  EXPECT_TRUE(line.size() > 12 && line.ends_with("不能修练")) << line;
  r.Conditions[4] = 0;
  zu_ControlForm.reset();
  EXPECT_FALSE(Form().BeginPractice(0));
  EXPECT_EQ(LastLine(), "目前状态无法修练");
  Own().StateFlags = 0x40; // the upper bits do not count
  EXPECT_TRUE(Form().BeginPractice(0));
}

TEST_F(BooksTest, SchoolManualCopiesNeedTheirSchool) {
  Form().UseSchoolManualCopy(58186);
  EXPECT_EQ(LastLine(), "此抄本非所属门派的物品");
  EXPECT_TRUE(TakeQueued().empty());
  Role().SetFactionId(12);
  note.systemLines.clear();
  Form().UseSchoolManualCopy(58186);
  EXPECT_TRUE(Lines().empty());
  const std::vector<std::string> sent = TakeQueued();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(static_cast<uint8_t>(sent[0][0]), 163);
}

TEST_F(BooksTest, AnswersSendTheTaggedUseAndAdjustTheRole) {
  Put(3, 4, 28001);
  Role().LearningPoints = 30000;
  // The swap moves between 0 and 65200. At 30000 the points stay as they are, yet the use is still
  // sent.
  Form().SwapStudyPointsAnswered(true, 4);
  EXPECT_EQ(Role().LearningPoints, 30000);
  EXPECT_EQ(QueuedIds(), std::vector<int>{11});
  Form().StoreStudyPoints10kAnswered(true, 4);
  EXPECT_EQ(Role().LearningPoints, 20000);
  Form().TakeStudyPoints25kAnswered(true, 4);
  EXPECT_EQ(Role().LearningPoints, 45000);
  Role().LearningPoints = 65200;
  Form().SwapStudyPointsAnswered(true, 4);
  EXPECT_EQ(Role().LearningPoints, 0);
  Form().SwapStudyPointsAnswered(true, 4);
  EXPECT_EQ(Role().LearningPoints, 65200);
  Role().KillingAura = 600000;
  Form().StoreKillAuraAnswered(true, 4);
  EXPECT_EQ(Role().KillingAura, 100000);
  // Drops the messages of the agreed answers, so the empty queue below speaks for the two refusals
  // alone.
  TakeQueued();
  Form().StoreKillAuraAnswered(false, 4);
  Form().UseItemAnswered(false, 4);
  EXPECT_EQ(Role().KillingAura, 100000);
  EXPECT_TRUE(TakeQueued().empty());
}

} // namespace
} // namespace zu::test
