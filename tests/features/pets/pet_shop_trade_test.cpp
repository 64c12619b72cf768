// The pet shop's stock and purchase codes, the pet trade window's offers,
// withdrawals and money, and the item choice window's reservations.
#include "features/pets/tty_itemselectform.h"
#include "features/pets/tty_petitemimage.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "pet_fixture.h"
#include "support/item_cell_tips.h"

using namespace zu;
using namespace zu::test;

namespace {

// Covers three windows in fixtures that partly build on each other. PetShop opens the shop and
// buys by click. PetTrade opens a trade through message 183 and plays the server's part: clicks
// only queue requests, while the bag, the offer lists and the lock change when the server's answer
// is dispatched. ItemChoice goes on from a trade opened as receiver, because the pet's owner may
// not offer items, and works with reservations that leave the items in the bag until the server
// moves them.
class PetShop : public PetTest {
protected:
  void SetUp() override {
    PetTest::SetUp();
    // Replaces the table record before the shop opens, so that the stock picks up the price of
    // 1500.
    zu_ItemTable->records[zu_ItemTable->idIndex[52006]] = MakeItemRecord({"Q宝", 52006, 20, 0, 0, 60, 0, 1500});
    OpenPetStore();
    ASSERT_NE(ty_PetStoreForm, nullptr);
    shop = ty_PetStoreForm;
  }
  Tty_PetStoreForm *shop = nullptr;
};

TEST_F(PetShop, TheStockHoldsTheFourteenSpeciesWithTheirTablePrices) {
  ASSERT_EQ(ty_PetStore->Count, 14);
  EXPECT_EQ(shop->RowCount, 6);
  EXPECT_EQ(ty_PetStore->Stock[4].ItemId, 52006);
  EXPECT_EQ(ty_PetStore->Stock[4].Price, 1500);
  EXPECT_EQ(ty_PetStore->Stock[4].Quality, 60);
  for (int i = 0; i < 5; ++i)
    shop->RowDownClick();
  // Five clicks are more than the grid allows; the top row stops at 2.
  EXPECT_EQ(shop->TopRow, 2);
}

TEST_F(PetShop, ThePickedPictureIsBoughtByItsCode) {
  // The code is not the index plus one: 5, 8 to 10 and 16 are left out. Place 4 holds species
  // 52006 and is bought with 6.
  const struct {
    int32_t index;
    int code;
  } cases[] = {{0, 1}, {3, 4}, {4, 6}, {5, 7}, {6, 11}, {10, 15}, {11, 17}, {13, 19}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.index);
    // Opens the shop afresh, so no selection is carried over from the previous round.
    shop->Open();
    shop->SelectEntry(c.index);
    EXPECT_EQ(shop->FigureId, Tzu_Role::PetSpeciesToFigure(ty_PetStore->Stock[c.index].ItemId));
    zu_Commute->ClearQueues();
    shop->BuyClick();
    EXPECT_EQ(Last(), Request151({7, 1, c.code}));
  }
}

TEST_F(PetShop, ACellWithoutAPetCannotBeSelected) {
  // Something is selected and cleared first, so the 0 below shows that the click on an empty cell
  // chose nothing, and BuyClick then has nothing to send.
  shop->SelectEntry(4);
  shop->ClearClick();
  shop->Cells[19]->LeftDown({}, 0, 0); // place 19: no pet
  EXPECT_EQ(shop->Selection, 0);
  zu_Commute->ClearQueues();
  shop->BuyClick();
  EXPECT_TRUE(Queued().empty());
}

class PetTrade : public PetTest {
protected:
  static constexpr int32_t kOther = 200002;
  void SetUp() override {
    PetTest::SetUp();
    Known(kOther, "阿青");
    zu_GameSet->options[14] = 1;
  }
  // The trade opened for the other player's pet (own side 2).
  void OpenAsReceiver() {
    ASSERT_TRUE(Dispatch(183, Opening(kOther, kOwnId, 24, 52005)));
    ASSERT_NE(ty_PetTradeForm, nullptr);
    trade = ty_PetTradeForm;
  }
  // The order of the two ids decides the side: with the own id first the player is the owner, side
  // 1; with it second, the receiver, side 2.
  static std::string Opening(int32_t owner, int32_t other, uint8_t mood, uint16_t species) {
    return Bytes()
        .u8(27)
        .i32(owner)
        .i32(other)
        .u8(55)
        .i32(1200)
        .u8(60)
        .u8(20)
        .u8(9)
        .u8(8)
        .u8(7)
        .u8(6)
        .u8(mood)
        .u8(0)
        .u8(3)
        .u16(species)
        .u8(0);
  }
  // Mode 1 adds to the offers of roleId and mode 2 withdraws from them. Each record takes six
  // bytes: id, value, quality and a closing byte.
  static std::string Offers(int32_t roleId, uint8_t mode, std::initializer_list<std::array<int, 3>> records) {
    Bytes b;
    b.u8(28).i32(roleId).u8(mode);
    for (const auto &r : records)
      b.u16(r[0]).u16(r[1]).u8(r[2]).u8(0);
    return b;
  }
  Tty_PetTradeForm *trade = nullptr;
};

TEST_F(PetTrade, TheOpeningIsIgnoredWhileTheSwitchIsOff) {
  zu_GameSet->options[14] = 0;
  ASSERT_TRUE(Dispatch(183, Opening(kOther, kOwnId, 50, 52005)));
  EXPECT_EQ(ty_PetTradeForm, nullptr);
}

TEST_F(PetTrade, TheOwnerOffersHisPetAtOpening) {
  ASSERT_TRUE(Dispatch(183, Opening(kOwnId, kOther, 100, kSpecies)));
  ASSERT_NE(ty_PetTradeForm, nullptr);
  EXPECT_EQ(ty_PetTradeForm->Side, 1);
  // The owner's client offers the pet unasked: 0x23, 0xCB is 0xCB23, species 52003, followed by
  // value 0 and quality 60.
  EXPECT_EQ(Last(), Request151({23, 1, 0x23, 0xCB, 0, 0, 60, 1}));
  EXPECT_EQ(ty_PetTradeForm->OwnerName, "");
  EXPECT_EQ(ty_PetTradeForm->OtherName, "阿青");
  EXPECT_EQ(ty_PetTradeForm->Pet.Emotion, 2);
  ty_PetTradeForm->MoneyClick();
  EXPECT_EQ(LastSystem(), "拥有Q宝的交易方,无法使用此按钮!");
  ty_PetTradeForm->ItemsClick();
  EXPECT_EQ(LastSystem(), "拥有Q宝的交易方,无法使用此按钮!");
}

TEST_F(PetTrade, TheMoodGivesTheShownEmotion) {
  // The pairs 24/25 and 100/101 lie on either side of a change: 24 gives 3 but 25 gives 4, and
  // 101, past the top mood, falls back to 0.
  const struct { uint8_t mood, emotion; } cases[] = {{24, 3}, {25, 4}, {50, 0}, {100, 2}, {101, 0}};
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.mood));
    ASSERT_TRUE(Dispatch(183, Opening(kOther, kOwnId, c.mood, 52005)));
    EXPECT_EQ(ty_PetTradeForm->Pet.Emotion, c.emotion);
  }
}

TEST_F(PetTrade, OfferRecordsAreReadWhileWholeAndNoMoreThanTheListHolds) {
  OpenAsReceiver();
  Give(kHerb, 1, 0, 3);
  // Two whole records and three stray bytes.
  ASSERT_TRUE(Dispatch(183, Offers(kOwnId, 1, {{kHerb, 1, 0}, {kHerb, 1, 0}}) + std::string(3, '\x01')));
  EXPECT_EQ(trade->Items.Count, 2);
  EXPECT_EQ(Count(kHerb), 1); // the offered ones left the bag
  // 351 records fill the 350 places and stop.
  Bytes big;
  big.u8(28).i32(kOther).u8(1);
  for (int i = 0; i < 351; ++i)
    big.u16(kLetter).u16(1).u8(0).u8(0);
  ASSERT_TRUE(Dispatch(183, big));
  EXPECT_EQ(trade->Items.Count, 350);
  // Two items share a row, so 350 places make 175 rows, and five more are added for scrolling.
  EXPECT_EQ(trade->RowCount, 175 + 5);
}

TEST_F(PetTrade, OnlyACellShowingAnItemAsksForItBack) {
  OpenAsReceiver();
  Give(kHerb, 1, 0);
  Give(kLetter, 2, 0);
  ASSERT_TRUE(Dispatch(183, Offers(kOwnId, 1, {{kHerb, 1, 0}, {kLetter, 2, 0}})));
  ASSERT_TRUE(Dispatch(183, Offers(kOwnId, 2, {{kHerb, 1, 0}})));
  EXPECT_EQ(Count(kHerb), 1); // given back
  ASSERT_EQ(trade->Items.Count, 1);
  zu_Commute->ClearQueues();
  // A withdrawal does not move the other items up. The count is 1 while the letter stays in cell
  // 1, so a cell must be judged by what it shows and not by comparing its index with the count.
  trade->Cells[0]->RightDown({}, 0, 0); // the gap left by the withdrawn herb
  EXPECT_TRUE(Queued().empty());
  trade->Cells[1]->RightDown({}, 0, 0); // the letter, past the count of 1
  EXPECT_EQ(Last(), Request151({23, 2, 0x32, 0x75, 2, 0, 0, 1}));
}

TEST_F(PetTrade, TheOtherSidesConfirmationLocksTheOwnOffers) {
  OpenAsReceiver();
  Give(kHerb, 1, 0);
  ASSERT_TRUE(Dispatch(183, Offers(kOwnId, 1, {{kHerb, 1, 0}})));
  // Only the other player's confirmation locks the offers; code 3 from the same player unlocks
  // them below.
  ASSERT_TRUE(Dispatch(183, Bytes().u8(31).u8(1).i32(kOwnId))); // the own id changes nothing
  EXPECT_EQ(trade->Editable, 1);
  ASSERT_TRUE(Dispatch(183, Bytes().u8(31).u8(1).i32(kOther)));
  EXPECT_EQ(trade->Editable, 0);
  EXPECT_EQ(LastSystem(), "阿青已经确认交易");
  zu_Commute->ClearQueues();
  trade->Cells[0]->RightDown({}, 0, 0);
  trade->MoneyClick();
  trade->ItemsClick();
  EXPECT_TRUE(Queued().empty());
  // MoneyClick would have shown this prompt; with the trade locked it must not even open.
  EXPECT_FALSE(zu_TextInputForm->Visible);
  ASSERT_TRUE(Dispatch(183, Bytes().u8(31).u8(3).i32(kOther)));
  EXPECT_EQ(trade->Editable, 1);
  EXPECT_EQ(LastSystem(), "阿青已经取消交易");
}

TEST_F(PetTrade, AServerCancellationReturnsTheItemsAndKeepsTheWindow) {
  OpenAsReceiver();
  Give(kHerb, 1, 0);
  ASSERT_TRUE(Dispatch(183, Offers(kOwnId, 1, {{kHerb, 1, 0}})));
  EXPECT_EQ(Count(kHerb), 0);
  ASSERT_TRUE(Dispatch(183, Bytes().u8(31).u8(2).i32(kOther)));
  // Cancelling gives back what the offer took from the bag and empties the list, but the window
  // stays open with no trade pending.
  EXPECT_EQ(Count(kHerb), 1);
  EXPECT_EQ(trade->Items.Count, 0);
  EXPECT_EQ(trade->TradePending, 0);
  EXPECT_EQ(LastSystem(), "Server取消交易");
  EXPECT_NE(ty_PetTradeForm, nullptr);
}

TEST_F(PetTrade, TheReceiverPaysAndGetsThePetWhenTheTradeCompletes) {
  OpenAsReceiver();
  zu_Role->Money = 5000;
  // The record's id is a pet species, so it goes into Pets and not into Items.
  ASSERT_TRUE(Dispatch(183, Offers(kOther, 1, {{52005, 0, 60}})));
  EXPECT_EQ(trade->Pets.Count, 1);
  ASSERT_TRUE(Dispatch(183, Bytes().u8(29).i32(kOwnId).i32(1200)));
  EXPECT_EQ(trade->MoneyLabel->Caption, "1200");
  ASSERT_TRUE(Dispatch(183, Bytes().u8(30)));
  // Completion pays the agreed sum at once: 5000 - 1200 = 3800. The purchase result that follows
  // carries the same balance and selects slot 2, the first free one.
  EXPECT_EQ(zu_Role->Money, 3800u);
  EXPECT_EQ(Count(52005), 1);
  EXPECT_EQ(LastSystem(), "完成Q宝交易!");
  // The pet's own purchase result then reports the trade.
  ASSERT_TRUE(Dispatch(183, Bytes().u8(10).u8(1).i32(3800)));
  EXPECT_EQ(LastSystem(), "完成Q宝交易!");
  EXPECT_EQ(trade->TradePending, 0);
  EXPECT_EQ(zu_Role->SelectedPet, 2);
}

TEST_F(PetTrade, TheMoneyPromptSendsANonNegativeAmount) {
  OpenAsReceiver();
  trade->MoneyClick();
  ASSERT_TRUE(zu_TextInputForm->Visible);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入交易金额");
  zu_TextInputForm->Editor->SetText("250");
  zu_TextInputForm->ConfirmPrompt();
  // The amount goes out as four bytes, lowest first.
  EXPECT_EQ(Last(), Request151({24, 250, 0, 0, 0}));
}

class ItemChoice : public PetTrade {
protected:
  void SetUp() override {
    PetTrade::SetUp();
    OpenAsReceiver();
    trade->ItemsClick();
    ASSERT_NE(trade->ItemSelectForm, nullptr);
    choice = trade->ItemSelectForm;
    Give(kHerb, 4, 2);
    // The herb is given after the window opened, so the tab is clicked to load bag 3 again.
    choice->ID = 3;
    choice->TabClick();
  }
  static void DragAndDrop(Tty_PetItemImage *cell) {
    // Painting comes first because a cell takes up its item when it is painted; the press and
    // release then move that item to the other grid.
    cell->Paint();
    cell->LeftDown({}, 0, 0);
    cell->LeftUp({}, 0, 0);
  }
  Tty_ItemSelectForm *choice = nullptr;
};

TEST_F(ItemChoice, ATakenItemIsReservedAndGoesBackWhenDroppedAgain) {
  DragAndDrop(choice->BagCells[0]);
  EXPECT_EQ(choice->Chosen[0][0].ItemId, kHerb);
  // A chosen item stays in the bag under the mark 21, which hides it from the grid; dropped again,
  // it is back under 0.
  EXPECT_EQ(Count(kHerb, 21), 1);
  // Reserved, it no longer shows in the bag grid.
  choice->BagCells[0]->Paint();
  EXPECT_TRUE(choice->BagCells[0]->Empty);
  DragAndDrop(choice->ChosenCells[0]);
  EXPECT_EQ(choice->Chosen[0][0].ItemId, 0);
  EXPECT_EQ(Count(kHerb, 0), 1);
}

TEST_F(ItemChoice, ABagCellShowsItsItemsTooltipOncePerRest) {
  Tty_PetItemImage &cell = *choice->BagCells[0];
  ExpectTooltipAfterRest(cell, kHerb, [&] { cell.Paint(); });
}

TEST_F(ItemChoice, OkSendsTwentyFourRecordsAndReleasesTheReservations) {
  DragAndDrop(choice->BagCells[0]);
  choice->OkClick();
  // The request has a fixed size of 24 records, 3 + 24 * 6 = 147 bytes. The first is the herb,
  // 0x7531, with value 4 and quality 2; the other 23 are zero except for the closing 1. Their
  // length is given explicitly because a plain literal would end at its first zero byte.
  std::string expected = Request151({23, 1, 0x31, 0x75, 4, 0, 2, 1});
  for (int i = 1; i < 24; ++i)
    expected += std::string("\0\0\0\0\0\1", 6);
  EXPECT_EQ(Last(), expected);
  // OK also lifts the reservation: the herb leaves the bag only when the server confirms the offer
  // with sub-code 28.
  EXPECT_EQ(Count(kHerb, 0), 1);
}

TEST_F(ItemChoice, CancelGivesEveryChosenItemBack) {
  DragAndDrop(choice->BagCells[0]);
  zu_Commute->ClearQueues();
  choice->CancelClick();
  // The choice was never announced to the server, so undoing it needs no request.
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(Count(kHerb, 0), 1);
  EXPECT_EQ(choice->Chosen[0][0].ItemId, 0);
}

} // namespace
