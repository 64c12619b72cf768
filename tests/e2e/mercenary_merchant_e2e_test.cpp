// The town's mercenary merchant in the whole client against the local
// gateway: a click on him opens his menu; the hire list pages to the second
// kind, which is hired after the price question and the name prompt
// (request 151/1): the gateway's updated list fills the own character's
// first slot and its result shows "雇用佣兵成功" in a message box with the
// money left; then a second click on him and his take-back answer ask for
// the list (151/3), which shows the hired one, and taking it back (151/4)
// makes it the selected one. Its attribute view changes its action mode and
// dismisses it, each reported on the system line; a hire of the dearest
// kind is then refused for the money, in its box. The questions are answered with their buttons, as a player does:
// the button's release hides the dialog. Frames of the windows are written
// beside the test's data for a look.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/town_talk_fixture.h"
#include "features/pets/tty_mercenaryform.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "net/requests/zu_msgsender.h"
#include "platform/surface.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/process.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr int32_t kMerchantX = 23, kMerchantY = 8;

class MercenaryMerchantLive : public test::TownTalkWorld {
protected:
  bool TalkToMerchant() { return TalkTo(kMerchantX, kMerchantY, 3); }
};

TEST_F(MercenaryMerchantLive, AMercenaryIsHiredAndTakenBack) {
  ASSERT_TRUE(LiveClient::EnterWorld("hirer", [] { return zu_Role && zu_MsgSender && zu_TalkForm; }));
  LoadWindowPictures();

  // ---- the hire list, paged to the second kind ----
  ASSERT_TRUE(TalkToMerchant());
  EXPECT_EQ(zu_TalkForm->Answers[0], "雇用佣兵");
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return ty_MercenaryForm && ty_MercenaryForm->Visible && ty_MercenaryForm->Mode == 1; }));
  Tty_MercenaryForm &w = *ty_MercenaryForm;
  ASSERT_EQ(w.List.size(), 10u);
  EXPECT_FALSE(w.PrevButton->Enabled);
  PressButton(w.NextButton);
  EXPECT_EQ(w.CurrentPage, 1);
  DumpWindows("1_hire.png");
  PressButton(w.OkButton);
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  EXPECT_EQ(zu_OKCancelForm->Question, "是否花费5000雇用佣兵");
  PressButton(zu_OKCancelForm->OKButton);
  ASSERT_TRUE(RunUntil([] { return zu_TextInputForm && zu_TextInputForm->Visible; }));
  zu_TextInputForm->Editor->SetText("阿虎");
  PressButton(zu_TextInputForm->OKButton);
  // Answered, the name prompt is gone: left shown, it lay over the merchant
  // and took the next click on him.
  EXPECT_FALSE(zu_TextInputForm->Visible);
  ASSERT_TRUE(RunUntil([] { return zu_Role->Mercenaries[1].Present != 0; }));
  EXPECT_EQ(zu_Role->Mercenaries[1].Id, 43002);
  EXPECT_EQ(zu_Role->Mercenaries[1].Name, "阿虎");
  EXPECT_FALSE(w.Visible);
  // The result's box, with the price gone from the money; its OK closes it.
  ASSERT_TRUE(RunUntil([] { return zu_MessageForm && zu_MessageForm->Visible; }));
  EXPECT_EQ(zu_MessageForm->Caption, "雇用佣兵成功");
  EXPECT_EQ(zu_Role->Money, 12345u - 5000u);
  DumpWindows("1_hired.png");
  PressButton(zu_MessageForm->OKButton);
  EXPECT_FALSE(zu_MessageForm->Visible);
  Settle();

  // ---- the take-back list shows him; taking him back ----
  // A second click on the merchant opens his menu again; his second
  // answer runs the take-back command.
  ASSERT_TRUE(TalkToMerchant());
  EXPECT_EQ(zu_TalkForm->Answers[1], "领取佣兵");
  Answer(1);
  ASSERT_TRUE(RunUntil([&] { return w.Visible && w.Mode == 2; }));
  ASSERT_EQ(w.List.size(), 1u);
  EXPECT_EQ(w.List[0].name, "阿虎");
  EXPECT_FALSE(w.PrevButton->Enabled);
  EXPECT_FALSE(w.NextButton->Enabled);
  DumpWindows("2_take_back.png");
  PressButton(w.OkButton);
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  EXPECT_EQ(zu_OKCancelForm->Question, "是否领取佣兵-阿虎");
  PressButton(zu_OKCancelForm->OKButton);
  ASSERT_TRUE(RunUntil([] { return zu_Role->SelectedMercenary == 1; })) << Transcript();
  const std::string t = Transcript();
  EXPECT_NE(t.find("mercenary: hired kind 2 named 4 bytes"), std::string::npos) << t;
  EXPECT_NE(t.find("mercenary: list of 1"), std::string::npos) << t;
  Settle();

  // ---- the selected one's action mode, then its dismissal ----
  // The command menu's 佣兵属性 shows the attribute view; its 更改行动模式
  // opens the picker, where 保护雇主型 (the second entry of the right
  // column) is asked for and the system line reports the change.
  ASSERT_TRUE(OpenSelectedMercenary());
  Settle();
  ASSERT_TRUE(w.Visible);
  EXPECT_EQ(w.Mode, 0);
  ClickWindowsAt(w.Left + 360, w.Top + 355);
  ASSERT_TRUE(RunUntil([&] { return w.Picker->Visible; }));
  ClickWindowsAt(w.Picker->Left + 140, w.Picker->Top + 43 + 21 + 4);
  ASSERT_TRUE(RunUntil([] { return SystemSaid("更改佣兵属性成功"); })) << Transcript();
  EXPECT_EQ(zu_Role->GetSelectedMercenaryMode(), 5);
  Settle();
  // 解雇佣兵 asks first; yes dismisses the selected one: the line says so,
  // the slot empties and no mercenary is selected.
  ASSERT_TRUE(OpenSelectedMercenary());
  Settle();
  ClickWindowsAt(w.Left + 160, w.Top + 355);
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  EXPECT_EQ(zu_OKCancelForm->Question, "是否解雇佣兵-阿虎?");
  PressButton(zu_OKCancelForm->OKButton);
  ASSERT_TRUE(RunUntil([] { return SystemSaid("解雇佣兵成功"); })) << Transcript();
  EXPECT_EQ(zu_Role->Mercenaries[1].Present, 0);
  EXPECT_EQ(zu_Role->SelectedMercenary, 0);
  Settle();

  // ---- a hire the money does not cover: the last kind, 21000 ----
  ASSERT_TRUE(TalkToMerchant());
  Answer(0);
  ASSERT_TRUE(RunUntil([&] { return w.Visible && w.Mode == 1; }));
  for (int page = 1; page < 10; ++page)
    PressButton(w.NextButton);
  EXPECT_EQ(w.CurrentPage, 9);
  PressButton(w.OkButton);
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  EXPECT_EQ(zu_OKCancelForm->Question, "是否花费21000雇用佣兵");
  PressButton(zu_OKCancelForm->OKButton);
  ASSERT_TRUE(RunUntil([] { return zu_TextInputForm && zu_TextInputForm->Visible; }));
  zu_TextInputForm->Editor->SetText("慕容雪");
  PressButton(zu_TextInputForm->OKButton);
  ASSERT_TRUE(RunUntil([] { return zu_MessageForm && zu_MessageForm->Visible; }));
  EXPECT_EQ(zu_MessageForm->Caption, "雇用佣兵失败");
  EXPECT_EQ(zu_Role->Money, 12345u - 5000u);
  EXPECT_EQ(zu_Role->Mercenaries[1].Present, 0);
  const std::string after = Transcript();
  EXPECT_NE(after.find("mercenary: action mode 5"), std::string::npos) << after;
  EXPECT_NE(after.find("mercenary: dismiss slot 1"), std::string::npos) << after;
  EXPECT_NE(after.find("mercenary: hire refused, money short"), std::string::npos) << after;
}

} // namespace

// As a player hires: two walks east along the square's middle row bring the
// merchant into view; a click on his name, his first answer (雇用佣兵), the
// hire list's 确定, yes to the price question, the name typed (阿牛) and the
// prompt's 确定, all with the mouse, and the result's box says
// "雇用佣兵成功" (merc_hired.png); its OK closes it.
TEST(MercenaryHireOnScreen, TheHireEndsInItsBox) {
  const test::SampleWorld world = test::MakeSampleWorld("mercenary_hire_screen");
  ASSERT_NE(world.gate.port, 0);
  const std::string question = world.File("merc_question.png"), hired = world.File("merc_hired.png");
  // The second walk's click lands east of 青衫客, who stands where the first
  // walk brings him under the middle row. The merchant's feet stand at
  // (464, 384) of the view after the walks: his name is clicked 32 left of
  // them and 75 over them. The hire
  // window's 确定 is at (313, 415), the question's 确定 at (354, 298), the
  // prompt's editor at (390, 315) and its 确定 at (354, 359), the box's OK
  // at (388, 308).
  const std::string script =
      std::string(test::kIntoTheWorld) +
      "5000 wait map\n5100 move 700 288\n5200 click 700 288\n5300 wait req 6\n5400 wait arrived\n"
      "5500 move 740 288\n5600 click 740 288\n5700 wait req 6\n5800 wait arrived\n"
      "5900 move 432 309\n6000 click 432 309\n6100 wait question\n6200 dump " +
      question +
      "\n6300 move 340 335\n6400 click 340 335\n6500 wait window Tty_MercenaryForm\n"
      "6600 move 313 415\n6700 click 313 415\n6800 wait yesno\n"
      "6900 move 354 298\n7000 click 354 298\n7100 wait window Tzu_TextInputForm\n"
      "7200 move 390 315\n7300 click 390 315\n7400 text 阿牛\n"
      "7500 move 354 359\n7600 click 354 359\n7700 wait box\n7800 wait still\n7900 dump " +
      hired + "\n8000 move 388 308\n8100 click 388 308\n8200 wait not box\n8300 quit\n";
  EXPECT_EQ(test::PlayInWorld(world, "hirer", script), 0) << world.Transcript();
  EXPECT_NE(world.Transcript().find("mercenary: hired kind 1 named 4 bytes, money 9345"), std::string::npos)
      << world.Transcript();
  EXPECT_TRUE(std::filesystem::exists(hired));
  EXPECT_TRUE(std::filesystem::exists(question));
}
