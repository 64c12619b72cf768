// The roads a player finds from the sample town to the services that had
// none, each played to its end against the local gateway: the system bag
// from the command menu (指令, 系统, 系统背包), whose claim puts the goods
// into the bag; the logistics agent (物流商人), whose menus deposit bank
// goods into the own logistics centre and authorise a typed name; the
// building-material dealer (建材商人), whose store refuses an order the money
// does not cover and sells one it does. Frames for a look
// (build/test-tmp/<test>/): claims.png, claimed.png, logistics_menu.png,
// logistics_bank.png, logistics_users.png, materials.png,
// materials_bought.png; the roses and sky lanterns of the account "lover",
// sent to 青衫客, picked with the mouse on the grass north of the road east
// of the square, who answers on the love and wish channels: flower.png,
// flower_pick.png, flower_sent.png, lantern.png, lantern_pick.png; the mailbox of the account
// "mail", whose sent mail comes back into a new letter from 存档 (the saved
// mails): saved_list.png, saved_copied.png; the weapon smith (兵器铺老板),
// who makes a raised spear of the account "binder"'s materials:
// smith_classes.png, smith_made.png; the tournament host (比武大会主持),
// who signs up for the martial-arts tournament and opens its schedule and
// history windows: tournament_signed.png, tournament_schedule.png,
// tournament_history.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/tables/zu_itemtable.h"
#include "e2e/town_talk_fixture.h"
#include "features/events/tvex_pop_5.h"
#include "features/services/tdul_zonestoreresform.h"
#include "features/social/tdul_editmailform.h"
#include "features/social/tdul_mailforms.h"
#include "features/social/tmox_maillists.h"
#include "features/social/tty_airlightform.h"
#include "features/social/tty_giveflowerform.h"
#include "features/social/tzu_joinraceform.h"
#include "features/social/tzu_wugonraceform.h"
#include "features/trade/tqi_backhandle.h"
#include "features/trade/tqi_bankwindows.h"
#include "gui/manager/tzu_cursor.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/memos/tdul_memo.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/chat/zu_chatchannels.h"
#include "hud/commands/zu_commandform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/lists/trav_form.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

constexpr uint16_t kHerb = 20001, kRose = 40304, kRedLantern = 40497;
constexpr int32_t kQingShan = 20002;

class TownRoads : public test::TownTalkWorld {
protected:
  static bool SystemSaidStart(const std::string &start) {
    return zu_NoteForm && std::any_of(zu_NoteForm->systemLines.begin(), zu_NoteForm->systemLines.end(),
                                      [&](const auto &l) { return l.text.rfind(start, 0) == 0; });
  }
  static bool ChatSaid(const std::string &text) {
    return zu_NoteForm && std::any_of(zu_NoteForm->chatLines.begin(), zu_NoteForm->chatLines.end(),
                                      [&](const auto &l) { return l.text == text; });
  }
  static bool ListShows(const std::string &title) { return Rav_Form && Rav_Form->Visible && Rav_Form->Title == title; }
  static bool Prompting(const std::string &prompt) {
    return zu_TextInputForm && zu_TextInputForm->Visible && zu_TextInputForm->Prompt == prompt;
  }
  // Answers the talk's `answer` and waits for the next menu of `answers`
  // lines.
  bool AnswerThenAsks(int32_t answer, int32_t answers) {
    Answer(answer);
    return RunUntil([&] { return Talking() && zu_TalkForm->AnswerCount == answers; });
  }
  // Opens the command menu on its system tab and presses the icon at a
  // position, as the player does; the menu hides when the command runs.
  void PressSystemIcon(int32_t position) {
    Tzu_CommandForm &menu = *zu_CommandForm;
    zu_MenuHandler->SetFormVisible(&menu, true);
    menu.SelectTab(6);
    EXPECT_EQ(menu.GetCaption(6, position), "系统背包");
    menu.IconPressed(position % Tzu_CommandForm::kColumns, position / Tzu_CommandForm::kColumns);
    ASSERT_TRUE(RunUntil([&menu] {
      zu_MenuHandler->PaintAll();
      return !menu.Visible;
    }));
  }
};

TEST_F(TownRoads, TheSystemBagFromTheCommandMenuHandsOverAClaim) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("hero", [] { return zu_Role && zu_CommandForm && QI_BackHandle && zu_NoteForm; }));
  // The gateway's own updates after the login use up a wound medicine
  // (11) before they send the money (123): the count is taken after them.
  ASSERT_TRUE(Logged("MSG 123 3c"));
  Settle();
  const int32_t herbs = zu_Role->CountItem(kHerb);

  // 系统背包 is the system tab's 23rd icon; its first opening asks the
  // gateway for the held goods.
  PressSystemIcon(22);
  ASSERT_TRUE(RunUntil([] { return QI_BackHandle->HeldCount == 3 && QI_BackHandle->Window->Visible; }));
  TQI_ListBoxBack &list = *QI_BackHandle->Window->List;
  ASSERT_EQ(list.LineCount(), 3);
  DumpWindows("claims.png");

  // A click on the first line (the wound medicine, one piece) claims it.
  const TRect r = list.ScreenRect();
  ClickWindowsAt(r.Left + 30, r.Top + 15);
  const std::string said = "恭喜您领取了" + ItemRecordOf(kHerb).name() + "*1";
  ASSERT_TRUE(RunUntil([&] { return SystemSaid(said); })) << Transcript();
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(kHerb) == herbs + 1; }));
  EXPECT_EQ(QI_BackHandle->HeldCount, 2);
  EXPECT_EQ(list.LineCount(), 2);
  EXPECT_TRUE(LoggedNow("claim bag: entry 71 claimed")) << Transcript();
  DumpWindows("claimed.png");
  QI_BackHandle->Close();
  Settle();
  EXPECT_FALSE(QI_BackHandle->Window->Visible);
}

// The logistics agent north of the road east of the square, as the account
// "logistics": 存取物品, 存放钱庄物品 lists the bank's goods; a right click
// on the pills asks for the count, and two go into the own centre. Then
// 授权事务, 授权使用人员 takes a typed name, and 查看授权名单 shows it.
TEST_F(TownRoads, TheLogisticsAgentDepositsAndAuthorises) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("logistics", [] { return zu_Role && zu_TalkForm && Rav_Form && zu_TextInputForm; }));
  ASSERT_TRUE(TalkTo(21, 3, 3));
  EXPECT_EQ(zu_TalkForm->Answers[0], "存取物品");
  DumpWindows("logistics_menu.png");
  ASSERT_TRUE(AnswerThenAsks(0, 4));
  EXPECT_EQ(zu_TalkForm->Answers[1], "存放钱庄物品");
  Answer(1);
  ASSERT_TRUE(RunUntil([] { return ListShows("请选择欲存放物品"); })) << Transcript();
  ASSERT_EQ(Rav_Form->Lines.size(), 3u);
  DumpWindows("logistics_bank.png");
  const TRect line = Rav_Form->LineRect(1);
  ClickWindowsAt((line.Left + line.Right) / 2, (line.Top + line.Bottom) / 2, 1);
  ASSERT_TRUE(RunUntil([] { return Prompting("您将存入大还丹  请输入数量 1..3"); }));
  zu_TextInputForm->Editor->SetText("2");
  zu_TextInputForm->PressConfirm();
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  zu_OKCancelForm->OKButton->LeftDown(0, 0, 0);
  ASSERT_TRUE(RunUntil([] { return SystemSaid("已成功把指定的物品放入物流中心"); })) << Transcript();
  EXPECT_TRUE(LoggedNow("logistics: deposit 31906 x 2")) << Transcript();
  if (Rav_Form->Visible)
    Rav_Form->CloseWindow();
  Settle();

  ASSERT_TRUE(TalkTo(21, 3, 3));
  ASSERT_TRUE(AnswerThenAsks(1, 4));
  EXPECT_EQ(zu_TalkForm->Answers[0], "授权使用人员");
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return Prompting("请输入对方姓名(授权)"); })) << Transcript();
  zu_TextInputForm->Editor->SetText("江湖客");
  zu_TextInputForm->PressConfirm();
  ASSERT_TRUE(RunUntil([] { return SystemSaid("已成功授权物流中心使用人员"); })) << Transcript();
  Settle();
  ASSERT_TRUE(TalkTo(21, 3, 3));
  ASSERT_TRUE(AnswerThenAsks(1, 4));
  Answer(2);
  ASSERT_TRUE(RunUntil([] { return ListShows("授权名单"); })) << Transcript();
  EXPECT_EQ(Rav_Form->Lines[1], "江湖客");
  DumpWindows("logistics_users.png");
  Rav_Form->CloseWindow();
}

// The building-material dealer beside him, for any account (12345 taels):
// two steps of stone cost more than the money and are refused on the spot,
// one step is bought, paid and told on the system line.
TEST_F(TownRoads, TheMaterialDealerSellsWhatTheMoneyCovers) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("builder", [] { return zu_Role && zu_TalkForm && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 12345; }));
  ASSERT_TRUE(TalkTo(24, 3, 2));
  EXPECT_EQ(zu_TalkForm->Answers[0], "订购材料");
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return ActiveMaterialForm && ActiveMaterialForm->Visible; }));
  TDul_ZoneStoreResForm &store = *ActiveMaterialForm;
  PressButton(store.StoneMore);
  PressButton(store.StoneMore);
  EXPECT_EQ(store.OrderTotal, 20000);
  PressButton(store.BuyButton);
  ASSERT_TRUE(RunUntil([] { return SystemSaid("金钱不足"); }));
  ASSERT_EQ(ActiveMaterialForm, &store);
  EXPECT_TRUE(store.Visible);
  PressButton(store.StoneLess);
  DumpWindows("materials.png");
  PressButton(store.BuyButton);
  ASSERT_TRUE(RunUntil([] { return ChatSaid("系统讯息: 已订购石头10000，共花费10000两"); })) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 2345; }));
  EXPECT_EQ(ActiveMaterialForm, nullptr);
  DumpWindows("materials_bought.png");
}

// The account "lover" finds two roses and two red sky lanterns in its bag:
// a rose used from the bag opens the flower window, the typed words go to
// 青衫客 picked on the map with the mouse on his figure, the rose is used up and he answers on the love
// channel; a lantern with a sample wish goes to him the same way and he
// answers on the wish channel.
TEST_F(TownRoads, ARoseAndASkyLanternReachTheMan) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("lover", [] { return zu_Role && zu_ItemForm && zu_ManManager && zu_NoteForm; }));
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(kRose) == 2 && zu_Role->CountItem(kRedLantern) == 2; }));
  ASSERT_TRUE(RunUntil([] { return zu_ManManager->IndexOfId(kQingShan) >= 0; }));
  const std::string own = zu_Role->GetName();
  WalkInSightOf(kQingShan);

  UseFromBag(kRose);
  ASSERT_TRUE(RunUntil([] { return ty_GiveFlowerForm && ty_GiveFlowerForm->Visible; }));
  ty_GiveFlowerForm->Memo->SetText("花好月圆人长久");
  Settle();
  DumpWindows("flower.png");
  ty_GiveFlowerForm->PickPlayerClick();
  PickOnMap(kQingShan, "flower_pick.png");
  ASSERT_TRUE(Logged("love gifts: flower 40304 to 20002")) << Transcript();
  EXPECT_TRUE(RunUntil([&] { return ChatSaid("<情>" + own + ": 青衫客,花好月圆人长久 "); }));
  ASSERT_TRUE(RunUntil([&] { return ChatSaid("<情>青衫客: " + own + ", 多谢你的花，我很喜欢"); })) << Transcript();
  EXPECT_TRUE(RunUntil([] { return zu_Role->CountItem(kRose) == 1; }));
  DumpWindows("flower_sent.png");

  UseFromBag(kRedLantern);
  ASSERT_TRUE(RunUntil([] { return ty_AirLightForm && ty_AirLightForm->Visible; }));
  ty_AirLightForm->SubjectEditor->SetText("平安");
  ty_AirLightForm->WishListClick();
  Frame();
  ty_AirLightForm->PickWish(0);
  Settle();
  DumpWindows("lantern.png");
  ty_AirLightForm->PickPlayerClick();
  PickOnMap(kQingShan, "lantern_pick.png");
  ASSERT_TRUE(Logged("love gifts: lantern 40497 to 20002")) << Transcript();
  ASSERT_TRUE(RunUntil([&] { return ChatSaid("<愿>青衫客: " + own + ",也愿你心想事成"); })) << Transcript();
  EXPECT_TRUE(RunUntil([] { return zu_Role->CountItem(kRedLantern) == 1; }));
}

// The account "mail" opens its mailbox from the mail bird, writes to 青衫客
// and sends; in the next letter 存档 lists the sent mail's title, and a
// click on it copies the body into the letter.
TEST_F(TownRoads, ASentMailComesBackFromTheSavedMails) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("mail", [] { return zu_ControlForm && zu_ControlForm->Bird->MailWaiting == 1; }));
  zu_ControlForm->Bird->Click();
  ASSERT_TRUE(RunUntil([] { return Dul_ListMailForm && Dul_ListMailForm->Visible; }));
  Dul_ListMailForm->WriteClick();
  ASSERT_NE(Dul_EditMailForm, nullptr);
  Dul_EditMailForm->RecipientEditor->SetText("青衫客");
  Dul_EditMailForm->TitleEditor->SetText("约定");
  Dul_EditMailForm->Memo->SetText("明日午时城外见");
  PressButton(Dul_EditMailForm->SendButton);
  ASSERT_TRUE(RunUntil([] { return SystemSaidStart("信件已成功寄给：青衫客"); })) << Transcript();

  Dul_ListMailForm->WriteClick();
  ASSERT_NE(Dul_EditMailForm, nullptr);
  Settle();
  EXPECT_NE(Dul_EditMailForm->Memo->Lines.front().substr(0, 14), "明日午时城外见");
  PressButton(Dul_EditMailForm->SavedMailButton);
  ASSERT_TRUE(RunUntil([] { return Mox_MailListForm && Mox_MailListForm->Visible; }));
  DumpWindows("saved_list.png");
  const TRect r = Mox_MailListForm->ScreenRect();
  ClickWindowsAt(r.Left + 15, r.Top + 79);
  EXPECT_EQ(Dul_EditMailForm->Memo->Lines.front().substr(0, 14), "明日午时城外见");
  PressButton(Mox_MailListForm->CloseButton);
  ASSERT_TRUE(RunUntil([] { return !Mox_MailListForm || !Mox_MailListForm->Visible; }));
  DumpWindows("saved_copied.png");
}

// The weapon smith right of the material dealer, as the account "binder",
// who carries the materials and has played long enough: 打造养成武器 lists
// the six classes, the spear is chosen and confirmed, the gateway takes the
// materials and hands over the raised spear.
TEST_F(TownRoads, TheWeaponSmithMakesARaisedSpear) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("binder", [] { return zu_Role && zu_TalkForm && Rav_Form && zu_StageCtrl; }));
  ASSERT_TRUE(RunUntil([] { return zu_StageCtrl->roleTimeQuarters >= 1200 && zu_Role->CountItem(44170) == 5; }))
      << Transcript();
  ASSERT_TRUE(TalkTo(27, 3, 2));
  EXPECT_EQ(zu_TalkForm->Answers[0], "打造养成武器");
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return ListShows("请选择武器类别"); })) << Transcript();
  EXPECT_EQ(Rav_Form->Lines[2], "3.制作『枪』类武器");
  DumpWindows("smith_classes.png");
  const TRect line = Rav_Form->LineRect(2);
  ClickWindowsAt((line.Left + line.Right) / 2, (line.Top + line.Bottom) / 2);
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  EXPECT_EQ(zu_OKCancelForm->Question, "确定选择制作『枪』类武器_");
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(Logged("books: weapon class 3")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(15903) == 1; }));
  EXPECT_EQ(zu_Role->CountItem(44170), 0);
  EXPECT_EQ(zu_Role->CountItem(44025), 0);
  EXPECT_TRUE(RunUntil([] { return ChatSaid("系统讯息: 打造成一把养成枪"); }));
  Settle();
  DumpWindows("smith_made.png");
}

// The tournament host on the road below the pet keeper, for any account:
// 报名比武 brings the competition account and password; 查询赛程 asks the
// class, whose window lists the own schedule and a typed player's next
// match; 历届成绩 asks the class and shows the latest edition's ranking.
TEST_F(TownRoads, TheTournamentHostSignsUpAndShowsSchedulesAndHistory) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("hero", [] { return zu_Role && zu_TalkForm && zu_NoteForm; }));
  ASSERT_TRUE(TalkTo(21, 9, 4));
  EXPECT_EQ(zu_TalkForm->Answers[0], "报名比武");
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return zu_JoinRaceForm && zu_JoinRaceForm->Visible; })) << Transcript();
  EXPECT_EQ(zu_JoinRaceForm->AccountLabel->Caption, "BW10001   ");
  EXPECT_EQ(zu_JoinRaceForm->PasswordLabel->Caption.size(), 10u);
  EXPECT_TRUE(LoggedNow("MSG 169 01 (account withheld)"));
  DumpWindows("tournament_signed.png");
  zu_JoinRaceForm->OkClick();
  Settle();

  ASSERT_TRUE(TalkTo(21, 9, 4));
  Answer(1);
  ASSERT_TRUE(RunUntil([] { return Vex_Pop_5 && Vex_Pop_5->Visible && Vex_Pop_5->Kind == 1; }));
  Vex_Pop_5->ChooseOption(1);
  ASSERT_TRUE(RunUntil([] { return zu_WugonRaceForm && zu_WugonRaceForm->Visible; }));
  zu_WugonRaceForm->QueryOwnSchedule();
  ASSERT_TRUE(RunUntil([] {
    return zu_WugonRaceForm->Lines.size() > 1 && zu_WugonRaceForm->Lines[1] == "对手 青衫客";
  })) << Transcript();
  EXPECT_EQ(zu_WugonRaceForm->Lines[4], "已无赛程");
  zu_WugonRaceForm->QueryPlayerSchedule(true, "青衫客");
  ASSERT_TRUE(RunUntil([] { return zu_WugonRaceForm->Lines.front() == "玩家赛程"; })) << Transcript();
  EXPECT_EQ(zu_WugonRaceForm->Lines[2], "对手 行者");
  Settle();
  DumpWindows("tournament_schedule.png");
  // Asked about 行者, the answer names another opponent than himself.
  zu_WugonRaceForm->QueryPlayerSchedule(true, "行者");
  ASSERT_TRUE(RunUntil([] { return zu_WugonRaceForm->Lines.size() > 2 && zu_WugonRaceForm->Lines[1] == "选手 行者"; }))
      << Transcript();
  EXPECT_EQ(zu_WugonRaceForm->Lines[2], "对手 青衫客");
  zu_WugonRaceForm->Visible = false;

  ASSERT_TRUE(TalkTo(21, 9, 4));
  Answer(2);
  ASSERT_TRUE(RunUntil([] { return Vex_Pop_5 && Vex_Pop_5->Visible && Vex_Pop_5->Kind == 0; }));
  Vex_Pop_5->ChooseOption(1);
  ASSERT_TRUE(RunUntil([] { return zu_WugonHistoryForm && zu_WugonHistoryForm->Visible; })) << Transcript();
  ASSERT_GE(zu_WugonHistoryForm->Lines.size(), 3u);
  EXPECT_EQ(zu_WugonHistoryForm->Lines[0], "比赛已举办 3 届");
  EXPECT_EQ(zu_WugonHistoryForm->Lines[2], "   1 青衫客");
  Settle();
  DumpWindows("tournament_history.png");
}

} // namespace
