// The reward windows end to end: a "boxer" account's treasure-box board
// opens on the gateway's prizes, a button asks for a box and the light runs
// only once the gateway named the prize, stopping on its cell; an item
// exchange queues one request per unit and says "兑换成功" only when the
// gateway answers. Frames are written beside the test's data for a look.
#include <gtest/gtest.h>

#include <algorithm>

#include "features/events/teminentfight_selectnpc.h"
#include "features/events/titem_exchange.h"
#include "features/events/trk_king.h"
#include "features/events/tvex_famous.h"
#include "features/events/tvex_showmap.h"
#include "features/events/tvex_wcghistoryform.h"
#include "features/lottery/tfob_laba.h"
#include "features/lottery/tqi_lotteryhandle.h"
#include "features/lottery/trav_treasure.h"
#include "features/lottery/tux_online_laba.h"
#include "features/lottery/tvex_happypoke.h"
#include "features/lottery/tvex_lotto2.h"
#include "gui/gui_canvas.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "items/inventory/tzu_itemform.h"
#include "support/live_world.h"
#include "world/people/zu_group.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

class RewardWindows : public test::LiveWorld {
protected:
  static int SystemLinesWith(const std::string &text) {
    if (!zu_NoteForm)
      return 0;
    return static_cast<int>(std::count_if(zu_NoteForm->systemLines.begin(), zu_NoteForm->systemLines.end(),
                                          [&](const auto &l) { return l.text == text; }));
  }
  int TranscriptCount(const std::string &line) {
    const std::string t = Transcript();
    int n = 0;
    for (std::size_t at = t.find(line); at != std::string::npos; at = t.find(line, at + 1))
      ++n;
    return n;
  }
};

TEST_F(RewardWindows, TheBoxPrizeShowsOnlyAfterTheGatewayNamedIt) {
  ASSERT_TRUE(EnterWorld("boxer", [] { return FOB_Laba != nullptr; })) << Transcript();
  // The board the prizes opened looked its pictures up before the test
  // loaded them: opened again, as the next prize list would.
  LoadWindowPictures();
  TFOB_Laba::CloseAndFree();
  TFOB_Laba::Open();
  DumpWindows("treasure_board.png");
  TFOB_Laba &w = *FOB_Laba;
  w.ButtonOneClick();
  EXPECT_EQ(w.State, 0);
  EXPECT_EQ(w.ResultCell, 0);
  EXPECT_EQ(w.Waiting[0], 1);
  ASSERT_TRUE(RunUntil([&] { return FOB_Laba && FOB_Laba->State == 1; })) << Transcript();
  EXPECT_NE(Transcript().find("treasure box opened 163"), std::string::npos);
  DumpWindows("treasure_board_running.png");
  // The light steps as the board is drawn.
  TDirectDrawSurface out(800, 600);
  ASSERT_TRUE(RunUntil([&] {
    SetGuiTarget(&out);
    zu_MenuHandler->PaintAll();
    SetGuiTarget(nullptr);
    return FOB_Laba && FOB_Laba->State == 2;
  })) << Transcript();
  const TBoxPrizeCell &won = zu_Role->BoxPrizeCells[FOB_Laba->ResultCell];
  EXPECT_EQ(won.ItemId, 37505);
  EXPECT_EQ(FOB_Laba->LitCell, FOB_Laba->ResultCell);
  DumpWindows("treasure_board_result.png");
  // Continue without automatic opening closes the board.
  FOB_Laba->ContinueClick();
  EXPECT_EQ(FOB_Laba, nullptr);
  // Reopening the board above closed it once already.
  ASSERT_TRUE(RunUntil([&] { return TranscriptCount("treasure box request 156") == 2; })) << Transcript();
}

TEST_F(RewardWindows, TheExchangeSucceedsOnlyOnTheGatewaysAnswer) {
  ASSERT_TRUE(EnterWorld("exchanger", [] { return zu_ManManager && zu_ManManager->OwnMan; })) << Transcript();
  zu_Role->Money = 1000;
  LoadWindowPictures();
  TItem_Exchange::OpenCommand();
  ASSERT_NE(Item_Exchange, nullptr);
  ASSERT_FALSE(Item_Exchange->Shown.empty());
  EXPECT_EQ(Item_Exchange->Recipes[static_cast<std::size_t>(Item_Exchange->Shown[0])].Id, 101);
  DumpWindows("item_exchange.png");
  Item_Exchange->Exchange(0, 3);
  EXPECT_EQ(SystemLinesWith("兑换成功"), 0);
  ASSERT_TRUE(RunUntil([&] { return SystemLinesWith("兑换成功") == 3; })) << Transcript();
  EXPECT_EQ(TranscriptCount("exchange recipe 101"), 3);
  // The gateway took the price of each unit from the money it keeps and
  // told the client. Too many units for the money are refused before
  // anything is sent.
  EXPECT_EQ(zu_Role->Money, 12345 - 300);
  zu_Role->Money = 1000;
  Item_Exchange->Exchange(0, 11);
  EXPECT_EQ(SystemLinesWith("条件不符，无法兑换"), 1);
  TItem_Exchange::CloseAndFree();
}

} // namespace

// ---- the other reward windows, each opened as a player meets it ----

namespace {

class RewardWindowsLook : public test::LiveWorld {
protected:
  bool Sent(const std::string &hex) const { return Transcript().find("REQ " + hex) != std::string::npos; }
};

TEST_F(RewardWindowsLook, ThePokeBoardSendsAPokeAndShowsItsPrize) {
  // The window looks its pictures up when the server opens it.
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("poker", [] { return Vex_HappyPoke && Vex_HappyPoke->Visible; })) << Transcript();
  Frame();
  DumpWindows("poke_board.png");
  // Column 2, row 1 is still hidden: a poke asks first and is sent on yes.
  Vex_HappyPoke->AskPoke(65 * 2 + 80, 40 + 60);
  ASSERT_TRUE(zu_OKCancelForm && zu_OKCancelForm->Visible);
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(Logged("poked 2,1")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return Vex_HappyPoke && Vex_HappyPoke->Poked(2, 1); })) << Transcript();
  Frame();
  DumpWindows("poke_board_prize.png");
  TVex_HappyPoke::QuitAndClose();
  ASSERT_TRUE(Logged("left the poke board"));
}

TEST_F(RewardWindowsLook, TheOnlineSlotsSpinOnlyOnTheGatewaysPrize) {
  // The window looks its pictures up when the server opens it.
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("onliner", [] { return UX_Online_Laba && UX_Online_Laba->Visible; })) << Transcript();
  Frame();
  DumpWindows("online_slots.png");
  UX_Online_Laba->StartButton();
  ASSERT_TRUE(Logged("online slot spin 128")) << Transcript();
  ASSERT_TRUE(RunUntil([] { return UX_Online_Laba && UX_Online_Laba->Target != 0; })) << Transcript();
  Frame();
  DumpWindows("online_slots_spinning.png");
  TUX_Online_Laba::Close();
  ASSERT_TRUE(Logged("left the online slot machine"));
}

TEST_F(RewardWindowsLook, TheTreasureMapShowsItsSeaZone) {
  // The window looks its pictures up when the server opens it.
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("mapper", [] { return Rav_Treasure && Rav_Treasure->Visible; })) << Transcript();
  Frame();
  DumpWindows("treasure_map.png");
  Rav_Treasure->CancelClick();
  EXPECT_EQ(Rav_Treasure, nullptr);
}

TEST_F(RewardWindowsLook, TheRankingTheContestTeamsAndThePrizeBoxComeFromTheServer) {
  LoadWindowPictures();
  ASSERT_TRUE(EnterWorld("ranker", [] { return Vex_WCGHistoryForm != nullptr; })) << Transcript();
  ASSERT_EQ(CrossRankTable.size(), 2u);
  EXPECT_EQ(CrossRankTable[0].Player, "青衫客");
  // Each row names a server of the client's own list, whole: a name longer
  // than the part the ranking shows would end in half a character, and its
  // player could not be searched for on that server.
  TVex_WCGHistoryForm &ranking = *Vex_WCGHistoryForm;
  ranking.ReadServerList();
  for (const std::string &server : ranking.Servers)
    EXPECT_NE(std::find(ranking.ServerList.begin(), ranking.ServerList.end(), server), ranking.ServerList.end())
        << server;
  Frame();
  DumpWindows("ranking.png");
  TVex_WCGHistoryForm::CloseAndFree();
  ASSERT_TRUE(RunUntil([] { return RK_KingForm && RK_KingBox; })) << Transcript();
  DumpWindows("prize_box.png");
  // The first team keeps only the flag of its password.
  EXPECT_TRUE(ChampionTeams[0].HasPassword);
  EXPECT_FALSE(ChampionTeams[1].HasPassword);
  TRK_KingBox &box = *RK_KingBox;
  box.ChosenItem = 20001;
  box.TakeAmount(6);
  EXPECT_TRUE(SystemSaid("请输入正确数字"));
  const int32_t carried = zu_Role->CountItem(20001);
  box.TakeAmount(5);
  ASSERT_TRUE(RunUntil([this] { return Sent("49 6a 01 21 4e 05 00"); })) << Transcript();
  // The server hands the pieces over and the box keeps only what is left.
  ASSERT_TRUE(RunUntil([carried] { return zu_Role->CountItem(20001) == carried + 5; })) << Transcript();
  ASSERT_TRUE(RunUntil([] { return ChampionPrizes.size() == 1; })) << Transcript();
  EXPECT_EQ(ChampionPrizes[0].Item, 20002);
  DumpWindows("prize_box_taken.png");
  // Taking the last piece empties the box, and the server closes it.
  RK_KingBox->ChosenItem = 20002;
  RK_KingBox->TakeAmount(1);
  ASSERT_TRUE(RunUntil([] { return RK_KingBox == nullptr; })) << Transcript();
  Frame();
  DumpWindows("contest_teams.png");
  // A wrong password is refused with the server's notice, and the role
  // stays out of the team.
  RK_KingForm->SendJoin(1, "9999");
  ASSERT_TRUE(RunUntil([] { return SystemSaid("报名失败"); })) << Transcript();
  EXPECT_EQ(TRK_KingForm::OwnTeam(), 0);
  EXPECT_EQ(ChampionTeams[0].MemberCount(), 2);
  // The team without a password is joined at once; the server then lists
  // the own role in it, and it can be left again.
  RK_KingForm->JoinTeam(2);
  ASSERT_TRUE(RunUntil([this] { return Sent("49 67 02"); })) << Transcript();
  ASSERT_TRUE(RunUntil([] { return TRK_KingForm::OwnTeam() == 2; })) << Transcript();
  EXPECT_EQ(ChampionTeams[1].MemberCount(), 2);
  DumpWindows("contest_joined.png");
  RK_KingForm->LeaveTeam();
  ASSERT_TRUE(RunUntil([] { return TRK_KingForm::OwnTeam() == 0; })) << Transcript();
  EXPECT_EQ(ChampionTeams[1].MemberCount(), 1);
  TRK_KingForm::CloseAndFree();
}

TEST_F(RewardWindowsLook, TheLeaderOfAGroupOfFourFoundsAContestTeam) {
  LoadWindowPictures();
  // The group of four forms around the own character a moment in, before
  // the contest's teams come.
  ASSERT_TRUE(EnterWorld("rankerlead", [] { return RK_KingForm && RK_KingBox; })) << Transcript();
  const Tzu_Man *own = zu_ManManager->OwnMan;
  ASSERT_NE(own->Team, nullptr);
  EXPECT_EQ(own->Team->Leader, own);
  EXPECT_EQ(own->Team->Count, 4);
  TRK_KingBox::CloseAndFree();
  RK_KingForm->FoundTeam();
  ASSERT_TRUE(zu_TextInputForm && zu_TextInputForm->Visible);
  zu_TextInputForm->Editor->SetText("冠军");
  zu_TextInputForm->ConfirmPrompt();
  ASSERT_TRUE(zu_OKCancelForm && zu_OKCancelForm->Visible);
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([] { return TRK_KingForm::OwnTeam() == 3; })) << Transcript();
  const TChampionTeam &founded = ChampionTeams[2];
  EXPECT_TRUE(founded.HasPassword);
  EXPECT_EQ(founded.Members[0], zu_Role->GetName());
  EXPECT_EQ(founded.MemberCount(), 5);
  Frame();
  DumpWindows("contest_founded.png");
  // A second founding by the same leader is refused by the client itself.
  RK_KingForm->FoundTeam();
  EXPECT_TRUE(SystemSaid("已报名过.."));
  TRK_KingForm::CloseAndFree();
}

TEST_F(RewardWindowsLook, TheSmallEventWindowsSendWhatTheyAsk) {
  ASSERT_TRUE(EnterWorld("exchanger", [] { return zu_ManManager && zu_ManManager->OwnMan; })) << Transcript();
  LoadWindowPictures();
  zu_Role->Money = 100000;

  // The wish egg: three numbers, paid and sent.
  TQI_LotteryHandle::Open();
  ASSERT_NE(QI_LotteryHandle, nullptr);
  const char *numbers[] = {"3", "17", "31"};
  for (int i = 0; i < 3; ++i)
    QI_LotteryHandle->Editors[static_cast<std::size_t>(i)]->SetText(numbers[i]);
  Frame();
  DumpWindows("wish_egg.png");
  QI_LotteryHandle->Confirm();
  ASSERT_TRUE(Logged("wish numbers 3 17 31")) << Transcript();

  // The prize exchange without the results window refuses.
  TVex_Lotto2::Open();
  ASSERT_NE(Vex_Lotto2, nullptr);
  Frame();
  for (int32_t g = 0; g < 4; ++g)
    Vex_Lotto2->TogglePick(g, 0);
  Frame();
  DumpWindows("lotto_prizes.png");
  Vex_Lotto2->Confirm();
  EXPECT_TRUE(SystemSaid("请选择期数"));
  TVex_Lotto2::Close();

  // The clan battle's fighter hire and war-gold shop.
  Tvex_FamousSelNpc::Open();
  ASSERT_NE(vex_FamousSelNpc, nullptr);
  Frame();
  DumpWindows("clan_fighters.png");
  Tvex_FamousSelNpc::CloseAndFree();
  Tvex_Famous_BuyItem::Open();
  ASSERT_NE(vex_Famous_BuyItem, nullptr);
  Frame();
  DumpWindows("clan_shop.png");
  zu_Role->WarGold = 100000;
  vex_Famous_BuyItem->Selected = 1;
  vex_Famous_BuyItem->Buy();
  ASSERT_TRUE(Logged("clan battle request 3")) << Transcript();

  // The role-play fight: a fighter chosen and sent.
  TEminentFight_SelectNpc::Open(1, 0);
  ASSERT_NE(EminentFight_SelectNpc, nullptr);
  Frame();
  DumpWindows("role_play_fight.png");
  EminentFight_SelectNpc->Selected = static_cast<uint8_t>(EminentFight_SelectNpc->RoleInRow(3));
  EminentFight_SelectNpc->Confirm();
  ASSERT_TRUE(RunUntil([this] { return Sent("155 1a 03 01 01"); })) << Transcript();
}

TEST_F(RewardWindowsLook, TheMazeMapShowsTheRoomsTheServerMarked) {
  // The view looks its pictures up when the world is entered.
  LoadWindowPictures();
  // The account carries the maze map, which opens the view.
  ASSERT_TRUE(EnterWorld("mazer", [] {
    return zu_ControlForm && zu_ControlForm->MazeFlags[18] != 0 && zu_Role &&
           zu_Role->CountItem(Tvex_ShowMap::kMazeMapItem) > 0;
  })) << Transcript();
  for (int room = 1; room <= 18; ++room)
    EXPECT_EQ(zu_ControlForm->MazeFlags[static_cast<std::size_t>(room)] != 0,
              room == 1 || room == 6 || room == 8 || room == 13 || room == 18)
        << room;
  // Using it from the bag (a right click) shows the maze view, not the
  // world map, and puts the bag away.
  UseFromBag(Tvex_ShowMap::kMazeMapItem);
  Settle();
  ASSERT_TRUE(Vex_ShowMap && Vex_ShowMap->Visible);
  EXPECT_EQ(zu_MenuHandler->ShowMapOpen, 1);
  EXPECT_EQ(zu_MenuHandler->WorldMapOpen, 0);
  EXPECT_FALSE(zu_ItemForm->Visible);
  DumpWindows("maze_map.png");
  // A click on it hides it.
  ClickAt(Vex_ShowMap->Left + 100, Vex_ShowMap->Top + 100);
  Settle();
  EXPECT_FALSE(Vex_ShowMap->Visible);
}

} // namespace
