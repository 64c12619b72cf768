// The command menu's last two system commands end to end, as the account
// "merger": "自创门派名单" lists the self-founded schools the gateway named
// (67); the own school is refused with "别闹了！", the other one's head is
// invited (158/58). "物品消除" lists the kinds carried with their counts; a
// kind asks how many pieces to remove (one always stays) and the amount
// goes out as 49/0x5D. Frames for a look (build/test-tmp/<test>/):
// schools.png, removal.png, removal_prompt.png. A new nickname goes out as
// typed and comes back confirmed; the role deletion is granted or refused;
// the timed-effect lists show and delete what the account "halo" wears.
#include <gtest/gtest.h>

#include <algorithm>

#include "gui/manager/tzu_menuhandler.h"
#include "hud/chat/trav_stoplisten.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "hud/system/tzu_chgpasswdform.h"
#include "items/windows/thob_normalform.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "world/map/tflashpicmanager.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_factionmanager.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class CommandLists : public test::LiveWorld {
protected:
  // Presses the system tab's icon at a position and lets the menu run it.
  void PressSystemIcon(int32_t position) { PressIcon(6, position); }
  void PressIcon(int32_t tab, int32_t position) {
    Tzu_CommandForm &menu = *zu_CommandForm;
    zu_MenuHandler->SetFormVisible(&menu, true);
    menu.SelectTab(tab);
    menu.IconPressed(position % Tzu_CommandForm::kColumns, position / Tzu_CommandForm::kColumns);
    ASSERT_TRUE(RunUntil([&menu] {
      zu_MenuHandler->PaintAll();
      return !menu.Visible;
    })) << "the menu hides when the command runs";
  }
  // A press and release of a button, as the mouse gives them.
  static void Press(Tzu_GrBasic *button) {
    button->LeftDown(TShiftState{}, 0, 0);
    button->LeftUp(TShiftState{}, 0, 0);
  }
  void AskRoleDeletion(const std::string &password, bool &closed);
  // Enters the world as `account` with the window pictures and the shared
  // list window closed (the sample world may open it on arrival).
  void EnterWithListClosed(const char *account) {
    LoadWindowPictures();
    ASSERT_TRUE(EnterWorld(account, [] { return zu_CommandForm && Rav_Form; })) << Transcript();
    if (Rav_Form->Visible)
      Rav_Form->CloseWindow();
  }
  // Chooses a line as a click on it does: the list closes, then its answer.
  static void Choose(int32_t line) {
    const TRav_Form::LineHandler choose = Rav_Form->OnChoose;
    ASSERT_TRUE(choose);
    Rav_Form->CloseWindow();
    choose(line);
  }
};

TEST_F(CommandLists, TheSchoolListInvitesAnotherHeadAndTheRemovalSendsItsAmount) {
  // The prompt looks its pictures up when the world is entered.
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("merger", [] { return zu_FactionManager && zu_FactionManager->FindFaction(121); }))
      << Transcript();
  ASSERT_NE(Rav_Form, nullptr);
  if (Rav_Form->Visible)
    Rav_Form->CloseWindow();
  EXPECT_EQ(zu_CommandForm->GetCaption(6, 30), "自创门派名单");
  EXPECT_EQ(zu_CommandForm->GetCaption(6, 31), "物品消除");

  PressSystemIcon(30);
  ASSERT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "自创门派名单");
  ASSERT_EQ(Rav_Form->Lines.size(), 2u);
  EXPECT_EQ(Rav_Form->Lines[0], "逍遥门");
  EXPECT_EQ(Rav_Form->Lines[1], "飞鹰堂");
  Frame();
  DumpWindows("schools.png");
  Choose(1);
  EXPECT_TRUE(SystemSaid("别闹了！"));
  Choose(2);
  ASSERT_TRUE(Logged("school merge invite to 30077")) << Transcript();
  EXPECT_NE(Transcript().find("REQ 158 3a 7d 75 00 00"), std::string::npos) << Transcript();
  Frame();

  // Three more pieces of one kind: all but one may go.
  for (int i = 0; i < 3; ++i)
    ASSERT_NE(zu_Role->AddItem(30001, 0, 0, 0), 0);
  const int32_t carried = zu_Role->CountItem(30001);
  PressSystemIcon(31);
  ASSERT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "物品消除");
  const auto at = std::find(Rav_Form->LineValues2.begin(), Rav_Form->LineValues2.end(), 30001);
  ASSERT_NE(at, Rav_Form->LineValues2.end());
  const auto line = static_cast<int32_t>(at - Rav_Form->LineValues2.begin()) + 1;
  EXPECT_EQ(Rav_Form->LineValues[static_cast<std::size_t>(line - 1)], carried);
  Frame();
  DumpWindows("removal.png");
  Choose(line);
  ASSERT_TRUE(zu_TextInputForm && zu_TextInputForm->Visible);
  EXPECT_NE(zu_TextInputForm->Prompt.find("请输入数量 1.." + std::to_string(carried - 1)), std::string::npos)
      << zu_TextInputForm->Prompt;
  Frame();
  DumpWindows("removal_prompt.png");
  zu_TextInputForm->Editor->SetText("2");
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_TRUE(Logged("item removal 30001 x2")) << Transcript();
}

// The removal is answered as the server answers it: the pieces leave the
// bag, each by its value (the two pieces of iron ore the town's updates
// bring differ in value), and the list counts what is left.
TEST_F(CommandLists, TheRemovedPiecesLeaveTheBag) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("merger", [] { return zu_Role && zu_Role->CountItem(30002) == 2; })) << Transcript();
  if (Rav_Form && Rav_Form->Visible)
    Rav_Form->CloseWindow();
  PressSystemIcon(31);
  ASSERT_TRUE(Rav_Form->Visible);
  const auto at = std::find(Rav_Form->LineValues2.begin(), Rav_Form->LineValues2.end(), 30002);
  ASSERT_NE(at, Rav_Form->LineValues2.end());
  Choose(static_cast<int32_t>(at - Rav_Form->LineValues2.begin()) + 1);
  ASSERT_TRUE(zu_TextInputForm && zu_TextInputForm->Visible);
  zu_TextInputForm->Editor->SetText("1");
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(30002) == 1; })) << Transcript();

  PressSystemIcon(31);
  ASSERT_TRUE(Rav_Form->Visible);
  const auto again = std::find(Rav_Form->LineValues2.begin(), Rav_Form->LineValues2.end(), 30002);
  ASSERT_NE(again, Rav_Form->LineValues2.end());
  EXPECT_EQ(Rav_Form->LineValues[static_cast<std::size_t>(again - Rav_Form->LineValues2.begin())], 1);
}

// The nickname change (更改外号, the system tab's second icon) as a player
// makes it: the new nickname typed in Chinese goes out as typed, and the
// server's answer confirms it in the system line.
TEST_F(CommandLists, ANewNicknameIsSentAndConfirmed) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("nickname1", [] { return zu_Role != nullptr; })) << Transcript();
  if (Rav_Form && Rav_Form->Visible)
    Rav_Form->CloseWindow();
  EXPECT_EQ(zu_CommandForm->GetCaption(6, 1), "更改外号");
  PressSystemIcon(1);
  ASSERT_TRUE(zu_TextInputForm && zu_TextInputForm->Visible);
  zu_TextInputForm->Editor->SetText("逍遥子");
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_TRUE(Logged("nickname E5 D0 D2 A3 D7 D3")) << Transcript();
  EXPECT_TRUE(RunUntil([] { return SystemSaid("外号更改为 逍遥子"); }));
}

// The system tab's 删除角色 as a player uses it: the password and the
// second code typed into the confirmation window go out together; the
// window is gone once it sent. `closed` turns true when the game ends.
void CommandLists::AskRoleDeletion(const std::string &password, bool &closed) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("deleter1", [] { return zu_Role != nullptr; })) << Transcript();
  if (Rav_Form && Rav_Form->Visible)
    Rav_Form->CloseWindow();
  zu_StageCtrl->closeGameWindow = [&closed] { closed = true; };
  EXPECT_EQ(zu_CommandForm->GetCaption(6, 3), "删除角色");
  PressSystemIcon(3);
  ASSERT_TRUE(zu_DeleteRoleForm && zu_DeleteRoleForm->Visible);
  EXPECT_EQ(zu_DeleteRoleForm->ActionText, "！！！删除角色将丧失所有资料(含物流中心物品)");
  Frame();
  DumpWindows("deletion.png");
  zu_DeleteRoleForm->PasswordEditor->SetText(password);
  zu_DeleteRoleForm->CodeEditor->SetText("8888");
  Press(zu_DeleteRoleForm->OKButton);
  EXPECT_EQ(zu_DeleteRoleForm, nullptr);
  EXPECT_FALSE(closed);
}

TEST_F(CommandLists, AGrantedRoleDeletionEndsTheGameOnceItsBoxIsAnswered) {
  bool closed = false;
  AskRoleDeletion("secret1", closed);
  ASSERT_TRUE(Logged("role deletion granted")) << Transcript();
  ASSERT_TRUE(PaintUntil([] { return zu_MessageForm && zu_MessageForm->Visible; }));
  EXPECT_EQ(zu_MessageForm->Caption, "删除角色成功，游戏即将结束");
  Frame();
  DumpWindows("deleted.png");
  EXPECT_FALSE(closed);
  Press(zu_MessageForm->OKButton);
  EXPECT_TRUE(PaintUntil([&closed] { return closed; }));
  EXPECT_EQ(Transcript().find("secret1"), std::string::npos) << "the password was written down";
}

TEST_F(CommandLists, ARefusedRoleDeletionIsToldAndTheGameGoesOn) {
  bool closed = false;
  AskRoleDeletion("wrong1", closed);
  ASSERT_TRUE(Logged("role deletion refused")) << Transcript();
  EXPECT_TRUE(RunUntil([] { return SystemSaid("删除角色失败"); }));
  EXPECT_FALSE(closed);
}

// The two timed-effect lists as the account "halo" meets them: 光影信息 lists
// the halo the gateway put on the own character, a pick asks whether to
// delete it, and the yes goes out and takes it off; 丹药时效显示 lists the
// 杀气不减丹 eaten from the bag with the time it has left. Frames:
// overlays.png, pills.png.
TEST_F(CommandLists, TheOverlayListDeletesTheHaloAndThePillListShowsItsTime) {
  constexpr uint16_t kKillingPill = 28202;
  LoadWindowPictures();
  const auto haloPlays = [] {
    const Tzu_Man *own = Tzu_Role::OwnMan();
    return own && std::any_of(own->FlashOverlays.begin(), own->FlashOverlays.end(),
                              [](const TSingleFlashPicDraw &d) { return d.IsPlaying(); });
  };
  ASSERT_TRUE(EnterWorld("halo1", [&] { return haloPlays() && zu_Role->CountItem(kKillingPill) == 2; }))
      << Transcript();
  if (Rav_Form->Visible)
    Rav_Form->CloseWindow();

  PressSystemIcon(21);
  ASSERT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "显示光影信息");
  ASSERT_EQ(Rav_Form->Lines.size(), 1u);
  // Half an hour, or a few seconds less.
  EXPECT_TRUE(Rav_Form->Lines[0] == "金光护体  (30分)" || Rav_Form->Lines[0].rfind("金光护体  (29分", 0) == 0)
      << Rav_Form->Lines[0];
  Frame();
  DumpWindows("overlays.png");
  Choose(1);
  ASSERT_TRUE(zu_OKCancelForm && zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "是否要删除光影[金光护体]");
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(Logged("overlay 1 ended")) << Transcript();
  ASSERT_TRUE(RunUntil([&] { return !haloPlays(); }));

  UseFromBag(kKillingPill);
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(kKillingPill) == 1; })) << Transcript();
  EXPECT_TRUE(SystemSaidOrQueued("「杀气不减丹」药效开始"));
  // The second waits until the first's time is over.
  UseFromBag(kKillingPill);
  EXPECT_TRUE(SystemSaidOrQueued("「杀气不减丹」药效时间未过，不能使用此物品"));
  EXPECT_EQ(zu_Role->CountItem(kKillingPill), 1);
  PressSystemIcon(24);
  ASSERT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "效果");
  ASSERT_EQ(Rav_Form->Lines.size(), 1u);
  EXPECT_TRUE(Rav_Form->Lines[0] == "杀气不减丹      20分" || Rav_Form->Lines[0].rfind("杀气不减丹      19分", 0) == 0)
      << Rav_Form->Lines[0];
  Frame();
  DumpWindows("pills.png");
}

// 娱乐币兑换 asks the gateway for the prizes and lists them, each with the
// coins it takes, under the heading's two columns.
TEST_F(CommandLists, TheCoinPrizesAreListedUnderTheirHeading) {
  ASSERT_NO_FATAL_FAILURE(EnterWithListClosed("hero2"));
  EXPECT_EQ(zu_CommandForm->GetCaption(6, 15), "娱乐币兑换");
  PressSystemIcon(15);
  ASSERT_TRUE(RunUntil([] { return Rav_Form->Visible; })) << Transcript();
  EXPECT_EQ(Rav_Form->Title, "娱乐币兑换");
  ASSERT_EQ(Rav_Form->Lines.size(), 5u);
  const std::string &first = Rav_Form->Lines.front();
  EXPECT_EQ(first.rfind("斗笠", 0), 0u) << first;
  EXPECT_EQ(first.substr(first.size() - 2), "20") << first;
  EXPECT_EQ(first.size(), Rav_Form->Subtitle.size());
  EXPECT_EQ(Rav_Form->SubtitleX, Rav_Form->LineLefts.front());
  Frame();
  DumpWindows("coin_prizes.png");
}

// 贴心提醒 lists the sample's game tips; a pick shows the tip's text.
TEST_F(CommandLists, TheTipsAreListedAndAPickShowsItsText) {
  ASSERT_NO_FATAL_FAILURE(EnterWithListClosed("hero3"));
  EXPECT_EQ(zu_CommandForm->GetCaption(6, 18), "贴心提醒");
  PressSystemIcon(18);
  ASSERT_TRUE(Rav_Form->Visible);
  EXPECT_EQ(Rav_Form->Title, "澜老师的小提醒");
  ASSERT_EQ(Rav_Form->Lines.size(), 5u);
  EXPECT_EQ(Rav_Form->Lines.front().rfind("1.如何与人交谈", 0), 0u) << Rav_Form->Lines.front();
  Choose(1);
  ASSERT_NE(Hob_NormalForm, nullptr);
  EXPECT_TRUE(Hob_NormalForm->Visible);
  EXPECT_EQ(Hob_NormalForm->TextLine.Text.rfind("在对话栏输入文字", 0), 0u);
  Frame();
  DumpWindows("tip.png");
}

// 拒收名单 (the action tab's refused-senders list) asks the gateway for the
// list, which opens empty for a new account; a name typed in Chinese is
// added, confirmed, and comes back when the list is asked for again.
TEST_F(CommandLists, TheRefusedSendersListIsAskedForAndKeepsAnAddedName) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("hero4", [] { return zu_CommandForm != nullptr; })) << Transcript();
  EXPECT_EQ(zu_CommandForm->GetCaption(2, 22), "拒收名单");
  PressIcon(2, 22);
  ASSERT_TRUE(RunUntil([] { return Rav_StopListen && Rav_StopListen->Visible; })) << Transcript();
  EXPECT_TRUE(Rav_StopListen->Names.empty());
  Rav_StopListen->AddServerRefusalByName(true, "冯掌柜");
  ASSERT_TRUE(Logged("chat lists: add 冯掌柜")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Rav_StopListen && Rav_StopListen->Names.size() == 1; }));
  Frame();
  DumpWindows("refused.png");
  Rav_StopListen->Close();
  ASSERT_TRUE(RunUntil([] { return !Rav_StopListen || !Rav_StopListen->Visible; }));
  PressIcon(2, 22);
  ASSERT_TRUE(RunUntil([] { return Rav_StopListen && Rav_StopListen->Visible; })) << Transcript();
  ASSERT_EQ(Rav_StopListen->Names.size(), 1u);
  EXPECT_EQ(Rav_StopListen->Names.front(), "冯掌柜");
}

// 缴房屋税 asks for the own houses: an account without one is told so.
TEST_F(CommandLists, TheHouseTaxTellsAPlayerWithoutAHouse) {
  ASSERT_TRUE(EnterWorld("hero5", [] { return zu_CommandForm != nullptr; })) << Transcript();
  EXPECT_EQ(zu_CommandForm->GetCaption(2, 30), "缴房屋税");
  PressIcon(2, 30);
  ASSERT_TRUE(Logged("REQ 158 18")) << Transcript();
  EXPECT_TRUE(RunUntil([] { return SystemSaidOrQueued("目前你没有任何房子 无法使用此指令"); }));
}

} // namespace
