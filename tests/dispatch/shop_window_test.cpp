// The NPC shop's window: picking goods into the carts, the confirm order of
// sale and purchase, the count prompts, scrolling and closing.
#include "economy_fixture.h"
#include "features/services/tdul_store.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_button.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "scene/zu_scene.h"
#include "support/item_cell_tips.h"

using namespace zu;
using namespace zu::test;

namespace {

class ShopWindow : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    // The herb weighs 2, the letter 5; the character may carry 20.
    Weigh(kHerb, 20, "草药", 2);
    Weigh(kLetter, 21, "警告函", 5);
    zu_Role->ArmStrength = 4;
    zu_Role->Money = 1000;
    ActiveStore = std::make_unique<TDul_Store>();
  }
  void TearDown() override {
    FreeStoreWindows();
    EconomyMessagesTest::TearDown();
  }
  void Weigh(uint16_t id, uint8_t kind, const char *name, uint8_t weight) {
    ItemRecordFields f;
    f.id = id;
    f.kind = kind;
    f.name = name;
    f.weight = weight;
    zu_ItemTable->records[zu_ItemTable->idIndex[id]] = MakeItemRecord(f);
  }
  // Opens the window on a stock of herbs (10 each) and letters (40 each).
  TDul_Store_Form &Open(int stock = 2) {
    for (int i = 0; i < stock; ++i)
      ActiveStore->AddStockEntry(i % 2 ? kLetter : kHerb, 1, i % 2 ? 40 : 10, 0);
    EXPECT_TRUE(Dispatch(27, Bytes().u16(kHerb).u16(1).u8(0).i32(6)));
    return *ActiveStoreForm;
  }
  static void Left(TDul_ItemImage *slot) { slot->LeftDown({}, 0, 0); }
  static void Right(TDul_ItemImage *slot) { slot->RightDown({}, 0, 0); }
  std::vector<std::string> SentSince(std::size_t before) const {
    const std::vector<std::string> q = Queued();
    return {q.begin() + static_cast<long>(std::min(before, q.size())), q.end()};
  }
  static std::string Purchase(std::initializer_list<std::pair<uint16_t, int32_t>> goods) {
    Bytes b;
    b.u8(10);
    for (const auto &[id, price] : goods)
      b.u16(id).u16(1).i32(price);
    return b.s;
  }
};

TEST_F(ShopWindow, ClicksFillAndEmptyTheCartsWithTheirTotals) {
  Give(kHerb, 1, 0, 2);
  TDul_Store_Form &form = Open();
  TDul_Store &store = *ActiveStore;
  // Buying: the herb twice and the letter; a bag click does nothing.
  Left(form.StockSlots[0][0]);
  Left(form.StockSlots[1][0]);
  Left(form.StockSlots[0][0]);
  Left(form.BagSlots[0][0]);
  EXPECT_EQ(store.BuyCount, 3);
  EXPECT_EQ(store.BuyTotal, 60);
  EXPECT_EQ(store.SellCount, 0);
  // The second position leaves; the third moves down.
  Left(form.BuyCartSlots[1][0]);
  EXPECT_EQ(store.BuyCount, 2);
  EXPECT_EQ(store.BuyCart[0], 1);
  EXPECT_EQ(store.BuyCart[1], 1);
  EXPECT_EQ(store.BuyCart[2], 0);
  EXPECT_EQ(store.BuyTotal, 20);
  // Selling: a herb of the bag goes into the cart and leaves the bag grid.
  form.SelectSellTab();
  Left(form.BagSlots[0][0]);
  Left(form.BagSlots[0][0]); // already in the cart
  EXPECT_EQ(store.SellCount, 1);
  EXPECT_EQ(store.SellTotal, 6);
  EXPECT_FALSE(zu_Role->IsListedEntryAvailable(3, 0));
  EXPECT_TRUE(zu_Role->IsListedEntryAvailable(3, 1));
  Left(form.SellCartSlots[0][0]);
  EXPECT_EQ(store.SellCount, 0);
  EXPECT_TRUE(zu_Role->IsListedEntryAvailable(3, 0));
  // Switching tabs keeps both carts.
  EXPECT_EQ(store.BuyCount, 2);
  // While a sale awaits its results nothing is picked.
  store.Ready = 0;
  Left(form.BagSlots[1][0]);
  EXPECT_EQ(store.SellCount, 0);
}

TEST_F(ShopWindow, AStockSlotShowsItsGoodsTooltipOncePerRest) {
  TDul_ItemImage &slot = *Open().StockSlots[1][0];
  ExpectTooltipAfterRest(slot, kLetter, [&] { slot.Paint(); });
}

TEST_F(ShopWindow, TheBuyCartStopsAtTheLoadAndAtTwelve) {
  TDul_Store_Form &form = Open();
  // 20 may be carried: four letters weigh 20, a fifth is refused.
  for (int i = 0; i < 5; ++i)
    Left(form.StockSlots[1][0]);
  EXPECT_EQ(ActiveStore->BuyCount, 4);
  EXPECT_EQ(LastSystem(), "空间或负重不足");
  ActiveStore->ClearBuyCart();
  zu_Role->ArmStrength = 100;
  for (int i = 0; i < 13; ++i)
    Left(form.StockSlots[0][0]);
  EXPECT_EQ(ActiveStore->BuyCount, 12);
}

TEST_F(ShopWindow, ConfirmSendsTheSaleFirstAndThePurchaseAfterItsResults) {
  Give(kHerb, 1, 0);
  TDul_Store_Form &form = Open();
  Left(form.StockSlots[1][0]);
  form.SelectSellTab();
  Left(form.BagSlots[0][0]);
  std::size_t before = Queued().size();
  form.Confirm();
  EXPECT_EQ(SentSince(before), std::vector<std::string>{Bytes().u8(50).u16(kHerb).u16(1).u8(0).i32(6).s});
  EXPECT_EQ(ActiveStore->Ready, 0);
  // A second press waits for the results (and the 2500 ms).
  form.Confirm();
  EXPECT_EQ(Queued().size(), before + 1);
  before = Queued().size();
  ASSERT_TRUE(Dispatch(52, Bytes().u8(1).u16(kHerb).u16(1).u8(0).i32(1006)));
  EXPECT_EQ(zu_Role->Money, 1006u);
  EXPECT_EQ(Count(kHerb), 0);
  EXPECT_EQ(SentSince(before), std::vector<std::string>{Purchase({{kLetter, 40}})});
  // The purchase is in flight: the window cannot close until the refreshed
  // prices arrive.
  form.Close();
  ASSERT_NE(ActiveStoreForm, nullptr);
  ASSERT_TRUE(Dispatch(10, Bytes().u8(1).u16(kLetter).u16(1).i32(966)));
  EXPECT_EQ(ActiveStore->BuyCount, 0);
  EXPECT_EQ(Count(kLetter), 1);
  ASSERT_TRUE(Dispatch(27, ""));
  ActiveStoreForm->Close();
  EXPECT_EQ(ActiveStoreForm, nullptr);
}

TEST_F(ShopWindow, ABuyCartAloneGoesOutAtOnceAndOncePerGap) {
  TDul_Store_Form &form = Open();
  Left(form.StockSlots[0][0]);
  Left(form.StockSlots[1][0]);
  const std::size_t before = Queued().size();
  form.Confirm();
  ASSERT_EQ(SentSince(before), std::vector<std::string>{Purchase({{kHerb, 10}, {kLetter, 40}})});
  EXPECT_EQ(ActiveStore->PurchaseSettled, 0);
  // Pressed again within 2500 ms: nothing more, though the cart still holds
  // the goods.
  harness.Advance(2400);
  ActiveStore->PurchaseSettled = 1;
  form.Confirm();
  EXPECT_EQ(Queued().size(), before + 1);
  harness.Advance(200);
  form.Confirm();
  EXPECT_EQ(Queued().size(), before + 2);
  // An empty cart is not confirmed.
  ActiveStore->ClearBuyCart();
  harness.Advance(3000);
  form.Confirm();
  EXPECT_EQ(Queued().size(), before + 2);
}

TEST_F(ShopWindow, TheQuickPurchaseAsksACountAndSendsThatManyEntries) {
  TDul_Store_Form &form = Open();
  // The letter: 40 taels and 5 of weight each; 20 may be carried.
  Right(form.StockSlots[1][0]);
  EXPECT_EQ(ActiveStore->PromptMax, 4);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入要购买〈警告函〉的数量(1~4)");
  const struct {
    int32_t n;
    const char *line;
  } refusals[] = {{0, "请输入大于1的正整数"}, {-1, "请输入大于1的正整数"}, {5, "空间或负重不足"}};
  for (const auto &r : refusals) {
    note->systemLines.clear();
    ActiveStore->QuickBuyCountEntered(true, r.n);
    EXPECT_EQ(LastSystem(), r.line) << r.n;
  }
  ActiveStore->QuickBuyCountEntered(true, 3);
  EXPECT_EQ(zu_OKCancelForm->Question, "本次交易金额共120两，确定吗？");
  const std::size_t before = Queued().size();
  zu_OKCancelForm->Confirm();
  EXPECT_EQ(SentSince(before), std::vector<std::string>{Purchase({{kLetter, 40}, {kLetter, 40}, {kLetter, 40}})});
  // The carts and flags stay as they were.
  EXPECT_EQ(ActiveStore->PurchaseSettled, 1);
  // The money limits the count too; without any room nothing is asked.
  zu_Role->Money = 85;
  Right(form.StockSlots[1][0]);
  EXPECT_EQ(ActiveStore->PromptMax, 2);
  zu_Role->Money = 39;
  note->systemLines.clear();
  Right(form.StockSlots[1][0]);
  EXPECT_EQ(LastSystem(), "空间或负重不足");
}

TEST_F(ShopWindow, TheQuickSaleCollectsTheFirstEntriesOfTheItemInBagOrder) {
  Give(kLetter, 7, 0);
  Give(kHerb, 1, 0, 2);
  Give(kLetter, 8, 0);
  Give(kHerb, 1, 0, 2);
  TDul_Store_Form &form = Open();
  form.SelectSellTab();
  Right(form.BagSlots[1][0]); // the second entry, a marked herb
  EXPECT_EQ(ActiveStore->PromptMax, 4);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入要卖掉〈草药〉的数量(1~4)");
  note->systemLines.clear();
  ActiveStore->QuickSellCountEntered(true, 5);
  EXPECT_EQ(LastSystem(), "数字已超过上限");
  ActiveStore->QuickSellCountEntered(true, 3);
  EXPECT_EQ(zu_OKCancelForm->Question, "本次交易金额共18两，确定吗？");
  const std::size_t before = Queued().size();
  zu_OKCancelForm->Confirm();
  Bytes sale;
  sale.u8(50);
  for (int i = 0; i < 3; ++i)
    sale.u16(kHerb).u16(1).u8(0).i32(6);
  EXPECT_EQ(SentSince(before), std::vector<std::string>{sale.s});
  const uint8_t inCart[] = {0, 1, 1, 0, 1, 0};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ((zu_Role->Bags[3][i].State & TDul_Store::kInCart) != 0, inCart[i] != 0) << i;
  EXPECT_EQ(ActiveStore->Ready, 1);
  EXPECT_EQ(ActiveStore->SellCount, 0);
}

// The quick sale takes only entries the shop buys (marked) that lie in no
// cart: an entry in the sell cart and an unmarked one are passed over.
TEST_F(ShopWindow, TheQuickSaleTakesOnlyFreeEntriesTheShopBuys) {
  Give(kHerb, 1, 0, 3);
  Give(kHerb, 2, 0); // another value: the shop does not buy it
  Give(kHerb, 1, 0);
  TDul_Store_Form &form = Open();
  form.SelectSellTab();
  Left(form.BagSlots[0][0]); // the first herb goes into the sell cart
  ASSERT_EQ(ActiveStore->SellCount, 1);
  Right(form.BagSlots[1][0]);
  ActiveStore->QuickSellCountEntered(true, 5);
  const std::size_t before = Queued().size();
  zu_OKCancelForm->Confirm();
  Bytes sale;
  sale.u8(50);
  for (int i = 0; i < 3; ++i)
    sale.u16(kHerb).u16(1).u8(0).i32(6);
  EXPECT_EQ(SentSince(before), std::vector<std::string>{sale.s});
  EXPECT_EQ(zu_Role->Bags[3][3].State & TDul_Store::kInCart, 0);
  EXPECT_EQ(ActiveStore->SellCount, 1);
}

// The results of a quick purchase leave a cart the player has not sent;
// those of the sent cart empty it.
TEST_F(ShopWindow, AQuickPurchasesResultsKeepTheUnsentCart) {
  TDul_Store_Form &form = Open();
  Left(form.StockSlots[0][0]);
  Right(form.StockSlots[1][0]);
  ActiveStore->QuickBuyCountEntered(true, 1);
  zu_OKCancelForm->Confirm();
  ASSERT_TRUE(Dispatch(10, Bytes().u8(1).u16(kLetter).u16(1).i32(960)));
  EXPECT_EQ(ActiveStore->BuyCount, 1);
  EXPECT_EQ(ActiveStore->StockEntry(ActiveStore->BuyCart[0])->ItemId, kHerb);
  form.Confirm();
  ASSERT_TRUE(Dispatch(10, Bytes().u8(1).u16(kHerb).u16(1).i32(950)));
  EXPECT_EQ(ActiveStore->BuyCount, 0);
  EXPECT_EQ(zu_Role->Money, 950u);
}

TEST_F(ShopWindow, TheGridsScrollOnlyPastFourRows) {
  const struct {
    int stock;
    int32_t rows;
    int32_t lastRow;
  } cases[] = {{0, 3, 0}, {5, 4, 0}, {6, 5, 1}, {23, 8, 4}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stock);
    FreeStoreWindows();
    ActiveStore = std::make_unique<TDul_Store>();
    TDul_Store_Form &form = Open(c.stock);
    EXPECT_EQ(form.StockRows, c.rows);
    for (int i = 0; i < 6; ++i)
      form.StockRowDown();
    EXPECT_EQ(form.StockFirstRow, c.lastRow);
    EXPECT_EQ(form.FirstRowBytes[1], c.lastRow);
    if (c.rows > 4) {
      // The thumb stands at the bottom; moved to the top, the first row
      // follows it back.
      EXPECT_EQ(form.StockThumb->Top, TDul_Store_Form::kThumbHigh);
      form.StockThumb->Top = TDul_Store_Form::kThumbLow;
      form.StockThumbMoved();
      EXPECT_EQ(form.StockFirstRow, 0);
    }
    form.StockRowUp();
    EXPECT_EQ(form.StockFirstRow, 0);
  }
  // The slots show the entries of the rows scrolled to.
  TDul_Store_Form &form = *ActiveStoreForm;
  form.StockRowDown();
  EXPECT_EQ(form.StockSlots[2][1]->Index(), 12);
}

TEST_F(ShopWindow, ClosingEmptiesBothCartsAndFreesTheirBagEntries) {
  Give(kHerb, 1, 0);
  TDul_Store_Form &form = Open();
  form.SelectSellTab();
  Left(form.BagSlots[0][0]);
  form.SelectBuyTab();
  Left(form.StockSlots[0][0]);
  // Clear empties the cart of the current tab only.
  form.ClearCart();
  EXPECT_EQ(ActiveStore->BuyCount, 0);
  EXPECT_EQ(ActiveStore->SellCount, 1);
  form.Close();
  ASSERT_EQ(ActiveStoreForm, nullptr);
  EXPECT_EQ(zu_Role->Bags[3][0].State & TDul_Store::kInCart, 0);
}

} // namespace

namespace {

TEST_F(ShopWindow, ABattleEndsTheShop) {
  zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
  zu_SceneCtrl->AddEffect(nullptr);
  zu_SceneCtrl->EffectBusy = 1;
  TDul_Store_Form &form = Open();
  EndStoreForBattle();
  EXPECT_EQ(ActiveStore, nullptr);
  EXPECT_EQ(ActiveStoreForm, nullptr);
  EXPECT_FALSE(zu_MenuHandler->IsRegistered(&form));
  EXPECT_NE(zu_MenuHandler->ModalForm, &form);
  EXPECT_EQ(zu_SceneCtrl->EffectCount, 0);
  zu_SceneCtrl.reset();
}

} // namespace
