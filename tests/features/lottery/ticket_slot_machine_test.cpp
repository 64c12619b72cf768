// The ticket slot machine: where the reels stop for a prize, a prize without
// a line and one the machine does not hold, the slowing reels, the bonus
// draw of variant 4 and the ticket mode's pull.
#include <set>

#include "base/clock.h"
#include "base/le.h"
#include "data/tables/zu_itemtable.h"
#include "dispatch/world_messages_fixture.h"
#include "features/lottery/trav_laba.h"
#include "gui/manager/tzu_menuhandler.h"
#include "net/zu_commute.h"
#include "support/item_table_builders.h"

namespace zu::test {
namespace {

class TicketSlotMachine : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_Commute->ClearQueues();
    zu_ItemTable = std::make_unique<ItemTable>();
    AddItem(48015, "银票");
    AddItem(28312, "加码宝");
    // A ticket whose record names nine prizes and a no-line item.
    ItemTableRecord &t = AddItem(60001, "好运券");
    for (std::size_t i = 0; i < 9; ++i)
      t.setU16(472 + 2 * i, static_cast<uint16_t>(61000 + i));
    t.setU16(490, 61999);
  }
  void TearDown() override {
    if (Rav_Laba)
      delete Rav_Laba;
    zu_ItemTable.reset();
    WorldMessagesTest::TearDown();
  }
  static ItemTableRecord &AddItem(uint16_t id, const char *name) { return AddItemRecord(id, name); }
  // Runs the reels frame by frame until they stand.
  void Spin() {
    for (int i = 0; i < 20000 && !Rav_Laba->ResultShown; ++i) {
      zu_NowTime += 20;
      Rav_Laba->TickReels();
    }
  }
  void PullLever() { Rav_Laba->LeftDown({}, Rav_Laba->Left + Rav_Laba->Width + 20, Rav_Laba->Top + 50); }
};

TEST_F(TicketSlotMachine, AWonPrizeStopsEveryReelOnItsSymbol) {
  TRav_Laba::Open(1);
  TRav_Laba &m = *Rav_Laba;
  EXPECT_EQ(m.Title, "欢喜拉霸");
  Dispatch(190, Bytes().u8(16).u16(48015));
  ASSERT_TRUE(m.Spinning);
  EXPECT_FALSE(m.CloseButton->Visible);
  for (const TRav_Laba::TReel &reel : m.Reels) {
    const auto place = std::find(reel.Order.begin(), reel.Order.end(), 0) - reel.Order.begin();
    EXPECT_EQ(reel.StopCount, 45 + place + 1);
  }
  Spin();
  for (const TRav_Laba::TReel &reel : m.Reels) {
    EXPECT_TRUE(reel.Stopped);
    EXPECT_EQ(reel.SymbolCount, reel.StopCount);
    EXPECT_EQ(reel.Order[reel.Index], 0); // the prize's symbol is the one shown
    EXPECT_EQ(reel.Offset, 0);
  }
  EXPECT_EQ(LastSystem(), "获得银票");
  EXPECT_EQ(m.StateText, "获得银票");
  EXPECT_TRUE(m.CloseButton->Visible);
}

TEST_F(TicketSlotMachine, NoLinePrizesAndStrangersStopOnThreeSymbols) {
  for (uint16_t item : {uint16_t{40332}, uint16_t{12345}}) {
    SCOPED_TRACE(item);
    TRav_Laba::Open(1);
    Rav_Laba->ShowResult(item);
    std::set<uint8_t> shown;
    for (const TRav_Laba::TReel &reel : Rav_Laba->Reels) {
      ASSERT_GE(reel.StopCount, 46);
      ASSERT_LE(reel.StopCount, 54);
      shown.insert(reel.Order[static_cast<std::size_t>(reel.StopCount - 46)]);
    }
    EXPECT_EQ(shown.size(), 3u);
    delete Rav_Laba;
  }
}

TEST_F(TicketSlotMachine, ReelsSlowDownTowardsTheEnd) {
  struct Case {
    uint16_t count;
    uint8_t step;
  };
  for (const Case &c : {Case{1, 10}, Case{3, 10}, Case{4, 20}, Case{9, 30}, Case{12, 40}, Case{13, 50}, Case{41, 50},
                        Case{42, 40}, Case{45, 30}, Case{48, 20}, Case{51, 10}, Case{54, 10}, Case{55, 50}})
    EXPECT_EQ(TRav_Laba::SetReelSpeed(c.count), c.step) << c.count;
}

TEST_F(TicketSlotMachine, BonusDrawOfVariantFourNeedsNoRequest) {
  TRav_Laba::Open(4);
  PullLever();
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Requests()[0], std::string("\x31\x88", 2));
  Dispatch(189, Bytes().u8(72).u16(28312));
  EXPECT_EQ(Rav_Laba->BonusItem, 28312);
  Rav_Laba->ShowResult(48015);
  Spin();
  EXPECT_EQ(Rav_Laba->Title, "拉霸加码送");
  EXPECT_TRUE(Rav_Laba->Ready);
  EXPECT_EQ(Rav_Laba->Prizes[0].Code, 28312);
  PullLever(); // spins at once on the pending bonus
  EXPECT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Rav_Laba->BonusItem, 0);
  EXPECT_TRUE(Rav_Laba->Spinning);
  Spin();
  EXPECT_EQ(LastSystem(), "获得加码宝");
}

TEST_F(TicketSlotMachine, ClosingWithAPendingBonusAnnouncesIt) {
  TRav_Laba::Open(4);
  Rav_Laba->SetBonusItem(28312);
  TRav_Laba::CloseAndFree();
  EXPECT_FALSE(Rav_Laba);
  EXPECT_EQ(LastSystem(), "获得加码宝");
  zu_MenuHandler->ProcessQueues();
}

TEST_F(TicketSlotMachine, TicketModeTakesItsPrizesFromTheTicket) {
  TRav_Laba::Open(60001);
  TRav_Laba &m = *Rav_Laba;
  EXPECT_EQ(m.Variant, TRav_Laba::kTicketMode);
  EXPECT_EQ(m.Title, "好运券");
  EXPECT_EQ(m.Prizes[8].Code, 61008);
  EXPECT_TRUE(m.IsNoLinePrize(61999));
  PullLever();
  EXPECT_EQ(LastSystem(), "拉霸券不足!");
  zu_Role->AddItem(60001, 0, 0, 0);
  PullLever();
  ASSERT_EQ(Requests().size(), 1u);
  EXPECT_EQ(Requests()[0], std::string("\xA2\x32\x61\xEA", 4));
}

// The event's variant 5 closes at the lever while the server's slot-event
// flag (189/62) is on; without it the lever stays with the window.
TEST_F(TicketSlotMachine, TheEventVariantClosesWhileTheSlotEventFlagIsOn) {
  TRav_Laba::Open(5);
  zu_Role->SlotFreePlay = 0;
  PullLever();
  EXPECT_NE(Rav_Laba, nullptr);
  zu_Role->SlotFreePlay = 1;
  PullLever();
  EXPECT_EQ(Rav_Laba, nullptr);
  EXPECT_TRUE(Requests().empty());
}

} // namespace
} // namespace zu::test
