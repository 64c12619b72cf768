// The town's clan-battle envoy (名门使者) end to end, by the player's clicks:
// his first line lists the clan battle's matches; the player joins 青衫客's
// match on a side and leaves it, then opens a match of his own, changes its
// battlefield, waits for a second side to fill and starts it, and the end of
// the fight pays war gold. His other lines open the war-gold shop (an item
// bought into the bag), the fighter hire (a fighter of the second page
// hired), report the war gold, and sign up for both role-play fights.
// Frames of every window are written beside the test's data for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "e2e/town_talk_fixture.h"
#include "features/events/teminentfight_selectnpc.h"
#include "features/events/tvex_famous.h"
#include "features/events/tvex_famousfight.h"
#include "gui/widgets/tzu_button.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "support/png_read.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr int32_t kEnvoyX = 27, kEnvoyY = 9;
constexpr int32_t kEnvoyAnswers = 6, kRoleAnswers = 4;
constexpr int32_t kWalker = 20001, kSwordsman = 20002;

class FamousEnvoy : public test::TownTalkWorld {
protected:
  void SetUp() override {
    TownTalkWorld::SetUp();
    ASSERT_TRUE(LiveClient::EnterWorld("famous", [] { return zu_Role && zu_TalkForm && zu_Role->WarGold == 500; }))
        << Transcript();
    LoadWindowPictures();
  }
  // Talks to the envoy and takes his answer `i`.
  void AskEnvoy(int32_t i) {
    ASSERT_TRUE(TalkTo(kEnvoyX, kEnvoyY, kEnvoyAnswers));
    Answer(i);
  }
  // 扮演名人, then the role-play fight's answer `i`.
  void AskForRole(int32_t i) {
    AskEnvoy(4);
    ASSERT_TRUE(RunUntil([] { return Talking() && zu_TalkForm->AnswerCount == kRoleAnswers; }));
    DumpWindows("0_roles_menu.png");
    Answer(i);
  }
  // A click in the middle of a button of a window.
  void ClickButton(const Tzu_Form &w, const Tzu_GrBasic &b) {
    ClickAt(w.Left + b.Left + b.Width / 2, w.Top + b.Top + b.Height / 2);
  }
  // The gateway's plain answers come as chat lines.
  static bool ChatSaid(const std::string &text) {
    return zu_NoteForm && std::any_of(zu_NoteForm->chatLines.begin(), zu_NoteForm->chatLines.end(),
                                      [&](const auto &l) { return l.text == text; });
  }
  // Pixels of about `colour` (R, G, B) in a box of the dumped frame.
  int CountInFrame(const std::string &png, int32_t left, int32_t top, int32_t right, int32_t bottom, int r, int g,
                   int b) {
    test::RgbPicture shot;
    EXPECT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/" + png), shot));
    return test::CountWhere(shot, left, top, right, bottom, [&](test::RgbPicture::Rgb c) {
      return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Frame();
      PaintWindows();
    }
  }
};

TEST_F(FamousEnvoy, AMatchIsJoinedLeftThenOpenedStartedAndPaid) {
  ASSERT_TRUE(TalkTo(kEnvoyX, kEnvoyY, kEnvoyAnswers));
  DumpWindows("0_envoy_menu.png");
  DumpScene("0_envoy_scene.png");
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return Vex_SelFamousFight_Num && Vex_SelFamousFight_Num->Visible; })) << Transcript();
  Tvex_SelFamousFight_Num &sel = *Vex_SelFamousFight_Num;
  EXPECT_EQ(sel.Entry(2).OpenerName, "青衫客");
  EXPECT_EQ(sel.Entry(2).MemberCount, 3);
  EXPECT_EQ(sel.Entry(5).Status, 1);
  Frames(2);
  DumpWindows("1_match_selection.png");

  // The drop-down: match 2 picked by its number.
  ClickButton(sel, *sel.DropButton);
  ASSERT_TRUE(Vex_RankPop && Vex_RankPop->Visible);
  Frames(2);
  DumpWindows("2_match_list.png");
  ClickAt(Vex_RankPop->Left + 20, Vex_RankPop->Top + 4 + 20 + 8);
  EXPECT_EQ(sel.CurrentMatch, 2);
  // 2.『 加入』已开启战役
  ClickAt(sel.Left + 40, sel.Top + 40 + 18 + 8);
  ASSERT_TRUE(RunUntil([] { return Vex_FamousFight != nullptr && Vex_FamousFight->Sides[0][0].Id != 0; }))
      << Transcript();
  Tvex_FamousFight *screen = Vex_FamousFight;
  EXPECT_EQ(screen->MatchNumber, 2);
  EXPECT_EQ(screen->Sides[0][0].Id, kSwordsman);
  Frames(3);
  DumpWindows("3_joined_screen.png");
  // Side three, then 加入.
  ClickButton(*screen, *screen->SideButtons[2]);
  EXPECT_EQ(screen->ChosenSide, 3);
  Frames(3);
  ClickButton(*screen, *screen->JoinButton);
  const int32_t own = Tzu_Role::OwnId();
  ASSERT_TRUE(RunUntil([&] { return screen->Sides[2][1].Id == own; })) << Transcript();
  Frames(3);
  DumpWindows("4_seated.png");
  ClickButton(*screen, *screen->LeaveButton);
  EXPECT_EQ(Vex_FamousFight, nullptr);
  ASSERT_TRUE(Logged("clan battle leave 2"));
  Settle();

  // A match of his own: 1.『 开启』名门之战.
  AskEnvoy(0);
  ASSERT_TRUE(RunUntil([] { return Vex_SelFamousFight_Num && Vex_SelFamousFight_Num->Visible; }));
  ClickAt(Vex_SelFamousFight_Num->Left + 40, Vex_SelFamousFight_Num->Top + 40 + 8);
  ASSERT_TRUE(RunUntil([&] { return Vex_FamousFight && Vex_FamousFight->Sides[0][0].Id == own; })) << Transcript();
  screen = Vex_FamousFight;
  EXPECT_EQ(screen->MatchNumber, 1);
  EXPECT_EQ(screen->OpenerId, own);
  Frames(3);
  DumpWindows("5_own_match.png");
  // Nobody on sides two and three yet: the start is refused.
  ClickButton(*screen, *screen->StartButton);
  ASSERT_EQ(Vex_FamousFight, screen);
  EXPECT_TRUE(SystemSaidOrQueued("其他阵营人数不足"));
  // The second battlefield, confirmed by the server.
  ClickButton(*screen, *screen->FieldButtons[1]);
  ASSERT_TRUE(RunUntil([&] { return screen->Battlefield == 2; })) << Transcript();
  ASSERT_TRUE(RunUntil([&] { return screen->Sides[1][0].Id == kWalker; })) << Transcript();
  Frames(3);
  DumpWindows("6_own_match_filled.png");
  ClickButton(*screen, *screen->StartButton);
  EXPECT_EQ(Vex_FamousFight, nullptr);
  ASSERT_TRUE(Logged("clan battle started 1"));
  ASSERT_TRUE(RunUntil([] { return ChatSaid("系统讯息: 名门之战第1场开战！"); }));
  ASSERT_TRUE(RunUntil([] { return zu_Role->WarGold == 550; })) << Transcript();
  EXPECT_TRUE(ChatSaid("系统讯息: 名门之战第1场结束，获得战利金50"));
}

TEST_F(FamousEnvoy, WarGoldBuysAnItemAndHiresAFighter) {
  // 战利金换物: the first item, 买.
  AskEnvoy(1);
  ASSERT_TRUE(RunUntil([] { return vex_Famous_BuyItem && vex_Famous_BuyItem->Visible; }));
  Tvex_Famous_BuyItem &shop = *vex_Famous_BuyItem;
  Frames(2);
  DumpWindows("1_shop.png");
  ClickAt(shop.Left + 72, shop.Top + 53 + 35 + 8);
  EXPECT_EQ(shop.Selected, 1);
  Frames(2);
  DumpWindows("2_shop_item.png");
  const uint16_t item = static_cast<uint16_t>(FamousShopItems[0].ItemId);
  const int32_t carried = zu_Role->CountItem(item);
  ClickButton(shop, *shop.BuyButton);
  EXPECT_EQ(vex_Famous_BuyItem, nullptr);
  ASSERT_TRUE(RunUntil([&] { return zu_Role->WarGold == 450 && zu_Role->CountItem(item) == carried + 1; }))
      << Transcript();
  Settle();

  // 雇用名门高手: the second page's first fighter (10), 120 war gold.
  AskEnvoy(2);
  ASSERT_TRUE(RunUntil([] { return vex_FamousSelNpc && vex_FamousSelNpc->Visible; }));
  Tvex_FamousSelNpc &hire = *vex_FamousSelNpc;
  Frames(2);
  DumpWindows("3_hire.png");
  ClickAt(652, 392); // the down arrow
  EXPECT_EQ(hire.Page, 2);
  ClickAt(hire.Left + 84, hire.Top + 80 + 25 + 6);
  EXPECT_EQ(hire.Selected, 10);
  Frames(2);
  DumpWindows("4_hire_page2.png");
  // The war gold stands on one line beside its label: nothing green below it.
  EXPECT_GT(CountInFrame("4_hire_page2.png", 540, 420, 700, 434, 0, 255, 0), 0);
  EXPECT_EQ(CountInFrame("4_hire_page2.png", 540, 437, 700, 450, 0, 255, 0), 0);
  ClickButton(hire, *hire.ConfirmButton);
  EXPECT_EQ(vex_FamousSelNpc, nullptr);
  ASSERT_TRUE(Logged("clan battle hire 58009"));
  ASSERT_TRUE(RunUntil([] { return zu_Role->WarGold == 330; })) << Transcript();
  Settle();

  // 查询战利金.
  AskEnvoy(3);
  ASSERT_TRUE(RunUntil([] { return ChatSaid("系统讯息: 目前累计战利金:330"); })) << Transcript();
}

TEST_F(FamousEnvoy, BothRolePlayFightsAreSignedUpFor) {
  // 加入白虎堂: the second group, a role of the third page.
  AskForRole(1);
  ASSERT_TRUE(RunUntil([] { return EminentFight_SelectNpc && EminentFight_SelectNpc->Visible; }));
  TEminentFight_SelectNpc &pick = *EminentFight_SelectNpc;
  EXPECT_EQ(pick.Side, 2);
  Frames(2);
  DumpWindows("1_roles.png");
  ClickAt(652, 152); // the up arrow: page 3
  EXPECT_EQ(pick.Page, 3);
  ClickAt(pick.Left + 84, pick.Top + 80 + 50 + 6);
  EXPECT_EQ(pick.Selected, 20);
  Frames(2);
  DumpWindows("2_roles_page3.png");
  ClickButton(pick, *pick.ConfirmButton);
  EXPECT_EQ(EminentFight_SelectNpc, nullptr);
  ASSERT_TRUE(Logged("eminent fight role 20 2 1")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return ChatSaid("系统讯息: 名人扮演报名成功，请等候开战"); }));
  Settle();

  // 比武招亲: the first suitor, preselected.
  AskForRole(2);
  ASSERT_TRUE(RunUntil([] { return EminentFight_SelectNpc && EminentFight_SelectNpc->Visible; }));
  EXPECT_EQ(EminentFight_SelectNpc->Scenario, 1);
  Frames(2);
  DumpWindows("3_suitors.png");
  // The contest's heading holds one line: no yellow under its start.
  EXPECT_GT(CountInFrame("3_suitors.png", 220, 95, 500, 115, 255, 255, 0), 0);
  EXPECT_EQ(CountInFrame("3_suitors.png", 220, 121, 500, 140, 255, 255, 0), 0);
  ClickButton(*EminentFight_SelectNpc, *EminentFight_SelectNpc->ConfirmButton);
  ASSERT_TRUE(Logged("eminent fight role 41 1 2")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return ChatSaid("系统讯息: 比武招亲报名成功，请等候开战"); }));
}

} // namespace
