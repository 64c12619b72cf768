// The NPC shop through the dispatcher: the stock, the prices that open the
// window, purchases and sales that keep money and bags in step.
#include "economy_fixture.h"
#include "features/services/tdul_store.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/commands/zu_commandform.h"
#include "scene/zu_scene.h"

using namespace zu;
using namespace zu::test;

namespace {

class ShopMessages : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    ActiveStore = std::make_unique<TDul_Store>();
    zu_Role->Money = 1000;
  }
  void TearDown() override {
    FreeStoreWindows();
    EconomyMessagesTest::TearDown();
  }
  static Bytes Goods(Bytes b, uint16_t id, uint16_t value, int32_t price) { return b.u16(id).u16(value).i32(price); }
};

TEST_F(ShopMessages, GoodsAreKeptWholeRecordsOnly) {
  const struct {
    const char *name;
    std::string payload;
    int32_t count;
    const char *line;
  } cases[] = {
      {"status only", Bytes().u8(0), 0, nullptr},
      {"one record and a cut one", Goods(Bytes().u8(0), kSword, 1, 120).raw(std::string(7, '\1')), 1, nullptr},
      {"price 0 not counted", Goods(Goods(Bytes().u8(0), kSword, 1, 0), kCoat, 1, 30), 1, nullptr},
      {"prices changing", Goods(Bytes().u8(1), kSword, 1, 120), 0, "物价更改中,无法交易"},
      {"good and evil", Goods(Bytes().u8(2), kSword, 1, 120), 0, "善恶度不符,无法交易"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    ActiveStore = std::make_unique<TDul_Store>();
    note->systemLines.clear();
    EXPECT_TRUE(Dispatch(9, c.payload));
    EXPECT_EQ(ActiveStore->StockCount, c.count);
    EXPECT_EQ(LastSystem(), c.line ? c.line : "");
  }
  EXPECT_EQ(ActiveStore->Stock[0].ItemId, 0); // the refusal stored nothing
  EXPECT_FALSE(Dispatch(9, ""));
  EXPECT_FALSE(Dispatch(9, Goods(Bytes().u8(0), kSword, 1, -5))); // a negative price
}

// The stock keeps its first 200 entries; later ones, in this message or the
// next, are refused.
TEST_F(ShopMessages, AFullStockKeepsItsFirst200Entries) {
  Bytes b;
  b.u8(0);
  for (int i = 0; i < 201; ++i)
    b.u16(i < 200 ? kHerb : kSword).u16(1).i32(10);
  EXPECT_TRUE(Dispatch(9, b));
  EXPECT_EQ(ActiveStore->StockCount, 200);
  EXPECT_EQ(ActiveStore->Stock[199].ItemId, kHerb);
  EXPECT_FALSE(ActiveStore->AddStockEntry(kSword, 1, 10, 0));
  EXPECT_EQ(ActiveStore->StockCount, 200);
}

// Without a shop the sellable list only marks the bag: no window opens.
TEST_F(ShopMessages, APriceListWithoutAShopOnlyMarksTheBag) {
  ActiveStore.reset();
  Give(kSword, 90, 80);
  ASSERT_TRUE(Dispatch(27, Bytes().u16(kSword).u16(90).u8(80).i32(45)));
  EXPECT_EQ(ActiveStoreForm, nullptr);
  EXPECT_TRUE(zu_Role->Bags[1][0].Listed());
  // A sale's results without a shop still change the bag and the money.
  zu_Role->Bags[1][0].State = 16;
  ASSERT_TRUE(Dispatch(52, Bytes().u8(1).u16(kSword).u16(90).u8(80).i32(1045)));
  EXPECT_EQ(zu_Role->Money, 1045u);
  EXPECT_EQ(Count(kSword), 0);
}

TEST_F(ShopMessages, PricesMarkTheBagAndOpenTheWindowOnce) {
  Give(kSword, 90, 80);
  Give(kSword, 90, 70);
  zu_Role->MarkListedItems(kHerb, 1, 0, 5); // an old mark is cleared
  Give(kHerb, 1, 0);
  zu_Role->MarkListedItems(kHerb, 1, 0, 5);
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(Dispatch(27, Bytes().u16(kSword).u16(90).u8(80).i32(45)));
    ASSERT_NE(ActiveStoreForm, nullptr);
  }
  TDul_Store_Form *form = ActiveStoreForm;
  EXPECT_TRUE(zu_MenuHandler->IsRegistered(form));
  EXPECT_EQ(zu_MenuHandler->ModalForm, form);
  int marked = 0;
  for (const TRoleItemEntry &e : zu_Role->Bags[1])
    if (e.Listed()) {
      ++marked;
      EXPECT_EQ(e.Extra, 80);
      EXPECT_EQ(e.ListPrice, 45);
    }
  EXPECT_EQ(marked, 1);
  EXPECT_FALSE(zu_Role->Bags[3][0].Listed());
  // The dialogue state request goes out for every price list.
  int states = 0;
  for (const std::string &r : Queued())
    states += r == Bytes().u8(36).u8(5).u8(2).s;
  EXPECT_EQ(states, 2);
}

TEST_F(ShopMessages, PurchasesAddTheItemAndSetTheMoney) {
  ActiveStore->Ready = 0;
  ASSERT_TRUE(Dispatch(10, Bytes()
                               .u8(3)
                               .raw(std::string(8, '\0')) // refused: not enough money
                               .u8(1)
                               .u16(kSword)
                               .u16(90)
                               .i32(880)
                               .raw(std::string(5, '\1')))); // a cut record
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"钱不够"});
  EXPECT_EQ(zu_Role->Money, 880u);
  ASSERT_EQ(Count(kSword), 1);
  EXPECT_EQ(zu_Role->Bags[1][0].Extra, 80); // the item's standard quality
  EXPECT_EQ(ActiveStore->Ready, 1);
  EXPECT_EQ(Queued().back(), Bytes().u8(43).s);
  EXPECT_FALSE(Dispatch(10, Bytes().u8(1).u16(kSword).u16(90).i32(-1)));
}

TEST_F(ShopMessages, SalesRemoveOnlyEntriesReservedForSale) {
  Give(kSword, 90, 80, 1, 16);
  Give(kSword, 90, 80, 1, 0);
  auto sale = [](Bytes b, int result, int32_t money) { return b.u8(result).u16(kSword).u16(90).u8(80).i32(money); };
  ASSERT_TRUE(Dispatch(52, sale(Bytes(), 1, 1100)));
  EXPECT_EQ(zu_Role->Money, 1100u);
  EXPECT_EQ(Count(kSword, 16), 0);
  EXPECT_EQ(Count(kSword, 0), 1);
  // Nothing in state 16 any more: the money stays.
  ASSERT_TRUE(Dispatch(52, sale(Bytes(), 1, 1200)));
  EXPECT_EQ(zu_Role->Money, 1100u);
  EXPECT_EQ(Count(kSword, 0), 1);
  const std::size_t before = Queued().size();
  ASSERT_TRUE(Dispatch(52, sale(sale(Bytes(), 2, 0), 3, 0)));
  EXPECT_EQ(SystemLines(), (std::vector<std::string>{"物价更改中,无法交易", "东西不足,无法交易"}));
  // The refresh, then the (empty) buy cart.
  ASSERT_EQ(Queued().size(), before + 2);
  EXPECT_EQ(Queued()[before], Bytes().u8(43).s);
  EXPECT_EQ(Queued().back(), Bytes().u8(10).s);
}

TEST_F(ShopMessages, TheSaleResultsSendTheBuyCartAndClosingWaitsUntilItIsSettled) {
  ActiveStore->AddStockEntry(kHerb, 1, 12, 0);
  ActiveStore->AddStockEntry(kSword, 90, 300, 0);
  ASSERT_TRUE(Dispatch(27, ""));
  ASSERT_NE(ActiveStoreForm, nullptr);
  // The cart holds the sword, the herb, a free position and a stale number.
  ActiveStore->BuyCart[0] = 2;
  ActiveStore->BuyCart[1] = 1;
  ActiveStore->BuyCart[2] = 0;
  ActiveStore->BuyCart[3] = 7;
  ActiveStore->BuyCount = 4;
  ActiveStore->Ready = 0; // a sale awaits its results
  ActiveStore->SendBuyCart();
  EXPECT_EQ(ActiveStore->PurchaseSettled, 1);
  ASSERT_TRUE(Dispatch(52, ""));
  EXPECT_EQ(Queued().back(), Bytes().u8(10).u16(kSword).u16(90).i32(300).u16(kHerb).u16(1).i32(12).s);
  EXPECT_EQ(ActiveStore->PurchaseSettled, 0);
  // The purchase is in flight: the window stays.
  ActiveStoreForm->Close();
  ASSERT_NE(ActiveStoreForm, nullptr);
  ASSERT_TRUE(Dispatch(10, ""));
  ActiveStoreForm->Close();
  ASSERT_NE(ActiveStoreForm, nullptr);
  // The refreshed prices settle it.
  ASSERT_TRUE(Dispatch(27, ""));
  ActiveStoreForm->Close();
  EXPECT_EQ(ActiveStoreForm, nullptr);
}

TEST_F(ShopMessages, ClosingTheGuardsShopTellsTheGuard) {
  zu_CommandForm = std::make_unique<Tzu_CommandForm>();
  struct Case {
    int32_t pending;
    bool told;
  };
  for (const Case c : {Case{58204, true}, Case{58205, false}, Case{0, false}}) {
    if (!ActiveStore)
      ActiveStore = std::make_unique<TDul_Store>();
    ASSERT_TRUE(Dispatch(27, ""));
    zu_CommandForm->PendingCommandValue = c.pending;
    const std::size_t before = Queued().size();
    ActiveStoreForm->Close();
    ASSERT_EQ(ActiveStoreForm, nullptr);
    const std::vector<std::string> sent = Queued();
    ASSERT_EQ(sent.size(), before + (c.told ? 2 : 1)) << c.pending;
    if (c.told) {
      EXPECT_EQ(sent.back().substr(0, 3), Bytes().u8(163).u8(15).u8(2).s);
      EXPECT_EQ(zu_CommandForm->PendingCommandValue, 0);
    } else {
      EXPECT_EQ(zu_CommandForm->PendingCommandValue, c.pending);
    }
  }
  zu_CommandForm.reset();
}

TEST_F(ShopMessages, ClosingTheWindowEndsTheShop) {
  // The NPC's shop effect waits at the head of the scene's queue.
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_SceneCtrl->AddEffect(nullptr);
  zu_SceneCtrl->EffectBusy = 1;
  ASSERT_TRUE(Dispatch(27, ""));
  ASSERT_NE(ActiveStoreForm, nullptr);
  ActiveStoreForm->Close();
  EXPECT_EQ(ActiveStoreForm, nullptr);
  EXPECT_EQ(ActiveStore, nullptr);
  EXPECT_EQ(Queued().back(), Bytes().u8(36).u8(5).u8(1).s);
  EXPECT_EQ(zu_SceneCtrl->EffectCount, 0);
  EXPECT_EQ(zu_SceneCtrl->EffectBusy, 0);
  zu_SceneCtrl.reset();
}

} // namespace
