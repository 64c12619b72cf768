// The portable stalls' messages (message 189 sub-codes 21..33 and 41..60):
// the stock, the bag, the lines and the J stall's flag and timers.
#include <cstring>
#include <limits>
#include <string>
#include <utility>

#include "economy_fixture.h"
#include "features/sea/trav_itemnpcmanager.h"
#include "features/trade/stall_prices.h"
#include "support/trace_capture.h"
#include "world/map/zu_gditem.h"
#include "world/role/zu_role_stallstate.h"

using namespace zu;
using namespace zu::test;

namespace {

class StallMessages : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    zu_OwnStall = TOwnStallState{};
    w_StallCtrl.Pending.clear();
    j_StallCtrl.Pending.clear();
  }
  void TearDown() override {
    FreeItemNpcManager();
    w_StallCtrl.Pending.clear();
    j_StallCtrl.Pending.clear();
    EconomyMessagesTest::TearDown();
  }
  bool M189(int sub, const Bytes &b) { return Dispatch(189, Bytes().u8(sub).raw(b)); }
  const TStallEntry *Stock(uint16_t id, uint16_t value) {
    const int32_t at = zu_Role->IndexOfStallItem(static_cast<int16_t>(id), static_cast<int16_t>(value));
    return at < 0 ? nullptr : &zu_Role->StallStock[at];
  }
};

TEST_F(StallMessages, MovingGoodsInAndOutOfBothStalls) {
  for (const int base : {20, 40}) {
    SCOPED_TRACE(base);
    Give(kHerb, 1, 0, 5);
    ASSERT_TRUE(M189(base + 2, Bytes().u16(kHerb).u16(1).u8(0).u16(3)));
    EXPECT_EQ(LastSystem(), "已将3个草药放入随身摊");
    EXPECT_EQ(Count(kHerb), 2);
    ASSERT_NE(Stock(kHerb, 1), nullptr);
    EXPECT_EQ(Stock(kHerb, 1)->Count, 3);
    ASSERT_TRUE(M189(base + 3, Bytes().u16(kHerb).u16(1).u8(0).u16(3)));
    EXPECT_EQ(LastSystem(), "已将3个草药放入身上");
    EXPECT_EQ(Count(kHerb), 5);
    EXPECT_EQ(Stock(kHerb, 1), nullptr);
    zu_Role->RemoveItems(kHerb, 1, 0, 0, 5);
  }
}

// A server's count costs at most what the bag holds: taking 65,535 pieces
// back into a full bag stops at the first refused one and says so once.
TEST_F(StallMessages, TakingBackIntoAFullBagIsRefusedOnce) {
  TraceCapture trace;
  while (zu_Role->AddItem(kHerb, 1, 0, 0) == 1) {
  }
  const int full = Count(kHerb);
  ASSERT_TRUE(M189(23, Bytes().u16(kHerb).u16(1).u8(0).u16(65535)));
  EXPECT_EQ(Count(kHerb), full);
  EXPECT_EQ(trace.Count("TakenBack(AddItem refused)"), 1);
}

TEST_F(StallMessages, ASaleForItemsKeepsThePaymentInTheStall) {
  TStallEntry e;
  e.ItemId = static_cast<int16_t>(kSword);
  e.Value = 70;
  e.Count = 5;
  e.Price1 = kHerb;
  e.Price2 = 3;
  zu_Role->PutStallItem(e);
  ASSERT_TRUE(M189(29, Bytes().u8(1).u16(kSword).u16(70).u16(2)));
  EXPECT_EQ(Stock(kSword, 70)->Count, 3);
  ASSERT_NE(Stock(kHerb, 0), nullptr);
  EXPECT_EQ(Stock(kHerb, 0)->Count, 6);
  // The own purchase.
  ASSERT_TRUE(M189(49, Bytes().u8(2).u16(kHerb).u16(1).u16(2)));
  EXPECT_EQ(LastSystem(), "购买2个草药成功");
  EXPECT_EQ(Count(kHerb), 2);
  ASSERT_TRUE(M189(49, Bytes().u8(2).u16(kHerb).u16(1).u16(0)));
  EXPECT_EQ(LastSystem(), "购买失败");
}

TEST_F(StallMessages, PriceAnswersKeepOrDropThePendingEdit) {
  TStallEntry e;
  e.ItemId = static_cast<int16_t>(kSword);
  e.Value = 70;
  e.Count = 1;
  zu_Role->PutStallItem(e);
  w_StallCtrl.AddPendingPrice(kSword, 70, 0, 0, 900);
  ASSERT_TRUE(M189(24, Bytes().u16(kSword).u16(70).u8(3)));
  EXPECT_EQ(w_StallCtrl.Pending.size(), 1u);
  EXPECT_EQ(Stock(kSword, 70)->Price3, 0u);
  ASSERT_TRUE(M189(24, Bytes().u16(kSword).u16(70).u8(1)));
  EXPECT_EQ(LastSystem(), "变更价格成功");
  EXPECT_EQ(Stock(kSword, 70)->Price3, 900u);
  EXPECT_TRUE(w_StallCtrl.Pending.empty());
}

// Each stall answers from its own list: a W answer neither takes nor drops
// a J price, and two J prices of the same goods apply in the order sent.
TEST_F(StallMessages, EachStallKindAnswersFromItsOwnPendingList) {
  TStallEntry e;
  e.ItemId = static_cast<int16_t>(kSword);
  e.Value = 70;
  e.Count = 1;
  zu_Role->PutStallItem(e);
  j_StallCtrl.AddPendingPrice(kSword, 70, 0, 0, 111);
  j_StallCtrl.AddPendingPrice(kSword, 70, 0, 0, 222);
  ASSERT_TRUE(M189(24, Bytes().u16(kSword).u16(70).u8(1)));
  EXPECT_EQ(Stock(kSword, 70)->Price3, 0u);
  EXPECT_EQ(j_StallCtrl.Pending.size(), 2u);
  ASSERT_TRUE(M189(44, Bytes().u16(kSword).u16(70).u8(1)));
  EXPECT_EQ(Stock(kSword, 70)->Price3, 111u);
  ASSERT_TRUE(M189(44, Bytes().u16(kSword).u16(70).u8(2)));
  EXPECT_EQ(LastSystem(), "变更价格失败");
  EXPECT_EQ(Stock(kSword, 70)->Price3, 111u);
  EXPECT_TRUE(j_StallCtrl.Pending.empty());
}

TEST_F(StallMessages, TalkLinesAndTheirAnswers) {
  ASSERT_TRUE(M189(25, Bytes().u8(2).u8(0)));
  EXPECT_EQ(LastSystem(), "设定第2句对话");
  ASSERT_TRUE(M189(45, Bytes().u8(2).u8(1)));
  EXPECT_EQ(LastSystem(), "设定第2句对话成功");
  ASSERT_TRUE(M189(31, Bytes().u8(3).u8(4).raw("便宜").u8(1).u8(2).raw("快")));
  EXPECT_EQ(zu_OwnStall.TalkLines[2], "便宜");
  EXPECT_EQ(zu_OwnStall.TalkLineCount, 2);
  EXPECT_FALSE(M189(31, Bytes().u8(6).u8(1).raw("x")));
}

TEST_F(StallMessages, TheJStallsFlagAndTimers) {
  // Removal of the own stall clears the J flag; the W form leaves it.
  zu_OwnStall.JOpen = 1;
  ASSERT_TRUE(M189(27, Bytes().i32(kOwnId)));
  EXPECT_EQ(zu_OwnStall.JOpen, 1);
  ASSERT_TRUE(M189(47, Bytes().i32(kOwnId)));
  EXPECT_EQ(zu_OwnStall.JOpen, 0);
  ASSERT_TRUE(M189(56, Bytes()));
  EXPECT_EQ(zu_OwnStall.JOpen, 1);
  ASSERT_TRUE(M189(55, Bytes().i32(600)));
  EXPECT_EQ(zu_OwnStall.TimerB.Seconds, 600);
  EXPECT_EQ(zu_OwnStall.TimerB.State, 2);
  ASSERT_TRUE(M189(58, Bytes()));
  EXPECT_EQ(zu_OwnStall.TimerB.State, 1);
  ASSERT_TRUE(M189(57, Bytes().u8(2)));
  EXPECT_EQ(zu_OwnStall.TimerA.State, 2);
  ASSERT_TRUE(M189(53, Bytes().i32(4321)));
  EXPECT_EQ(zu_OwnStall.JMoney, 4321);
  ASSERT_TRUE(M189(33, Bytes().u16(12).i32(99)));
  EXPECT_EQ(zu_OwnStall.Level, 12);
  // 59 and 60 change nothing.
  const TOwnStallState before = zu_OwnStall;
  ASSERT_TRUE(M189(59, Bytes().u8(1)));
  ASSERT_TRUE(M189(60, Bytes().u8(1)));
  EXPECT_EQ(zu_OwnStall.JMoney, before.JMoney);
}

// The J period in days (a double) becomes whole seconds, clamped so that a
// broken or huge value cannot overflow; four bytes are seconds already.
TEST_F(StallMessages, TheJPeriodInDaysIsClampedToSeconds) {
  const auto days = [](double d) {
    std::string b(8, '\0');
    std::memcpy(b.data(), &d, 8);
    return b;
  };
  const std::pair<std::string, int32_t> cases[] = {
      {days(1.5), 129600},
      {days(-0.25), -21600},
      {days(1e12), std::numeric_limits<int32_t>::max()},
      {days(-1e12), std::numeric_limits<int32_t>::min()},
      {days(std::numeric_limits<double>::quiet_NaN()), 0},
      {days(std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::max()},
      {Bytes().i32(600), 600},
  };
  for (const auto &[payload, seconds] : cases) {
    ASSERT_TRUE(M189(54, Bytes().raw(payload)));
    EXPECT_EQ(zu_OwnStall.TimerA.Seconds, seconds);
  }
}

// At most five own hawking lines; a message with more is dropped whole.
TEST_F(StallMessages, MoreThanFiveOwnLinesAreDropped) {
  Bytes six;
  for (int i = 0; i < 6; ++i)
    six.u8(1 + i % 5).u8(1).raw("x");
  zu_OwnStall.TalkLines[0] = "keep";
  EXPECT_FALSE(M189(31, six));
  EXPECT_EQ(zu_OwnStall.TalkLines[0], "keep");
}

TEST_F(StallMessages, StallsOnTheMapCheckTheirKindAndLines) {
  // A character not on the map, then one who is: both records are read.
  Other(600, 10, 10);
  Bytes b;
  b.i32(599).u8(3).u8(0).u8(1).raw("abc").u8(1).u8(2).raw("hi");
  b.i32(600).u8(4).u8(0).u8(0).u8(0);
  b.raw(std::string(9, '\0'));
  ASSERT_TRUE(M189(26, b));
  EXPECT_FALSE(M189(26, Bytes().i32(600).u8(11).u8(0).u8(0).u8(0).raw(std::string(9, '\0'))));
  EXPECT_FALSE(M189(26, Bytes().i32(600).u8(1).u8(0).u8(0).u8(6).raw(std::string(9, '\0'))));
  // The J form sets the own flag for the own stall.
  zu_OwnStall.JOpen = 0;
  Bytes j;
  j.i32(kOwnId).i32(100).i32(200).u8(10).u8(1).u8(0).u8(0).u8(0);
  ASSERT_TRUE(M189(46, j));
  EXPECT_EQ(zu_OwnStall.JOpen, 1);
}

TEST_F(StallMessages, StallsOnTheMapBecomePlacedObjectsAndGoAgain) {
  // A W stall stands at its owner's place with the kind's caption colour.
  Tzu_Man *seller = &Other(600, 300, 400);
  Bytes w;
  w.i32(600).u8(2).u8(9).u8(1).u8(1).u16(kHerb).u8(1).u8(2).raw("hi");
  ASSERT_TRUE(M189(26, w));
  ASSERT_NE(Rav_ItemNpcManager, nullptr);
  TRav_ItemNpcManager &m = *Rav_ItemNpcManager;
  const TRav_ItemNpc *stall = m.ObjectAt(m.IndexOfObject(600, mokStall));
  ASSERT_NE(stall, nullptr);
  EXPECT_EQ(seller->StallX, 300);
  EXPECT_EQ(seller->StallY, 400);
  EXPECT_EQ(seller->StallTextColour, 0x001F);
  EXPECT_EQ(seller->StallLines[0], "hi");
  EXPECT_NE(seller->StallFlags & 0x08, 0);
  // Its hawking lines hang its signboard; a stall without lines hangs none.
  EXPECT_EQ(seller->StallSign, 1);
  Tzu_Man *quiet = &Other(601, 200, 400);
  ASSERT_TRUE(M189(26, Bytes().i32(601).u8(1).u8(0).u8(1).u8(1).u16(kHerb).u8(0)));
  EXPECT_NE(quiet->StallFlags & 0x08, 0);
  EXPECT_EQ(quiet->StallSign, 0);
  // A J stall of the own character carries its place, lines and colour.
  Bytes j;
  j.i32(kOwnId).i32(500).i32(600).u8(10).u8(1).u8(0).u8(1).u8(3).raw("buy").u8(2).raw("me");
  ASSERT_TRUE(M189(46, j));
  const TRav_ItemNpc *own = m.ObjectAt(m.IndexOfObject(kOwnId, mokStall));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->AdLines[0], "buy");
  EXPECT_EQ(own->AdCount, 1);
  EXPECT_EQ(own->TextColour, 0x042D);
  EXPECT_EQ(own->OwnerName, "me");
  EXPECT_EQ(zu_OwnStall.JOpen, 1);
  // Removal takes both objects, the seller's flag and the own flag.
  ASSERT_TRUE(M189(27, Bytes().i32(600)));
  ASSERT_TRUE(M189(47, Bytes().i32(kOwnId)));
  EXPECT_LT(m.IndexOfObject(600, mokStall), 0);
  EXPECT_LT(m.IndexOfObject(kOwnId, mokStall), 0);
  EXPECT_EQ(seller->StallFlags & 0x08, 0);
  EXPECT_EQ(zu_OwnStall.JOpen, 0);
}

TEST_F(StallMessages, ASoldGoodLeavesTheOwnersStallOnTheGround) {
  zu_GdItemManager = std::make_unique<Tzu_GdItemManager>();
  Tzu_GdItemManager &g = *zu_GdItemManager;
  g.AddKeyedItem(kHerb, 1, 23, 600, 0, 10, 10); // slot 3
  g.AddKeyedItem(kHerb, 1, 24, 600, 0, 11, 10); // slot 4
  ASSERT_TRUE(M189(30, Bytes().i32(600).u8(3)));
  EXPECT_LT(g.FindKeyed(600, 3), 0);
  EXPECT_GE(g.FindKeyed(600, 4), 0);
  ASSERT_TRUE(M189(50, Bytes().i32(600).u8(9))); // no such good: nothing goes
  EXPECT_GE(g.FindKeyed(600, 4), 0);
  zu_GdItemManager.reset();
}

} // namespace
