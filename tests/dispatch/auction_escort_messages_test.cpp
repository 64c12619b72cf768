// The auction house and the escort agency through the dispatcher: lots,
// outcomes that release or take the reserved items, bids and lot states;
// job items, rewards, waiting goods and job lists.
#include "economy_fixture.h"
#include "features/social/tqi_bodygaurdforms.h"
#include "features/social/tqi_bodygaurdhandle.h"
#include "features/trade/tqi_sellshandle.h"
#include "features/trade/tqi_sellsmainform.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr int32_t kSeller = 200002;

class AuctionMessages : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    Known(kSeller, "阿青");
    zu_Role->Money = 1000;
    QI_SellsHandle = std::make_unique<TQI_SellsHandle>();
  }
  void TearDown() override {
    // Closed as the player closes the auction: the handle alone leaves its
    // window behind, which a later test of the same program then finds.
    TQI_SellsMainForm::CloseAuction();
    zu_StageCtrl->auctionClosedByBattle = 0;
    EconomyMessagesTest::TearDown();
  }
  static Bytes Lot(int channel, int32_t seller, int32_t price) {
    return Bytes().u8(channel).u16(kSword).u16(90).u8(3).u8(0).i32(seller).u8(2).i32(price);
  }
  static std::string Outcome(int kind, int count, int32_t money = 1500) {
    return Bytes().u8(kind).u8(2).u16(kHerb).u16(1).u8(0).u8(count).i32(money).i32(0);
  }
};

TEST_F(AuctionMessages, ALotIsStoredWithItsFurtherItems) {
  TChanelInfo &lot = QI_SellsHandle->ChannelOf(2);
  lot.Queue[4].ItemId = 7; // an old record is cleared first
  ASSERT_TRUE(Dispatch(55, Lot(2, kSeller, 800).u16(kCoat).u16(1).u8(4).u8(5)));
  EXPECT_EQ(lot.Offer.ItemId, kSword);
  EXPECT_EQ(lot.Offer.Name, "长剑");
  EXPECT_EQ(lot.Offer.Quality, 3);
  EXPECT_EQ(lot.Bidder, "阿青");
  EXPECT_EQ(lot.Status, 2);
  EXPECT_EQ(lot.Price, 800);
  EXPECT_EQ(lot.Queue[0].ItemId, kCoat);
  EXPECT_EQ(lot.Queue[0].Name, "布衣");
  EXPECT_EQ(lot.Queue[0].OfferByte, 5);
  EXPECT_EQ(lot.Queue[4].ItemId, 0);

  // Only the 15-byte first item; an unknown seller leaves the name empty.
  ASSERT_TRUE(Dispatch(55, Lot(2, 5, 10)));
  EXPECT_EQ(lot.Bidder, "");
  EXPECT_EQ(lot.Queue[0].ItemId, 0);

  // A sixth further item is a range error; the five stored stay.
  Bytes six = Lot(2, kSeller, 10);
  for (int i = 0; i < 6; ++i)
    six.u16(kHerb).u16(1).u8(0).u8(0);
  EXPECT_FALSE(Dispatch(55, six));
  EXPECT_EQ(lot.Queue[4].ItemId, kHerb);

  for (int channel : {0, 5})
    EXPECT_FALSE(Dispatch(55, Lot(channel, kSeller, 10)));
  QI_SellsHandle.reset();
  EXPECT_TRUE(Dispatch(55, Lot(9, kSeller, 10))); // no handle: ignored
}

TEST_F(AuctionMessages, OutcomesReleaseOrTakeTheReservedItems) {
  const struct {
    int kind;
    const char *line;
    int reservedAfter, freeAfter;
    uint32_t moneyAfter;
  } cases[] = {
      {1, "您的草药已经列入第2拍卖频道", 3, 0, 1000},
      {2, "该频道的拍卖物品已满", 1, 2, 1000},
      {3, "您的钱不够喔", 1, 2, 1000},
      {4, "您的草药已经拍卖成功", 1, 0, 1500},
      {5, "拍卖失败", 1, 2, 1000},
      {6, "拍卖失败您的物品将存放于镖局", 1, 0, 1000},
      {7, "拍卖失败", 1, 0, 1000},
      {8, "您的草药将在第2频道拍卖", 3, 0, 1000},
      {9, "您已经成功买到草药", 3, 2, 1500},
      {10, "您已经成功买到草药您的物品将存放于镖局", 3, 0, 1500},
      {11, "您已经成功买到", 3, 0, 1500},
      {12, "", 3, 0, 1000},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.kind);
    zu_Role->ClearItems();
    zu_Role->Money = 1000;
    Give(kHerb, 1, 0, 3, TQI_SellsHandle::kReservedState);
    note->systemLines.clear();
    ASSERT_TRUE(Dispatch(56, Outcome(c.kind, 2)));
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_EQ(Count(kHerb, TQI_SellsHandle::kReservedState), c.reservedAfter);
    EXPECT_EQ(Count(kHerb, 0), c.freeAfter);
    EXPECT_EQ(zu_Role->Money, c.moneyAfter);
  }
}

TEST_F(AuctionMessages, ASoldLotEndsAnAuctionClosedByABattle) {
  Give(kHerb, 1, 0, 3, TQI_SellsHandle::kReservedState);
  ASSERT_TRUE(Dispatch(56, Outcome(4, 3)));
  EXPECT_EQ(Count(kHerb, TQI_SellsHandle::kReservedState), 0);
  EXPECT_NE(QI_SellsHandle, nullptr); // no battle: the auction stays
  zu_StageCtrl->auctionClosedByBattle = 1;
  ASSERT_TRUE(Dispatch(56, Outcome(7, 0)));
  EXPECT_EQ(QI_SellsHandle, nullptr);
  EXPECT_EQ(zu_StageCtrl->auctionClosedByBattle, 0);
}

TEST_F(AuctionMessages, BidsAndLotStates) {
  // A bid on a channel never filled is stored all the same.
  ASSERT_TRUE(Dispatch(58, Bytes().i32(kSeller).u8(3).i32(900)));
  TChanelInfo &lot = QI_SellsHandle->ChannelOf(3);
  EXPECT_EQ(lot.Bidder, "阿青");
  EXPECT_EQ(lot.Price, 900);
  EXPECT_EQ(lot.Status, 0);
  ASSERT_TRUE(Dispatch(58, Bytes().i32(777).u8(3).i32(1900))); // unknown bidder: no name
  EXPECT_EQ(lot.Bidder, "");
  EXPECT_EQ(lot.Price, 1900);
  EXPECT_FALSE(Dispatch(58, Bytes().i32(kSeller).u8(5).i32(900)));

  ASSERT_TRUE(Dispatch(60, Bytes().u8(3).u8(4)));
  EXPECT_EQ(lot.Status, 4);
  zu_StageCtrl->auctionClosedByBattle = 1;
  ASSERT_TRUE(Dispatch(60, Bytes().u8(3).u8(6)));
  EXPECT_EQ(lot.Status, 4);
  EXPECT_FALSE(Dispatch(60, Bytes().u8(0).u8(6)));
}

class EscortMessages : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    zu_Role->Money = 1000;
    zu_Role->Fame = 10;
    zu_Role->JianghuExp = 20;
  }
  void TearDown() override {
    QI_BodyGaurdHandle.reset();
    QI_PostOfficeHandle.reset();
    // The goods and job windows the messages opened.
    delete QI_BodyGaurdReciveObjForm;
    delete QI_BodyGaurdListCanSendForm;
    EconomyMessagesTest::TearDown();
  }
};

TEST_F(EscortMessages, JobItemsComeAndGo) {
  ASSERT_TRUE(Dispatch(71, Bytes().u16(kLetter).u16(1).u8(0)));
  EXPECT_EQ(Count(kLetter), 1);
  EXPECT_EQ(LastSystem(), "获得打工物品警告函");

  QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>();
  ASSERT_TRUE(Dispatch(76, Bytes().u16(kHerb).u16(1).u8(0).i32(400)));
  EXPECT_EQ(Count(kHerb), 1);
  EXPECT_EQ(zu_Role->Money, 400u);
  EXPECT_EQ(QI_BodyGaurdHandle, nullptr);
  EXPECT_EQ(LastSystem(), "获得打工物品草药");
}

TEST_F(EscortMessages, TheRewardTakesTheJobItemAndShowsTheDifferences) {
  // Without any handle the lines and values still come.
  ASSERT_TRUE(Dispatch(72, Bytes().i32(1500).i32(15).i32(40)));
  ASSERT_GE(note->systemLines.size(), 3u);
  const auto lines = SystemLines();
  EXPECT_EQ(lines[lines.size() - 3], "获得金钱500");
  EXPECT_EQ(lines[lines.size() - 2], "获得江湖历练-5");
  EXPECT_EQ(lines[lines.size() - 1], "获得名声30");
  EXPECT_EQ(zu_Role->Money, 1500u);
  EXPECT_EQ(zu_Role->JianghuExp, 15u);
  EXPECT_EQ(zu_Role->Fame, 40u);

  Give(kLetter, 1, 0);
  Give(kHerb, 1, 0);
  QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>();
  QI_BodyGaurdHandle->JobItem = {kLetter, 1, 0};
  QI_PostOfficeHandle = std::make_unique<TQI_PostOfficeHandle>();
  QI_PostOfficeHandle->JobItem = {kHerb, 1, 0};
  ASSERT_TRUE(Dispatch(72, Bytes().i32(1500).i32(15).i32(40)));
  EXPECT_EQ(Count(kLetter), 0);
  EXPECT_EQ(Count(kHerb), 0);
  EXPECT_EQ(QI_BodyGaurdHandle, nullptr);
  EXPECT_EQ(QI_PostOfficeHandle, nullptr);
  EXPECT_FALSE(Dispatch(72, Bytes().i32(-1).i32(15).i32(40)));
}

TEST_F(EscortMessages, WaitingGoodsAreListedWithPaddedNames) {
  EXPECT_TRUE(Dispatch(73, Bytes().u8(2).raw("AB").u16(kHerb).u16(1).u8(0))); // no handle
  QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>();
  const std::string ten = "0123456789", eleven = "0123456789A";
  // The third record is cut: it is dropped and the two before are listed.
  ASSERT_TRUE(Dispatch(
      73,
      Bytes().u8(10).raw(ten).u16(kHerb).u16(1).u8(0).u8(11).raw(eleven).u16(kSword).u16(9).u8(80).u8(3).raw("AB")));
  TQI_BodyGaurdHandle &escort = *QI_BodyGaurdHandle;
  ASSERT_EQ(escort.Goods.size(), 2u);
  EXPECT_EQ(escort.Goods[1].Sender, eleven);
  EXPECT_EQ(escort.GoodsShown[0], "草药" + std::string(21, ' ') + ten);
  EXPECT_EQ(escort.GoodsShown[1], "长剑" + std::string(21, ' ') + "0123456789..");
  // An item name of 25 bytes or more is followed directly by the sender.
  EXPECT_EQ(GoodsLine(std::string(25, 'x'), "ab"), std::string(25, 'x') + "ab");
  EXPECT_EQ(GoodsLine(std::string(24, 'x'), "ab"), std::string(24, 'x') + " ab");
}

TEST_F(EscortMessages, ConsignedGoodsAndCollectedGoods) {
  Known(200002, "阿青");
  own->Player = &Known(kOwnId, "少侠");
  ASSERT_TRUE(Dispatch(74, Bytes().i32(200002).u16(1).raw("abc").i32(300)));
  EXPECT_EQ(zu_Role->Money, 300u);
  EXPECT_EQ(LastSystem(), "阿青托镖给您");
  note->systemLines.clear();
  ASSERT_TRUE(Dispatch(74, Bytes().i32(kOwnId).u16(1).raw("abc").i32(200)));
  ASSERT_TRUE(Dispatch(74, Bytes().i32(200002).u16(0).raw("abc").i32(100)));
  EXPECT_TRUE(note->systemLines.empty());
  EXPECT_EQ(zu_Role->Money, 100u);

  ASSERT_TRUE(Dispatch(75, Bytes().u16(kHerb).u16(1).u8(0).u16(kSword).u16(90).u8(80)));
  EXPECT_EQ(Count(kHerb), 1);
  EXPECT_EQ(Count(kSword), 1);
  EXPECT_EQ(LastSystem(), "您已成功领取物品");
}

TEST_F(EscortMessages, JobListsGoToTheirHandle) {
  ASSERT_TRUE(Dispatch(77, Bytes().u8(1).i32(500))); // no post office: ignored
  QI_PostOfficeHandle = std::make_unique<TQI_PostOfficeHandle>();
  QI_BodyGaurdHandle = std::make_unique<TQI_BodyGaurdHandle>();
  ASSERT_TRUE(Dispatch(77, Bytes().u8(1).i32(1000).i32(1001)));
  EXPECT_EQ(QI_PostOfficeHandle->JobListShown, (std::vector<std::string>{"报酬 1000 元的工作", "报酬1001 元的工作"}));
  ASSERT_TRUE(Dispatch(77, Bytes().u8(4).i32(7)));
  EXPECT_EQ(QI_BodyGaurdHandle->JobRewards, std::vector<int32_t>{7});
  ASSERT_TRUE(Dispatch(77, Bytes().u8(7).i32(9)));
  EXPECT_EQ(QI_BodyGaurdHandle->JobRewards, std::vector<int32_t>{7});
  // A post job item carried in bag 3 keeps the list closed.
  zu_Role->Bags[3][zu_Role->UsedCount[3]++] = TRoleItemEntry{47162, 1, 0, 1, 0, 0};
  ASSERT_TRUE(Dispatch(77, Bytes().u8(1).i32(5)));
  EXPECT_EQ(QI_PostOfficeHandle->JobListShown.size(), 2u);
  EXPECT_EQ(LastSystem(), "您的身上已经有打工物品");
}

} // namespace
