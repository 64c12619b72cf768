// The command menu's road to the master's menu, as the account "teacher":
// the system tab's "为人师表" opens the school help pages; their closing
// choice and its message tell the gateway (153/15) and open the master's
// menu, whose teaching line asks the gateway for the own teaching list
// (153/20 with the own id) and opens the teaching window on the gateway's answer. The other commands of
// the group: "拜师" opens the pages for becoming an apprentice, and
// "查询师父" the two ways of looking a master up. Frames for a look
// (build/test-tmp/<test>/): menu.png, help.png, master.png.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "features/growth/tqi_kfmanager.h"
#include "features/services/teaching/tmox_wugontrain.h"
#include "features/social/trav_simulate.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "hud/lists/trav_form.h"
#include "hud/system/tzu_monthcardform3.h"
#include "support/live_world.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class MasterMenuRoad : public test::LiveWorld {
protected:
  void TearDown() override {
    if (ownTables_)
      QI_KFManager.reset();
    LiveWorld::TearDown();
  }
  // Enters the world as `account` with the art tables and the window
  // pictures the menus read, the shared list window closed.
  void EnterWithTheMenusTables(const std::string &account) {
    ASSERT_TRUE(EnterWorld(account, [] { return zu_Role && zu_CommandForm && Rav_Form; }));
    ownTables_ = !QI_KFManager;
    if (ownTables_)
      QI_KFManager = std::make_unique<TQI_KFManager>();
    LoadWindowPictures();
    if (Rav_Form->Visible)
      Rav_Form->CloseWindow();
  }
  // Presses the system tab's icon at a position and lets the menu run it.
  void PressSystemIcon(int32_t position) {
    Tzu_CommandForm &menu = *zu_CommandForm;
    zu_MenuHandler->SetFormVisible(&menu, true);
    menu.SelectTab(6);
    ASSERT_EQ(menu.GetPositionId(6, position), 8000 + position);
    menu.IconPressed(position % Tzu_CommandForm::kColumns, position / Tzu_CommandForm::kColumns);
    ASSERT_TRUE(RunUntil([&menu] {
      zu_MenuHandler->PaintAll();
      return !menu.Visible;
    })) << "the menu hides when the command runs";
  }
  // The first choice of the current help page that closes the pages.
  static int32_t ClosingChoice() {
    const TRav_Simulate::TPage &p = Rav_Simulate->Pages[static_cast<std::size_t>(Rav_Simulate->Current)];
    for (int32_t i = 0; i < 5; ++i)
      if (!p.Choices[static_cast<std::size_t>(i)].empty() && p.Links[static_cast<std::size_t>(i)] == 0)
        return i + 1;
    return 0;
  }

private:
  bool ownTables_ = false;
};

TEST_F(MasterMenuRoad, TheSystemTabLeadsThroughTheHelpPagesToTheMastersMenu) {
  ASSERT_NO_FATAL_FAILURE(EnterWithTheMenusTables("teacher"));
  zu_MenuHandler->SetFormVisible(zu_CommandForm.get(), true);
  zu_CommandForm->SelectTab(6);
  EXPECT_EQ(zu_CommandForm->GetCaption(6, 25), "为人师表");
  Frame();
  DumpWindows("menu.png");

  PressSystemIcon(25);
  ASSERT_NE(Rav_Simulate, nullptr);
  EXPECT_TRUE(Rav_Simulate->Visible);
  EXPECT_EQ(PendingGuideCommand, 1);
  Frame();
  DumpWindows("help.png");
  const int32_t closing = ClosingChoice();
  ASSERT_GT(closing, 0);
  Rav_Simulate->ClickChoice(closing);
  ASSERT_NE(Rav_MessageForm, nullptr);
  Rav_MessageForm->OkClick();
  ASSERT_TRUE(RunUntil([] { return Rav_Form->Visible; })) << Transcript();
  EXPECT_TRUE(Logged("REQ 153 0f")) << Transcript();
  EXPECT_EQ(Rav_Form->Title, "为人师表");
  ASSERT_EQ(Rav_Form->Lines.size(), 7u);
  EXPECT_EQ(Rav_Form->Lines[0], "武功传授");
  Frame();
  DumpWindows("master.png");

  // The teaching line: 153/20 with the own id, and the window on the answer.
  // A chosen line closes the list before its answer runs.
  const TRav_Form::LineHandler choose = Rav_Form->OnChoose;
  ASSERT_TRUE(choose);
  Rav_Form->CloseWindow();
  choose(1);
  char own[32];
  std::snprintf(own, sizeof own, "REQ 153 14 %02x %02x %02x %02x", zu_Role->RoleId & 0xFF,
                (zu_Role->RoleId >> 8) & 0xFF, (zu_Role->RoleId >> 16) & 0xFF, (zu_Role->RoleId >> 24) & 0xFF);
  ASSERT_TRUE(RunUntil([&] { return Transcript().find(own) != std::string::npos; })) << own << "\n" << Transcript();
  ASSERT_TRUE(RunUntil([] { return mox_WuGonTrain && QI_KFManager->Teaching.TeachList[1].Id == 2501; }));
  mox_WuGonTrain->CloseAndFree();
  Frame();

  // Becoming an apprentice: the pages again, for guide command 2.
  PressSystemIcon(26);
  ASSERT_NE(Rav_Simulate, nullptr);
  EXPECT_EQ(PendingGuideCommand, 2);
  Rav_Simulate->CloseWindow();
  Frame();

  // Looking a master up: the two ways.
  PressSystemIcon(28);
  ASSERT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "请选择");
  ASSERT_EQ(Rav_Form->Lines.size(), 2u);
  EXPECT_EQ(Rav_Form->Lines[1], "输入玩家名字");
}

// The news window's last topic, 拜师创派, leads through the same help pages
// to taking apprentices: for a school's head (the "sect" accounts) as for
// anyone, the closing message's OK tells the gateway (153/15) and opens the
// master's menu (news.png, news_master.png).
TEST_F(MasterMenuRoad, TheNewsWindowsSchoolTopicLeadsToTheMastersMenu) {
  ASSERT_NO_FATAL_FAILURE(EnterWithTheMenusTables("sect1"));
  PendingGuideCommand = 0; // no command of the menu led here before
  OpenNewInfoForm();
  ASSERT_NE(zu_NewInfoForm, nullptr);
  zu_NewInfoForm->Topic = 13;
  EXPECT_STREQ(Tzu_NewInfoForm::TopicCaption(13), "拜师创派");
  Frame();
  DumpWindows("news.png");
  zu_NewInfoForm->ShowTopic();
  ASSERT_NE(Rav_Simulate, nullptr);
  Frame();
  const int32_t closing = ClosingChoice();
  ASSERT_GT(closing, 0);
  Rav_Simulate->ClickChoice(closing);
  ASSERT_NE(Rav_MessageForm, nullptr);
  Rav_MessageForm->OkClick();
  ASSERT_TRUE(RunUntil([] { return Rav_Form->Visible; })) << Transcript();
  EXPECT_TRUE(Logged("REQ 153 0f")) << Transcript();
  EXPECT_EQ(Rav_Form->Title, "为人师表");
  Frame();
  DumpWindows("news_master.png");
  Rav_Form->CloseWindow();
}

} // namespace
