// The character attribute window (paging, the status lines, the advanced
// skills, the school rules), its wander path, and the inner-force ratio
// window.
#include "hud/hud_fixture.h"

#include <functional>

#include "base/clock.h"
#include "base/pascal_random.h"
#include "features/growth/tzu_infoform.h"
#include "features/growth/tzu_infoform2.h"
#include "features/growth/tzu_inpowerform.h"
#include "features/growth/tzu_randompath.h"
#include "gui/kits/trav_scrollbar.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_label.h"
#include "shell/login/zu_newroleform.h"
#include "world/people/tty_pet.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role_stallstate.h"
#include "world/role/zu_role_workstate.h"

namespace zu::test {
namespace {

// Fixture for the character windows. It builds a fresh attribute window for each test but leaves
// it unregistered, so a test that needs the window manager registers it and must take it out
// again.
class InfoForm : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    // A fixed start time keeps clock readings the same from run to run.
    zu_NowTime = 50000;
    zu_InfoForm = std::make_unique<Tzu_InfoForm>();
  }
  void TearDown() override {
    zu_InfoForm.reset();
    zu_InpowerForm.reset();
    mh().ProcessQueues();
    HudTest::TearDown();
  }
  // Static, so that helpers and lambdas without a capture can reach the window. The reference
  // holds only as long as the fixture's window lives.
  static Tzu_InfoForm &w() { return *zu_InfoForm; }
  static std::string Status(int i) { return w().StatusLines[static_cast<std::size_t>(i)]->Caption; }
  // The pages NextPage visits from page 0, then PrevPage back from the end.
  static std::vector<int> Walk() {
    // The walk stops by comparing with LastPage, so Refresh must have run first to set it for the
    // current mode. The turning page is recorded once, and the walk ends on page 0, ready for the
    // next one.
    std::vector<int> pages{w().Page};
    while (w().Page != w().LastPage)
      w().NextPage(), pages.push_back(w().Page);
    while (w().Page != 0)
      w().PrevPage(), pages.push_back(w().Page);
    return pages;
  }
};

TEST_F(InfoForm, PagingSkipsTheAdvancedPagesByMode) {
  w().Refresh();
  // Without advanced skills pages 6 and 7 are left out in both directions and page 9 is the last.
  EXPECT_EQ(Walk(), (std::vector<int>{0, 1, 2, 3, 4, 5, 8, 9, 8, 5, 4, 3, 2, 1, 0})) << "mode 0";
  // A single learned advanced skill is enough for mode 1, which adds page 6 but still skips 7.
  zu_Role->HighLifeSkills[0].Skill = 3;
  w().Refresh();
  EXPECT_EQ(w().AdvancedMode, 1);
  EXPECT_EQ(Walk(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 8, 6, 5, 4, 3, 2, 1, 0})) << "mode 1";
  // Twelve learned skills together with a third-tier level lead to mode 2. Its eleven pages make
  // 11 steps out and 10 back, the 21 entries expected below.
  for (int i = 0; i < 12; ++i)
    zu_Role->HighLifeSkills[i].Skill = 1;
  zu_Role->ThirdTierLifeSkills[2].Level = 1;
  w().Refresh();
  EXPECT_EQ(w().AdvancedMode, 2);
  EXPECT_EQ(w().LastPage, 10);
  EXPECT_EQ(Walk().size(), 21u) << "mode 2 visits every page";
}

TEST_F(InfoForm, ShowPageShowsOnlyTheCurrentPage) {
  w().Refresh();
  w().NextPage();
  for (int p = 0; p < Tzu_InfoForm::kPages; ++p)
    for (const Tzu_FixedLabel *l : w().PageLabels(p))
      EXPECT_EQ(l->Visible, p == 1) << p;
  EXPECT_TRUE(w().PrevButton->Visible);
  EXPECT_FALSE(w().ScrollBar->Visible);
  // Setting Page alone does not lay out the window, so the test goes to page 3 and lets NextPage
  // do the real switch to page 4.
  w().Page = 3;
  w().NextPage();
  EXPECT_TRUE(w().ScrollBar->Visible) << "page 4";
}

TEST_F(InfoForm, ShowingTheWindowKeepsItToTheCurrentPage) {
  // Showing a frame shows all its children; the window's other pages and
  // the first page's back arrow stay hidden whichever road shows it.
  w().Refresh();
  w().NextPage();
  // The window is shown again in two ways: here through the window manager, and further down by
  // SetVisible directly. Both must restore the state of the current page.
  w().SetVisible(false);
  mh().RegisterForm(zu_InfoForm.get());
  mh().SetFormVisible(zu_InfoForm.get(), true);
  for (int p = 0; p < Tzu_InfoForm::kPages; ++p)
    for (const Tzu_FixedLabel *l : w().PageLabels(p))
      EXPECT_EQ(l->Visible, p == 1) << p;
  EXPECT_FALSE(w().ScrollBar->Visible);
  w().PrevPage();
  w().SetVisible(true);
  EXPECT_FALSE(w().PrevButton->Visible);
  EXPECT_TRUE(w().NextButton->Visible);
  // The fixture owns the window and destroys it later, so the manager must let go of it first.
  mh().UnregisterForm(zu_InfoForm.get());
}

TEST_F(InfoForm, TheSpecialFormWindowsFourPages) {
  zu_InfoForm2 = std::make_unique<Tzu_InfoForm2>();
  Tzu_InfoForm2 &w2 = *zu_InfoForm2;
  // The three skill rows draw on different places: trading on the role, the second row on the own
  // stall, and the stove on the work state. Distinct numbers show a row that reads the wrong one.
  zu_Role->TradingLevel = 12;
  zu_Role->TradingExp = 340;
  zu_OwnStall.Level = 7;
  zu_OwnStall.Exp = 80;
  zu_RoleWork.StoveLevel = 3;
  zu_RoleWork.StoveExp = 45;
  // The highest value of a 16-bit word, which must appear in full and unsigned.
  zu_RoleWork.TrainingPoints = 65535;
  zu_Role->Conditions[2] = 1;
  zu_Role->Conditions[5] = 1;
  zu_Role->Conditions[13] = 4;
  zu_Role->PregnancyStart = 45000.5;
  w2.Refresh();
  EXPECT_EQ(w2.LastPage, 3);
  EXPECT_FALSE(w2.PrevButton->Visible);
  EXPECT_EQ(w2.Value("组织")->Caption, "无"); // no organisation
  EXPECT_EQ(w2.Value("组织位阶")->Caption, "无");
  EXPECT_EQ(w2.Value("组织头衔")->Caption, "无");
  EXPECT_EQ(w2.Value("修练点数")->Caption, "65535");
  EXPECT_EQ(w2.SkillRows[0].level->Caption, "12");
  EXPECT_EQ(w2.SkillRows[0].value->Caption, "340");
  EXPECT_EQ(w2.SkillRows[1].level->Caption, "7");
  EXPECT_EQ(w2.SkillRows[2].value->Caption, "45");
  // One status line: the last of the list, the pregnancy's start.
  ASSERT_FALSE(w2.StatusList.empty());
  // Several conditions are set, but this window has one status line and shows only the last entry
  // of the list.
  EXPECT_EQ(w2.StatusList.back(), 104);
  // rfind with start 0 can match only at the beginning, so this checks that the caption starts
  // with the bracket.
  EXPECT_EQ(w2.StatusLine->Caption.rfind("(", 0), 0u);
  EXPECT_NE(w2.StatusLine->Caption.find("开始怀孕"), std::string::npos);
  std::vector<int> pages{w2.Page};
  while (w2.Page != w2.LastPage)
    w2.NextPage(), pages.push_back(w2.Page);
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_FALSE(w2.NextButton->Visible);
  for (int p = 0; p < Tzu_InfoForm2::kPages; ++p)
    for (const Tzu_FixedLabel *l : w2.PageLabels(p))
      EXPECT_EQ(l->Visible, p == 3) << p;
  // Page is set by hand so that one step back reaches page 0 and shows the arrow being hidden
  // again.
  w2.Page = 1;
  w2.PrevPage();
  EXPECT_EQ(w2.Page, 0);
  EXPECT_FALSE(w2.PrevButton->Visible);
  // The stall, the work state and this second window are globals that this fixture does not reset,
  // so the test puts them back itself.
  zu_OwnStall = {};
  zu_RoleWork = {};
  zu_InfoForm2.reset();
}

// The special-form window shows the basics and the attributes the way the
// attribute window does, each on its own pages.
TEST_F(InfoForm, BothWindowsShowTheOwnBasicsAndAttributes) {
  // Each row writes one role field and names the label that must show it. The texts all differ, so
  // a label tied to the wrong field is noticed. The two values of 3000000000 and above do not fit
  // a signed 32-bit number and would turn negative if treated as one.
  const struct {
    const char *caption;
    int page; // -1: a page of each window's own
    std::function<void(Tzu_Role &)> set;
    const char *text;
  } cases[] = {
      {"性别", 0, [](Tzu_Role &r) { r.Sex = 2; }, "女"},
      {"精/精Max", 0, [](Tzu_Role &r) { r.JingMax = 55; }, "0/55"},
      {"饱食度", 1, [](Tzu_Role &r) { r.Satiety = 71; }, "71"},
      {"饮水度", 1, [](Tzu_Role &r) { r.Hydration = 62; }, "62"},
      {"金钱", 1, [](Tzu_Role &r) { r.Money = 3000000000u; }, "3000000000"},
      {"臂力", 1, [](Tzu_Role &r) { r.ArmStrength = 21; }, "21"},
      {"胆识", 1, [](Tzu_Role &r) { r.Courage = 22; }, "22"},
      {"悟性", 1, [](Tzu_Role &r) { r.Insight = 23; }, "23"},
      {"福缘", 1, [](Tzu_Role &r) { r.Fortune = 24; }, "24"},
      {"定力", 1, [](Tzu_Role &r) { r.Composure = 25; }, "25"},
      {"机敏", 1, [](Tzu_Role &r) { r.Agility = 26; }, "26"},
      {"根骨", 1, [](Tzu_Role &r) { r.Constitution = 27; }, "27"},
      {"名声", 1, [](Tzu_Role &r) { r.Fame = 4000000000u; }, "4000000000"},
      {"娱乐币", -1, [](Tzu_Role &r) { r.PlayCoins = 9; }, "9"},
      {"江湖历练", -1, [](Tzu_Role &r) { r.JianghuExp = 88; }, "88"},
  };
  // All fields are set before the windows are refreshed, so one Refresh of each has to bring over
  // the whole table.
  for (const auto &c : cases)
    c.set(*zu_Role);
  zu_InfoForm2 = std::make_unique<Tzu_InfoForm2>();
  w().Refresh();
  zu_InfoForm2->Refresh();
  EXPECT_EQ(w().NameLabel->Caption, zu_Role->GetName());
  EXPECT_EQ(zu_InfoForm2->NameLabel->Caption, zu_Role->GetName());
  // Compares the label pointers and not the captions, so an equal text on another page does not
  // count.
  const auto onPage = [](const std::vector<Tzu_FixedLabel *> &labels, const Tzu_FixedLabel *l) {
    return std::find(labels.begin(), labels.end(), l) != labels.end();
  };
  for (const auto &c : cases) {
    Tzu_FixedLabel *first = w().Value(c.caption), *second = zu_InfoForm2->Value(c.caption);
    ASSERT_NE(first, nullptr) << c.caption;
    ASSERT_NE(second, nullptr) << c.caption;
    EXPECT_EQ(first->Caption, c.text) << c.caption;
    EXPECT_EQ(second->Caption, c.text) << c.caption;
    // Rows with page -1 sit on different pages in the two windows, so only their text is compared.
    if (c.page >= 0) {
      EXPECT_TRUE(onPage(w().PageLabels(c.page), first)) << c.caption;
      EXPECT_TRUE(onPage(zu_InfoForm2->PageLabels(c.page), second)) << c.caption;
    }
  }
  zu_InfoForm2.reset();
}

TEST_F(InfoForm, StatusLines) {
  w().Refresh();
  // With no condition the first line says so and the others stay empty.
  EXPECT_EQ(Status(0), "无");
  EXPECT_EQ(Status(1), "");
  zu_Role->Conditions[13] = 4;
  zu_Role->Conditions[14] = 2;
  zu_Role->Conditions[2] = 1;
  w().ItemPoisonText = "抗3等级物品毒";
  w().Refresh();
  EXPECT_EQ(w().StatusList, (std::vector<int32_t>{2, 14, 13, 102}));
  EXPECT_EQ(Status(1), "中了物品毒 2 等") << "the item poison comes before the poison degree";
  EXPECT_EQ(Status(2), "中毒程度 4");
  EXPECT_EQ(Status(3), "抗3等级物品毒");
  zu_Role->ThirdTierLifeSkills[0].Level = 2;
  w().Refresh();
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Status(i), "") << "with a third-tier skill the status lines stay empty";
}

TEST_F(InfoForm, AdvancedRowsShowProficiencyOnlyWithLevelOrExperience) {
  // The last two numbers decide what is shown. With both at zero the row has a name but blank
  // level and value; with 1 and 250 it reads "1" and "100 %". Three labels belong to a row after
  // the three of the heading, so the second row starts at label 6.
  zu_Role->HighLifeSkills[0] = TRoleHighLifeSkill{2, 3, 0, 0};
  zu_Role->HighLifeSkills[1] = TRoleHighLifeSkill{0, 1, 1, 250};
  w().Refresh();
  const auto &labels = w().PageLabels(6);
  // Heading and two captions, then name, level, value per row.
  EXPECT_EQ(labels[3]->Caption, "(月)织布");
  EXPECT_EQ(labels[4]->Caption, "");
  EXPECT_EQ(labels[5]->Caption, "");
  EXPECT_EQ(labels[6]->Caption, "伐木");
  EXPECT_EQ(labels[7]->Caption, "1");
  EXPECT_EQ(labels[8]->Caption, "100 %");
}

// A pet follower of kind 52008 lends the light foot (基本身法) three levels:
// its level turns yellow and reads "+3"; without it the level is white.
TEST_F(InfoForm, ThePetFollowerOfKind52008LendsTheLightFootThreeLevels) {
  zu_Role->AdvSkills[7].Level = 40;
  Tzu_Man &own = *zu_ManManager->OwnMan;
  // Searches again on each call, as the label is found by its name and the level is the label
  // right after it. The loop stops one short of the end so that this next label exists.
  const auto level = [] {
    const auto &labels = w().PageLabels(8);
    for (std::size_t i = 0; i + 1 < labels.size(); ++i)
      if (labels[i]->Caption == "基本身法")
        return labels[i + 1];
    // The lambda's returns must agree in type, so the null pointer is cast. The assertion below
    // catches it before it is used.
    return static_cast<Tzu_FixedLabel *>(nullptr);
  };
  w().Refresh();
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->Caption, "40");
  EXPECT_EQ(level()->FontColor, 0xFFFF);
  own.Pet = std::make_unique<Tty_Pet>(&own);
  own.Pet->Species = 52008;
  w().Refresh();
  EXPECT_EQ(level()->Caption, "40+3");
  EXPECT_EQ(level()->FontColor, 0xFFE0);
  // The neighbouring kind shows that having a pet is not enough, and that the bonus and the colour
  // go away on the next Refresh.
  own.Pet->Species = 52009;
  w().Refresh();
  EXPECT_EQ(level()->Caption, "40");
  EXPECT_EQ(level()->FontColor, 0xFFFF);
  own.Pet.reset();
}

TEST_F(InfoForm, SchoolRulesColourTheValues) {
  MakeOwnRole(10001);
  zu_Role->GoodEvil = -1;
  // The same value is judged by the school: -1 already turns red in school 19, while -50 stays
  // white in school 11.
  zu_Role->SetFactionId(19);
  w().Refresh();
  EXPECT_EQ(w().Value("善恶度")->FontColor, 0xF800);
  zu_Role->SetFactionId(11);
  zu_Role->GoodEvil = -50;
  w().Refresh();
  EXPECT_EQ(w().Value("善恶度")->FontColor, 0xFFFF);
  // The rule check reads the own role as it is at the moment of the call. The same question gives
  // no before PkValue is set and yes after it.
  EXPECT_TRUE(Tzu_InfoForm::IsSchoolRuleBroken(10, 3) == false);
  zu_Role->PkValue = 3;
  EXPECT_TRUE(Tzu_InfoForm::IsSchoolRuleBroken(10, 3));
  EXPECT_FALSE(Tzu_InfoForm::IsSchoolRuleBroken(11, 1));
  // A school number outside the known ones breaks no rule.
  EXPECT_FALSE(Tzu_InfoForm::IsSchoolRuleBroken(99, 4));
}

// The attribute windows take the small heads of the portrait table's row 1
// (the dialogue window's large faces are row 0), and the special forms
// their own numbers of row 4.
TEST(InfoPortrait, TheSlotFollowsSexLookAndPortraitNumber) {
  struct Case {
    int32_t sex, look, portrait;
    int32_t table, row, number;
  };
  // Portraits above 127 count on from there, so 130 gives 3 and 129 gives 2. Special looks ignore
  // the portrait: look 11 gives 2 with any of them, and the female looks are the male ones plus
  // 127, so 138 equals 11. From 13 to 18 the number is the look less 2. Portraits 0 and 17 and sex
  // 0 have no slot, which table -1 reports.
  const Case cases[] = {
      {1, 1, 3, 0, 1, 3},    {2, 1, 130, 1, 1, 3}, {1, 1, 129, 0, 1, 2}, {1, 11, 3, 0, 4, 2},  {2, 138, 0, 1, 4, 2},
      {1, 12, 0, 0, 4, 4},   {2, 139, 0, 1, 4, 4}, {1, 13, 0, 0, 4, 11}, {1, 18, 0, 0, 4, 16}, {2, 140, 0, 1, 4, 11},
      {2, 145, 0, 1, 4, 16}, {1, 1, 17, -1, 0, 0}, {1, 1, 0, -1, 0, 0},  {0, 1, 3, -1, 0, 0},
  };
  for (const Case &c : cases) {
    const TInfoPortraitSlot s = InfoPortraitSlot(c.sex, c.look, c.portrait);
    EXPECT_EQ(s.table, c.table) << c.sex << " " << c.look << " " << c.portrait;
    // Without a table the row and the number mean nothing, so they are not compared.
    if (c.table >= 0) {
      EXPECT_EQ(s.row, c.row) << c.look;
      EXPECT_EQ(s.number, c.number) << c.look;
    }
  }
}

TEST(RandomPath, EdgesAndChoices) {
  Tzu_RandomPath p;
  for (int n = 0; n < Tzu_RandomPath::kNodeCount; ++n)
    for (int i = 0; i < p.NodeAt(n).count; ++i) {
      // Each link must be listed from both nodes, otherwise a walk could enter a node and find no
      // way back along the same edge.
      const int m = p.NodeAt(n).neighbour[static_cast<std::size_t>(i)];
      const auto &back = p.NodeAt(m);
      bool listed = false;
      for (int j = 0; j < back.count; ++j)
        listed = listed || back.neighbour[static_cast<std::size_t>(j)] == n;
      EXPECT_TRUE(listed) << n << "-" << m << " is listed at both ends";
    }
  zu_NowTime = 1000;
  p.Speed = 0.004f;
  p.From = 1;
  p.Target = 0;
  p.X = 43;
  p.Y = 33;
  // Movement is worked out from the time since StepStart, so it is set to now before the clock
  // moves.
  p.StepStart = zu_NowTime;
  p.Step();
  EXPECT_EQ(p.Y, 33) << "no time, no way";
  zu_NowTime += 4500; // 18 pixels at 0.004 px/ms: arrived at node 0
  p.Step();
  EXPECT_EQ(p.Y, 15);
  EXPECT_EQ(p.From, 0);
  EXPECT_EQ(p.Target, 1) << "node 0 turns back";
  // From node 0 into node 1 the walk goes on to 2, 3 or 4, never back.
  for (uint32_t seed = 1; seed < 40; ++seed) {
    // Each pass seeds the generator anew, so the choices vary over 39 seeds but are the same in
    // each run.
    RandSeed = seed;
    p.From = 0;
    p.Target = 1;
    p.StepStart = zu_NowTime;
    // 10000 ms at 0.004 pixels per ms is 40 pixels, more than the 18 between nodes 0 and 1, so one
    // step is sure to arrive.
    zu_NowTime += 10000;
    p.Step();
    EXPECT_NE(p.Target, 0);
    EXPECT_EQ(p.From, 1);
  }
  p.Speed = 0;
  p.From = 5;
  p.Target = 3;
  p.X = 32;
  p.Y = 47;
  p.StepStart = zu_NowTime;
  // Kept before the clock moves, because the figure has two frames and only a change can be
  // checked.
  const int frame = p.Frame;
  zu_NowTime += 300;
  p.Step();
  EXPECT_EQ(p.X, 32);
  EXPECT_NE(p.Frame, frame) << "with speed 0 only the frame toggles";
}

TEST_F(InfoForm, InnerForceRatioWindow) {
  zu_Role->NeiliUsage = 30;
  OpenInpowerForm();
  Tzu_InpowerForm &f = *zu_InpowerForm;
  EXPECT_EQ(f.SelectedRatio, 30);
  // The choice equals the role's own ratio, so confirming has nothing to send. The window object
  // survives the closing and is used again below.
  f.Confirm();
  EXPECT_TRUE(TakeQueued().empty()) << "no change, nothing sent";
  // The rectangles are in screen coordinates, so the window's own position is taken off before
  // comparing. The choice number times ten is the ratio: choice 5 means 50.
  const TRect five = f.ChoiceRect(5);
  EXPECT_EQ(five.Left - f.Left, 20);
  EXPECT_EQ(five.Top - f.Top, 85);
  f.LeftDown({}, five.Left + 3, five.Top + 3);
  EXPECT_EQ(f.SelectedRatio, 50);
  f.Confirm();
  // The second byte is the ratio itself, 0x32 for 50. The role takes the new value at once,
  // without waiting for an answer.
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{std::string("\x53\x32", 2)}));
  EXPECT_EQ(LastSystemText(), "设定内力为五成功力");
  EXPECT_EQ(zu_Role->NeiliUsage, 50);
  f.LeftDown({}, f.ChoiceRect(2).Left + 1, f.ChoiceRect(2).Top + 1);
  // Opening again reads the ratio from the role, so the unconfirmed choice of 20 is dropped.
  f.Open();
  EXPECT_EQ(f.SelectedRatio, 50) << "cancelling keeps the own ratio";
}

// The text drawn at a screen point in the last paint, or "" when none.
std::string TextAt(const RecordingCanvas &canvas, int32_t x, int32_t y) {
  // Both coordinates must match exactly and the first match wins, so the canvas has to be cleared
  // before a paint or an older text would be returned.
  for (const TextCall &t : canvas.texts)
    if (t.x == x && t.y == y)
      return t.text;
  return "";
}

TEST_F(InfoForm, TheResistancePageDrawsThePointsAndAsksBeforeGivingOneBack) {
  MakeOwnRole(10001);
  // The second entry holds 3 and the fifth 80. Rows are 20 pixels apart, so they appear at 215 and
  // 275.
  zu_Role->SpecialSkillPoints = {0, 3, 0, 0, 80};
  zu_Role->SpecialPointsLeft = 127;
  zu_Role->ThirdTurnDone = 1;
  w().Refresh();
  w().Page = 4;
  w().SetVisible(true);
  canvas.Clear();
  w().Paint();
  EXPECT_EQ(TextAt(canvas, 370, 170), "绝技");
  EXPECT_EQ(TextAt(canvas, 380, 215), "抗混乱");
  EXPECT_EQ(TextAt(canvas, 510, 215), "3");
  EXPECT_EQ(TextAt(canvas, 510, 275), "80");
  EXPECT_EQ(TextAt(canvas, 506, 350), "127");
  EXPECT_EQ(TextAt(canvas, 530, 350), "/250");
  EXPECT_TRUE(InfoDeductButtons[2]->Visible);

  TakeQueued();
  // Emptied so that the test can tell from OnAnswer alone whether a click has asked a question.
  zu_OKCancelForm->OnAnswer = nullptr;
  // The buttons count from 1 and the points from 0, so button 1 belongs to the first entry, which
  // is zero.
  InfoDeductButtons[1]->OnClick(); // 抗流血 holds no point: nothing to give back
  EXPECT_FALSE(zu_OKCancelForm->OnAnswer);
  InfoDeductButtons[2]->OnClick();
  ASSERT_TRUE(zu_OKCancelForm->OnAnswer);
  EXPECT_EQ(zu_OKCancelForm->Question, "确定扣除「抗混乱」属性的点数");
  zu_OKCancelForm->Cancel();
  EXPECT_TRUE(TakeQueued().empty()) << "no sends nothing";
  InfoDeductButtons[2]->OnClick();
  zu_OKCancelForm->Confirm();
  // The last byte is the number of the resistance, counted from 1 like the button.
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{std::string{'1', '\x1d', '\x02'}}));
}

TEST_F(InfoForm, ThePartnerPageShowsTheSpecialWeaponsPointsAndOpensItsAttributeList) {
  MakeOwnRole(10001);
  // The weapon's attribute record: value word 77, 4 points at byte 13, the
  // proficiency word 300 at byte 18.
  auto &record = zu_StageCtrl->specialWeaponList[1];
  record.fill(0);
  record[0] = 77;
  record[13] = 4;
  // The proficiency word is stored low byte first: 300 is 0x012C, so byte 18 gets 44 and byte 19
  // gets 1.
  record[18] = 300 & 0xFF;
  record[19] = 300 >> 8;
  const struct {
    uint16_t weapon, value;
    uint16_t school;
    uint8_t points;
    int32_t rowY; // the first line's y, 0 when nothing is drawn
    bool button;
  } cases[] = {
      {15903, 77, 5, 4, 302, true},  {15903, 77, 0, 4, 319, true}, // no school: a line lower
      {15903, 77, 5, 0, 302, false}, {15903, 78, 5, 4, 0, false},  // no points left; another weapon's record
      {15000, 77, 5, 4, 0, false},                                 // not a special weapon
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.weapon << "/" << c.value << " school " << c.school << " points "
                                      << int(c.points));
    // The record counts only if its value word equals the value of the worn weapon. With 78
    // against the stored 77 nothing is drawn, although the item id is the same.
    zu_Role->Worn[6].ItemId = c.weapon;
    zu_Role->Worn[6].Value = c.value;
    zu_Role->SetFactionId(c.school);
    // Reset for each case, since the cases share one record. Zero points still draw the lines but
    // hide the button.
    record[13] = c.points;
    w().Page = 3;
    canvas.Clear();
    w().Paint();
    if (c.rowY) {
      EXPECT_EQ(TextAt(canvas, 368, c.rowY), "熟练值");
      EXPECT_EQ(TextAt(canvas, 458, c.rowY), "300");
      EXPECT_EQ(TextAt(canvas, 458, c.rowY + 17), std::to_string(c.points));
    } else {
      // Both places where the line can stand are checked, so a line drawn at the wrong height is
      // not missed.
      EXPECT_EQ(TextAt(canvas, 368, 302), "");
      EXPECT_EQ(TextAt(canvas, 368, 319), "");
    }
    EXPECT_EQ(InfoWeaponPointButton->Visible, c.button);
    // The button follows the school even while it is hidden, and sits 12 pixels above the first
    // line: 290 for 302 and 307 for 319.
    EXPECT_EQ(InfoWeaponPointButton->Top, c.school ? 290 : 307) << "screen coordinates";
  }
  // The worn weapon and the record are emptied again so that they do not reach a later test.
  zu_Role->Worn[6] = {};
  record.fill(0);
}

} // namespace
} // namespace zu::test
