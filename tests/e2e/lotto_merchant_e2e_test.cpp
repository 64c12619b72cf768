// The town's lotto merchant (乐透商人) end to end: a "prize" account walks
// to him east of the square, asks for the results and prizes, picks a drawn
// period in the prize window, claims it and exchanges its prizes, which the
// gateway confirms (lotto_prize_window.png beside the test's data), after
// its 查询 listed the period's results (lotto_results.png); his other line
// opens the ticket window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "features/lottery/tvex_lotto2.h"
#include "features/lottery/tw_num_gift_form.h"
#include "features/lottery/tw_selectnumform.h"
#include "gui/widgets/tzu_button.h"
#include "gui/wkit/tw_combobox.h"
#include "gui/wkit/tw_image.h"
#include "gui/wkit/tw_listbox.h"
#include "hud/chat/tzu_noteform.h"
#include "support/png_read.h"
#include "town_talk_fixture.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr int32_t kLottoMerchantX = 29, kLottoMerchantY = 6;

class LottoMerchant : public test::TownTalkWorld {
protected:
  void TearDown() override {
    TW_Num_Gift_Form::CloseWindow();
    TownTalkWorld::TearDown();
  }
};

TEST_F(LottoMerchant, ADrawnPeriodsPrizesAreClaimedAtTheMerchant) {
  // The gateway opens the exchange on its own a moment in; without the
  // prize window's period it cannot be confirmed, so the player closes it.
  ASSERT_TRUE(LiveClient::EnterWorld("prize", [] { return zu_Role && zu_TalkForm && Vex_Lotto2; }));
  LoadWindowPictures();
  TVex_Lotto2::Close();
  ASSERT_TRUE(TalkTo(kLottoMerchantX, kLottoMerchantY, 3));
  EXPECT_EQ(zu_TalkForm->Answers[1], "开奖与兑奖");
  Answer(1);
  ASSERT_TRUE(RunUntil([] { return W_Num_Gift_Form && W_Num_Gift_Form->Visible; }));
  // The periods from three before the one on sale (10) to it.
  W_Num_Gift_Form->PeriodSelector->SetText("9");
  ASSERT_GE(W_Num_Gift_Form->PeriodSelector->IndexOf("9"), 0);
  DumpWindows("lotto_prize_window.png");
  // The period list dropped down: its blue rows on a light sheet.
  TW_ComboBox &periods = *W_Num_Gift_Form->PeriodSelector;
  periods.ToggleList();
  ASSERT_TRUE(RunUntil([&] { return periods.List->Visible; }));
  DumpWindows("lotto_period_list.png");
  {
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/lotto_period_list.png"), shot));
    const TW_SelectForm &list = *periods.List;
    // Below the rows' texts, left of the scroll column.
    const auto dark = [](test::RgbPicture::Rgb c) { return c.r + c.g + c.b < 3 * 150; };
    EXPECT_EQ(test::CountWhere(shot, list.Left + 10, list.Top + 120, list.Left + 130, list.Top + 190, dark), 0);
  }
  periods.ToggleList();
  // 查询 lists the period's draw and winners, the own ticket with the prize
  // it won and the period's prize pools with the own share.
  W_Num_Gift_Form->QueryClick();
  const auto reported = [](const std::string &line) {
    const std::vector<std::string> lines = W_Num_Gift_Form->Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  ASSERT_TRUE(RunUntil([&] { return reported("本期乐透总彩金分布:"); })) << Transcript();
  for (const char *line : {"第9期的开奖号码：", "01,08,14,26,35,42,特别号:17", "由青衫客获得1组_",
                           "您所购买的玩家选号共有1组_", "01,08,14,26,35,04", "三奖 x1", "三奖:600000元"})
    EXPECT_TRUE(reported(line)) << line;
  Frame();
  DumpWindows("lotto_results.png");
  {
    // The results list's dark scroll track runs down to its down arrow: its
    // last hundred rows above the arrow show no light face of the list.
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/lotto_results.png"), shot));
    const TRect track = W_Num_Gift_Form->Report->TrackImage->ScreenRect();
    const TRect down = W_Num_Gift_Form->Report->DownButton->ScreenRect();
    const auto light = [](test::RgbPicture::Rgb c) { return c.r + c.g + c.b > 3 * 100; };
    EXPECT_EQ(test::CountWhere(shot, track.Left, down.Top - 100, track.Right, down.Top, light), 0);
  }
  W_Num_Gift_Form->ClaimChosen(true, 0); // 兑奖, then the first claim
  ASSERT_NE(Vex_Lotto2, nullptr);
  TVex_Lotto2 &w = *Vex_Lotto2;
  w.TogglePick(0, 0);
  w.TogglePick(1, 2);
  w.TogglePick(2, 1);
  w.TogglePick(3, 1);
  w.Confirm();
  ASSERT_TRUE(Logged("prize exchange 9 1 1 3 2 2")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return SystemSaid("兑奖成功"); }));
  TW_Num_Gift_Form::CloseWindow();
  Settle();
  // His first line opens the ticket window.
  ASSERT_TRUE(TalkTo(kLottoMerchantX, kLottoMerchantY, 3));
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return W_SelectNumForm && W_SelectNumForm->Visible; }));
}

} // namespace
