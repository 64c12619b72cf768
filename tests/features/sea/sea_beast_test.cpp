// The sea headquarters' holy beast: its bar and layout by level, the item
// feeding window with its amount prompt, and the leader's payment window.
#include "hud/hud_fixture.h"

#include <initializer_list>

#include "data/session/hq_values.h"
#include "features/sea/tnal_feedstbeast.h"
#include "gui/kits/trav_grid.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "world/registries/tzu_orgmanager.h"

namespace zu::test {
namespace {

std::string SB(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes)
    s.push_back(static_cast<char>(b));
  return s;
}

std::string BeastState(uint8_t level, int32_t fed, int32_t contribution) {
  std::string s(1, static_cast<char>(level));
  PutU32LE(s, static_cast<uint32_t>(fed));
  PutU32LE(s, static_cast<uint32_t>(contribution));
  return s;
}

class SeaBeast : public HudTest {
protected:
  void SetUp() override {
    HudTest::SetUp();
    MakeOwnRole(10001);
    zu_OrgManager = std::make_unique<Tzu_OrgManager>();
  }
  void TearDown() override {
    for (Tzu_Form *w : std::initializer_list<Tzu_Form *>{NAL_FeedStBeast, NAL_FeedStBeastForm, NAL_RewardFeedForm})
      if (w) {
        mh().UnregisterForm(w);
        delete w;
      }
    mh().ProcessQueues();
    zu_OrgManager.reset();
    HqBeastValue = -1;
    HqBeastLevel = 0;
    HudTest::TearDown();
  }
  static std::string Queued() {
    std::string out;
    for (const std::string &q : TakeQueued())
      out += q + "|";
    return out;
  }
};

TEST_F(SeaBeast, TheBarFollowsTheFeedingOfTheLevel) {
  struct Case {
    uint8_t level;
    int32_t fed, width;
  };
  // Overfeeding fills the bar rather than emptying it; level 5 has none.
  const Case cases[] = {{0, 250, 115},   {0, 500, 230},   {0, 560, 230},       {0, -5, 0},
                        {3, 37500, 115}, {5, 1000000, 0}, {4, 2147483647, 230}};
  for (const Case &c : cases)
    EXPECT_EQ(TNAL_FeedStBeast::BarWidth(c.level, c.fed), c.width) << int(c.level) << " " << c.fed;
}

TEST_F(SeaBeast, TheStateMessageOpensTheWindowOrIsOnlyKept) {
  // Without the window only the level and the contribution are kept.
  ShowSeaBeastState(BeastState(2, 100, 77));
  EXPECT_EQ(HqBeastLevel, 2);
  EXPECT_EQ(HqBeastValue, 77);
  EXPECT_THROW(ShowSeaBeastState(SB({1, 2})), ERangeError);
  // The service asks for the state; the answer lays the window out.
  AskSeaBeastState();
  EXPECT_EQ(Queued(), SB({166, 4}) + "|");
  ASSERT_NE(NAL_FeedStBeast, nullptr);
  ShowSeaBeastState(BeastState(4, 150000, 5));
  TNAL_FeedStBeast &w = *NAL_FeedStBeast;
  EXPECT_EQ(mh().ModalForm, &w);
  EXPECT_EQ(w.Left, 180);
  EXPECT_EQ(w.Width, 522);
  EXPECT_EQ(w.Bar, 92);
  // Level 5 shows the three titles only.
  ShowSeaBeastState(BeastState(5, 0, 5));
  canvas.Clear();
  w.Render(mh());
  std::vector<std::string> texts;
  for (const TextCall &t : canvas.texts)
    texts.push_back(t.text);
  EXPECT_EQ(texts, (std::vector<std::string>{"海上总坛", "蛟龙圣兽", "等级：5级"}));
  w.LeftDown(0, 600, 330);
  EXPECT_EQ(NAL_FeedStBeastForm, nullptr);
}

TEST_F(SeaBeast, FeedingAsksForAnAmountUpToTheHeldCount) {
  AddItem(59001, "海藻", 34);
  AddItem(59097, "海螺", 34);
  for (int i = 0; i < 3; ++i)
    zu_Role->AddItem(59001, 1, 0, 0);
  zu_Role->AddItem(59097, 1, 0, 0);
  AskSeaBeastState();
  ShowSeaBeastState(BeastState(0, 10, 0));
  TakeQueued();
  // The feed area of levels 0..3 lies on the screen at (520, 320).
  NAL_FeedStBeast->LeftDown(0, 530, 330);
  ASSERT_NE(NAL_FeedStBeastForm, nullptr);
  EXPECT_EQ(NAL_FeedStBeast, nullptr);
  TNAL_FeedStBeastForm &f = *NAL_FeedStBeastForm;
  // The window opens on the feedable items' page, its tab the marked one.
  EXPECT_EQ(f.ItemGrid->CurrentPage(), 3);
  for (std::size_t t = 0; t < f.ItemGrid->Tabs.size(); ++t)
    EXPECT_EQ(f.ItemGrid->Tabs[t]->Selected, t == 3) << "tab " << t + 1;
  f.FillGrid();
  // Only the listed id ranges are feedable.
  EXPECT_EQ(f.ItemGrid->CellCount(3), 3);
  EXPECT_TRUE(TNAL_FeedStBeastForm::IsFeedable(61130));
  EXPECT_FALSE(TNAL_FeedStBeastForm::IsFeedable(59097));
  f.ChooseItem(59001);
  EXPECT_FALSE(f.Visible);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入要喂养「海藻」物品的数量(1..3)");
  f.AnswerAmount(true, 4);
  EXPECT_EQ(LastSystemText(), "请输入正确数量");
  EXPECT_TRUE(f.Visible);
  // A cancelled prompt gives the window back.
  f.ChooseItem(59001);
  f.AnswerAmount(false, 2);
  EXPECT_TRUE(f.Visible);
  EXPECT_EQ(Queued(), "");
  f.ChooseItem(59001);
  f.AnswerAmount(true, 3);
  EXPECT_EQ(Queued(), SB({166, 5, 0x79, 0xE6, 3, 0}) + "|");
  EXPECT_EQ(NAL_FeedStBeastForm, nullptr);
}

TEST_F(SeaBeast, ThePaymentIsTheLeadersAndAtMostTenThousand) {
  OpenSeaBeastPayment();
  EXPECT_EQ(LastSystemText(), "您不是帮主,无法使用此指令");
  EXPECT_EQ(NAL_RewardFeedForm, nullptr);
  Tzu_Player *p = zu_PlayerManager->GetPlayer(zu_PlayerManager->IndexOfId(10001));
  p->orgId = 9;
  zu_OrgManager->GetOrg(zu_OrgManager->AddOrg(9))->officers[1] = {10001, 1};
  OpenSeaBeastPayment();
  ASSERT_NE(NAL_RewardFeedForm, nullptr);
  TNAL_RewardFeedForm &w = *NAL_RewardFeedForm;
  w.Editor->SetText("10001");
  w.Confirm();
  EXPECT_EQ(LastSystemText(), "喂养单位值不可大于 1 万");
  EXPECT_TRUE(w.Editor->Text.empty());
  w.Editor->SetText("0");
  w.Confirm();
  EXPECT_EQ(Queued(), "");
  w.Editor->SetText("10000");
  w.Confirm();
  EXPECT_EQ(Queued(), SB({166, 7, 0x10, 0x27, 0, 0}) + "|");
  EXPECT_EQ(NAL_RewardFeedForm, nullptr);
  // Anything but digits is a joke, and the window goes.
  OpenSeaBeastPayment();
  NAL_RewardFeedForm->Editor->SetText("1x");
  NAL_RewardFeedForm->Confirm();
  EXPECT_EQ(LastSystemText(), "别闹了！");
  EXPECT_EQ(NAL_RewardFeedForm, nullptr);
  EXPECT_EQ(Queued(), "");
}

TEST_F(SeaBeast, TheContributionIsASystemLine) {
  std::string v;
  PutU32LE(v, 320);
  ReportSeaBeastContribution(v);
  EXPECT_EQ(LastSystemText(), "此次贡献喂养值:320");
}

} // namespace
} // namespace zu::test
