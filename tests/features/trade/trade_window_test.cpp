// The trade window: what a dropped bag cell offers or refuses by its bag,
// taking an offered item back, the currency prompts and the requests they
// send, the bag view's scroll range, and what a game-master account may do.
#include <functional>

#include "data/settings/zu_gameset.h"
#include "dispatch/economy_fixture.h"
#include "features/growth/tw_devilform.h"
#include "features/trade/tqi_playertradehandle.h"
#include "gui/manager/tzu_menuhandler.h"
#include "gui/widgets/tzu_editor.h"
#include "gui/widgets/tzu_listbox.h"
#include "gui/widgets/tzu_tabbutton.h"
#include "hud/controlbar/zu_controlform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "support/item_cell_tips.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr int32_t kPartner = 200002;

class TradeWindow : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    Known(kPartner, "阿青");
    zu_GameSet->options[7] = 1;
    zu_Role->Money = 1000;
    ASSERT_TRUE(Dispatch(31, Bytes().i32(kPartner).i32(kOwnId)));
    ASSERT_NE(QI_PlayerTradeItemForm, nullptr);
    form = QI_PlayerTradeItemForm;
  }
  void TearDown() override {
    FreeTradeWindows();
    if (zu_ControlForm)
      zu_ControlForm->Countdowns[0].frozen = 0;
    EconomyMessagesTest::TearDown();
  }
  // An item of the kind (and so the bag) and trade class given.
  void Classed(uint16_t id, uint8_t kind, uint8_t tradeClass) {
    ItemRecordFields f;
    f.id = id;
    f.kind = kind;
    f.name = "物";
    f.storageClass = tradeClass;
    const int index = zu_ItemTable->idIndex[id] != 0 ? zu_ItemTable->idIndex[id] : ++records;
    zu_ItemTable->records[index] = MakeItemRecord(f);
    zu_ItemTable->idIndex[id] = static_cast<uint16_t>(index);
  }
  // The item alone in the first entry of its bag, shown on its tab.
  void FirstInBag(int32_t bag, uint16_t id) {
    for (int32_t b = 1; b <= 4; ++b) {
      zu_Role->Bags[b] = {};
      zu_Role->UsedCount[b] = 0;
    }
    zu_Role->Bags[bag][0].ItemId = id;
    zu_Role->Bags[bag][0].Value = 7;
    zu_Role->Bags[bag][0].Extra = 3;
    zu_Role->UsedCount[bag] = 1;
    form->ID = bag;
    form->SelectTab();
  }
  std::size_t Sent() const { return Queued().size(); }
  std::string Last() const {
    const auto q = Queued();
    return q.empty() ? std::string() : q.back();
  }
  static std::string Offer(uint8_t op, uint16_t id, uint16_t value, uint8_t extra) {
    return Bytes().u8(28).u8(1).u8(3).u8(op).u16(4).u16(id).u16(value).u8(extra).u8(1);
  }
  static std::string Amount(uint8_t code, uint32_t n) {
    return Bytes().u8(28).u8(1).u8(code).i32(static_cast<int32_t>(n));
  }
  // Picks the cell up and lets it go, as the mouse does.
  static void DragAndDrop(TQI_PlayerTradeItemImage *cell) {
    cell->Paint();
    cell->LeftDown({}, 0, 0);
    cell->LeftUp({}, 0, 0);
  }

  TQI_PlayerTradeItemForm *form = nullptr;
};

// A bag cell shows its entry with the item's tooltip after a rest; a cell
// past the bag's entries is empty.
TEST_F(TradeWindow, BagCellsShowTheirEntryAndItsTooltip) {
  Classed(10001, 6, 0);
  FirstInBag(1, 10001);
  TQI_PlayerTradeItemImage &cell = *form->BagCells[0][0];
  ExpectTooltipAfterRest(cell, 10001, [&] { cell.Paint(); });
  EXPECT_FALSE(cell.Empty);
  EXPECT_EQ(cell.Picture, 10001);
  TQI_PlayerTradeItemImage &empty = *form->BagCells[1][0];
  empty.Picture = 7;
  empty.Paint();
  EXPECT_TRUE(empty.Empty);
  EXPECT_EQ(empty.Picture, 0);
}

TEST_F(TradeWindow, ADroppedBagCellIsOfferedOrRefusedByItsBag) {
  const struct {
    const char *name;
    int32_t bag;
    uint16_t id;
    uint8_t kind, tradeClass;
    std::function<void()> setup;
    const char *refusal; // nullptr: offered
  } cases[] = {
      {"bag 1, class 0", 1, 10001, 6, 0, nullptr, nullptr},
      {"bag 1, class 9", 1, 10001, 6, 9, nullptr, "此物品不可交易"},
      {"bag 1, a listed exception", 1, 11180, 6, 4, nullptr, nullptr},
      {"bag 2, class 4", 2, 11001, 12, 4, nullptr, "此物品不可交易"},
      {"bag 2, class 10", 2, 11001, 12, 10, nullptr, nullptr},
      {"bag 3, class 1", 3, 30001, 20, 1, nullptr, nullptr},
      {"bag 3, class 5", 3, 30001, 20, 5, nullptr, "此物品不可交易"},
      {"bag 3, a listed exception", 3, 40840, 20, 8, nullptr, nullptr},
      {"bag 3, the storage bag holding items", 3, 58276, 20, 0, [] { zu_Role->BagHoldsItems = 1; },
       "请先取出百纳袋所有物品"},
      {"bag 3, the stall voucher while frozen", 3, 37148, 20, 4,
       [] {
         if (zu_ControlForm)
           zu_ControlForm->Countdowns[0].frozen = 1;
       },
       zu_ControlForm ? "摆摊时间冻结中，无法交易" : nullptr},
      {"bag 4, class 12", 4, 34001, 34, 12, nullptr, "此物品不可交易"},
      {"bag 4, class 2", 4, 34001, 34, 2, nullptr, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Classed(c.id, c.kind, c.tradeClass);
    FirstInBag(c.bag, c.id);
    zu_Role->BagHoldsItems = 0;
    if (c.setup)
      c.setup();
    note->systemLines.clear();
    const std::size_t before = Sent();
    DragAndDrop(form->BagCells[0][0]);
    if (c.refusal) {
      EXPECT_EQ(Sent(), before);
      EXPECT_EQ(LastSystem(), c.refusal);
    } else {
      EXPECT_EQ(Last(), Offer(1, c.id, 7, 3));
      EXPECT_TRUE(note->systemLines.empty());
    }
  }
}

TEST_F(TradeWindow, OfferedItemsAreTakenBackAndATwelveItemOfferTakesNoMore) {
  Classed(kHerb, 20, 0);
  FirstInBag(3, kHerb);
  // Nothing changes before the server reports the item in the offer.
  DragAndDrop(form->BagCells[0][0]);
  EXPECT_EQ(QI_PlayerTradeHandle->OwnCount, 0);
  const std::size_t before = Sent();
  DragAndDrop(form->OwnCells[0][0]); // an empty place
  EXPECT_EQ(Sent(), before);

  ASSERT_TRUE(Dispatch(32, Bytes().u8(1).u8(1).i32(kOwnId).u8(1).u16(4).u16(kHerb).u16(7).u8(0).u8(3)));
  form->WithdrawItem(0, 0);
  EXPECT_EQ(Last(), Offer(2, kHerb, 7, 3));
  EXPECT_EQ(QI_PlayerTradeHandle->OwnOffer[0][0].ItemId, kHerb); // until the server says so

  // Partner places are only shown.
  ASSERT_TRUE(Dispatch(32, Bytes().u8(1).u8(1).i32(kPartner).u8(1).u16(4).u16(kCoat).u16(1).u8(0).u8(0)));
  const std::size_t now = Sent();
  DragAndDrop(form->PartnerCells[0][0]);
  EXPECT_EQ(Sent(), now);

  QI_PlayerTradeHandle->OwnCount = 12;
  zu_Role->Bags[3][0] = {kHerb, 7, 3};
  DragAndDrop(form->BagCells[0][0]);
  EXPECT_EQ(Sent(), now);
  EXPECT_TRUE(note->systemLines.empty() || LastSystem() != "此物品不可交易");
}

TEST_F(TradeWindow, TheMoneyPromptChangesTheOfferOnlyAsARequestGoesOut) {
  // The server holds a stake of 300 of the own 1000.
  QI_PlayerTradeHandle->OwnMoneyOffered = 300;
  ASSERT_TRUE(Dispatch(33, Bytes().i32(kOwnId).i32(300)));
  ASSERT_EQ(zu_Role->Money, 700u);

  const struct {
    const char *name;
    bool ok;
    const char *typed;
    bool sent;
    uint32_t offered;
  } cases[] = {
      {"more than held", true, "1001", false, 300},
      {"all of it", true, "1000", true, 1000},
      {"not a number", true, "abc", true, 0},
      {"less", true, "250", true, 250},
      {"cancel", false, "", true, 0},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = Sent();
    form->MoneyClick();
    ASSERT_TRUE(zu_TextInputForm->Visible);
    if (&c == &cases[0]) {
      EXPECT_EQ(zu_TextInputForm->Prompt, "     请输入金额           0~1000两");
      EXPECT_EQ(QI_PlayerTradeHandle->OwnMoneyOffered, 300u); // the click alone changes nothing
      EXPECT_EQ(zu_Role->Money, 700u);
    }
    if (c.ok) {
      zu_TextInputForm->Editor->SetText(c.typed);
      zu_TextInputForm->ConfirmPrompt();
    } else {
      zu_TextInputForm->CancelPrompt();
    }
    EXPECT_EQ(Sent(), before + (c.sent ? 1 : 0));
    if (c.sent) {
      EXPECT_EQ(Last(), Amount(4, c.offered));
    }
    EXPECT_EQ(QI_PlayerTradeHandle->OwnMoneyOffered, c.offered);
    EXPECT_EQ(zu_MenuHandler->ModalForm, form);
  }
  // The money follows the server's report of the last offer.
  ASSERT_TRUE(Dispatch(33, Bytes().i32(kOwnId).i32(0)));
  EXPECT_EQ(zu_Role->Money, 1000u);
}

TEST_F(TradeWindow, CoinsAreSentWithinWhatIsHeldAndPointsAsEntered) {
  zu_Role->PlayCoins = 80;
  form->CoinsClick();
  EXPECT_EQ(zu_TextInputForm->Prompt, "     请输入金额            0~80两");
  const struct {
    const char *name;
    std::function<void()> answer;
    std::string request; // empty: nothing sent
    const char *line;
  } cases[] = {
      {"points", [this] { form->PointsEntered(true, 50); }, Amount(6, 50), nullptr},
      {"points past 16 bits", [this] { form->PointsEntered(true, 70000); }, Amount(6, 65535), nullptr},
      {"points not a number", [this] { form->PointsEntered(true, -1); }, Amount(6, 0), nullptr},
      {"points cancelled", [this] { form->PointsEntered(false, -1); }, "", nullptr},
      {"coins", [this] { form->CoinsEntered(true, 80); }, Amount(5, 80), nullptr},
      {"too many coins", [this] { form->CoinsEntered(true, 81); }, "", "你没这么多娱乐币喔!"},
      {"coins cancelled", [this] { form->CoinsEntered(false, 3); }, "", nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    note->systemLines.clear();
    const std::size_t before = Sent();
    c.answer();
    if (c.request.empty()) {
      EXPECT_EQ(Sent(), before);
    } else {
      EXPECT_EQ(Last(), c.request);
    }
    if (c.line) {
      EXPECT_EQ(LastSystem(), c.line);
    } else {
      EXPECT_TRUE(note->systemLines.empty());
    }
  }
}

TEST_F(TradeWindow, AGameMasterConfirmsAndOffersPointsButNoGoods) {
  zu_Role->SetRoleId(355);
  zu_StageCtrl->ownRoleId = 355;
  Classed(kHerb, 20, 0);
  FirstInBag(3, kHerb);
  const std::size_t before = Sent();
  DragAndDrop(form->BagCells[0][0]);
  form->MoneyClick();
  form->CoinsClick();
  EXPECT_EQ(Sent(), before);
  EXPECT_FALSE(zu_TextInputForm->Visible);
  form->ConfirmClick();
  EXPECT_EQ(Last(), Bytes().u8(28).u8(1).u8(2).u8(1).s);
  form->PointsClick();
  EXPECT_TRUE(zu_TextInputForm->Visible);
  form->PointsEntered(true, 5);
  EXPECT_EQ(Last(), Amount(6, 5));
}

TEST_F(TradeWindow, TheBagViewScrollsToTheLastRowInUse) {
  Classed(kHerb, 20, 0);
  const struct {
    int32_t used;
    int32_t maxTop;
  } cases[] = {{0, 0}, {1, 0}, {5, 0}, {6, 1}, {21, 4}, {515, 102}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.used);
    zu_Role->UsedCount[3] = c.used;
    form->ID = 3;
    form->SelectTab();
    EXPECT_EQ(form->MaxTopRow[3], c.maxTop);
    EXPECT_EQ(form->ScrollBar->Max, c.maxTop);
    EXPECT_TRUE(form->TabButtons[3]->Selected);
    EXPECT_FALSE(form->TabButtons[1]->Selected);
  }
  // Scrolled to the last row, the cells past entry 514 show nothing and
  // dropping them does nothing.
  for (auto &e : zu_Role->Bags[3])
    e = {kHerb, 1, 0};
  form->ScrollBar->SetPosition(102);
  form->ScrollChanged();
  EXPECT_EQ(form->TopRow[3], 102);
  EXPECT_EQ(form->BagCells[4][0]->Shown().ItemId, kHerb); // entry 514
  EXPECT_EQ(form->BagCells[0][1]->Shown().ItemId, 0);     // entry 515
  const std::size_t before = Sent();
  DragAndDrop(form->BagCells[0][1]);
  EXPECT_EQ(Sent(), before);
  // Each bag keeps its own top row.
  form->ID = 1;
  form->SelectTab();
  EXPECT_EQ(form->ScrollBar->Position, 0);
  // An entry reserved for the auction is not shown.
  zu_Role->Bags[3][514].State = 21;
  form->ID = 3;
  form->SelectTab();
  EXPECT_EQ(form->BagCells[4][0]->Shown().ItemId, 0);
}

TEST_F(TradeWindow, PromptRangeTextIsCentredByUpToTenSpaces) {
  EXPECT_EQ(TQI_PlayerTradeItemForm::PromptText("h", 0, "两"), "h        0~0两");
  EXPECT_EQ(TQI_PlayerTradeItemForm::PromptText("h", 4294967295u, "两"), "h   0~4294967295两");
  EXPECT_EQ(TQI_PlayerTradeItemForm::PromptText("h", 12345678901234567ull, "两"), "h0~12345678901234567两");
}

// The little ghost goes with the last usable ghost item: a confirmation
// while the ghost is out and no usable 45030 is left (traded away, or only
// one in use elsewhere) makes it leave; a ghost not yet named, or a ghost
// item still at hand, keeps it.
TEST_F(TradeWindow, TheLittleGhostLeavesWithItsLastItemOnConfirm) {
  Classed(45030, 35, 0);
  const struct {
    const char *name;
    bool ghostOut, named;
    uint8_t itemState; // of the one ghost item in the bag; 0xFF: none
    bool leaves;
  } cases[] = {
      {"named ghost, item traded away", true, true, 0xFF, true},
      {"named ghost, item in use elsewhere", true, true, 23, true},
      {"named ghost, item at hand", true, true, 0, false},
      {"ghost not yet named", true, false, 0xFF, false},
      {"no ghost out", false, true, 0xFF, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    FirstInBag(3, 45030);
    if (c.itemState == 0xFF)
      zu_Role->UsedCount[3] = 0;
    else
      zu_Role->Bags[3][0].State = c.itemState;
    if (c.ghostOut) {
      TW_DevilForm::EnsureCreated();
      W_DevilForm->Unnamed = c.named ? 0 : 1;
    }
    note->systemLines.clear();
    const std::size_t before = Sent();
    form->ConfirmClick();
    const auto q = Queued();
    ASSERT_GE(q.size(), before + 1);
    EXPECT_EQ(q[before], Bytes().u8(28).u8(1).u8(2).u8(1).s);
    if (c.leaves) {
      EXPECT_EQ(Sent(), before + 2);
      EXPECT_EQ(Last(), Bytes().u8(151).u8(41).s);
      EXPECT_EQ(LastSystem(), "小鬼离开了");
    } else {
      EXPECT_EQ(Sent(), before + 1);
      EXPECT_TRUE(note->systemLines.empty());
    }
    if (W_DevilForm)
      W_DevilForm->Close();
    W_DevilForm = nullptr;
  }
}

} // namespace
