// The lotto and the amusement hall end to end, on the test's clock: a
// "lotto" account buys an own pick and a small full wheel, watches the draw
// of the period on sale as the animation and reads its two chat lines; a
// "hall" account chooses Go, opens a free table through the set-up dialogs
// and sees a second player sit down. Frames are written beside the test's
// data for a look.
#include <gtest/gtest.h>

#include <algorithm>

#include "features/lottery/trav_casino.h"
#include "features/lottery/trav_casinomenu.h"
#include "features/lottery/tvex_lotto2.h"
#include "features/lottery/tw_lotteryanim.h"
#include "features/lottery/tw_num_gift_form.h"
#include "features/lottery/tw_selectnumform.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/memos/trav_memo.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/wkit/tw_combobox.h"
#include "gui/wkit/tw_listbox.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class Lottery : public test::LiveWorld {
protected:
  // The hall's windows go with the test: a later test's amusement-hall
  // command would find them open and take its press for a close. So do the
  // ticket windows: a later account's prize window takes its periods from
  // the ticket window's sale, which would be this test's.
  void TearDown() override {
    delete Rav_CasinoMenu;
    delete Rav_Casino;
    TW_Num_Gift_Form::CloseWindow();
    delete W_SelectNumPop;
    delete W_SelectNumForm;
    LiveWorld::TearDown();
  }
  // The ticket window as the lotto merchant's command opens it, with its
  // pictures: they come with the display device, made by the first dump, so
  // the window the sale's messages made before it is made again.
  TW_SelectNumForm &OpenTicketWindow() {
    DumpWindows("world.png");
    delete W_SelectNumPop;
    delete W_SelectNumForm;
    TW_SelectNumForm::Open();
    W_SelectNumForm->PeriodOnSale = 12;
    W_SelectNumForm->ShowWindow();
    return *W_SelectNumForm;
  }
  static void Pick(int32_t firstCell, const std::vector<uint8_t> &numbers) {
    int32_t cell = firstCell;
    for (uint8_t n : numbers) {
      W_SelectNumForm->CellClick(cell++);
      W_SelectNumPop->NumberClick(n - 1);
    }
  }
  // The results of period 12, as the merchant's 开奖与兑奖 and its 查询 show
  // them; false when the list never came.
  bool QueryPeriod12() {
    TW_Num_Gift_Form::Open();
    W_Num_Gift_Form->ShowWindow();
    Settle();
    W_Num_Gift_Form->PeriodSelector->SetText("12");
    W_Num_Gift_Form->QueryClick();
    return RunUntil([] { return Reported("本期乐透总彩金分布:"); });
  }
  static bool Reported(const std::string &line) {
    const std::vector<std::string> lines = W_Num_Gift_Form->Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // The five prize lines (头奖 to 普奖) the results list under a kind's
  // heading; none when the heading is missing.
  static std::vector<std::string> PrizesAfter(const std::string &heading) {
    const std::vector<std::string> lines = W_Num_Gift_Form->Lines();
    const auto at = std::find(lines.begin(), lines.end(), heading);
    return std::distance(at, lines.end()) < 6 ? std::vector<std::string>{} : std::vector<std::string>(at + 1, at + 6);
  }
};

TEST_F(Lottery, TicketsBoughtAndTheDrawShown) {
  ASSERT_TRUE(EnterWorld("lotto", [] { return W_SelectNumForm && W_SelectNumForm->PeriodOnSale == 12; }))
      << Transcript();
  ASSERT_EQ(zu_Role->Money, 200000u);
  TW_SelectNumForm &w = OpenTicketWindow();
  Pick(0, {3, 17, 22, 5, 41, 9});
  w.Generate();
  w.Buy();
  ASSERT_TRUE(Logged("lotto own pick 3 17 22 5 41 9")) << Transcript();
  ASSERT_TRUE(RunUntil([&] { return w.List->Count() == 2; }));
  EXPECT_EQ(w.List->GetItem(0).name, "3, 17, 22, 5, 41, 9");
  EXPECT_EQ(w.List->GetItem(1).name, "03 ,17 ,22 ,05 ,41 ,09");
  EXPECT_EQ(w.OwnPickGroups, 1);
  DumpWindows("lotto_own_pick.png");
  {
    // The count and the price are written a pixel inside their boxes' top
    // left corners: the boxes' rims stay outside the figures.
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/lotto_own_pick.png"), shot));
    for (int32_t x : {70, 252})
      EXPECT_EQ(test::CountNear(shot, w.Left + x, w.Top + 405, w.Left + x + 80, w.Top + 425, 148, 101, 49), 0)
          << "a box's rim runs through the figures at " << x;
  }

  w.FullWheelClick();
  Pick(0, {7, 1, 2, 3, 4, 5, 6});
  w.Generate();
  EXPECT_EQ(w.List->Count(), 7);
  EXPECT_EQ(w.PriceText(), "14000");
  DumpWindows("lotto_full_wheel.png");
  w.Buy();
  ASSERT_TRUE(Logged("lotto full wheel 7 1 2 3 4 5 6 0")) << Transcript();

  // The draw of the period on sale closes buying and runs the animation.
  timeoutSeconds = 90;
  ASSERT_TRUE(PaintUntil([] { return W_LotteryAnim && W_LotteryAnim->Visible; }));
  EXPECT_EQ(w.BuyingClosed, 1);
  // The drum turns over the board's top left corner (before any ball rolls):
  // the board's title reads whole beside it, no stroke of it running on at
  // the drum's right edge.
  DumpWindows("lotto_draw_start.png");
  {
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/lotto_draw_start.png"), shot));
    const int32_t left = W_LotteryAnim->Left, top = W_LotteryAnim->Top;
    EXPECT_GT(test::CountNear(shot, left + 80, top + 4, left + 196, top + 30, 250, 250, 250), 0);
    EXPECT_EQ(test::CountNear(shot, left + 74, top + 4, left + 80, top + 30, 250, 250, 250), 0);
  }
  ASSERT_TRUE(PaintUntil([] { return W_LotteryAnim->Revealed[2] != 0; }));
  ASSERT_TRUE(PaintUntil([] { return W_DataForm && W_DataForm->List->Count() >= 2; }));
  DumpWindows("lotto_draw.png");
  ASSERT_TRUE(PaintUntil([] { return ChatShows("3,11,17,22,30,41,特别号:9"); }));
  EXPECT_TRUE(ChatShows("乐透讯息:第12期乐透彩开奖结果"));
  EXPECT_EQ(W_LotteryAnim->Revealed, (std::array<uint8_t, 7>{3, 11, 17, 22, 30, 41, 9}));

  // The drawn period's results, as the merchant's 开奖与兑奖 opens them: the
  // draw at the top with the period's winners, the own pick that holds four
  // drawn numbers and won a fourth prize, its share of the fourth pool
  // (200000 over the other players' 20 groups and its own), and the pools.
  ASSERT_TRUE(QueryPeriod12()) << Transcript();
  for (const char *line : {"03,17,22,05,41,09", "四奖 x1", "四奖:200000元", "四奖：", "9523元", "由药师获得1组_"})
    EXPECT_TRUE(Reported(line)) << line;
  const std::vector<std::string> lines = W_Num_Gift_Form->Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "第12期的开奖号码：");
  EXPECT_EQ(lines[1], "03,11,17,22,30,41,特别号:09");
  DumpWindows("lotto_results.png");
  // 兑奖 to its end: the first claim, an item of each prize (the exchange
  // asks for one in every group), and the gateway pays the own pick's win.
  W_Num_Gift_Form->ClaimChosen(true, 0);
  ASSERT_NE(Vex_Lotto2, nullptr);
  for (int32_t group = 0; group < 4; ++group)
    Vex_Lotto2->TogglePick(group, group == 2 ? 0 : 1);
  Settle();
  DumpWindows("lotto_claim.png");
  Vex_Lotto2->Confirm();
  ASSERT_TRUE(Logged("lotto prize exchange 12 1 2 2 1 2")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return SystemSaid("自选号码兑奖成功"); })) << Transcript();
}

// The smart wheel (聪明包牌) and the combination wheel (组合包牌) are bought
// for the tickets they stand for, the one the money does not reach is
// refused before anything is sent, and once the full wheel brought the
// draw the results list each wheel's numbers with what its tickets won,
// which the exchange then claims, kind by kind and once each.
TEST_F(Lottery, SmartAndCombinationWheelsAreBoughtGradedAndClaimed) {
  ASSERT_TRUE(EnterWorld("lotto", [] { return W_SelectNumForm && W_SelectNumForm->PeriodOnSale == 12; }))
      << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 200000u; })) << Transcript();
  TW_SelectNumForm &w = OpenTicketWindow();

  // Four priority numbers stand for C(45, 2) tickets: more than the money.
  w.SmartWheelClick();
  Pick(100, {3, 11, 17, 22});
  w.Generate();
  EXPECT_EQ(w.List->Count(), 990);
  EXPECT_EQ(w.PriceText(), "1980000");
  w.Buy();
  EXPECT_TRUE(SystemSaid("钱不够"));
  // A fifth makes one ticket for every other number: 44, 88000 taels.
  Pick(104, {30});
  w.Generate();
  ASSERT_EQ(w.List->Count(), 44);
  EXPECT_EQ(w.List->GetItem(0).name, "03 ,11 ,17 ,22 ,30 ,01");
  EXPECT_EQ(w.PriceText(), "88000");
  DumpWindows("lotto_smart_wheel.png");
  w.Buy();
  ASSERT_TRUE(Logged("lotto smart wheel 44 tickets")) << Transcript();
  EXPECT_FALSE(LoggedNow("lotto smart wheel 990 tickets"));
  ASSERT_TRUE(RunUntil([] { return SystemSaid("购买聪明包牌成功"); })) << Transcript();
  EXPECT_EQ(zu_Role->Money, 112000u);

  // Two of 3, 11, 17 with four of 22, 30, 41, 1, 2: 3 x 5 tickets.
  w.CombinationWheelClick();
  Pick(0, {3, 11, 17});
  Pick(50, {22, 30, 41, 1, 2});
  w.KSelector->SetText("2");
  w.Generate();
  ASSERT_EQ(w.List->Count(), 15);
  EXPECT_EQ(w.List->GetItem(0).name, "03 ,11 ,22 ,30 ,41 ,01");
  EXPECT_EQ(w.PriceText(), "30000");
  DumpWindows("lotto_combination_wheel.png");
  w.Buy();
  ASSERT_TRUE(Logged("lotto combination wheel 15 tickets")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return SystemSaid("购买组合包牌成功"); })) << Transcript();
  EXPECT_EQ(zu_Role->Money, 82000u);

  // The full wheel of 1 to 7 brings the draw.
  w.FullWheelClick();
  Pick(0, {7, 1, 2, 3, 4, 5, 6});
  w.Buy();
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 68000u; })) << Transcript();
  timeoutSeconds = 90;
  ASSERT_TRUE(PaintUntil([] { return ChatShows("3,11,17,22,30,41,特别号:9"); })) << Transcript();

  // Against 03,11,17,22,30,41 with 特别号 09 the smart wheel's tickets with
  // 41 and 9 win the first and second prize, its other 42 the third; each
  // pair of the combination's first group wins two thirds (with 22, 30, 41)
  // and three fourths.
  ASSERT_TRUE(QueryPeriod12()) << Transcript();
  for (const char *line :
       {"您所购买的聪明包牌共有1组_", "优先使用的号码数：5", "03,11,17,22,30", "其他可使用的号码数：44",
        "您所购买的组合包牌共有1组_", "第一组数字数:3个:", "第一组数字使用数:2", "03,11,17",
        "第二组数字数:5个:", "22,30,41,01,02", "头奖：共2组_", "三奖：共51组_"})
    EXPECT_TRUE(Reported(line)) << line;
  EXPECT_EQ(PrizesAfter("您所购买的聪明包牌中奖情形："),
            (std::vector<std::string>{"头奖 x1", "二奖 x1", "三奖 x42", "四奖 x0", "普奖 x0"}));
  EXPECT_EQ(PrizesAfter("您所购买的组合包牌中奖情形："),
            (std::vector<std::string>{"头奖 x0", "二奖 x0", "三奖 x6", "四奖 x9", "普奖 x0"}));
  EXPECT_TRUE(Reported("由" + zu_Role->GetName() + "获得1组_"));
  DumpWindows("lotto_wheel_results.png");

  // 仅兑换聪明包牌 pays its shares of the pools: half the first (two groups
  // won it), half the second and 42 of the third's 51 groups.
  const auto claim = [&](int32_t choice) {
    W_Num_Gift_Form->ClaimChosen(true, choice);
    ASSERT_NE(Vex_Lotto2, nullptr);
    for (int32_t group = 0; group < 4; ++group)
      Vex_Lotto2->TogglePick(group, 0);
    Vex_Lotto2->Confirm();
  };
  claim(3);
  ASSERT_TRUE(Logged("lotto prize exchange 12 4 1 1 1 1")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return SystemSaid("聪明包牌兑奖成功"); })) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 68000u + 2500000u + 600000u + 42u * (600000u / 51u); }))
      << zu_Role->Money;
  // 全部兑换 then claims what is left: the combination wheel's (the full
  // wheel won nothing), 6 of the third's groups and 9 of the fourth's 29.
  claim(5);
  ASSERT_TRUE(RunUntil([] { return SystemSaid("组合包牌兑奖成功"); })) << Transcript();
  ASSERT_TRUE(RunUntil([] {
    return zu_Role->Money == 68000u + 2500000u + 600000u + 48u * (600000u / 51u) + 9u * (200000u / 29u);
  })) << zu_Role->Money;
  EXPECT_FALSE(SystemSaid("连碰包牌兑奖成功"));
  // A wheel claimed twice is refused.
  claim(3);
  ASSERT_TRUE(RunUntil([] { return SystemSaid("第12期的奖已经兑过了"); })) << Transcript();
}

// The full wheel of all 49 numbers (全部, then 产生) is the dearest the
// window lists: 13983816 tickets, 27967632000 taels. Its eleven figures
// stand inside the price box, whose light face runs on past the last one.
TEST_F(Lottery, TheDearestWheelsPriceStandsInsideItsBox) {
  ASSERT_TRUE(EnterWorld("lotto", [] { return W_SelectNumForm && W_SelectNumForm->PeriodOnSale == 12; }))
      << Transcript();
  TW_SelectNumForm &w = OpenTicketWindow();
  w.FullWheelClick();
  w.SelectAll();
  w.Generate();
  // The worker lists the tickets on its own thread, whatever the test's
  // clock says, and hands them over as the window is drawn: the frames are
  // drawn until it is done.
  while (w.StopButton->Visible) {
    Frame();
    PaintWindows();
  }
  EXPECT_EQ(w.CountText(), "13983816");
  ASSERT_EQ(w.PriceText(), "27967632000");
  DumpWindows("lotto_all_numbers.png");
  test::RgbPicture shot;
  ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/lotto_all_numbers.png"), shot));
  // The small font's figures are eight pixels wide.
  const TRect price = w.PriceLabel->ScreenRect();
  const int32_t end = price.Left + 11 * 8;
  EXPECT_GT(test::CountNear(shot, end + 1, price.Top + 2, end + 5, price.Top + 18, 250, 240, 210), 0)
      << "the price runs on beyond its box";
}

// 电脑选号 asks how many tickets; the gateway takes 2000 taels for each and
// sends their numbers, which the ticket list shows with the count and the
// sum paid.
TEST_F(Lottery, AComputerPickIsPaidAndItsTicketsListed) {
  ASSERT_TRUE(EnterWorld("lotto", [] { return W_SelectNumForm && W_SelectNumForm->PeriodOnSale == 12; }))
      << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 200000u; }));
  TW_SelectNumForm &w = *W_SelectNumForm;
  w.ShowWindow();
  w.ComputerPickClick();
  ASSERT_TRUE(zu_TextInputForm && zu_TextInputForm->Visible);
  zu_TextInputForm->Editor->SetText("2");
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_TRUE(RunUntil([&] { return w.ComputerPickGroups == 2; })) << Transcript();
  EXPECT_EQ(zu_Role->Money, 196000u);
  ASSERT_EQ(w.List->Count(), 2);
  EXPECT_EQ(w.List->GetItem(0).name, "01 ,07 ,13 ,19 ,25 ,31");
  EXPECT_EQ(w.List->GetItem(1).name, "08 ,14 ,20 ,26 ,32 ,38");
}

// The full wheel is bought with the account's own money, first thing
// or after the other picks: seven numbers make seven tickets (14000), which
// the gateway takes from what it gave the account, and the money left comes
// back with the confirmation.
TEST_F(Lottery, AFullWheelIsPaidFromTheAccountsOwnMoney) {
  ASSERT_TRUE(EnterWorld("lotto", [] { return W_SelectNumForm && W_SelectNumForm->PeriodOnSale == 12; }))
      << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 200000u; })) << Transcript();
  TW_SelectNumForm &w = *W_SelectNumForm;
  w.ShowWindow();
  w.FullWheelClick();
  Pick(0, {7, 1, 2, 3, 4, 5, 6});
  w.Generate();
  w.Buy();
  ASSERT_TRUE(Logged("lotto full wheel 7 1 2 3 4 5 6 0")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 186000u; })) << Transcript();
  EXPECT_TRUE(SystemSaid("购买连碰包牌成功"));

  // Once drawn, the period's results list the wheel that was bought, and no
  // own pick, as none was.
  timeoutSeconds = 90;
  ASSERT_TRUE(PaintUntil([] { return ChatShows("3,11,17,22,30,41,特别号:9"); })) << Transcript();
  ASSERT_TRUE(QueryPeriod12()) << Transcript();
  EXPECT_EQ(W_Num_Gift_Form->Lines().front(), "第12期的开奖号码：");
  for (const char *line : {"您所购买的连碰包牌共有1组_", "第1组有7个数字：", "07,01,02,03,04,05,06"})
    EXPECT_TRUE(Reported(line)) << line;
  EXPECT_FALSE(Reported("您所购买的玩家选号共有1组_"));
}

// The results grade the own tickets by their numbers against period 12's
// draw 03,11,17,22,30,41 with 特别号 09: each of the drawn numbers a ticket
// holds counts, five with the special number are the second prize, and the
// period's totals count the own wins beside the other players'. A full wheel
// bought after the own pick brings the draw; its prizes are those of the six
// numbers tickets it stands for.
struct GradedTickets {
  std::vector<uint8_t> pick, wheel;
  std::vector<std::string> pickPrizes, wheelPrizes; // their 头奖 to 普奖 lines
  std::vector<std::string> period;                  // the period's lines of the prizes won
  bool firstPrize;                                  // the own character is among the first-prize winners
};

void PrintTo(const GradedTickets &c, std::ostream *out) {
  for (uint8_t n : c.pick)
    *out << int{n} << ' ';
  *out << '/';
  for (uint8_t n : c.wheel)
    *out << ' ' << int{n};
}

class LotteryGrading : public Lottery, public ::testing::WithParamInterface<GradedTickets> {};

TEST_P(LotteryGrading, TheOwnTicketsWinWhatTheirNumbersHold) {
  const GradedTickets &c = GetParam();
  ASSERT_TRUE(EnterWorld("lotto", [] { return W_SelectNumForm && W_SelectNumForm->PeriodOnSale == 12; }))
      << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 200000u; })) << Transcript();
  TW_SelectNumForm &w = *W_SelectNumForm;
  w.ShowWindow();
  Pick(0, c.pick);
  w.Generate();
  w.Buy();
  ASSERT_TRUE(RunUntil([&] { return w.OwnPickGroups == 1; })) << Transcript();
  w.FullWheelClick();
  Pick(0, c.wheel);
  w.Generate();
  w.Buy();
  timeoutSeconds = 90;
  ASSERT_TRUE(PaintUntil([] { return ChatShows("3,11,17,22,30,41,特别号:9"); })) << Transcript();
  ASSERT_TRUE(QueryPeriod12()) << Transcript();
  EXPECT_EQ(PrizesAfter("您所购买的玩家选号中奖情形："), c.pickPrizes);
  EXPECT_EQ(PrizesAfter("您所购买的连碰包牌中奖情形："), c.wheelPrizes);
  for (const std::string &line : c.period)
    EXPECT_TRUE(Reported(line)) << line;
  EXPECT_EQ(Reported("由" + zu_Role->GetName() + "获得1组_"), c.firstPrize);
}

// The full wheel of 1 to 7 holds one drawn number: no prize.
const std::vector<uint8_t> kWheelOneToSeven = {7, 1, 2, 3, 4, 5, 6};
const std::vector<std::string> kNoPrize = {"头奖 x0", "二奖 x0", "三奖 x0", "四奖 x0", "普奖 x0"};

INSTANTIATE_TEST_SUITE_P(
    Picks, LotteryGrading,
    ::testing::Values(GradedTickets{{3, 11, 17, 22, 30, 41},
                                    kWheelOneToSeven,
                                    {"头奖 x1", "二奖 x0", "三奖 x0", "四奖 x0", "普奖 x0"},
                                    kNoPrize,
                                    {"头奖：共2组_", "由药师获得1组_"},
                                    true},
                      GradedTickets{{41, 30, 22, 17, 11, 9},
                                    kWheelOneToSeven,
                                    {"头奖 x0", "二奖 x1", "三奖 x0", "四奖 x0", "普奖 x0"},
                                    kNoPrize,
                                    {"二奖：共2组_"},
                                    false},
                      GradedTickets{{3, 11, 17, 22, 30, 1},
                                    kWheelOneToSeven,
                                    {"头奖 x0", "二奖 x0", "三奖 x1", "四奖 x0", "普奖 x0"},
                                    kNoPrize,
                                    {"三奖：共4组_"},
                                    false},
                      GradedTickets{{3, 11, 17, 22, 1, 9},
                                    kWheelOneToSeven,
                                    {"头奖 x0", "二奖 x0", "三奖 x0", "四奖 x1", "普奖 x0"},
                                    kNoPrize,
                                    {"四奖：共21组_"},
                                    false},
                      GradedTickets{{3, 11, 17, 1, 2, 9},
                                    kWheelOneToSeven,
                                    {"头奖 x0", "二奖 x0", "三奖 x0", "四奖 x0", "普奖 x1"},
                                    kNoPrize,
                                    {"普奖：共151组_"},
                                    false},
                      GradedTickets{
                          {3, 11, 1, 2, 4, 9}, kWheelOneToSeven, kNoPrize, kNoPrize, {"普奖：共150组_"}, false},
                      // A wheel of the six drawn numbers and 9: one ticket of all six, and
                      // six of five, each with the special number.
                      GradedTickets{{1, 2, 4, 5, 6, 7},
                                    {3, 11, 17, 22, 30, 41, 9},
                                    kNoPrize,
                                    {"头奖 x1", "二奖 x6", "三奖 x0", "四奖 x0", "普奖 x0"},
                                    {"头奖：共2组_", "二奖：共7组_"},
                                    true}));

TEST_F(Lottery, ATableOpenedThroughTheSetUpDialogs) {
  ASSERT_TRUE(EnterWorld("hall", [] { return true; })) << Transcript();
  DumpWindows("world.png");
  TRav_CasinoMenu::OpenStep(1);
  ASSERT_TRUE(Rav_CasinoMenu);
  DumpWindows("hall_choose_game.png");
  Rav_CasinoMenu->ChooseRow(1); // Go
  ASSERT_TRUE(Logged("hall page 1 1")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Rav_Casino && Rav_Casino->Tables[2].State == 3; }));
  EXPECT_EQ(Rav_Casino->Title, "围棋");
  zu_MenuHandler->SetMousePos(Rav_Casino->Left + 60, Rav_Casino->Top + 80);
  DumpWindows("hall.png");

  Rav_Casino->ClickTable(3);
  ASSERT_TRUE(Rav_CasinoMenu);
  Rav_CasinoMenu->ChooseRow(1); // public
  ASSERT_EQ(Rav_CasinoMenu->Step, 4);
  Rav_CasinoMenu->NoteBox->Lines = {"一起来下棋"};
  Rav_CasinoMenu->Confirm();
  Rav_CasinoMenu->ChooseRow(1); // the first chip kind
  ASSERT_EQ(Rav_CasinoMenu->Step, 13);
  Rav_CasinoMenu->Editor->SetText("1000");
  Rav_CasinoMenu->Confirm();
  ASSERT_EQ(Rav_CasinoMenu->Step, 5);
  DumpWindows("hall_time_step.png");
  Rav_CasinoMenu->Editor->SetText("10");
  Rav_CasinoMenu->Confirm();
  ASSERT_TRUE(Logged("hall set-up 1 3 time 10")) << Transcript();
  EXPECT_NE(Transcript().find("hall stake 1 3 1 232 3 0 0"), std::string::npos) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Rav_Casino->CurrentTable == 3 && Rav_Casino->StartReady; }));
  zu_MenuHandler->SetMousePos(0, 0);
  DumpWindows("hall_own_table.png");
  // The opened table keeps what the set-up named, and the players of the
  // hall show by name: the page's table owner, the one who sat down.
  const std::string &about = Rav_Casino->Tables[3].Description;
  EXPECT_EQ(about.rfind("1000", 0), 0u) << about;
  EXPECT_NE(about.find("一起来下棋"), std::string::npos) << about;
  EXPECT_EQ(Rav_Casino->Tables[1].OwnerName, "棋痴");
  EXPECT_EQ(Rav_Casino->SeatNames[0], "棋痴");
}

} // namespace
