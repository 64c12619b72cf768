// The buying and selling stalls of a house: the server's offers and goods,
// the keeper's offers and the buyer's choice, with their limits.
#include "features/homes/home_fixture.h"
#include "features/homes/tmox_chandleryform.h"
#include "features/homes/tmox_homeattform.h"
#include "features/homes/tmox_housedialogs.h"
#include "features/homes/tmox_regraterform.h"
#include "gui/widgets/tzu_editor.h"
#include "support/item_cell_tips.h"

using namespace zu;
using namespace zu::test;

namespace {

// Packs one buying offer into 9 bytes: the slot number in one, id and quantity in two each, the
// amount in four. A list is such records laid end to end with no count in front, so the tests
// simply join them with +.
std::string Offer(uint8_t number, uint16_t id, uint16_t quantity, uint32_t amount) {
  return std::string(1, static_cast<char>(number)) + U16(id) + U16(quantity) + U32(amount);
}
// Packs one good on sale, also 9 bytes: id, value, quality, price. It carries no entry number; the
// windows number goods by their place in the list, so the good at index 13 becomes entry 14.
std::string Good(uint16_t id, uint16_t value, uint8_t quality, uint32_t price) {
  return U16(id) + U16(value) + std::string(1, static_cast<char>(quality)) + U32(price);
}

// Fixture with four known items and a helper that makes the own character the keeper of a house or
// a visitor in it. Message 24 opens a different window for each side, so a test picks the side
// with InHouseOf first and serves the stall list afterwards.
class HouseStalls : public HomeTest {
protected:
  void SetUp() override {
    HomeTest::SetUp();
    // 11001 and 11002 may be asked for, while 11003 and 30001 stay off the buying list, which
    // gives the ListCount of 2 checked below. The bracket and the underscore in the first two
    // names are there to be stripped for display.
    Item(11001, "(精)铁剑", 2, 1000);
    Item(11002, "剑_A长剑", 1, 500);
    Item(11003, "不收之物", 9, 0);
    Item(30001, "草药", 0, 10);
  }
  // Appends a record and points idIndex at it, creating the table if there is none. A second call
  // with the same id would add another record and redirect the index to that one.
  static void Item(uint16_t id, const char *name, uint8_t cls, int32_t price) {
    if (!zu_ItemTable)
      zu_ItemTable = std::make_unique<ItemTable>();
    ItemRecordFields f;
    f.name = name;
    f.id = id;
    f.kind = 20;
    f.storageClass = cls;
    f.price = price;
    f.maxDurability = 7;
    // Records are filled from index 1: with count 0 the first goes to 1, and count is then set to
    // that index, so it is also the last index used.
    const uint16_t index = static_cast<uint16_t>(zu_ItemTable->count + 1);
    zu_ItemTable->records[index] = MakeItemRecord(f);
    zu_ItemTable->idIndex[id] = index;
    zu_ItemTable->count = index;
  }
  // The own character stands in the house of plot 9, kept by `keeper`.
  void InHouseOf(uint32_t keeper) {
    // A failed ASSERT_TRUE in this helper returns from the helper only; the calling test would run
    // on.
    ASSERT_TRUE(Serve188(16, PlotList(kVillage, Entry(keeper, 9, 1))));
    // SelectPlotOfScene takes no argument, so the plot list and the scene number both have to be
    // in place before it is called.
    zu_SceneCtrl->SceneNo = 23517;
    home().SelectPlotOfScene();
  }
};

TEST(BuyingStallNames, TheListNameFollowsTheBracketOrTheUnderscore) {
  // A closing bracket counts only with an opening one, so "长剑)" stays whole. The underscore is
  // dropped together with the byte behind it, as in "剑_A长剑". The result holds at most twelve
  // bytes: "a一二三四五六" is 1 + 6 * 2 = 13 bytes, and because the cut may not split a character, 11
  // bytes remain.
  const struct {
    const char *name, *listed;
  } cases[] = {
      {"(精)铁剑", "铁剑"},
      {"剑_A长剑", "长剑"},
      {"长剑", "长剑"},
      {"长剑)", "长剑)"},
      {"长剑_x", "长剑_x"},
      {"长剑_", ""},
      {"(a)0123456789abcdef", "0123456789ab"},
      // Twelve bytes would end in half a character.
      {"(a)a一二三四五六", "a一二三四五"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(BuyingStallName(c.name), c.listed) << c.name;
  // The answer goes by id and not by a simple lower bound: 13061 passes, 13034 does not.
  EXPECT_TRUE(IsBuyableStallItem(11001));
  EXPECT_TRUE(IsBuyableStallItem(13061));
  EXPECT_FALSE(IsBuyableStallItem(13034));
  EXPECT_FALSE(IsBuyableStallItem(55718));
}

TEST_F(HouseStalls, TheBuyingStallListsWhatItMayAskForAndRebuildsItsSlots) {
  InHouseOf(kOwn);
  ASSERT_TRUE(Serve188(17, Offer(2, 11001, 5, 300)));
  ASSERT_NE(mox_RegraterForm, nullptr);
  Tmox_RegraterForm &s = *mox_RegraterForm;
  EXPECT_EQ(s.ListCount, 2); // 11003's trade class is not offered
  EXPECT_EQ(s.List[0].name, "铁剑");
  EXPECT_EQ(s.List[0].inStall, 1);
  EXPECT_EQ(s.List[0].quantity, 5);
  // The slot's price comes from the item table, 1000, and not from the 300 of the offer.
  EXPECT_EQ(s.Slots[0].price, 1000);
  EXPECT_EQ(s.SlotCount, 1);
  // UsedNumbers is indexed by slot number and holds the number itself while it is taken, 0 when it
  // is free. Number and position differ: slot number 2 sits at Slots[0] here.
  EXPECT_EQ(s.UsedNumbers[2], 2);
  // A second list while the window is open replaces the slots.
  ASSERT_TRUE(Serve188(17, Offer(1, 11002, 1, 10) + Offer(4, 11001, 2, 20)));
  EXPECT_EQ(s.SlotCount, 2);
  EXPECT_EQ(s.Slots[0].itemId, 11002);
  EXPECT_EQ(s.UsedNumbers[2], 0);
  // The new list takes 1 and 4 and has released 2, so 2 is the lowest free number again.
  EXPECT_EQ(s.TakeSlotNumber(), 2);
  // More than twelve offers, or a slot number outside 1..12, are dropped.
  std::string thirteen;
  for (int i = 0; i < 13; ++i)
    thirteen += Offer(1, 11001, 1, 1);
  EXPECT_FALSE(Serve188(17, thirteen));
  EXPECT_FALSE(Serve188(17, Offer(13, 11001, 1, 1)));
  // A refused list leaves the two slots of the last good one untouched.
  EXPECT_EQ(s.SlotCount, 2);
}

TEST_F(HouseStalls, TheKeepersOfferIsCheckedAndTakesTheLowestFreeNumber) {
  InHouseOf(kOwn);
  ASSERT_TRUE(Serve188(17, Offer(1, 11002, 1, 10) + Offer(2, 11003, 1, 10) + Offer(4, 11003, 1, 10)));
  Tmox_RegraterForm &s = *mox_RegraterForm;
  // Numbers 1 and 2 are now taken, so the lowest free one is 3, the first byte of the requests
  // expected below.
  s.UsedNumbers[2] = 2; // an offer whose answer has not arrived
  // The limits are inclusive: 200 pieces, 6,000,000, and an amount equal to the money all pass,
  // and so does a quantity of 0. Over the cap, 6,000,001 is tried with 9,000,000 in hand, so only
  // the cap can refuse it. The last two rows also lack money, 5 against 6, yet give the number
  // line, so the text is checked before the money.
  const struct {
    const char *quantity, *amount;
    uint32_t money;
    std::string outcome;
  } cases[] = {
      {"200", "6000000", 6000000, Req(158, 17, std::string("\x03") + U16(11001) + U16(200) + U32(6000000))},
      {"0", "5", 5, Req(158, 17, std::string("\x03") + U16(11001) + U16(0) + U32(5))},
      {"201", "5", 100, "你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"},
      {"1", "6000001", 9000000, "你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"},
      {"1", "6", 5, "你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败"},
      {"", "6", 5, "请输入正确数字"},
      {"1x", "6", 5, "请输入正确数字"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.quantity) + " / " + c.amount);
    note().SystemQueue.clear();
    zu_Role->Money = c.money;
    s.SelectedIndex = 0;
    // A sent offer keeps number 3 reserved. Without this reset the next accepted row would go out
    // under another number and not match its expected bytes.
    s.UsedNumbers[3] = 0;
    mox_InPutQForm = new Tmox_InPutQForm();
    mox_InPutQForm->QuantityEditor->SetText(c.quantity);
    mox_InPutQForm->AmountEditor->SetText(c.amount);
    mox_InPutQForm->Confirm();
    const auto q = TakeQueued();
    // One string stands for both results: the request if one was queued, otherwise the line shown
    // to the player.
    EXPECT_EQ(q.empty() ? LastSystemText() : q[0], c.outcome);
    if (!q.empty()) {
      // The number is reserved as soon as the offer is sent, before the server answers, so a
      // second offer cannot take it.
      EXPECT_EQ(s.UsedNumbers[3], 3);
    }
    delete mox_InPutQForm;
  }
  // Every number reserved: refused before a number is sent.
  for (int n = 1; n <= 12; ++n)
    s.UsedNumbers[static_cast<std::size_t>(n)] = n;
  // Quantity, amount and money are all within the limits here, so only the lack of a free number
  // can refuse the offer.
  zu_Role->Money = 100;
  mox_InPutQForm = new Tmox_InPutQForm();
  mox_InPutQForm->QuantityEditor->SetText("1");
  mox_InPutQForm->AmountEditor->SetText("1");
  mox_InPutQForm->Confirm();
  EXPECT_TRUE(TakeQueued().empty());
  EXPECT_EQ(LastSystemText(), "你已经超过收购数量");
}

TEST_F(HouseStalls, TheServersAnswersFillReleaseAndEmptySlots) {
  InHouseOf(kOwn);
  ASSERT_TRUE(Serve188(17, Offer(1, 11002, 1, 10)));
  Tmox_RegraterForm &s = *mox_RegraterForm;
  s.SelectedIndex = 0;
  // The answer below carries the money left over, not the amount paid, so the starting money
  // decides the amount the slot shows.
  zu_Role->Money = 1000;
  EXPECT_EQ(s.TakeSlotNumber(), 2);
  // Result 1 is an accepted offer: slot number 2, id, quantity 3 and the new money. The slot's
  // amount is the difference, 1000 - 700 = 300.
  ASSERT_TRUE(Serve188(18, std::string("\x01\x02") + U16(11001) + U16(3) + U32(700)));
  EXPECT_EQ(s.SlotCount, 2);
  EXPECT_EQ(s.Slots[1].slotNumber, 2);
  EXPECT_EQ(s.Slots[1].amount, 300);
  EXPECT_EQ(s.List[0].inStall, 1);
  EXPECT_EQ(zu_Role->Money, 700u);
  EXPECT_EQ(s.TakeSlotNumber(), 3);
  // Result 2 is a refusal: it frees the reserved number 3 and adds no slot.
  ASSERT_TRUE(Serve188(18, std::string("\x02\x03") + U16(11001) + U16(3) + U32(700)));
  EXPECT_EQ(s.UsedNumbers[3], 0);
  EXPECT_EQ(s.SlotCount, 2);
  // Answer 19 holds only a result and the new money, so the slot to empty is found through
  // BuyItemId, which has to be set beforehand.
  home().BuyItemId = 11002;
  ASSERT_TRUE(Serve188(19, std::string("\x01") + U32(710)));
  EXPECT_EQ(s.SlotCount, 1);
  // The remaining slot moves up to index 0 but keeps its number 2; only number 1 becomes free.
  EXPECT_EQ(s.Slots[0].slotNumber, 2);
  EXPECT_EQ(s.UsedNumbers[1], 0);
  EXPECT_EQ(zu_Role->Money, 710u);
}

TEST_F(HouseStalls, SlotClicksAreForTheSellerOnTheLeftAndTheKeeperOnTheRight) {
  InHouseOf(kOwn);
  ASSERT_TRUE(Serve188(17, Offer(1, 11002, 4, 40)));
  Tmox_FurnitureItemImage *slot = mox_RegraterForm->SlotImages[0];
  slot->LeftDown({}, 0, 0);
  EXPECT_EQ(LastSystemText(), "你是收购摊主人 无法点选此栏位左键");
  slot->RightDown({}, 0, 0);
  ASSERT_NE(mox_OkCancelForm, nullptr);
  EXPECT_EQ(home().QuestionMode, 4);
  EXPECT_EQ(home().BuySlot, 1);
  // The windows are freed before the character changes sides, so the next list builds a new stall
  // for a visitor.
  FreeHomeWindows();
  InHouseOf(200);
  ASSERT_TRUE(Serve188(17, Offer(1, 11002, 4, 40)));
  // The old slot image went with the old stall, so the pointer has to be fetched again.
  slot = mox_RegraterForm->SlotImages[0];
  slot->RightDown({}, 0, 0);
  EXPECT_EQ(LastSystemText(), "你不是收购摊主人 无法点选此栏位右键");
  slot->LeftDown({}, 0, 0);
  EXPECT_EQ(home().QuestionMode, 3);
  EXPECT_EQ(home().BuyCount, 4);
  mox_OkCancelForm->Confirm();
  // Confirming the sale sends the slot number and then a bare request 29, in that order, and the
  // stall window closes.
  EXPECT_EQ(TakeQueued(), (std::vector<std::string>{Req(158, 19, "\x01"), Req(158, 29)}));
  EXPECT_EQ(mox_RegraterForm, nullptr);
}

TEST_F(HouseStalls, TheBuyerChoosesAtMostTwelveGoodsWithinMoneyAndLimit) {
  InHouseOf(200);
  std::string goods;
  // The good at index 13 costs 5,000,000 and the others 100, so the total shows which rows were
  // counted.
  for (int i = 0; i < 14; ++i)
    goods += Good(30001, static_cast<uint16_t>(i), 0, i == 13 ? 5000000 : 100);
  ASSERT_TRUE(Serve188(24, goods));
  ASSERT_NE(mox_Chandlery_BuyerForm, nullptr);
  EXPECT_EQ(mox_ChandleryForm, nullptr);
  Tmox_Chandlery_BuyerForm &b = *mox_Chandlery_BuyerForm;
  EXPECT_EQ(b.Goods[0].name, "草药");
  EXPECT_EQ(b.Goods[13].entryNumber, 14);
  // Enough for all that follows: a thirteenth good would bring 5,001,200, below both the money and
  // the cap, so only the count of twelve can refuse it.
  zu_Role->Money = 6000000;
  b.ChooseRow(13);
  EXPECT_EQ(b.Total, 5000000);
  for (int i = 0; i < 11; ++i)
    b.ChooseRow(i);
  EXPECT_EQ(b.PurchaseCount, 12);
  // 5,000,000 + 11 * 100 = 5,001,100.
  EXPECT_EQ(b.Total, 5001100);
  // The thirteenth is refused before it is marked or counted.
  b.ChooseRow(11);
  EXPECT_EQ(LastSystemText(), "你已经超过收购数量");
  EXPECT_EQ(b.Goods[11].chosen, 0);
  EXPECT_EQ(b.Total, 5001100);
  // Choosing a chosen row again changes nothing; an empty row is no good.
  b.ChooseRow(0);
  b.ChooseRow(20);
  EXPECT_EQ(b.PurchaseCount, 12);
  b.Buy();
  const auto q = TakeQueued();
  ASSERT_EQ(q.size(), 1u);
  // One request carries all the goods, 6 bytes for each: entry number, id, value, quality. Entry 1
  // comes first although row 13 was chosen before it, so the list order counts and not the order
  // of choosing.
  EXPECT_EQ(q[0].substr(0, 8), Req(158, 23, std::string("\x01") + U16(30001) + U16(0) + std::string(1, '\0')));
  EXPECT_EQ(q[0].size(), 2u + 12 * 6);
  // Buying clears the choice, so a second Buy has nothing to send.
  EXPECT_EQ(b.PurchaseCount, 0);
  EXPECT_EQ(b.Total, 0);
  b.Buy();
  EXPECT_TRUE(TakeQueued().empty());
}

TEST_F(HouseStalls, TheBuyersTotalStopsAtTheMoneyAndSixMillion) {
  InHouseOf(200);
  ASSERT_TRUE(Serve188(24, Good(30001, 0, 0, 5999999) + Good(30001, 1, 0, 1) + Good(30001, 2, 0, 1)));
  Tmox_Chandlery_BuyerForm &b = *mox_Chandlery_BuyerForm;
  // The money lies above the cap, so 5,999,999 + 1 just reaches 6,000,000 and the next good is
  // refused by the cap alone.
  zu_Role->Money = 7000000;
  b.ChooseRow(0);
  b.ChooseRow(1);
  EXPECT_EQ(b.Total, 6000000);
  b.ChooseRow(2);
  EXPECT_EQ(LastSystemText(), "你的金钱不足或购买金额超过6百万  此物品将不被列入");
  EXPECT_EQ(b.Total, 6000000);
  EXPECT_EQ(b.Goods[2].chosen, 0);
  // A refused purchase starts the choice again.
  ASSERT_TRUE(Serve188(29, std::string("\x01\x01") + U16(30001) + U16(0) + std::string(1, '\0')));
  EXPECT_EQ(LastSystemText(), "你的金钱不足, 购买失败");
  EXPECT_EQ(b.Goods[0].chosen, 0);
  EXPECT_EQ(b.Total, 0);
  EXPECT_EQ(b.PurchaseCount, 0);
  // A purchase the server made closes the view.
  ASSERT_TRUE(Serve188(28, ""));
  EXPECT_EQ(mox_Chandlery_BuyerForm, nullptr);
  EXPECT_EQ(LastSystemText(), "你已成功买入点选物品");
}

TEST_F(HouseStalls, TheKeeperPutsBagItemsOnSaleAndTakesThemBack) {
  InHouseOf(kOwn);
  ASSERT_TRUE(Serve188(24, Good(30001, 3, 1, 50)));
  ASSERT_NE(mox_ChandleryForm, nullptr);
  Tmox_ChandleryForm &k = *mox_ChandleryForm;
  EXPECT_TRUE(home().KeeperViewOpen);
  zu_Role->Bags[3] = {};
  // Cell 0 stays empty and cell 1 is filled; UsedCount is 2 because it must reach past the gap to
  // the item.
  zu_Role->Bags[3][1].ItemId = 30001;
  zu_Role->Bags[3][1].Value = 9;
  zu_Role->Bags[3][1].Extra = 2;
  zu_Role->UsedCount[3] = 2;
  k.ID = 3;
  k.TabClicked();
  k.BagImages[0]->LeftDown({}, 0, 0); // an empty cell offers nothing
  EXPECT_EQ(mox_InPutForm, nullptr);
  k.BagImages[1]->LeftDown({}, 0, 0);
  ASSERT_NE(mox_InPutForm, nullptr);
  EXPECT_EQ(home().InputMode, 5);
  EXPECT_EQ(home().SellValue, 9);
  mox_InPutForm->Editor->SetText("80");
  mox_InPutForm->Confirm();
  // The new good asks for entry 2, one past the single good on sale, followed by the item's own
  // id, value and quality and the typed price.
  EXPECT_EQ(Queued1(), Req(158, 21, std::string("\x02") + U16(30001) + U16(9) + "\x02" + U32(80)));
  ASSERT_TRUE(Serve188(26, std::string("\x01") + Good(30001, 9, 2, 80)));
  EXPECT_EQ(home().GoodsCount, 2);
  EXPECT_EQ(k.Goods[1].entryNumber, 2);
  // The table price is 10, looked up by id; the 80 is what the keeper asks.
  EXPECT_EQ(k.Goods[1].tablePrice, 10);
  ASSERT_TRUE(Serve188(26, std::string("\x02") + Good(30001, 9, 2, 80)));
  EXPECT_EQ(LastSystemText(), "设置贩卖物品失败");
  // Taking the first back renumbers the second.
  k.LeftDown({}, k.Left + 400, k.Top + 90);
  EXPECT_EQ(home().QuestionMode, 5);
  EXPECT_EQ(home().SellSlot, 1);
  ASSERT_TRUE(Serve188(27, std::string(1, '\x01')));
  EXPECT_EQ(home().GoodsCount, 1);
  EXPECT_EQ(k.Goods[0].entryNumber, 1);
  EXPECT_EQ(k.Goods[0].value, 9);
  // Thirty-one goods are no list.
  std::string many;
  // Thirty goods are the most a list may hold; the refused one leaves the present goods as they
  // are.
  for (int i = 0; i < 31; ++i)
    many += Good(30001, 0, 0, 1);
  EXPECT_FALSE(Serve188(24, many));
  EXPECT_EQ(home().GoodsCount, 1);
  k.CloseAndFree();
  EXPECT_FALSE(home().KeeperViewOpen);
  EXPECT_EQ(Queued1(), Req(158, 28));
}

// Both views of the stall show ten goods at a time: the row buttons scroll
// within the list, the thumb follows on its track and a dragged thumb picks
// the top row; a click on a shown name takes the row it shows.
TEST_F(HouseStalls, BothViewsScrollTheGoodsTenRowsAtATime) {
  std::string goods;
  for (int i = 0; i < 14; ++i)
    goods += Good(30001, static_cast<uint16_t>(i), 0, 100);
  const auto scroll = [](auto &w, int32_t trackTop, int32_t trackBottom) {
    w.ScrollUp();
    EXPECT_EQ(w.TopRow, 0);
    EXPECT_EQ(w.Thumb->Top, trackTop);
    // Fourteen goods with ten shown allow top rows 0 to 4, so six steps also try to go past the
    // end.
    for (int i = 0; i < 6; ++i)
      w.ScrollDown();
    EXPECT_EQ(w.TopRow, 4) << "the last good is on the last row";
    EXPECT_EQ(w.Thumb->Top, trackBottom);
    w.ScrollUp();
    EXPECT_EQ(w.TopRow, 3);
    // Integer division: the keeper's thumb stands at 109 + 201 * 3 / 4 = 259, the buyer's at 95 +
    // 200 * 3 / 4 = 245.
    EXPECT_EQ(w.Thumb->Top, trackTop + (trackBottom - trackTop) * 3 / 4);
    // A third of the track falls between rows 1 and 2: 67 of 201 pixels is 1.33 of the four steps,
    // which gives row 1.
    w.Thumb->SetTop(trackTop + (trackBottom - trackTop) / 3);
    w.ThumbMoved();
    EXPECT_EQ(w.TopRow, 1);
  };
  InHouseOf(kOwn);
  ASSERT_TRUE(Serve188(24, goods));
  ASSERT_NE(mox_ChandleryForm, nullptr);
  Tmox_ChandleryForm &k = *mox_ChandleryForm;
  scroll(k, 109, 310);
  // The second name shown is the third good.
  k.LeftDown({}, k.Left + 400, k.Top + 90 + 27);
  // SellSlot counts from 1: top row 1 plus the second line is index 2, hence 3.
  EXPECT_EQ(home().SellSlot, 3);
  k.CloseAndFree();
  mh().ProcessQueues();

  InHouseOf(200);
  // Each good costs 100; without money the click would be refused and the row not marked.
  zu_Role->Money = 1000;
  ASSERT_TRUE(Serve188(24, goods));
  ASSERT_NE(mox_Chandlery_BuyerForm, nullptr);
  Tmox_Chandlery_BuyerForm &b = *mox_Chandlery_BuyerForm;
  scroll(b, 95, 295);
  b.LeftDown({}, b.Left + 140, b.Top + 82 + 27);
  // ChosenRow counts from 0, unlike SellSlot, so the same third good is 2 here.
  EXPECT_EQ(b.ChosenRow, 2);
  EXPECT_EQ(b.Goods[2].chosen, 1);
}

// The keeper's bag cells and the buying stall's slots show their item's
// tooltip once the mouse has rested on them.
TEST_F(HouseStalls, BagCellsAndSlotsShowTheirTooltipOncePerRest) {
  InHouseOf(kOwn);
  ASSERT_TRUE(Serve188(17, Offer(1, 11002, 4, 40)));
  ASSERT_NE(mox_RegraterForm, nullptr);
  Tmox_FurnitureItemImage &slot = *mox_RegraterForm->SlotImages[0];
  {
    // The braces end this trace before the bag cell is tested, so a later failure is not labelled
    // with the slot.
    SCOPED_TRACE("buying stall slot");
    ExpectTooltipAfterRest(slot, 11002, [&] { slot.Paint(); });
  }
  ASSERT_TRUE(Serve188(24, Good(30001, 3, 1, 50)));
  ASSERT_NE(mox_ChandleryForm, nullptr);
  Tmox_ChandleryForm &k = *mox_ChandleryForm;
  zu_Role->Bags[3] = {};
  zu_Role->Bags[3][1].ItemId = 30001;
  zu_Role->UsedCount[3] = 2;
  k.ID = 3;
  k.TabClicked();
  Tmox_ItemImage &cell = *k.BagImages[1];
  SCOPED_TRACE("keeper's bag cell");
  ExpectTooltipAfterRest(cell, 30001, [&] { cell.Paint(); });
}

TEST_F(HouseStalls, BagCellsAnswerOnlyWhileTheKeepersViewIsOpen) {
  InHouseOf(kOwn);
  // The window is built directly, not by message 24, so the keeper's view does not count as open
  // and even the keeper of the house is refused.
  auto *k = new Tmox_ChandleryForm();
  k->BagImages[0]->LeftDown({}, 0, 0);
  EXPECT_EQ(LastSystemText(), "你不是贩卖摊主人 无法点选此栏位");
  delete k;
}

} // namespace
