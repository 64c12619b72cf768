/*
 * Checks the hero shop, from its table file to the buy and sell requests. A test writes a table
 * into the data root first, because OpenDotaStore reads it when the shop opens. The window then
 * fills its buy list from that table and its sell list from the own seat's six slots. The table
 * reader and the choice of file are also tested without a window.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "gui/kits/trav_grid.h"
#include "hero_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// A shop table with items in the given records (item 3000 + record, count
// 1, price 100 x record).
std::string ShopTable(std::initializer_list<int> records) {
  std::string t(kDotaThingFileSize, '\0');
  for (int k : records) {
    char *r = t.data() + kDotaThingRecord * static_cast<size_t>(k);
    SetU16LE(r, static_cast<uint16_t>(3000 + k));
    r[3] = 1;
    SetU32LE(r + 4, static_cast<uint32_t>(100 * k));
  }
  return t;
}

// Opens the battle screen and seats the own role before any shop, since gold and slots come from
// seat 1. Listed counts the buy cells that hold an item.
class HeroShop : public HeroBattleTest {
protected:
  void SetUp() override {
    HeroBattleTest::SetUp();
    Connect();
    OpenHeroBattleScreen();
    SeatTwo();
    Sent();
  }
  int Listed() {
    int n = 0;
    for (int k = 0; k < Vex_DotaStore->BuyList->CellCount(0); ++k)
      n += Vex_DotaStore->BuyList->Cell(0, k)->itemId != 0;
    return n;
  }
};

} // namespace

TEST_F(HeroShop, OnlyTheRecordsAtTheStartAreListed) {
  ASSERT_TRUE(WriteFileBytes(root->Folder() + "dat/dthing.tbl", ShopTable({0, 1, 2, 3, 4, 5, 6, 7, 8, 9})));
  OpenDotaStore(0);
  EXPECT_EQ(Vex_DotaStore->count, 10);
  EXPECT_EQ(Listed(), 10);
  Vex_DotaStore->Close();
  ASSERT_TRUE(WriteFileBytes(root->Folder() + "dat/dthing.tbl", ShopTable({1, 2, 3, 4, 5, 6, 7, 8, 9, 10})));
  OpenDotaStore(0);
  // Ten items are in the table, but record 0 is empty and record 10 lies behind the first ten, so
  // nine are shown.
  EXPECT_EQ(Listed(), 9);
}

TEST_F(HeroShop, AShortTableOpensNoShop) {
  ASSERT_TRUE(WriteFileBytes(root->Folder() + "dat/dthing.tbl", std::string(47999, '\0')));
  EXPECT_THROW(OpenDotaStore(0), EInOutError);
  // A failed opening leaves no half-built shop behind in the global pointer.
  EXPECT_EQ(Vex_DotaStore, nullptr);
}

TEST(HeroShopTables, AShortTableLeavesTheLastOneAndTooManyItemsAreRefused) {
  std::initializer_list<int> three = {0, 1, 2};
  EXPECT_EQ(ReadDotaThings(ShopTable(three)), 3);
  // The filler 0x11 would show up in the items if any of the short table were copied; the three
  // items read before must still be there.
  EXPECT_THROW(ReadDotaThings(std::string(kDotaThingFileSize - 1, '\x11')), EInOutError);
  EXPECT_EQ(DotaThings[1].item, 3001);
  EXPECT_EQ(DotaThings[3].item, 0);
  // 255 records with an item are listed; the 256th is more than the shop's
  // count byte holds.
  std::string full(kDotaThingFileSize, '\0');
  for (std::size_t k = 0; k < 256; ++k)
    SetU16LE(full.data() + kDotaThingRecord * k, 1);
  EXPECT_THROW(ReadDotaThings(full), EIntOverflow);
  SetU16LE(full.data() + kDotaThingRecord * 255, 0);
  EXPECT_EQ(ReadDotaThings(full), 255);
}

TEST_F(HeroShop, BuyingNeedsTheGoldAndAFreeSlot) {
  ASSERT_TRUE(WriteFileBytes(root->Folder() + "dat/dthing.tbl", ShopTable({5, 6})));
  TVex_DotaStore *s = OpenDotaStore(0);
  // Record 5 costs exactly 500 and record 6 costs 600, so the first can be bought and the second
  // not.
  HeroSeats[1].setGold(500);
  s->BuyItemClick(3005); // price 500
  EXPECT_EQ(Sent(), std::vector<std::string>{BytesOf({209, 3}) + U16(3005)});
  s->BuyItemClick(3006); // price 600
  EXPECT_EQ(LastLine(), "玩家身上无足够金额！");
  EXPECT_TRUE(Sent().empty());
  // With six full slots the purchase ends silently, with neither a request nor a line.
  for (int k = 1; k <= 6; ++k)
    HeroSeats[1].setItem(k, 1, 1);
  s->BuyItemClick(3005);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastLine(), "");
  // The shop opens on its buy side, where selling is refused; after SellTabClick it is the other
  // way round.
  s->SellItemClick(1, 1);
  EXPECT_EQ(LastLine(), "次区只许「卖」！");
  s->SellTabClick();
  s->BuyItemClick(3005);
  EXPECT_EQ(LastLine(), "次区只许「买」！");
  HeroSeats[1].setItem(3, 3005, 200);
  // The slot holds 200, but the list shows at most 199, and a click with that shown count still
  // finds slot 3.
  s->SellItemClick(3005, 199);
  EXPECT_EQ(Sent(), std::vector<std::string>{BytesOf({209, 13, 3}) + U16(3005)});
}

TEST_F(HeroShop, TheSellListFollowsTheOwnSlots) {
  ASSERT_TRUE(WriteFileBytes(root->Folder() + "dat/dthing.tbl", ShopTable({1})));
  HeroSeats[1].setItem(2, 3100, 4);
  TVex_DotaStore *s = OpenDotaStore(0);
  // Cells count from 0 and slots from 1, so slot 2 is cell 1. The item messages that follow change
  // the list while the shop is open.
  EXPECT_EQ(s->SellList->Cell(0, 1)->itemId, 3100);
  Hero(U8(26) + I32(kOwnId) + U8(2) + U16(0) + U8(0));
  EXPECT_EQ(s->SellList->Cell(0, 1)->itemId, 0);
  Hero(U8(26) + I32(kOwnId) + U8(4) + U16(3200) + U8(200));
  bool found = false;
  for (int k = 0; k < 6; ++k)
    found |= s->SellList->Cell(0, k)->itemId == 3200 && s->SellList->Cell(0, k)->value == 199;
  EXPECT_TRUE(found);
}

TEST(HeroShopTables, TheTableOfEachMap) {
  const struct {
    int32_t scene, kind;
    const char *file;
  } cases[] = {{17001, 0, "dat\\dthing.tbl"},  {17340, 0, "dat\\dthing.tbl"},  {17011, 0, "dat\\dthing2.tbl"},
               {17128, 3, "dat\\dthing4.tbl"}, {17129, 4, "dat\\dthing3.tbl"}, {17339, 5, "dat\\dthing5.tbl"},
               {17341, 6, "dat\\dthing6.tbl"}, {17004, 0, "dat\\dthing.tbl"}};
  for (const auto &c : cases)
    EXPECT_EQ(DotaThingFile(c.scene, c.kind), c.file) << c.scene;
}
