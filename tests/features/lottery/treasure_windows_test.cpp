// The small reward windows: the poke board, the treasure-box board and its
// ranking, the wish egg, the online-time slot machine, the box picture and
// the treasure-map prompt. Each maps (action, own state) to the request it
// sends or the line it refuses with.
#include "data/tables/zu_itemtable.h"
#include "dispatch/world_messages_fixture.h"
#include "features/lottery/tfob_laba.h"
#include "features/lottery/tqi_lotteryhandle.h"
#include "features/lottery/trav_treasure.h"
#include "features/lottery/tux_online_laba.h"
#include "features/lottery/tvex_happypoke.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/commands/zu_commandform.h"
#include "net/requests/zu_msgsender.h"
#include "net/zu_commute.h"
#include "scene/zu_scene.h"
#include "support/item_table_builders.h"

namespace zu::test {
namespace {

// Feeds the reward windows server messages through Dispatch, or calls their click methods
// directly, then compares the queued requests, the last system line and the window's own fields.
// The windows are reached through global pointers, and several tests use a null pointer as the
// sign that a window has closed. Requests and lines pile up in shared queues, so a test clears
// them just before the action it measures. Bag entries, money, prize cells and the clock are also
// shared state, set by hand before a window opens or acts.
class TreasureWindows : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_Commute->ClearQueues();
    zu_ItemTable = std::make_unique<ItemTable>();
    for (uint16_t id : {TFOB_Laba::kBox, TFOB_Laba::kSilverKey, TFOB_Laba::kGoldKey, TFOB_Laba::kGoldenKey})
      AddItem(id, "钥匙");
    AddItem(30001, "金创药");
  }
  // The windows go first, then ProcessQueues handles what their closing left with the menu
  // handler, and only then are the item table and the base fixture taken down. Windows closed
  // through their instance need the null check because a test may have closed them already.
  void TearDown() override {
    TVex_HappyPoke::QuitAndClose();
    TFOB_Laba::CloseAndFree();
    TFOB_KeyKing::CloseAndFree();
    TUX_Online_Laba::Close();
    if (QI_LotteryHandle)
      QI_LotteryHandle->Cancel();
    if (Rav_Treasure)
      Rav_Treasure->Close();
    if (Vex_ShowBmp)
      Vex_ShowBmp->Finish();
    zu_MenuHandler->ProcessQueues();
    zu_ItemTable.reset();
    WorldMessagesTest::TearDown();
  }
  void AddItem(uint16_t id, const char *name) {
    ItemRecordFields f;
    f.name = name;
    f.id = id;
    f.kind = 20; // the third bag
    AddItemRecord(f);
  }
  // Adds n separate entries, not one entry with a count of n. UsedCount[3] serves as both the
  // count and the next free index, so setting it to 0 empties the bag for a new case.
  void Give(uint16_t id, int n) {
    for (int i = 0; i < n; ++i)
      zu_Role->Bags[3][zu_Role->UsedCount[3]++] = TRoleItemEntry{id, 1, 0, 1, 0, 0};
  }
  void Clear() { zu_Commute->ClearQueues(); }
};

// ---- the poke board ----

std::string PokeBoard(uint32_t id, std::size_t pokedAt) {
  Bytes b;
  b.u8(101).u16(7).i32(static_cast<int32_t>(id));
  // One byte per cell, 0 to 99. An index past the end, such as the 200 used below, gives a board
  // with no cell poked.
  for (std::size_t k = 0; k < 100; ++k)
    b.u8(k == pokedAt ? 1 : 0);
  return b;
}

// The box-opening ranking's arrows scroll by one row and its thumb slides
// down from 42 to 345.
TEST_F(TreasureWindows, TheRankingsArrowsStepOneRowAndTheThumbKeepsToItsColumn) {
  auto w = std::make_unique<TFOB_KeyKing>();
  for (Tzu_GrBasic *b : {static_cast<Tzu_GrBasic *>(w->UpButton), static_cast<Tzu_GrBasic *>(w->DownButton),
                         static_cast<Tzu_GrBasic *>(w->Thumb)})
    EXPECT_TRUE(b->Visible && b->Enabled);
  EXPECT_EQ(w->Thumb->Axis, 1);
  EXPECT_EQ(w->Thumb->MinPos, 42);
  EXPECT_EQ(w->Thumb->MaxPos, 345);
  w->DownButton->OnClick();
  EXPECT_EQ(w->FirstRow, 1);
  EXPECT_GT(w->Thumb->Top, 42);
  w->UpButton->OnClick();
  EXPECT_EQ(w->FirstRow, 0);
  EXPECT_EQ(w->Thumb->Top, 42);
}

TEST_F(TreasureWindows, PokeBoardBytesAreColumnMajor) {
  // Byte 10 is the first of the second group of ten. Read by columns it is column 2, row 1, since
  // (2 - 1) * 10 + 0 = 10; read by rows it would be column 1, row 2, which the second check rules
  // out.
  ASSERT_TRUE(Dispatch(50, PokeBoard(99, 10)));
  ASSERT_TRUE(Vex_HappyPoke);
  EXPECT_TRUE(Vex_HappyPoke->Poked(2, 1));
  EXPECT_FALSE(Vex_HappyPoke->Poked(1, 2));
  EXPECT_EQ(Vex_HappyPoke->BoardKind, 7);
}

TEST_F(TreasureWindows, PokeCountersCheckTheCellAndTheBoard) {
  ASSERT_TRUE(Dispatch(50, PokeBoard(99, 200)));
  TVex_HappyPoke &w = *Vex_HappyPoke;
  // Column 0 updates only the counters; a column beyond the board marks
  // nothing; another board's id changes nothing.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(102).u16(0).i32(99).u8(0).u8(3).u8(9).u8(8).u8(7)));
  EXPECT_EQ(w.Board[0], 9);
  EXPECT_EQ(w.WhiteCounter, 8);
  EXPECT_EQ(w.RedCounter, 7);
  EXPECT_FALSE(w.Poked(0, 3));
  // In the board's byte order, column 11, row 1 would fall on byte 100, one past the last cell.
  // The counter still changes from 9 to 1, so the message is used even though its cell is not.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(102).u16(0).i32(99).u8(11).u8(1).u8(1).u8(1).u8(1)));
  EXPECT_EQ(w.Board[0], 1);
  // Cell (4, 4) is a valid one, so only the id, 98 against the open board's 99, can be why nothing
  // changes.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(102).u16(0).i32(98).u8(4).u8(4).u8(5).u8(5).u8(5)));
  EXPECT_FALSE(w.Poked(4, 4));
  EXPECT_EQ(w.Board[0], 1);
}

TEST_F(TreasureWindows, PokeResultsAndLeaving) {
  struct Case {
    uint8_t result;
    const char *line;
    bool poked;
  };
  // Results 2 and 4 mark the cell as poked; result 5, too few points, leaves it unpoked.
  for (const Case &c : {Case{2, "铭谢惠顾..", true}, Case{4, "头奖..", true}, Case{5, "点数不足", false}}) {
    ASSERT_TRUE(Dispatch(50, PokeBoard(99, 200)));
    // Set to 0, as after a sent poke, to show that a result allows the next poke even when it was
    // a refusal.
    Vex_HappyPoke->CanPoke = 0;
    ASSERT_TRUE(Dispatch(50, Bytes().u8(103).u16(0).i32(99).u8(3).u8(4).u8(c.result).u16(0).u8(0)));
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_EQ(Vex_HappyPoke->Poked(3, 4), c.poked);
    EXPECT_EQ(Vex_HappyPoke->CanPoke, 1);
  }
  // Result 3 carries an item id and a count. The name in the line is the one SetUp gave item
  // 30001.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(103).u16(0).i32(99).u8(3).u8(5).u8(3).u16(30001).u8(2)));
  EXPECT_EQ(LastSystem(), "获得 金创药*2");
  Clear();
  // A result for another board closes it and leaves the game.
  ASSERT_TRUE(Dispatch(50, Bytes().u8(103).u16(0).i32(5).u8(3).u8(5).u8(3).u16(0).u8(0)));
  EXPECT_EQ(Vex_HappyPoke, nullptr);
  EXPECT_EQ(LastRequest(), Bytes().u8(0x31).u8(0x47).s);
}

TEST_F(TreasureWindows, PokeAskAndAnswer) {
  ASSERT_TRUE(Dispatch(50, PokeBoard(0x01020304, 200)));
  TVex_HappyPoke &w = *Vex_HappyPoke;
  Clear();
  // The gap between two columns hits nothing.
  w.AskPoke(65 * 2 + 130, 40 * 2 + 60);
  EXPECT_EQ(w.Board[1], 0);
  // The point is (210, 180), which falls in column 2, row 3. The miss above was at x = 260, 50
  // further right. Board[1] and Board[2] keep the asked cell until the answer comes.
  w.AskPoke(65 * 2 + 80, 40 * 3 + 60);
  EXPECT_EQ(w.Board[1], 2);
  EXPECT_EQ(w.Board[2], 3);
  // A refusal sends nothing and keeps the asked cell, so the later yes can still send column 2,
  // row 3.
  w.OnPokeAnswer(false);
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(w.CanPoke, 1);
  w.OnPokeAnswer(true);
  EXPECT_EQ(LastRequest(), Bytes().u8(0x31).u8(0x46).u16(7).i32(0x01020304).u8(2).u8(3).s);
  EXPECT_EQ(w.CanPoke, 0);
}

// ---- the treasure-box board ----

void FillBoxCells() {
  // Cells count from 1, and each gets its own item id and count, so a result fits just one of
  // them: kind 1, item 37505, count 5 is cell 5.
  for (int32_t m = 1; m <= 18; ++m)
    zu_Role->BoxPrizeCells[m] = {1, static_cast<uint16_t>(37500 + m), static_cast<uint8_t>(m)};
}

TEST_F(TreasureWindows, BoxButtonsSendTheirRequestsOrRefuse) {
  FillBoxCells();
  struct Case {
    uint16_t opening;
    int silver;
    int button; // 1..6
    std::string request;
    const char *line;
  };
  // An empty request means the click must send nothing. The golden-key rows hold a silver key too,
  // so their refusal comes from the key in use and not from an empty bag.
  const std::vector<Case> cases = {
      {0, 1, 1, Bytes().u8(49).u8(163), ""},
      {0, 1, 2, Bytes().u8(49).u8(154), ""},
      {0, 1, 4, Bytes().u8(49).u8(157), ""},
      {0, 0, 4, "", "没有钥矢可加码"},
      {TFOB_Laba::kGoldenKey, 1, 4, "", "「黄金钥匙」不能使用此功能!"},
      {TFOB_Laba::kGoldenKey, 1, 6, "", "「黄金钥匙」不能使用此功能!"},
      {0, 1, 6, "", "「开启自动开宝盒，将优先使用究极银钥，用毕银钥后自动使用究极金钥」"},
      {0, 1, 3, "", ""}, // button 3 only after a first result
  };
  for (const Case &c : cases) {
    zu_Role->PendingKeyValue = c.opening;
    zu_Role->UsedCount[3] = 0;
    Give(TFOB_Laba::kSilverKey, c.silver);
    TFOB_Laba::Open();
    // Cleared after Open, so that only what the click itself causes is compared.
    Clear();
    note->systemLines.clear();
    TFOB_Laba &w = *FOB_Laba;
    const TPoint at = w.ButtonAt(c.button == 4 && c.opening == TFOB_Laba::kGoldenKey ? 1 : c.button);
    switch (c.button) {
    case 1:
      w.ButtonOneClick();
      break;
    case 2:
      w.ButtonTwoClick();
      break;
    case 3:
      w.ButtonThreeClick();
      break;
    case 4:
      w.RaiseClick();
      break;
    default:
      w.AutoOpenClick();
      break;
    }
    (void)at;
    EXPECT_EQ(Requests().empty() ? std::string() : Requests().front(), c.request) << c.button;
    EXPECT_EQ(LastSystem(), c.line) << c.button;
    // Each case gets a new window, so nothing a click switched on, such as automatic opening,
    // reaches the next case.
    TFOB_Laba::CloseAndFree();
    zu_MenuHandler->ProcessQueues();
  }
}

TEST_F(TreasureWindows, BoxLightRunsOnUntilTheResultCell) {
  FillBoxCells();
  TFOB_Laba::Open();
  TFOB_Laba &w = *FOB_Laba;
  ASSERT_TRUE(Dispatch(50, Bytes().u8(116).u8(1).u16(37505).u8(5)));
  EXPECT_EQ(w.State, 1);
  EXPECT_EQ(w.ResultCell, 5);
  const uint32_t start = w.StartTime;
  // Past 3400 ms the light still steps (every 400 ms) until it is on cell 5.
  w.LitCell = 6;
  // The 3400 ms are over, but the light is on cell 6 and the result is cell 5, so the state stays
  // 1.
  w.StepLight(start + 3500);
  EXPECT_EQ(w.State, 1);
  w.LitCell = 4;
  w.StepTime = start + 3500;
  // Only 300 ms have passed since StepTime, so the light waits on cell 4. At 3901 it is 401 ms,
  // the light steps to 5, the result cell, and the state becomes 2.
  w.StepLight(start + 3800);
  EXPECT_EQ(w.LitCell, 4);
  w.StepLight(start + 3901);
  EXPECT_EQ(w.LitCell, 5);
  EXPECT_EQ(w.State, 2);
}

TEST_F(TreasureWindows, AutomaticOpeningStopsWhenTheBoxesRunOut) {
  FillBoxCells();
  Give(TFOB_Laba::kSilverKey, 2);
  TFOB_Laba::Open();
  TFOB_Laba &w = *FOB_Laba;
  w.AutoOpenClick();
  // State and result are set by hand in place of a finished run of the light. The bag holds two
  // keys but no box, so the missing box is what stops the automatic opening.
  w.State = 2;
  w.ResultCell = 3;
  Clear();
  w.ContinueClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Bytes().u8(49).u8(156).s});
  EXPECT_EQ(LastSystem(), "没有足够的宝盒,取消自动开启");
  EXPECT_EQ(w.Waiting[5], 0);
  // With a box left, continue opens the next one.
  Give(TFOB_Laba::kBox, 1);
  w.AutoOpenClick();
  Clear();
  w.ContinueClick();
  // The order matters here: 156 for the finished result goes out before 153 opens the next box.
  EXPECT_EQ(Requests(), (std::vector<std::string>{Bytes().u8(49).u8(156).s, Bytes().u8(49).u8(153).s}));
  EXPECT_EQ(w.ResultCell, 0);
  EXPECT_EQ(w.Waiting[5], 1);
}

TEST_F(TreasureWindows, RankingEntriesAndScroll) {
  Bytes b;
  b.i32(12);
  // Entry e has 100 - e openings, so entry 1 shows 99. Only the first three have a player name;
  // the others must come out empty.
  for (int e = 0; e < 20; ++e)
    b.i32(0).i32(0).i32(100 - e).shortText(e < 3 ? "侠客" + std::to_string(e) : "", 16).shortText("一区", 12);
  ASSERT_TRUE(Dispatch(50, Bytes().u8(120).raw(b)));
  ASSERT_TRUE(FOB_KeyKing);
  EXPECT_EQ(FOB_KeyKing->OwnCount, 12);
  EXPECT_EQ(KeyKingEntries[1].Player, "侠客1");
  EXPECT_EQ(KeyKingEntries[1].OpenCount, 99);
  EXPECT_EQ(KeyKingEntries[1].Server, "一区");
  EXPECT_TRUE(KeyKingEntries[5].Player.empty());
  for (int i = 0; i < 10; ++i)
    FOB_KeyKing->ScrollBy(1);
  EXPECT_EQ(FOB_KeyKing->FirstRow, 6);
}

// ---- the wish egg ----

TEST_F(TreasureWindows, WishEggChecksMoneyAndNumbers) {
  struct Case {
    uint32_t money;
    const char *a, *b, *c;
    std::string request;
    const char *line;
  };
  // The limits are tested from both sides: 300 is enough money and 299 is not, 0 and 31 are
  // accepted while -1 and 32 are refused. Empty text and letters get the same refusal as a number
  // out of range.
  const std::vector<Case> cases = {
      {300, "31", "0", "5", Bytes().u8(132).u8(31).u8(0).u8(5), ""},
      {299, "1", "2", "3", "", "钱不够"},
      {300, "32", "0", "5", "", "请于每个栏位输入 0 - 31 的数字"},
      {300, "1", "-1", "5", "", "请于每个栏位输入 0 - 31 的数字"},
      {300, "1", "", "5", "", "请于每个栏位输入 0 - 31 的数字"},
      {300, "a", "2", "5", "", "请于每个栏位输入 0 - 31 的数字"},
  };
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  for (const Case &c : cases) {
    zu_Role->Money = c.money;
    TQI_LotteryHandle::Open();
    TQI_LotteryHandle *w = QI_LotteryHandle;
    w->Editors[0]->Text = c.a;
    w->Editors[1]->Text = c.b;
    w->Editors[2]->Text = c.c;
    Clear();
    note->systemLines.clear();
    w->Confirm();
    EXPECT_EQ(Requests().empty() ? std::string() : Requests().back(), c.request) << c.a << c.b << c.c;
    EXPECT_EQ(LastSystem(), c.line);
    // The window closes exactly when a request was sent. After a success w no longer points to an
    // open window, so it is used again only inside the null check.
    EXPECT_EQ(QI_LotteryHandle == nullptr, !c.request.empty());
    // A second opening reuses the open window.
    if (QI_LotteryHandle) {
      TQI_LotteryHandle::Open();
      EXPECT_EQ(QI_LotteryHandle, w);
      w->Cancel();
    }
    zu_MenuHandler->ProcessQueues();
  }
  zu_MsgSender.reset();
}

// ---- the online-time slot machine and the box picture ----

TEST_F(TreasureWindows, OnlineSlotsMatchKindCodeAndCount) {
  ASSERT_TRUE(Dispatch(50, Bytes().u8(112).u8(1).u16(30001).u8(1).u8(1).u16(30001).u8(5)));
  ASSERT_TRUE(UX_Online_Laba);
  // The slot of each prize is not assumed; the loop looks for the one with count 5. Both prizes
  // share kind and item id, so the result can find its target only by the count.
  int filled = 0, five = 0;
  for (int32_t m = 1; m <= 22; ++m) {
    filled += zu_Role->OnlinePrizeSlots[m].ItemId != 0;
    if (zu_Role->OnlinePrizeSlots[m].Count == 5)
      five = m;
  }
  EXPECT_EQ(filled, 2);
  Clear();
  UX_Online_Laba->StartButton();
  EXPECT_EQ(LastRequest(), Bytes().u8(0x31).u8(0x80).s);
  ASSERT_TRUE(Dispatch(50, Bytes().u8(113).u8(1).u16(30001).u8(5)));
  EXPECT_EQ(UX_Online_Laba->Target, five);
  EXPECT_EQ(UX_Online_Laba->State, 1);
  // While spinning the start button does nothing; after the first prize it
  // plays again once.
  Clear();
  UX_Online_Laba->StartButton();
  EXPECT_TRUE(Requests().empty());
  // State 2 is set by hand to stand for a finished spin. The replay sends 0x81 where the first
  // start sent 0x80, and with Spins at 2 the button sends nothing more.
  UX_Online_Laba->State = 2;
  UX_Online_Laba->StartButton();
  EXPECT_EQ(LastRequest(), Bytes().u8(0x31).u8(0x81).s);
  UX_Online_Laba->Spins = 2;
  Clear();
  UX_Online_Laba->StartButton();
  EXPECT_TRUE(Requests().empty());
}

TEST_F(TreasureWindows, BoxPictureSendsTheKeysRequestAfterItsTime) {
  for (const auto &[kind, sub] : std::vector<std::pair<uint8_t, uint8_t>>{{0, 127}, {1, 153}, {2, 131}, {3, 177}}) {
    TVex_ShowBmp::Open(kind);
    Clear();
    // At exactly 2400 ms the picture still waits; one more millisecond sends the request and
    // closes it. The clock runs on between kinds, so the time has to count from each Open.
    zu_NowTime += 2400;
    Vex_ShowBmp->Render(*zu_MenuHandler);
    EXPECT_TRUE(Requests().empty());
    zu_NowTime += 1;
    Vex_ShowBmp->Render(*zu_MenuHandler);
    EXPECT_EQ(Vex_ShowBmp, nullptr);
    EXPECT_EQ(LastRequest(), Bytes().u8(0x31).u8(sub).s);
    zu_MenuHandler->ProcessQueues();
  }
}

// ---- the treasure-map prompt ----

TEST_F(TreasureWindows, TreasurePromptNearTestAndRequests) {
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_MsgSender = std::make_unique<Tzu_MsgSender>();
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  zu_CommandForm->UsedItemId = 0x0102;
  zu_CommandForm->UsedItemValue = 0x0304;
  zu_CommandForm->UsedItemQuality = 5;
  struct Case {
    uint16_t scene;
    int32_t x, y;
    bool near;
  };
  // The limit is 200 on each axis, not a straight distance: (8936, 2104) is 200 off both ways and
  // still near, while 201 on x alone is too far. The third case stands on the very spot, but in
  // another scene.
  for (const Case &c : {Case{9806, 8936, 2104, true}, Case{9806, 8937, 2304, false}, Case{9805, 8736, 2304, false}}) {
    zu_SceneCtrl->SceneNo = c.scene;
    own->PlaceAt(c.x, c.y, 4);
    ASSERT_TRUE(Dispatch(184, Bytes().u8(11).u16(9806).u16(8736).u16(2304)));
    ASSERT_TRUE(Rav_Treasure);
    EXPECT_EQ(Rav_Treasure->Near, c.near);
    EXPECT_EQ(Rav_Treasure->LocationText.rfind("宝藏深藏于「第6海域」，座标：(8736_2304) ", 0), 0u);
    Clear();
    // OK closes the prompt in every case, but the request with the used item's id, value and
    // quality goes out only when near.
    Rav_Treasure->OkClick();
    EXPECT_EQ(Rav_Treasure, nullptr);
    EXPECT_EQ(Requests().empty() ? std::string() : Requests().back(),
              c.near ? Bytes().u8(152).u8(9).u16(0x0102).u16(0x0304).u8(5).s : std::string());
    zu_MenuHandler->ProcessQueues();
  }
  // During the festival the same spot asks for the offering.
  zu_CommandForm->FestivalFlag = 1;
  zu_SceneCtrl->SceneNo = 9806;
  own->PlaceAt(8736, 2304, 4);
  TRav_Treasure::Open(Bytes().u16(9806).u16(8736).u16(2304), 0);
  EXPECT_NE(Rav_Treasure->LocationText.find("祭品"), std::string::npos);
  // A second opening while one is open is ignored.
  TRav_Treasure *first = Rav_Treasure;
  TRav_Treasure::Open(Bytes().u16(9807).u16(1).u16(1), 0);
  EXPECT_EQ(Rav_Treasure, first);
  // The prompt is closed and the queues are run before the command form, sender and scene made by
  // this test are released.
  Rav_Treasure->Close();
  zu_MenuHandler->ProcessQueues();
  zu_CommandForm.reset();
  zu_MsgSender.reset();
  zu_SceneCtrl.reset();
}

} // namespace
} // namespace zu::test
