// The family services south of the town's square, played as a player finds
// them: the midwife (产婆), whose services lead to the nursery (育婴中心) and
// its visit of the children, as the account "sect"; the matchmaker (月老),
// whose confession board (告白公布栏) shows the ranking of the courier's two
// published letters, each in full in the note beside it, and the list of
// their confessors to cheer on; and the courier's pet, bought at the pet
// keeper, whose backpack holds the pet food and the pet's own backpack that
// the courier arrived with; and the confessor's own letter, written at the
// board to a person of the town, shown in the ranking and deleted again.
// Frames for a look (build/test-tmp/<test>/): midwife.png, nursery.png,
// visit.png, visit_next.png, board.png, ranking.png, cheer_list.png,
// pet_backpack.png, letter.png, own_letter.png, deletion.png, deleted.png.
#include <gtest/gtest.h>

#include <string>

#include "data/session/stage_session.h"
#include "data/tables/zu_itemtable.h"
#include "e2e/town_talk_fixture.h"
#include "features/pets/tty_petform.h"
#include "features/pets/tty_petstoreform.h"
#include "features/pets/tvex_petbankform.h"
#include "features/services/valentine_board.h"
#include "features/social/tdul_editmailform.h"
#include "features/social/trav_viewchild.h"
#include "gui/gui_canvas.h"
#include "gui/memos/tdul_memo.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/commands/zu_commandform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "hud/lists/trav_form.h"
#include "platform/input.h"
#include "platform/loop.h"
#include "shell/stage/zu_stage.h"
#include "world/people/zu_man.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

// The town tiles the midwife and the matchmaker stand on.
constexpr int32_t kMidwifeX = 6, kMidwifeY = 20, kMatchmakerX = 9, kMatchmakerY = 21;
// The confession letter a letter on the board is posted with.
constexpr uint16_t kConfessionLetter = 37280;

class FamilyServices : public test::TownTalkWorld {
protected:
  static bool ListShows(const std::string &title) { return Rav_Form && Rav_Form->Visible && Rav_Form->Title == title; }
  static bool SystemLineSays(const std::string &text) {
    for (const auto &l : zu_NoteForm->systemLines)
      if (l.text.rfind(text, 0) == 0)
        return true;
    return false;
  }
  // The matchmaker's board, from his talk.
  bool OpenBoard() {
    if (!TalkTo(kMatchmakerX, kMatchmakerY, 2))
      return false;
    Answer(0);
    return RunUntil([] { return ListShows("您要使用下列哪一项功能"); });
  }
  // Walks south from the arrival point, down the column the character
  // arrives in, until the row is in the upper part of the view, then talks
  // to the person on the tile.
  bool TalkSouth(int32_t tileX, int32_t tileY, int32_t answers) {
    WalkSouthTo(tileY);
    return TalkTo(tileX, tileY, answers);
  }
  void WalkSouthTo(int32_t tileY) {
    const Tzu_Man &own = *zu_ManManager->OwnMan;
    for (int step = 0; step < 8 && tileY * 48 - zu_MapCtrl->ViewY > 360; ++step) {
      const int32_t fromY = own.Y;
      ClickAt(own.X - zu_MapCtrl->ViewX, 400);
      RunUntil([&] { return own.Y != fromY && !own.IsWalking(); });
    }
  }
  // The command menu's position of a command.
  static int32_t PositionOf(int32_t command) {
    for (int32_t p = 2000; p < 2100; ++p)
      if (Tzu_CommandForm::CommandIdOf(p) == command)
        return p;
    return -1;
  }
};

TEST_F(FamilyServices, TheMidwifeLeadsToTheNurserysVisit) {
  ASSERT_TRUE(EnterWorld("sectnursery", [] { return zu_Role && zu_TalkForm && zu_ManManager; })) << Transcript();
  LoadWindowPictures();
  ASSERT_TRUE(TalkSouth(kMidwifeX, kMidwifeY, 2)) << Transcript();
  EXPECT_EQ(zu_TalkForm->Answers[0], "产婆服务");
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return ListShows("产婆功能"); }));
  DumpWindows("midwife.png");
  ChooseLine(2); // 育婴中心
  ASSERT_TRUE(RunUntil([] { return ListShows("育婴中心"); }));
  DumpWindows("nursery.png");
  ChooseLine(1); // 探视未成年小孩
  ASSERT_TRUE(RunUntil([] { return Rav_ViewChild && Rav_ViewChild->Visible; })) << Transcript();
  EXPECT_TRUE(LoggedNow("REQ 164 06"));
  EXPECT_EQ(Rav_ViewChild->Children.size(), 2u);
  ASSERT_TRUE(RunUntil([] { return !Rav_ViewChild->FatherVisitText.empty(); })) << Transcript();
  // The father's last visit, written from x 370, ends on the frame picture
  // (lote02, 263 wide) that the window lays from x 225.
  EXPECT_LE(370 + GuiCanvas().TextWidth(kFontSmall, Rav_ViewChild->FatherVisitText, false), 225 + 263)
      << Rav_ViewChild->FatherVisitText;
  // Each child wanders in the window as the figure of its sex and stage.
  ASSERT_NE(mainrole, nullptr);
  EXPECT_TRUE(mainrole->HoldsFigure(Rav_ViewChild->FigureId)) << Rav_ViewChild->FigureId;
  DumpWindows("visit.png");
  Rav_ViewChild->ShowNext();
  EXPECT_EQ(Rav_ViewChild->Current, 1);
  EXPECT_TRUE(mainrole->HoldsFigure(Rav_ViewChild->FigureId)) << Rav_ViewChild->FigureId;
  Settle();
  DumpWindows("visit_next.png");
  Rav_ViewChild->Close();
  EXPECT_EQ(Rav_ViewChild, nullptr);
}

// The pointer and its presses reach the game through the window's input, as
// a player's mouse gives them, one turn of the game loop after another: the
// input first, then the frame, whose drawing finds the figure under the
// pointer.
class PointerNearTheMidwife : public FamilyServices {
protected:
  void TearDown() override {
    Input() = InputHandlers{};
    FamilyServices::TearDown();
  }
  static void TakeTheWindowsInput() {
    InputHandlers &in = Input();
    in.OnMouseMove = [](TShiftState shift, int32_t x, int32_t y) { zu_StageCtrl->MouseMove(shift, x, y); };
    in.OnMouseDown = [](TMouseButton b, TShiftState shift, int32_t x, int32_t y) {
      zu_StageCtrl->MouseDown(b, shift, x, y);
    };
    in.OnMouseUp = [](TMouseButton b, TShiftState shift, int32_t x, int32_t y) {
      zu_StageCtrl->MouseUp(b, shift, x, y);
    };
    in.PressWaitsForFrame = WorldPressWaitsForFrame;
  }
  // One turn of the loop: the input that came, then a frame drawn.
  void Turn() {
    Application.ProcessMessages();
    Frame();
    zu_MenuHandler->HoverStep();
    static TDirectDrawSurface scratch(800, 600);
    zu_SceneCtrl->ComposeFrame(scratch.View().pixels, scratch.View().pitch);
    PaintWindows();
  }
  // The pointer jumps to (x, y) and clicks there, the move and the click in
  // one turn (a quick hand, or a click that came with its move).
  void JumpClick(int32_t x, int32_t y) {
    SimulateMouseMove(x, y);
    SimulateMouseButton(mbLeft, true, x, y);
    SimulateMouseButton(mbLeft, false, x, y);
    for (int i = 0; i < 3; ++i)
      Turn();
  }
  const Tzu_NPC *Midwife() const {
    for (int32_t i = 0; zu_NPCManager && i < zu_NPCManager->UsedCount; ++i)
      if (const Tzu_NPC *n = zu_NPCManager->Get(i); n && n->Shown && n->X == kMidwifeX * 48 && n->Y == kMidwifeY * 48)
        return n;
    return nullptr;
  }
};

// The pointer rested on the midwife, then went to the grass beside and below
// her and clicked at once: the player walks there, her talk stays shut. And
// the other way round, a click that jumps from the grass onto her talks to
// her instead of walking onto her spot. Each press is taken against a frame
// that looked at its own point.
TEST_F(PointerNearTheMidwife, AClickThatLeavesHerWalksAndOneThatReachesHerTalks) {
  ASSERT_TRUE(EnterWorld("sectnursery", [] { return zu_Role && zu_TalkForm && zu_ManManager; })) << Transcript();
  WalkSouthTo(kMidwifeY);
  const Tzu_NPC *midwife = Midwife();
  ASSERT_NE(midwife, nullptr);
  DumpScene("beside_midwife.png"); // brings the sprite bank the figures draw with
  TakeTheWindowsInput();
  const Tzu_Man &own = *zu_ManManager->OwnMan;
  const int32_t onHerX = midwife->X - 32 - zu_MapCtrl->ViewX, onHerY = midwife->Y - 75 - zu_MapCtrl->ViewY;
  const int32_t grassX = midwife->X + 60 - zu_MapCtrl->ViewX, grassY = midwife->Y + 30 - zu_MapCtrl->ViewY;

  SimulateMouseMove(onHerX, onHerY);
  Turn();
  ASSERT_EQ(zu_MenuHandler->Hover, static_cast<const TObject *>(midwife))
      << "the frame did not find the midwife under the pointer";
  const int32_t fromX = own.X, fromY = own.Y;
  JumpClick(grassX, grassY);
  EXPECT_FALSE(Talking()) << "the click on the grass opened the midwife's talk";
  EXPECT_TRUE(RunUntil([&] { return own.X != fromX || own.Y != fromY; })) << "the player did not walk";
  ASSERT_TRUE(RunUntil([&] { return !own.IsWalking(); }));
  EXPECT_FALSE(Talking());

  // The view followed the walk: her name is where the view now shows it.
  const int32_t atX = own.X, atY = own.Y;
  JumpClick(midwife->X - 32 - zu_MapCtrl->ViewX, midwife->Y - 75 - zu_MapCtrl->ViewY);
  EXPECT_TRUE(RunUntil([] { return Talking() && zu_TalkForm->AnswerCount == 2; }))
      << "the click on the midwife did not reach her";
  EXPECT_EQ(own.X, atX);
  EXPECT_EQ(own.Y, atY);
}

TEST_F(FamilyServices, TheMatchmakersBoardShowsThePublishedLetters) {
  ASSERT_TRUE(EnterWorld("courierboard", [] { return zu_Role && zu_TalkForm && zu_ManManager; })) << Transcript();
  LoadWindowPictures();
  ASSERT_TRUE(TalkSouth(kMatchmakerX, kMatchmakerY, 2)) << Transcript();
  EXPECT_EQ(zu_TalkForm->Answers[0], "告白公布栏");
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return ListShows("您要使用下列哪一项功能"); }));
  // The board asks for the ranking and the list at once.
  ASSERT_TRUE(Logged("courier: the confession list")) << Transcript();
  EXPECT_TRUE(LoggedNow("REQ 49 aa 01"));
  Settle();
  DumpWindows("board.png");

  ChooseLine(1); // 观赏告白功能
  ASSERT_TRUE(ListShows("告白排行榜"));
  ASSERT_EQ(Rav_Form->Lines.size(), 2u);
  EXPECT_EQ(Rav_Form->Lines[0], ConfessionLine("萧峰", "阿朱", 12));
  // The mouse resting on a line shows the whole letter beside the list.
  ASSERT_TRUE(Rav_Form->OnHover);
  Rav_Form->OnHover(0);
  ASSERT_TRUE(ValentNotePop && ValentNotePop->Visible);
  EXPECT_EQ(ValentNotePop->Lines.at(1), "告白者：萧峰");
  EXPECT_EQ(ValentNotePop->Lines.back(), "此生不负");
  DumpWindows("ranking.png");
  Rav_Form->CloseWindow();
  Settle();

  // 我要帮人加油 lists the confessors, the newest first.
  ASSERT_TRUE(TalkTo(kMatchmakerX, kMatchmakerY, 2));
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return ListShows("您要使用下列哪一项功能"); }));
  ChooseLine(3);
  ASSERT_TRUE(ListShows("告白名单"));
  ASSERT_EQ(Rav_Form->Lines.size(), 2u);
  EXPECT_EQ(Rav_Form->Lines[0], ConfessionLine("段誉", zu_Role->GetName(), 7));
  DumpWindows("cheer_list.png");
  Rav_Form->CloseWindow();
}

// The confessor carries the letter item and 150,000 taels. Its letter,
// written to the fisherwoman in the mail window the board opens, goes on the
// board for the item and 100,000; the ranking then lists it last (nobody
// has cheered it on), and the mouse on its line shows it whole. Deleted
// for the fee of 10,000, it leaves the board.
TEST_F(FamilyServices, TheConfessorsOwnLetterGoesOnTheBoardAndOffAgain) {
  ASSERT_TRUE(EnterWorld("confessor", [] {
    return zu_Role && zu_TalkForm && zu_ManManager && zu_Role->CountItem(kConfessionLetter) == 1 &&
           zu_Role->Money == 150000;
  })) << Transcript();
  LoadWindowPictures();
  WalkSouthTo(kMatchmakerY);
  ASSERT_TRUE(OpenBoard()) << Transcript();
  ASSERT_TRUE(Logged("confessor: the confession list")) << Transcript();
  ChooseLine(2); // 我要刊登告白
  ASSERT_TRUE(RunUntil([] { return Dul_LoveMailForm && Dul_LoveMailForm->Visible; }));
  EXPECT_EQ(Dul_LoveMailForm->TitleEditor->Text, "情人节告白信");
  const std::string words = "自那日江边一见，我便日夜思念。愿为你遮风挡雨，陪你看尽临江城的日出日落。";
  Dul_LoveMailForm->RecipientEditor->SetText("渔娘");
  Dul_LoveMailForm->Memo->SetText(words);
  Settle();
  DumpWindows("letter.png");
  PressButton(Dul_LoveMailForm->SendButton);
  ASSERT_TRUE(Logged("confessor: letter to 渔娘 on the board")) << Transcript();
  const std::string t = Transcript();
  EXPECT_LT(t.find("REQ 49 aa 02 01"), t.find("REQ 55 "));
  ASSERT_TRUE(RunUntil([] {
    return SystemLineSays("信件已成功寄给：渔娘") && zu_Role->Money == 50000 && RecordTables.table563.size() == 3;
  })) << Transcript();
  EXPECT_EQ(zu_Role->CountItem(kConfessionLetter), 0);

  ASSERT_TRUE(OpenBoard());
  ChooseLine(1); // 观赏告白功能
  ASSERT_TRUE(ListShows("告白排行榜"));
  ASSERT_EQ(Rav_Form->Lines.size(), 3u);
  const std::string own = zu_Role->GetName();
  EXPECT_EQ(Rav_Form->Lines[2], ConfessionLine(own, "渔娘", 0));
  Rav_Form->OnHover(2);
  ASSERT_TRUE(ValentNotePop && ValentNotePop->Visible);
  EXPECT_EQ(ValentNotePop->Lines.at(1), "告白者：" + own);
  EXPECT_EQ(ValentNotePop->Lines.at(2), "对象 ： 渔娘");
  EXPECT_EQ(ValentNotePop->Lines.at(3), "标题：情人节告白信");
  std::string shown;
  for (std::size_t i = 4; i + 1 < ValentNotePop->Lines.size(); ++i)
    shown += ValentNotePop->Lines[i];
  EXPECT_EQ(shown, "内容：" + words);
  DumpWindows("own_letter.png");
  Rav_Form->CloseWindow();
  Settle();

  ASSERT_TRUE(OpenBoard());
  ChooseLine(4); // 我要删除告白
  ASSERT_TRUE(RunUntil([] { return Rav_OKCancelForm && Rav_OKCancelForm->Visible; }));
  EXPECT_EQ(Rav_OKCancelForm->Question, "确定要删除告白？ 需要手续费1万两。");
  DumpWindows("deletion.png");
  PressButton(Rav_OKCancelForm->OKButton);
  ASSERT_TRUE(RunUntil([] {
    return SystemLineSays("删除成功") && zu_Role->Money == 40000 && RecordTables.table563.size() == 2;
  })) << Transcript();
  ASSERT_TRUE(OpenBoard());
  ChooseLine(1);
  ASSERT_TRUE(ListShows("告白排行榜"));
  ASSERT_EQ(Rav_Form->Lines.size(), 2u);
  EXPECT_EQ(Rav_Form->Lines[1], ConfessionLine("段誉", "王语嫣", 7));
  DumpWindows("deleted.png");
  Rav_Form->CloseWindow();
}

TEST_F(FamilyServices, TheCouriersPetCarriesTheBackpackItArrivedWith) {
  // The shop is made once and kept: one an earlier client of this process
  // left is none of this client's windows.
  delete ty_PetStoreForm;
  ASSERT_TRUE(EnterWorld("courierpet", [] {
    return zu_Role && zu_TalkForm && zu_CommandForm && zu_Role->PetBagHasItems();
  })) << Transcript();
  DumpScene("world.png"); // brings the sprite bank for the pet figures
  LoadWindowPictures();
  ASSERT_TRUE(TalkTo(20, 8, 4)); // the pet keeper
  Answer(0);
  ASSERT_TRUE(RunUntil([] { return ty_PetStoreForm && ty_PetStoreForm->Visible; }));
  ty_PetStoreForm->SelectEntry(0);
  ty_PetStoreForm->BuyClick();
  ASSERT_TRUE(RunUntil([] { return zu_Role->SelectedPet == 1 && Tzu_Role::OwnMan()->Pet; })) << Transcript();

  zu_CommandForm->RunCommand(PositionOf(2017)); // Q宝状态
  ASSERT_TRUE(RunUntil([] { return ty_PetForm && ty_PetForm->Visible; }));
  PressButton(ty_PetForm->PetBagButton);
  ASSERT_TRUE(RunUntil([] { return vex_PetBankForm && vex_PetBankForm->Visible; }));
  EXPECT_EQ(vex_PetBankForm->Storage[0][0].ItemId, 54001);
  EXPECT_EQ(vex_PetBankForm->Storage[0][1].ItemId, 58205);
  // The pet's backpack is an item of the table, drawn and weighed as one.
  EXPECT_EQ(ItemRecordOf(58205).name(), "Q宝背袋");
  EXPECT_EQ(vex_PetBankForm->PetLoad, 2);
  DumpWindows("pet_backpack.png");
  // The player closes the backpack again, which leaves nothing held for a
  // later client of this process (an open backpack keeps the next one shut).
  PressButton(vex_PetBankForm->CloseButton);
  ASSERT_TRUE(RunUntil([] { return vex_PetBankForm == nullptr; }));
}

} // namespace
