// The portable stalls' windows: stocking checks and requests, the rows of
// the stall list, the set-up area, the J stall's period and placed flag,
// prices and their pending lists, the unit-price input, the buyer's largest
// quantity, the hawking lines and the J stall's money prompt.
#include <functional>

#include "dispatch/economy_fixture.h"
#include "features/trade/stall_prices.h"
#include "features/trade/tw_setitempriceform.h"
#include "features/trade/tw_stallinoutitemform.h"
#include "features/trade/tw_stalltradeform.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/wkit/tw_listbox.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "scene/zu_scene.h"
#include "support/scoped_value.h"
#include "text/textmode.h"
#include "text/typed_text.h"
#include "world/role/zu_role_stallstate.h"
#include "world/zu_worldlinks.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr uint16_t kStallBlade = 10101, kStallTimber = 30101, kStallCoin = 30102, kStallBound = 30103,
                   kStallWItemId = 58257;

class StallWindows : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    Goods(kStallBlade, 6, "青钢刀", 60, 1);
    Goods(kStallTimber, 20, "松木", 0, 2);
    Goods(kStallCoin, 20, "铜钱", 0, 10);
    Goods(kStallBound, 20, "绑定物", 0, 4);
    Goods(kStallWItemId, 20, "随身摊", 0, 5);
    zu_OwnStall = TOwnStallState{};
    w_StallCtrl.Pending.clear();
    j_StallCtrl.Pending.clear();
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->Kind = skMap16;
    own->PlaceAt(400, 300, 0);
    BlockedCellTest = [](int32_t, int32_t, int32_t) { return false; };
  }
  void TearDown() override {
    for (bool j : {false, true}) {
      if (StallInOutItemForm(j))
        StallInOutItemForm(j)->CloseAndFree();
      if (StallSetItemPriceForm(j))
        StallSetItemPriceForm(j)->CloseAndFree();
      if (StallInputPriceForm(j))
        StallInputPriceForm(j)->CloseAndFree();
      if (StallTradeForm(j))
        StallTradeForm(j)->CloseAndFree();
      if (StallSetHawkString(j))
        StallSetHawkString(j)->CloseAndFree();
    }
    if (vex_InputEditForm_Money)
      vex_InputEditForm_Money->CloseAndFree();
    BlockedCellTest = nullptr;
    zu_SceneCtrl.reset();
    w_StallCtrl.Pending.clear();
    j_StallCtrl.Pending.clear();
    zu_OwnStall = TOwnStallState{};
    EconomyMessagesTest::TearDown();
  }
  void Goods(uint16_t id, uint8_t kind, const char *name, uint8_t durability, uint8_t tradeClass) {
    ItemRecordFields f;
    f.id = id;
    f.kind = kind;
    f.name = name;
    f.maxDurability = durability;
    f.storageClass = tradeClass;
    // The blade weighs nothing: only the free bag entries bound a purchase.
    f.weight = id == kStallBlade ? 0 : 2;
    const int index = ++records;
    zu_ItemTable->records[index] = MakeItemRecord(f);
    zu_ItemTable->idIndex[id] = static_cast<uint16_t>(index);
    zu_ItemTable->count = static_cast<uint16_t>(index);
  }
  static TStallEntry Rec(uint16_t id, uint16_t count, uint32_t money = 0, uint16_t priceItem = 0,
                         uint16_t priceCount = 0) {
    TStallEntry e;
    e.ItemId = static_cast<int16_t>(id);
    e.Count = count;
    e.Price1 = priceItem;
    e.Price2 = priceCount;
    e.Price3 = money;
    return e;
  }
  TStallInOutItemForm &Stocking(bool j) {
    OpenStallStocking(j);
    return *StallInOutItemForm(j);
  }
  static std::string S(const Bytes &b) { return b; }
  std::string Last() const {
    const auto q = Queued();
    return q.empty() ? std::string() : q.back();
  }
  void Answer(const std::string &typed) {
    zu_TextInputForm->Editor->SetText(typed);
    zu_TextInputForm->ConfirmPrompt();
  }
};

TEST_F(StallWindows, PricedKindsByLevelAndThePendingListsOfBothKinds) {
  const std::pair<int32_t, int32_t> limits[] = {{0, 0},  {1, 1},   {9, 1},    {10, 2},  {55, 6},
                                                {89, 9}, {90, 10}, {100, 10}, {101, 0}, {-3, 0}};
  for (const auto &[level, limit] : limits)
    EXPECT_EQ(TStallCtrl::PricedKindLimit(level), limit) << level;

  // The W list keeps the latest price of the goods, the J list every price
  // in the order sent.
  for (bool j : {false, true}) {
    SCOPED_TRACE(j);
    zu_Role->StallStock[0] = Rec(kStallBlade, 2);
    zu_OwnStall.Level = 10;
    if (j)
      TJ_SetItemPriceForm::EnsureCreated();
    else
      TW_SetItemPriceForm::EnsureCreated();
    TStallSetItemPriceForm &prices = *StallSetItemPriceForm(j);
    prices.Open(nullptr);
    prices.ConfirmPrice(0, 0, 0, 50);
    prices.ConfirmPrice(0, 0, 0, 70);
    const TStallCtrl &ctrl = j ? j_StallCtrl : w_StallCtrl;
    ASSERT_EQ(ctrl.Pending.size(), j ? 2u : 1u);
    EXPECT_EQ(ctrl.Pending.back().Money, 70u);
    EXPECT_EQ(Last(), S(Bytes().u8(160).u8(j ? 43 : 22).u16(kStallBlade).u16(0).u16(0).u16(0).i32(70)));
    // The same price as the row's sends nothing; a price item without
    // count and an id of 0 drops the count.
    const std::size_t sent = Queued().size();
    prices.ConfirmPrice(0, 0, 5, 0);
    EXPECT_EQ(Queued().size(), sent);
    prices.CloseAndFree();
  }
}

TEST_F(StallWindows, PutRecordNamesRowsAndDeletesWithTheRowsBelow) {
  struct Case {
    const char *name;
    bool j;
    const char *shown;
  } cases[] = {{"一二三四五", false, "一二三四五 X 3"},
               {"一二三四五六", false, "一二三四五.. X 3"},
               {"abcdefghijk", true, "abcdefghijk.. x 3"}};
  for (const Case &c : cases)
    EXPECT_EQ(StallRowText(c.name, 3, c.j), c.shown) << c.name;

  zu_Role->StallStock[0] = Rec(kStallBlade, 3, 10);
  zu_Role->StallStock[1] = Rec(kStallTimber, 4);
  zu_Role->StallStock[2] = Rec(kStallCoin, 5, 0, kStallTimber, 1);
  TStallInOutItemForm &f = Stocking(false);
  ASSERT_EQ(f.StallList->Entries.size(), 3u);
  EXPECT_EQ(f.StallList->Entries[0].color, 0xF800);
  EXPECT_EQ(f.StallList->Entries[1].color, 0);
  f.PutRecord(Rec(kStallTimber, 0), true);
  ASSERT_EQ(f.StallList->Entries.size(), 2u);
  EXPECT_EQ(f.Copies[1].ItemId, static_cast<int16_t>(kStallCoin));
  EXPECT_EQ(f.StallList->Entries[1].color, 0xF800);
  EXPECT_EQ(f.Copies[2].ItemId, 0);
  EXPECT_EQ(f.IndexOfEntry(kStallTimber, 0), -1);
  // Goods not shown with count 0 change nothing.
  f.PutRecord(Rec(kStallBound, 0), true);
  EXPECT_EQ(f.StallList->Entries.size(), 2u);
}

TEST_F(StallWindows, PuttingGoodsInIsCheckedInOrder) {
  struct Case {
    const char *what;
    std::function<void()> arrange;
    uint16_t id;
    uint8_t durability;
    const char *line; // nullptr: request 20 goes out
  } cases[] = {
      {"stalling", [this] { own->StallFlags |= 0x08; }, kStallBlade, 60, "摆摊时不能做这件事"},
      {"fifty kinds",
       [] {
         for (int16_t i = 0; i < 50; ++i)
           zu_Role->StallStock[i] = Rec(static_cast<uint16_t>(20000 + i), 1);
       },
       kStallBlade, 60, "随身摊内的物品种类已达上限"},
      {"the stall's own item", [] {}, kStallWItemId, 0, "随身摊不能摆这种东西"},
      {"a bound trade class", [] {}, kStallBound, 0, "随身摊不能摆这种东西"},
      {"a worn piece", [] {}, kStallBlade, 59, "已使用过或已受损的物品不能放入随身摊"},
      {"a thousand shown", [] { zu_Role->StallStock[0] = Rec(kStallBlade, 1000); }, kStallBlade, 60,
       "再也放不下这样物品"},
      {"an intact piece", [] {}, kStallBlade, 60, nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    own->StallFlags = 0;
    for (TStallEntry &e : zu_Role->StallStock)
      e = TStallEntry{};
    c.arrange();
    TStallInOutItemForm &f = Stocking(false);
    note->systemLines.clear();
    const std::size_t sent = Queued().size();
    f.BagCellClick(c.id, 0, 0, c.durability);
    if (c.line) {
      EXPECT_EQ(LastSystem(), c.line);
      EXPECT_EQ(Queued().size(), sent);
    } else {
      EXPECT_TRUE(note->systemLines.empty());
      EXPECT_EQ(Last(), S(Bytes().u8(160).u8(20).u16(c.id).u16(0).u8(c.durability).u16(1)));
    }
    f.CloseAndFree();
  }
}

TEST_F(StallWindows, SeveralPiecesAreOfferedUpToAThousandAndTheIntactOnes) {
  Give(kStallTimber, 0, 0, 6);
  zu_Role->StallStock[0] = Rec(kStallTimber, 997);
  TStallInOutItemForm &f = Stocking(false);
  f.BagCellRightClick(kStallTimber, 0, 0, 0);
  EXPECT_EQ(f.AskLargest, 3);
  const std::size_t sent = Queued().size();
  Answer("4"); // above the offer: nothing
  EXPECT_EQ(Queued().size(), sent);
  f.BagCellRightClick(kStallTimber, 0, 0, 0);
  Answer("3");
  EXPECT_EQ(Last(), S(Bytes().u8(160).u8(20).u16(kStallTimber).u16(0).u8(0).u16(3)));
  // Taking back asks at most the row's count.
  f.StallRowRightClick(0);
  Answer("997");
  EXPECT_EQ(Last(), S(Bytes().u8(160).u8(21).u16(kStallTimber).u16(0).u16(997)));
}

TEST_F(StallWindows, TheSetUpAreaAndItsRefusals) {
  zu_Role->StallStock[0] = Rec(kStallBlade, 1, 100);
  struct Case {
    const char *what;
    bool j;
    uint8_t kind;
    uint16_t scene;
    std::function<bool(int32_t, int32_t)> blocked; // (col, row)
    const char *line;                              // nullptr: set up
  } cases[] = {
      // x 400, y 300: 16-pixel columns 16..33, rows 18..27.
      {"a blocked cell 140 to the right", false, skMap16, 1000, [](int32_t c, int32_t) { return c == 33; },
       "这个地方太小了"},
      {"beyond the area", false, skMap16, 1000, [](int32_t c, int32_t r) { return c == 34 || r == 28; }, nullptr},
      // 20-pixel columns: W 13..26, rows 15..22; J 13..27, rows 15..22.
      {"W: 130 to the right is outside", false, skScene20, 1000, [](int32_t c, int32_t) { return c == 27; }, nullptr},
      {"J: 140 to the right is inside", true, skScene20, 1000, [](int32_t c, int32_t) { return c == 27; },
       "这个地方太小了"},
      {"W: scene 2465", false, skScene20, 2465, [](int32_t, int32_t) { return false; }, "此地不宜摆摊"},
      {"J: scene 2465", true, skScene20, 2465, [](int32_t, int32_t) { return false; }, nullptr},
      {"a battle scene", false, 2, 1000, [](int32_t, int32_t) { return false; }, "此地不宜摆摊"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    zu_SceneCtrl->Kind = c.kind;
    zu_SceneCtrl->SceneNo = c.scene;
    BlockedCellTest = [&c](int32_t, int32_t col, int32_t row) { return c.blocked(col, row); };
    EXPECT_EQ(StallSpotRefusal(c.j), c.line ? c.line : "");
  }
  // The W set-up stops the character, sends 24 and closes; a cart refuses.
  zu_SceneCtrl->Kind = skMap16;
  BlockedCellTest = [](int32_t, int32_t, int32_t) { return false; };
  zu_Role->RidingCart = 3;
  Stocking(false).CommandClick(2);
  EXPECT_EQ(LastSystem(), "此地不宜摆摊");
  zu_Role->RidingCart = 0;
  StallInOutItemForm(false)->CommandClick(2);
  EXPECT_EQ(Last(), S(Bytes().u8(160).u8(24)));
  EXPECT_EQ(W_StallInOutItemForm, nullptr);
  // Nothing priced, nothing to sell.
  zu_Role->StallStock[0].Price3 = 0;
  Stocking(false).CommandClick(2);
  EXPECT_EQ(LastSystem(), "目前随身摊内无任何可供贩卖的物品");
}

TEST_F(StallWindows, TheJStallsPeriodAndPlacedFlag) {
  zu_Role->StallStock[0] = Rec(kStallBlade, 2, 100);
  TStallInOutItemForm &f = Stocking(true);
  // Period 0: stocking and commands 0..2 are refused, the money prompt opens.
  const std::size_t sent = Queued().size();
  f.BagCellClick(kStallBlade, 0, 0, 60);
  EXPECT_EQ(LastSystem(), "摊位期限已到期！");
  note->systemLines.clear();
  f.CommandClick(0);
  EXPECT_EQ(LastSystem(), "摊位期限已到期！");
  f.CommandClick(5);
  EXPECT_NE(vex_InputEditForm_Money, nullptr);
  vex_InputEditForm_Money->CloseAndFree();
  EXPECT_EQ(Queued().size(), sent);
  // Placed: clicks on goods say nothing; only the take-down is offered.
  zu_OwnStall.TimerA.Seconds = 3600;
  zu_OwnStall.JOpen = 1;
  note->systemLines.clear();
  f.BagCellClick(kStallBlade, 0, 0, 60);
  f.StallRowClick(0);
  EXPECT_TRUE(note->systemLines.empty());
  EXPECT_EQ(Queued().size(), sent);
  EXPECT_TRUE(f.Stalling());
  f.CommandClick(3);
  EXPECT_EQ(zu_OwnStall.JOpen, 0);
  EXPECT_EQ(Last(), S(Bytes().u8(160).u8(46)));
  EXPECT_EQ(J_StallInOutItemForm, nullptr);
}

TEST_F(StallWindows, TheJStockingWindowFollowsTheStock) {
  zu_OwnStall.TimerA.Seconds = 3600;
  TStallInOutItemForm &f = Stocking(true);
  TStallEntry e = Rec(kStallTimber, 4);
  zu_Role->PutStallItem(e);
  ASSERT_EQ(f.StallList->Entries.size(), 1u);
  EXPECT_EQ(f.CountOfEntry(kStallTimber, 0), 4);
  zu_Role->TakeStallItem(static_cast<int16_t>(kStallTimber), 0, 4, 0);
  EXPECT_EQ(f.StallList->Entries.size(), 0u);
}

TEST_F(StallWindows, ThePriceLimitAndTheUnitPriceInput) {
  // The text mode the test turns is put back however the test ends.
  const test::ScopedValue<int32_t> textMode(TextMode, TextMode);
  zu_Role->StallStock[0] = Rec(kStallBlade, 2, 100);
  zu_Role->StallStock[1] = Rec(kStallTimber, 2);
  zu_OwnStall.Level = 5; // one priced kind
  TW_SetItemPriceForm::EnsureCreated();
  TStallSetItemPriceForm &prices = *W_SetItemPriceForm;
  prices.Open(nullptr);
  prices.RowClick(1);
  EXPECT_EQ(LastSystem(), "可贩卖的物品种类已达上限，请先取消一样可贩卖的物品");
  EXPECT_EQ(W_InputPriceForm, nullptr);
  prices.RowClick(0); // re-pricing the priced kind is allowed
  ASSERT_NE(W_InputPriceForm, nullptr);
  EXPECT_EQ(W_InputPriceForm->MoneyEditor->Text, "100");

  struct Case {
    const char *name, *count, *money;
    const char *line; // nullptr: accepted
  } cases[] = {
      {"无名", "1", "0", "无此样物品,请输入正确的物品名称"},
      {"绑定物", "1", "0", "此样物品不能交易"},
      {"铜钱", "", "0", "请输入物品数量"},
      {"铜钱", "0", "0", "请输入大于1的整数"},
      {"", "2", "5", "请输入物品名称"},
      {"", "x", "5", "请输入大于1的整数"},
      {"", "0", "5a", "请输入大于1的整数"},
      {"铜钱", "3", "40", nullptr},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name + std::string("/") + c.count + "/" + c.money);
    prices.RowClick(0);
    TStallInputPriceForm &in = *W_InputPriceForm;
    in.NameEditor->SetText(c.name);
    in.CountEditor->SetText(c.count);
    in.MoneyEditor->SetText(c.money);
    note->systemLines.clear();
    in.OkClick();
    if (c.line) {
      EXPECT_EQ(LastSystem(), c.line);
      EXPECT_NE(W_InputPriceForm, nullptr);
    } else {
      EXPECT_EQ(W_InputPriceForm, nullptr);
      EXPECT_EQ(Last(), S(Bytes().u8(160).u8(22).u16(kStallBlade).u16(0).u16(kStallCoin).u16(3).i32(40)));
    }
  }
  // The answer applies the W entry to the list and the stock.
  ASSERT_TRUE(Dispatch(189, Bytes().u8(24).u16(kStallBlade).u16(0).u8(1)));
  EXPECT_EQ(prices.Copies[0].Price1, kStallCoin);
  EXPECT_EQ(zu_Role->StallStock[0].Price2, 3);
  EXPECT_TRUE(w_StallCtrl.Pending.empty());
  // The price item's name is the item table's (GBK): the window opens on it
  // as it stands in both text modes, and OK finds the item again (read as
  // Big5, 铜钱 became other characters, no item's name).
  for (int32_t mode : {0, 1}) {
    SCOPED_TRACE(mode);
    TextMode = mode;
    prices.RowClick(0);
    ASSERT_NE(W_InputPriceForm, nullptr);
    EXPECT_EQ(W_InputPriceForm->NameEditor->Text, "铜钱");
    W_InputPriceForm->OkClick();
    EXPECT_EQ(W_InputPriceForm, nullptr);
    EXPECT_EQ(Last().substr(0, 8), S(Bytes().u8(160).u8(22).u16(kStallBlade).u16(0).u16(kStallCoin)));
    ASSERT_TRUE(Dispatch(189, Bytes().u8(24).u16(kStallBlade).u16(0).u8(1)));
  }
  TextMode = 0;
  // A right click withdraws a priced row after the question.
  prices.RowRightClick(0);
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(Last(), S(Bytes().u8(160).u8(22).u16(kStallBlade).u16(0).u16(0).u16(0).i32(0)));
}

TEST_F(StallWindows, TheLargestQuantityABuyerCanTake) {
  Give(kStallCoin, 0, 0, 7);
  struct Case {
    const char *what;
    uint32_t money, price;
    uint16_t priceItem, priceCount, count;
    int32_t largest;
  } cases[] = {
      {"money only", 1000, 300, 0, 0, 50, 3},
      {"price item only", 0, 0, kStallCoin, 2, 50, 3},
      {"both, items fewer", 100000, 10, kStallCoin, 2, 50, 3},
      {"both, money fewer", 25, 10, kStallCoin, 1, 50, 2},
      {"no price", 1000, 0, 0, 0, 50, 0},
      {"the goods' count", 100000, 1, 0, 0, 4, 4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    zu_Role->Money = c.money;
    TW_StallTradeForm::EnsureCreated();
    W_StallTradeForm->ShowGoods(Rec(kStallBlade, c.count, c.price, c.priceItem, c.priceCount));
    EXPECT_EQ(W_StallTradeForm->Largest, c.largest);
    EXPECT_EQ(W_StallTradeForm->BuyButton->Visible, c.largest > 0);
    if (c.largest == 0) {
      EXPECT_EQ(W_StallTradeForm->PromptText.Text, "没有足够的金钱或物品可购买或负重不足");
    }
  }
  // A typed number above the largest buys the largest; a text too long for
  // the editor or not a number buys nothing.
  EXPECT_EQ(ParseStallQuantity("99999"), 99999);
  EXPECT_EQ(ParseStallQuantity("4294967297"), -1);
  EXPECT_EQ(ParseStallQuantity("1e3"), -1);
  zu_Role->ClaimedStallKey = 77;
  zu_Role->ClaimedStallSlot = 1;
  W_StallTradeForm->QuantityEditor->SetText("65537");
  W_StallTradeForm->BuyClick();
  EXPECT_EQ(Last(), S(Bytes().u8(160).u8(27).i32(77).u8(1).u16(4)));
  EXPECT_EQ(W_StallTradeForm, nullptr);
}

TEST_F(StallWindows, HawkingLinesAreKeptAsSentAndARefusedLineGoesBack) {
  TextMode = 0; // simplified: lines go out converted
  zu_OwnStall.TalkLines[1] = "old";
  TW_SetHawkString::EnsureCreated();
  W_SetHawkString->Open(nullptr);
  W_SetHawkString->Editors[0]->SetText("好剑便宜卖a1");
  W_SetHawkString->Editors[1]->SetText("");
  const std::size_t before = Queued().size();
  W_SetHawkString->OkClick();
  ASSERT_EQ(Queued().size(), before + 2);
  EXPECT_EQ(Queued()[before + 1], S(Bytes().u8(160).u8(23).u8(2))); // emptied: no text
  EXPECT_EQ(zu_OwnStall.TalkLineCount, 1);
  // Opened again, the window shows the lines as typed, and the same lines
  // send nothing.
  TW_SetHawkString::EnsureCreated();
  W_SetHawkString->Open(nullptr);
  EXPECT_EQ(W_SetHawkString->Editors[0]->Text, "好剑便宜卖a1");
  EXPECT_EQ(W_SetHawkString->Editors[1]->Text, "");
  W_SetHawkString->OkClick();
  EXPECT_EQ(Queued().size(), before + 2);
  // The server refuses line 2: it reads "old" again.
  ASSERT_TRUE(Dispatch(189, Bytes().u8(25).u8(2).u8(2)));
  EXPECT_EQ(zu_OwnStall.TalkLines[1], "old");
  ASSERT_TRUE(Dispatch(189, Bytes().u8(25).u8(1).u8(1)));
  EXPECT_FALSE(zu_OwnStall.TalkLines[0].empty());
}

// The server keeps the lines as they went out, and the window takes them
// back when it opens: a line set while one kind of characters showed reads
// as typed when the other kind shows, as the line that fills the W stall's
// twenty bytes goes out in the same bytes in both modes.
TEST_F(StallWindows, HawkingLinesReadAsTypedAfterTheTextModeTurns) {
  // The text mode the test turns is put back however the test ends.
  const test::ScopedValue<int32_t> textMode(TextMode, TextMode);
  const std::string typed = "上好木材便宜卖快来看";
  const std::string sent = S(Bytes().u8(160).u8(23).u8(1)) + Big5FormOf(typed, TextCode::Gbk);
  for (const int32_t setIn : {0, 1}) {
    zu_OwnStall = TOwnStallState{};
    TextMode = setIn;
    TW_SetHawkString::EnsureCreated();
    W_SetHawkString->Open(nullptr);
    W_SetHawkString->Editors[0]->SetText(typed);
    W_SetHawkString->OkClick();
    EXPECT_EQ(Last(), sent) << "set in mode " << setIn;
    TextMode = 1 - setIn;
    TW_SetHawkString::EnsureCreated();
    W_SetHawkString->Open(nullptr);
    EXPECT_EQ(W_SetHawkString->Editors[0]->Text, typed) << "set in mode " << setIn;
    W_SetHawkString->CloseAndFree();
  }
}

TEST_F(StallWindows, TheJStallsMoneyPrompt) {
  zu_OwnStall.JMoney = 500;
  struct Case {
    uint32_t own;
    const char *typed;
    const char *line; // nullptr: no line
    bool sent, cleared;
  } cases[] = {
      {0, "", "请输入正确数字", false, false},
      {0, "12a", nullptr, false, true},
      {5999500, "500", nullptr, true, false},
      {5999501, "500", "玩家金额上限已满", false, true},
      {0, "501", "随身摊内无那么多金额！", false, true},
      {0, "0", nullptr, false, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    zu_Role->Money = c.own;
    OpenStallMoneyPrompt();
    Tvex_InputEditForm_Money &m = *vex_InputEditForm_Money;
    m.AmountEditor->SetText(c.typed);
    note->systemLines.clear();
    const std::size_t before = Queued().size();
    m.OkClick();
    EXPECT_EQ(LastSystem(), c.line ? c.line : "");
    EXPECT_EQ(Queued().size(), before + (c.sent ? 1 : 0));
    if (c.sent) {
      EXPECT_EQ(Last(), S(Bytes().u8(160).u8(50).i32(500)));
      EXPECT_EQ(vex_InputEditForm_Money, nullptr);
    } else {
      EXPECT_EQ(m.AmountEditor->Text.empty(), c.cleared || std::string(c.typed).empty());
      m.CloseAndFree();
    }
  }
}

} // namespace
