// The bank, the claim bag, the auction's consignment and the card offers in
// the whole client against the local gateway, as the account "vault": money
// deposited and withdrawn through the prompts, an item stored after the fee
// question and one taken out of the list, a claim-bag refresh and a claim,
// a consigned batch whose bag entry waits reserved, and the card offers;
// then the same bank through the portable bank (便利钱庄) in the bag.
// The bank is opened as a player opens it: a click on the town's money-house
// clerk, whose question's answers run the bank's services.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/clock.h"
#include "data/tables/zu_itemtable.h"
#include "features/services/tmox_applystrongbox.h"
#include "features/services/tmox_highlevelskill.h"
#include "features/services/tmox_vibank.h"
#include "features/services/tmox_viexpress.h"
#include "features/social/tqi_bodygaurdforms.h"
#include "features/social/tqi_bodygaurdhandle.h"
#include "features/social/tqi_bodygaurdlistbox.h"
#include "features/trade/tqi_backhandle.h"
#include "features/trade/tqi_bankhandle.h"
#include "features/trade/tqi_bankwindows.h"
#include "features/trade/tqi_sellshandle.h"
#include "features/trade/tqi_sellsmainform.h"
#include "features/trade/tqi_sellsselectobjform.h"
#include "features/trade/tvex_monthcard.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/chat/tzu_noteform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"
#include "hud/lists/trav_form.h"
#include "net/requests/zu_msgsender.h"
#include "platform/surface.h"
#include "shell/stage/zu_stage.h"
#include "support/live_world.h"
#include "support/png_read.h"
#include "support/process.h"
#include "world/map/zu_gditem.h"
#include "world/npcs/zu_npc.h"
#include "world/role/zu_role.h"

using namespace zu;

namespace {

using zu::test::kMedicine;
using zu::test::kWood;

constexpr uint16_t kPortableBank = 48012;

class BankClaims : public test::LiveWorld {
protected:
  void TearDown() override {
    if (QI_SellsMainForm || QI_SellsHandle)
      TQI_SellsMainForm::CloseAuction();
    QI_BankHandle.reset();
    LiveWorld::TearDown();
  }
  static void Type(const std::string &text) {
    zu_TextInputForm->Editor->SetText(text);
    zu_TextInputForm->ConfirmPrompt();
  }
  static bool NpcsTakeClicks() {
    for (int32_t i = 0; zu_NPCManager && i < Tzu_NPCManager::kSlots; ++i)
      if (const Tzu_NPC *n = zu_NPCManager->Get(i);
          n && n->FSelectTime != 0 && TicksBetween(n->FSelectTime, zu_NowTime) < zu_NPCGap)
        return false;
    return true;
  }
  static bool Prompting(const std::string &prompt) {
    return zu_TextInputForm && zu_TextInputForm->Visible && zu_TextInputForm->Prompt == prompt;
  }
  // The money-house clerk stands on the town's tile (15, 7), at (720, 336)
  // on the screen (the view is at the map's corner). The mouse over his
  // figure makes him the hovered object once the scene is drawn (written
  // out as `scene`); a click on him asks his question, whose answer
  // `answer` is pressed; the frames run until the question has closed and
  // what the answer brings (`brought`) shows.
  template <typename F>
  void AskClerk(std::size_t answer, const std::string &scene, F brought, const std::string &frame = {}) {
    // An NPC takes a click only a moment after the last one it took.
    ASSERT_TRUE(RunUntil([] { return NpcsTakeClicks(); }));
    zu_StageCtrl->MouseMove(0, 720, 306);
    Frame();
    PaintWindows();
    DumpScene(scene);
    zu_StageCtrl->MouseDown(0, 0, 720, 306);
    zu_StageCtrl->MouseUp(0, 0, 720, 306);
    ASSERT_TRUE(RunUntil([] { return TalkAsks(); }));
    Frame();
    PaintWindows();
    ASSERT_EQ(zu_TalkForm->Line(0), "客官要办理什么？");
    ASSERT_GT(zu_TalkForm->Answers.size(), answer);
    if (!frame.empty())
      DumpWindows(frame);
    PressAnswer(answer);
    PaintWindows();
    ASSERT_TRUE(RunUntil([&] {
      PaintWindows();
      return !(zu_TalkForm && zu_TalkForm->Visible) && brought();
    })) << "answer "
        << answer;
  }
  // The first usable bag entry of an item: (bag, index), bag 0 when none.
  static std::pair<int32_t, int32_t> EntryOf(uint16_t item) {
    const int32_t bag = Tzu_Role::BagOfItem(item);
    for (int32_t i = 0; bag >= 1 && bag <= 4 && i < zu_Role->UsedCount[bag]; ++i)
      if (zu_Role->Bags[bag][i].ItemId == item && zu_Role->IsBagEntryUsable(bag, i))
        return {bag, i};
    return {0, 0};
  }
};

TEST_F(BankClaims, MoneyItemsClaimsAndABatchKeepTheClientAndTheGatewayInStep) {
  // The window pictures are loaded before the windows that use them come.
  ASSERT_TRUE(EnterWorld("vault", [this] {
    LoadWindowPictures();
    return zu_Role && zu_Role->SkillCount == 2 && zu_MsgSender && QI_BackHandle && zu_TextInputForm && zu_NoteForm;
  }));
  ASSERT_EQ(zu_Role->Money, 12345u);
  // The card offers come a moment after the world: their list stands aside
  // (hidden, as its close button leaves it) while the bank is used, and
  // comes back at the end.
  ASSERT_TRUE(RunUntil([] { return vex_MonthCard_info_type && vex_MonthCard_info_type->OfferCount == 2; }));
  zu_MenuHandler->SetFormVisible(vex_MonthCard_info_type, false);
  DumpWindows("start.png");

  // Deposit through the prompt; the money result ends the operation.
  AskClerk(
      0, "clerk.png", [] { return Prompting("请输入存款金额"); }, "clerk_question.png");
  Type("345");
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 12000u && !QI_BankHandle; }));
  EXPECT_NE(Transcript().find("REQ 33 00 59 01 00 00"), std::string::npos);

  // Withdraw: the bank's content asks the amount up to the balance.
  AskClerk(1, "clerk_withdraw.png", [] { return Prompting("请输入金额 1..845"); });
  Type("100");
  ASSERT_TRUE(RunUntil([] { return zu_Role->Money == 12100u; }));

  // Store one piece of wood after the fee question.
  const int32_t wood = zu_Role->CountItem(kWood), medicine = zu_Role->CountItem(kMedicine);
  const auto [bag, index] = EntryOf(kWood);
  ASSERT_NE(bag, 0);
  ASSERT_LT(index, 20);
  AskClerk(2, "clerk_store.png", [] { return QI_BankItemForm && QI_BankItemForm->Visible; });
  ASSERT_NE(QI_BankItemForm, nullptr);
  QI_BankItemForm->ID = bag;
  QI_BankItemForm->SelectTab();
  TQI_BankItemImage *cell = &QI_BankItemForm->Cell(index % 5, index / 5);
  cell->Paint();
  DumpWindows("bank_items.png");
  BankStoreOnePiece = 1;
  QI_BankItemForm->StoreClickedItem(*cell);
  ASSERT_TRUE(RunUntil([] { return zu_OKCancelForm && zu_OKCancelForm->Visible; }));
  EXPECT_NE(zu_OKCancelForm->Question.find("此物品储存的费用共要5元"), std::string::npos);
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(kWood) == wood - 1; }));
  EXPECT_NE(Transcript().find("REQ 34 00 31 75"), std::string::npos);
  EXPECT_EQ(zu_Role->Money, 12100u);

  // Take one medicine out of the list.
  TQI_BankHandle::Close();
  AskClerk(3, "clerk_take_out.png", [] { return QI_BankReciveObjForm && QI_BankReciveObjForm->Visible; });
  ASSERT_EQ(QI_BankHandle->Lines[0].ItemCode, kMedicine);
  DumpWindows("bank_list.png");
  QI_BankHandle->TakeOnePiece(0);
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(kMedicine) == medicine + 1; }));
  TQI_BankHandle::Close();

  // The clerk's fifth answer asks after his other business, whose second
  // answer ends a safe box's rental: it asks for the box's code.
  ASSERT_TRUE(RunUntil([] { return NpcsTakeClicks(); }));
  zu_StageCtrl->MouseMove(0, 720, 306);
  Frame();
  zu_StageCtrl->MouseDown(0, 0, 720, 306);
  zu_StageCtrl->MouseUp(0, 0, 720, 306);
  ASSERT_TRUE(RunUntil([] { return TalkAsks(); }));
  Frame();
  PaintWindows();
  ASSERT_EQ(zu_TalkForm->AnswerCount, 6);
  EXPECT_EQ(zu_TalkForm->Answers[5], "不必了");
  PressAnswer(4);
  ASSERT_TRUE(RunUntil([] {
    PaintWindows();
    return TalkAsks() && zu_TalkForm->Line(0) == "还要办理什么？";
  }));
  EXPECT_EQ(zu_TalkForm->AnswerCount, 3);
  DumpWindows("clerk_other_business.png");
  PressAnswer(1);
  ASSERT_TRUE(RunUntil([] {
    PaintWindows();
    return !(zu_TalkForm && zu_TalkForm->Visible) && mox_ApplyStrongBox && mox_ApplyStrongBox->Visible &&
           mox_ApplyStrongBox->Purpose == Tmox_ApplyStrongBox::kRelease;
  }));
  mox_ApplyStrongBox->CloseAndFree();
  Frame();

  // The claim bag: the first opening refreshes; a claim removes its entry.
  QI_BackHandle->Open();
  ASSERT_TRUE(RunUntil([] { return QI_BackHandle->HeldCount == 3; }));
  EXPECT_EQ(QI_BackHandle->Window->List->LineCount(), 3);
  DumpWindows("claims.png");
  QI_BackHandle->SendClaim(QI_BackHandle->Entries[1].EntryId, 1);
  ASSERT_TRUE(RunUntil([] { return QI_BackHandle->HeldCount == 2; }));
  EXPECT_TRUE(SystemSaid("恭喜您领取了" + ItemRecordOf(kMedicine).name() + "*1"));
  QI_BackHandle->Close();

  // A batch of one medicine on channel 1: its entry waits reserved.
  QI_SellsHandle = std::make_unique<TQI_SellsHandle>();
  ASSERT_NE(QI_SellsMainForm, nullptr);
  QI_SellsMainForm->OpenConsign(0);
  const auto [lotBag, lotIndex] = EntryOf(kMedicine);
  ASSERT_NE(lotBag, 0);
  QI_SellsSelectObjForm->OfferBagEntry(lotBag, lotIndex);
  ASSERT_EQ(QI_SellsHandle->BatchCount, 1);
  DumpWindows("consign.png");
  QI_SellsSelectObjForm->AskConsignPrice();
  Type("800");
  ASSERT_TRUE(RunUntil([] { return SystemSaid("您的" + ItemRecordOf(kMedicine).name() + "已经列入第1拍卖频道"); }));
  EXPECT_EQ(zu_Role->Bags[lotBag][lotIndex].StateOnly(), TQI_SellsHandle::kReservedState);
  EXPECT_NE(Transcript().find("REQ 53 01 21 4e"), std::string::npos);
  ASSERT_TRUE(RunUntil([] { return QI_SellsHandle->Channels[0].Price == 800; }));
  DumpWindows("auction.png");
  {
    // The offer's mark, written in dark blue, stands on light paper, and
    // the rows are named in the margin left of the first channel.
    test::RgbPicture shot;
    ASSERT_TRUE(test::DecodeDumpedPng(test::ReadFileText(dir + "/auction.png"), shot));
    const int32_t x = QI_SellsMainForm->Left, y = QI_SellsMainForm->Top;
    EXPECT_GT(test::CountNear(shot, x + 112, y + 185, x + 256, y + 203, 232, 216, 178), 1500) << "the mark's paper";
    EXPECT_GT(test::CountNear(shot, x + 12, y + 160, x + 100, y + 305, 240, 220, 168), 100) << "the rows' names";
  }

  // The card offers reached their list.
  ASSERT_NE(vex_MonthCard_info_type, nullptr);
  EXPECT_EQ(vex_MonthCard_info_type->OfferCount, 2);
  EXPECT_EQ(vex_MonthCard_info_type->Offers[0].SellerName, "青衫客");
  // Each row asks a price a player can pay (the list shows it with "两").
  for (int32_t i = 0; i < vex_MonthCard_info_type->OfferCount; ++i)
    EXPECT_GE(vex_MonthCard_info_type->Offers[static_cast<std::size_t>(i)].Price, 0) << i;
  zu_MenuHandler->SetFormVisible(vex_MonthCard_info_type, true);
  DumpWindows("bank_claims.png");
  TQI_SellsMainForm::CloseAuction();
  Frame();
  DumpWindows("cards.png");
}

// The portable bank (便利钱庄) in the bag serves where no clerk stands: a
// right click on it opens its menu, whose lines, clicked, run the bank as
// the clerk's answers do; its last line only leaves.
TEST_F(BankClaims, ThePortableBankInTheBagDepositsWithdrawsAndIsDropped) {
  ASSERT_TRUE(EnterWorld("vault", [this] {
    LoadWindowPictures();
    return zu_Role && zu_MsgSender && zu_TextInputForm && zu_NoteForm;
  }));
  ASSERT_TRUE(RunUntil([] { return zu_Role->CountItem(kPortableBank) == 1; }));
  ASSERT_EQ(zu_Role->Money, 12345u);
  // The menu's line i stands 28 pixels below the one before it. The bank
  // held 500 taels before the deposit.
  const auto clickLine = [this](int32_t i) {
    ASSERT_TRUE(mox_VIBank && mox_VIBank->Visible);
    ClickWindowsAt(mox_VIBank->Left + 90, mox_VIBank->Top + 100 + 28 * i + 6);
  };
  const struct {
    int32_t line;
    std::string prompt, typed;
    uint32_t money;
  } steps[] = {{0, "请输入存款金额", "345", 12000u}, {1, "请输入金额 1..845", "100", 12100u}};
  for (const auto &step : steps) {
    SCOPED_TRACE(step.line);
    UseFromBag(kPortableBank);
    ASSERT_TRUE(RunUntil([] { return mox_VIBank && mox_VIBank->Visible; }));
    if (step.line == 0)
      DumpWindows("portable_bank.png");
    clickLine(step.line);
    ASSERT_TRUE(RunUntil([&] { return Prompting(step.prompt); })) << zu_TextInputForm->Prompt;
    EXPECT_EQ(mox_VIBank, nullptr) << "the menu closes once its line runs";
    Type(step.typed);
    ASSERT_TRUE(RunUntil([&] { return zu_Role->Money == step.money; })) << Transcript();
    TQI_BankHandle::Close();
  }
  EXPECT_TRUE(SystemSaid("您已经成功存入345元"));
  UseFromBag(kPortableBank);
  ASSERT_TRUE(RunUntil([] { return mox_VIBank && mox_VIBank->Visible; }));
  clickLine(5);
  EXPECT_EQ(mox_VIBank, nullptr);
  EXPECT_EQ(zu_Role->CountItem(kPortableBank), 1) << "the bank is not used up";

  // Dropped, it lies on the ground as an item and leaves the bag (the
  // drop's answer reads an item value of 1 as a corpse).
  Tzu_ItemImage *cell = UsableBagCellOf(kPortableBank);
  ASSERT_NE(cell, nullptr);
  zu_ItemForm->BagCellDropped(cell, nullptr);
  ASSERT_TRUE(RunUntil([] { return !LyingOnGround(kPortableBank).empty(); })) << Transcript();
  EXPECT_EQ(zu_Role->CountItem(kPortableBank), 0);
  EXPECT_EQ(zu_BodyManager->Count, 0);
}

// The portable logistics centre (随身物流) and escort agency (随身镖局) in the
// same bag: a right click opens each menu, whose lines, clicked, send the
// logistics NPC's and the agency's requests; the gateway answers them as
// at their counters, and each menu's last line only leaves.
TEST_F(BankClaims, ThePortableLogisticsAndEscortServeFromTheBag) {
  constexpr uint16_t kPortableLogistics = 58519, kPortableEscort = 58518, kWoundMedicine = 20001;
  ASSERT_TRUE(EnterWorld("vault", [this] {
    LoadWindowPictures();
    return zu_Role && zu_MsgSender && zu_NoteForm && mox_HighLevelSkill;
  }));
  ASSERT_TRUE(
      RunUntil([] { return zu_Role->CountItem(kPortableLogistics) == 1 && zu_Role->CountItem(kPortableEscort) == 1; }));
  const auto clickLine = [this](const TVIMenuForm *menu, int32_t i) {
    ASSERT_TRUE(menu && menu->Visible);
    ClickWindowsAt(menu->Left + 90, menu->Top + 100 + 28 * i + 6);
  };
  const auto listShows = [](const std::string &title) {
    return Rav_Form && Rav_Form->Visible && Rav_Form->Title == title;
  };
  // Logistics: the own centre (line 1), the grantors (line 4), the bank's
  // items offered for depositing (line 5); 7. 我想要离开 only leaves.
  const struct {
    int32_t line;
    std::string title;
  } lists[] = {{0, "物流中心所有物品"}, {3, "玩家名单"}, {4, "请选择欲存放物品"}};
  for (const auto &l : lists) {
    SCOPED_TRACE(l.line);
    UseFromBag(kPortableLogistics);
    ASSERT_TRUE(RunUntil([] { return mox_VIExpress && mox_VIExpress->Visible; }));
    if (l.line == 0)
      DumpWindows("portable_logistics_menu.png");
    clickLine(mox_VIExpress.get(), l.line);
    ASSERT_TRUE(RunUntil([&] { return listShows(l.title); })) << Transcript();
    EXPECT_EQ(mox_VIExpress, nullptr) << "the menu closes once its line runs";
    if (l.line == 4)
      DumpWindows("portable_logistics_bank.png");
    Rav_Form->CloseWindow();
    Frame();
  }
  UseFromBag(kPortableLogistics);
  ASSERT_TRUE(RunUntil([] { return mox_VIExpress && mox_VIExpress->Visible; }));
  clickLine(mox_VIExpress.get(), 6);
  EXPECT_EQ(mox_VIExpress, nullptr);

  // Escort: the goods waiting for the own character (line 2); the first
  // row collected comes into the bag. Line 1 opens the consignment's bag
  // window; 3. 我想要离开 only leaves.
  const int32_t medicine = zu_Role->CountItem(kWoundMedicine);
  UseFromBag(kPortableEscort);
  ASSERT_TRUE(RunUntil([] { return mox_VIBodyGuard && mox_VIBodyGuard->Visible; }));
  DumpWindows("portable_escort_menu.png");
  clickLine(mox_VIBodyGuard.get(), 1);
  ASSERT_TRUE(RunUntil([] { return QI_BodyGaurdReciveObjForm && QI_BodyGaurdReciveObjForm->Visible; }));
  TQI_BodyGaurdReciveObjForm &goods = *QI_BodyGaurdReciveObjForm;
  ASSERT_GT(goods.List->RowCount, 0);
  const TPoint o = goods.List->Origin();
  goods.List->LeftDown(0, o.X + goods.List->Left + 21, o.Y + goods.List->Top + 11);
  Settle();
  DumpWindows("portable_escort_goods.png");
  goods.ReceiveButton->LeftDown(0, 0, 0);
  goods.ReceiveButton->LeftUp(0, 0, 0);
  ASSERT_TRUE(RunUntil([&] { return zu_Role->CountItem(kWoundMedicine) == medicine + 1 && !QI_BodyGaurdHandle; }))
      << Transcript();
  Settle();
  UseFromBag(kPortableEscort);
  ASSERT_TRUE(RunUntil([] { return mox_VIBodyGuard && mox_VIBodyGuard->Visible; }));
  clickLine(mox_VIBodyGuard.get(), 0);
  ASSERT_TRUE(RunUntil([] { return QI_BodyGaurdItemForm && QI_BodyGaurdItemForm->Visible; }));
  EXPECT_EQ(mox_VIBodyGuard, nullptr);
  DumpWindows("portable_escort_consign.png");
  {
    // Its close box, where the player clicks it.
    const Tzu_GrBasic &close = *QI_BodyGaurdItemForm->CloseButton;
    const TPoint c = close.Origin();
    ClickWindowsAt(c.X + close.Left + close.Width / 2, c.Y + close.Top + close.Height / 2);
  }
  Settle();
  EXPECT_TRUE(!QI_BodyGaurdItemForm || !QI_BodyGaurdItemForm->Visible);
  UseFromBag(kPortableEscort);
  ASSERT_TRUE(RunUntil([] { return mox_VIBodyGuard && mox_VIBodyGuard->Visible; }));
  clickLine(mox_VIBodyGuard.get(), 2);
  EXPECT_EQ(mox_VIBodyGuard, nullptr);
  EXPECT_EQ(zu_Role->CountItem(kPortableLogistics), 1) << "the portable centre is not used up";
  EXPECT_EQ(zu_Role->CountItem(kPortableEscort), 1) << "the portable agency is not used up";
}

} // namespace

namespace {

// The money-house clerk as the player meets him in the whole client: a
// click on him shows his question (clerk_question.png); the answer 取钱
// opens the bank (request 35) and, once its content came (message 40),
// asks the amount (clerk_withdraw.png).
TEST(BankClerkFrames, TheClerksQuestionOpensTheBank) {
  const test::SampleWorld w = test::MakeSampleWorld("bank_clerk_frames");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const std::string question = w.File("clerk_question.png"), withdraw = w.File("clerk_withdraw.png");
  // The clerk stands at (720, 336): the click goes to his name (from 40
  // left of his feet, 82 over them). The dialogue window lies at
  // (100, 100), its first answer row at (310, 335) and the second 17 lower.
  const std::string script = std::string(test::kIntoTheWorld) +
                             "5000 wait map\n5100 move 688 261\n5200 click 688 261\n5300 wait question\n5400 dump " +
                             question +
                             "\n5500 move 310 352\n5600 click 310 352\n5700 wait req 35\n5800 wait msg 40\n"
                             "6000 dump " +
                             withdraw + "\n6100 quit\n";
  EXPECT_EQ(test::PlayInWorld(w, "clerkvisit", script), 0);
  EXPECT_NE(w.Transcript().find("REQ 35"), std::string::npos) << w.Transcript();
  for (const std::string &f : {question, withdraw})
    EXPECT_TRUE(std::filesystem::exists(f)) << f;
}

} // namespace
