// The logistics centre in the whole client against the local gateway, as the
// account "logistics": the NPC's services list the bank's items, deposit
// some into the own centre, list the grantors, take items from one of them
// into the bank, remove the other, authorise a player and show the
// authorised users. The lists are dumped for a look
// (build/test-tmp/.../bank.png, grantors.png, grantor_menu.png, users.png).
#include <gtest/gtest.h>

#include "features/services/tmox_highlevelskill.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "platform/surface.h"
#include "scene/tdul_eventpack.h"
#include "support/live_world.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class LogisticsLive : public test::LiveWorld {
protected:
  // The logistics NPC's service `choice` (1 own centre, 2 authorise,
  // 3 withdraw an authorisation, 4 grantors, 5 deposit, 6 the users), as
  // his talk runs it.
  static void Service(int32_t choice) {
    TDul_Effect e;
    e.Value2 = 36;
    e.Value1 = choice;
    zu_SceneCtrl->RunNpcCommand2(e, nullptr);
  }
  static bool ListShows(const std::string &title) { return Rav_Form && Rav_Form->Visible && Rav_Form->Title == title; }
  static bool Prompting(const std::string &prompt) {
    return zu_TextInputForm && zu_TextInputForm->Visible && zu_TextInputForm->Prompt == prompt;
  }
  void ClickAt(int32_t x, int32_t y, int32_t button = 0) { ClickWindowsAt(x, y, button); }
  // A click (left, or right) on line `line` (0-based) of the shown list,
  // through the window manager.
  void ClickLine(int32_t line, int32_t button = 0) {
    const TRect r = Rav_Form->LineRect(line);
    ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2, button);
  }
  // Types into the shown prompt and presses its OK button.
  void Type(const std::string &text) {
    zu_TextInputForm->Editor->SetText(text);
    zu_TextInputForm->PressConfirm();
    Frame();
  }
  // Types the count into the prompt and says yes to the question after it.
  bool EnterCount(const std::string &prompt, const std::string &count) {
    if (!RunUntil([&] { return Prompting(prompt); }))
      return false;
    Type(count);
    if (!RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }))
      return false;
    zu_OKCancelForm->OKButton->LeftDown(0, 0, 0);
    Frame();
    return true;
  }
};

TEST_F(LogisticsLive, DepositTakeFromAGrantorAndAuthorise) {
  ASSERT_TRUE(EnterWorld("logistics", [] { return zu_Role && zu_NoteForm && mox_HighLevelSkill && Rav_Form; }));
  LoadWindowPictures();

  // The bank's items; three medicines of the second line go into the centre.
  Service(5);
  ASSERT_TRUE(RunUntil([] { return ListShows("请选择欲存放物品"); }));
  ASSERT_EQ(Rav_Form->Lines.size(), 3u);
  DumpWindows("bank.png");
  // A left click only picks the line; the right click asks for the count.
  ClickLine(1);
  EXPECT_FALSE(zu_TextInputForm && zu_TextInputForm->Visible);
  ASSERT_TRUE(ListShows("请选择欲存放物品"));
  ClickLine(1, 1);
  ASSERT_TRUE(EnterCount("您将存入大还丹  请输入数量 1..3", "3"));
  ASSERT_TRUE(RunUntil([] { return SystemSaid("已成功把指定的物品放入物流中心"); }));
  EXPECT_EQ(mox_HighLevelSkill->storageListA[1].count, 0);
  EXPECT_EQ(Rav_Form->Lines[1].substr(24), "x 0");
  if (Rav_Form->Visible)
    Rav_Form->CloseWindow();

  // The own centre holds them now.
  Service(1);
  ASSERT_TRUE(RunUntil([] { return ListShows("物流中心所有物品"); }));
  ASSERT_EQ(Rav_Form->Lines.size(), 2u);
  EXPECT_EQ(Rav_Form->Lines[1].substr(24), "x 3");
  Rav_Form->CloseWindow();

  // The grantors; the first one's centre gives two pills into the bank.
  Service(4);
  ASSERT_TRUE(RunUntil([] { return ListShows("玩家名单"); }));
  ASSERT_EQ(Rav_Form->Lines.size(), 2u);
  DumpWindows("grantors.png");
  ClickLine(0);
  ASSERT_TRUE(ListShows("请选择"));
  EXPECT_EQ(Rav_Form->Aux3, 1);
  DumpWindows("grantor_menu.png");
  ClickLine(0);
  ASSERT_TRUE(RunUntil([] { return ListShows("请选择欲提领物品"); }));
  EXPECT_EQ(mox_HighLevelSkill->listBOwner, 30151);
  ClickLine(0, 1);
  ASSERT_TRUE(EnterCount("您将存入九转还魂丹  请输入数量 1..4", "2"));
  ASSERT_TRUE(RunUntil([] { return SystemSaid("已成功把物品放入钱庄"); }));
  EXPECT_EQ(mox_HighLevelSkill->storageListB[0].count, 2);
  if (Rav_Form->Visible)
    Rav_Form->CloseWindow();

  // The second grantor is removed; the list comes back with the first.
  Service(4);
  ASSERT_TRUE(RunUntil([] { return ListShows("玩家名单"); }));
  ClickLine(1);
  ASSERT_TRUE(ListShows("请选择"));
  ClickLine(1);
  ASSERT_TRUE(RunUntil([] { return ListShows("玩家名单") && Rav_Form->Lines.size() == 1; }));
  EXPECT_EQ(mox_HighLevelSkill->grantorNames[1], "");
  Rav_Form->CloseWindow();

  // A player is authorised by name, then the users are shown.
  Service(2);
  ASSERT_TRUE(RunUntil([] { return Prompting("请输入对方姓名(授权)"); }));
  Type("江湖客");
  ASSERT_TRUE(RunUntil([] { return SystemSaid("已成功授权物流中心使用人员"); }));
  Service(6);
  ASSERT_TRUE(RunUntil([] { return ListShows("授权名单"); }));
  ASSERT_EQ(Rav_Form->Lines.size(), 5u);
  EXPECT_EQ(Rav_Form->Lines[0], "小师妹");
  EXPECT_EQ(Rav_Form->Lines[1], "江湖客");
  EXPECT_EQ(Rav_Form->Lines[2], "");
  DumpWindows("users.png");

  const std::string transcript = Transcript();
  EXPECT_NE(transcript.find("logistics: deposit 31906 x 3"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("logistics: withdraw 31165 x 2 from 30151"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("logistics: grantor 铁掌师父 removed"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("logistics: authorise 江湖客"), std::string::npos) << transcript;
}

} // namespace
