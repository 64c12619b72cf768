// The lotto characters and the amusement slot machine end to end, on the
// test's clock: a "chars" account opens its collection with the command,
// exchanges the first line of the couplet for a gift and trades with the
// passer-by who then asks; a "laba" account picks the prize groups, spins
// the ring, wins the double-or-nothing gamble and takes the prize. Frames
// are written beside the test's data for a look.
#include <gtest/gtest.h>

#include "features/growth/tvex_exchangepoint.h"
#include "features/lottery/tvex_laba.h"
#include "features/lottery/tvex_lotto2.h"
#include "features/lottery/tw_changegiftform.h"
#include "features/lottery/tw_changewordform.h"
#include "features/lottery/tw_num_gift_form.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_label.h"
#include "gui/wkit/tw_combobox.h"
#include "gui/wkit/tw_image.h"
#include "gui/wkit/tw_listbox.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "support/live_world.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class Amusement : public test::LiveWorld {
protected:
  // The lotto results window outlives the world it was opened in: a later
  // test of this process would claim its period.
  void TearDown() override {
    TW_Num_Gift_Form::CloseWindow();
    LiveWorld::TearDown();
  }
};

TEST_F(Amusement, CharactersExchangedAndTraded) {
  ASSERT_TRUE(EnterWorld("chars", [] { return zu_ManManager && zu_ManManager->FindMan(20002); })) << Transcript();
  // The window pictures come with the display device: made before the
  // windows look their pictures up.
  DumpWindows("world.png");
  RequestLottoCharacters();
  ASSERT_TRUE(RunUntil([] { return W_ChangeGiftForm && W_ChangeGiftForm->Visible; })) << Transcript();
  TW_ChangeGiftForm &w = *W_ChangeGiftForm;
  EXPECT_EQ(w.CountOf(0), 2);
  EXPECT_EQ(w.CountOf(17), 1);
  for (int32_t row = 0; row < 7; ++row)
    w.MoveToAllocation(row);
  zu_MenuHandler->SetMousePos(w.Left + 320, w.Top + 60 + 20 * 4);
  DumpWindows("lotto_characters.png");
  w.LeftDown({}, w.Left + 320, w.Top + 60 + 20 * 4);
  ASSERT_EQ(zu_OKCancelForm->Question, "确定要兑换《头极明符x5》");
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(Logged("chars exchange 4 1 1 0 2 1 0 3 1 0 4 1 0 5 1 0 6 1 0 7 1 0")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return SystemSaid("兑奖成功"); }));
  EXPECT_EQ(w.AllocationOf(0), 0);
  EXPECT_EQ(w.CountOf(0), 1);

  // The passer-by asks for a trade; the yes asks for the own characters
  // again, which now fill the trade window.
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm->Question == "青衫客想与你换彩球卡，是否同意？"; })) << Transcript();
  w.Hide();
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([] { return W_ChangeWordForm && W_ChangeWordForm->Visible && W_ChangeWordForm->Held[0] == 2; }))
      << Transcript();
  TW_ChangeWordForm &t = *W_ChangeWordForm;
  ASSERT_TRUE(RunUntil([&] { return t.MoneyLabels[1]->Caption == "500"; }));
  EXPECT_EQ(t.Lists[1]->GetItem(15).name, LottoCharacter(15) + "x 2");
  t.AskCount(0);
  zu_TextInputForm->Editor->SetText("2");
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_TRUE(Logged("chars offer 1 2 0")) << Transcript();
  zu_Role->Money = 1000;
  t.AskMoney();
  zu_TextInputForm->Editor->SetText("300");
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_TRUE(Logged("chars money 300")) << Transcript();
  t.ConfirmOffer(0);
  ASSERT_TRUE(RunUntil([&] { return TW_ChangeWordForm::Pressed(*t.ConfirmImages[1]); })) << Transcript();
  // The prompts were answered without their buttons, which would have
  // hidden them.
  zu_MenuHandler->SetFormVisible(zu_TextInputForm, false);
  zu_MenuHandler->SetMousePos(0, 0);
  DumpWindows("lotto_trade.png");
  t.ConfirmTrade(0);
  ASSERT_TRUE(RunUntil([] { return !W_ChangeWordForm && SystemSaid("交易成功"); })) << Transcript();
  EXPECT_TRUE(SystemSaid("对方已经再度确认了"));
}

TEST_F(Amusement, TheRingSpunAndThePrizeTaken) {
  ASSERT_TRUE(EnterWorld("laba", [] { return true; })) << Transcript();
  DumpWindows("world.png");
  // What the slot machine's NPC opens.
  OpenLabaPrizeGroups();
  ASSERT_TRUE(Vex_Laba_Select2);
  TVex_Laba_Select2 &g = *Vex_Laba_Select2;
  g.TogglePick(0, 1);
  for (int32_t i : {0, 7, 13})
    g.TogglePick(1, i);
  for (int32_t i : {0, 1, 9, 10, 31})
    g.TogglePick(2, i);
  zu_MenuHandler->SetMousePos(g.Left + 40, g.Top + 80 + 21 * 2 + 4);
  DumpWindows("laba_groups.png");
  g.Confirm();
  ASSERT_TRUE(Logged("laba groups 34150 34350 28292 28301 58181 28170 44015 45421 28173")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Vex_Laba && Vex_Laba->Visible; })) << Transcript();
  TVex_Laba &m = *Vex_Laba;
  zu_MenuHandler->SetMousePos(0, 0);
  DumpWindows("laba_ring.png");
  m.Spin();
  ASSERT_TRUE(Logged("laba spin")) << Transcript();
  ASSERT_TRUE(PaintUntil([&] { return m.State == TVex_Laba::kStopped; })) << Transcript();
  EXPECT_EQ(LabaPrizeSlots[m.Position], 34150);
  DumpWindows("laba_stopped.png");
  // Big: the question, then the won gamble.
  m.LeftDown({}, 400, 150);
  ASSERT_TRUE(vex_OkCancelForm);
  vex_OkCancelForm->Confirm();
  ASSERT_TRUE(Logged("laba gamble 1")) << Transcript();
  ASSERT_TRUE(PaintUntil([&] { return m.State == TVex_Laba::kGamble; }));
  ASSERT_TRUE(PaintUntil([&] { return m.State == TVex_Laba::kStopped; }));
  EXPECT_EQ(m.Multiplier, 2);
  EXPECT_TRUE(SystemSaid("赌倍成功"));
  DumpWindows("laba_doubled.png");
  m.LeftDown({}, 480, 310);
  ASSERT_TRUE(Logged("laba take")) << Transcript();
  ASSERT_TRUE(Logged("laba leave")) << Transcript();
  EXPECT_FALSE(Vex_Laba);
}

TEST_F(Amusement, PrizesExchangedForTheChosenPeriod) {
  ASSERT_TRUE(EnterWorld("prize", [] { return Vex_Lotto2 != nullptr; })) << Transcript();
  DumpWindows("world.png");
  // Made again now that the window pictures are there.
  TVex_Lotto2::Close();
  LottoPrizeMultipliers = {3, 2, 2, 1};
  TVex_Lotto2::Open();
  TVex_Lotto2 &w = *Vex_Lotto2;
  EXPECT_EQ(w.Groups[0].Names[1], "正气丹X3");
  w.TogglePick(0, 0);
  w.TogglePick(1, 2);
  w.TogglePick(2, 1);
  w.TogglePick(3, 1);
  zu_MenuHandler->SetMousePos(w.Left + 430, w.Top + 250 + 4);
  DumpWindows("lotto_prize_exchange.png");
  // Opened by the server alone, the exchange has no period to claim.
  w.Confirm();
  EXPECT_TRUE(SystemSaid("请选择期数"));
  // The results window, as the lotto NPC opens it, names the period.
  TW_Num_Gift_Form::Open();
  W_Num_Gift_Form->PeriodSelector->SetText("9");
  W_Num_Gift_Form->ClaimChosen(true, 0);
  ASSERT_EQ(Vex_Lotto2, &w);
  w.Confirm();
  ASSERT_TRUE(Logged("prize exchange 9 1 1 3 2 2")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return SystemSaid("兑奖成功"); }));
  EXPECT_FALSE(Vex_Lotto2);
}

} // namespace
