// The auction house: assembling a batch (the checks, the stack prompt, the
// reserved bag entries), the starting price and the consignment request,
// bids, the rank lines; and the card offers: the offer form's checks, the
// request it sends and the list's selection after a refill.
#include "base/pstring.h"
#include "dispatch/economy_fixture.h"
#include "features/trade/tqi_sellshandle.h"
#include "features/trade/tqi_sellsmainform.h"
#include "features/trade/tqi_sellsselectobjform.h"
#include "features/trade/tvex_monthcard.h"
#include "gui/gui_canvas.h"
#include "gui/widgets/tzu_button.h"
#include "gui/widgets/tzu_editor.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "world/people/zu_man.h"

using namespace zu;
using namespace zu::test;

namespace {

// Fixture with 1000 money and the consignment window already open. The handle owns the batch and
// the form feeds it from the bag, so most tests act on the form and then read BatchCount, the
// reserved bag entries and the request queue.
class Auction : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    zu_Role->Money = 1000;
    QI_SellsHandle = std::make_unique<TQI_SellsHandle>();
    ASSERT_NE(QI_SellsMainForm, nullptr);
    QI_SellsMainForm->OpenConsign(1);
    form = QI_SellsSelectObjForm;
    ASSERT_NE(form, nullptr);
    // Opening the window may queue requests of its own; emptying the queues here lets the tests
    // count just what they cause.
    zu_Commute->ClearQueues();
  }
  void TearDown() override {
    // Runs before the base fixture goes down. A test may have closed the auction already, so
    // CloseAuction has to cope with being called twice.
    TQI_SellsMainForm::CloseAuction();
    EconomyMessagesTest::TearDown();
  }
  // Answers the prompt that is open now, through the same confirm step a player uses. The prompt
  // must have been opened first.
  static void Type(const std::string &text) {
    zu_TextInputForm->Editor->SetText(text);
    zu_TextInputForm->ConfirmPrompt();
  }
  TQI_SellsSelectObjForm *form = nullptr;
};

// A batch holds 24 pieces. With 10 in it the prompt offers 1 to 14 although 20 herbs are still
// free, and the typed 20 is cut to 14 rather than refused. The count of reserved entries has to
// follow BatchCount at every step.
TEST_F(Auction, TheStackPromptOffersWhatTheBatchStillTakes) {
  Give(kHerb, 1, 0, 30);
  form->SelectTab(3);
  for (int i = 0; i < 10; ++i)
    form->OfferBagEntry(3, i);
  EXPECT_EQ(QI_SellsHandle->BatchCount, 10);
  EXPECT_EQ(Count(kHerb, TQI_SellsHandle::kReservedState), 10);
  form->AskStackCount(3, 15);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入要拍卖草药的数量(1..14)");
  Type("20");
  EXPECT_EQ(QI_SellsHandle->BatchCount, 24);
  EXPECT_EQ(Count(kHerb, TQI_SellsHandle::kReservedState), 24);
  // The 25th is refused and changes no entry; a full batch opens no prompt.
  form->OfferBagEntry(3, 29);
  EXPECT_EQ(Count(kHerb, TQI_SellsHandle::kReservedState), 24);
  // The prompt text outlives its answer, so it is cleared first; otherwise the old text would hide
  // whether a full batch opened a new prompt.
  zu_TextInputForm->Prompt.clear();
  form->AskStackCount(3, 29);
  EXPECT_EQ(zu_TextInputForm->Prompt, "");
}

// The batch window's two answer buttons stand side by side at one size,
// shown and taking clicks at once.
TEST_F(Auction, TheBatchWindowShowsItsAnswerButtonsAtTheirPlaces) {
  const struct {
    Tzu_Button *button;
    TRect at;
    const char *picture;
  } cases[] = {{form->OkButton, Bounds(333, 342, 56, 30), "saf001"},
               {form->ClearButton, Bounds(405, 342, 56, 30), "saf002"}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.picture);
    ASSERT_TRUE(c.button);
    EXPECT_EQ(Bounds(c.button->Left, c.button->Top, c.button->Width, c.button->Height), c.at);
    EXPECT_EQ(c.button->Picture, GuiCanvas().PictureIndex(c.picture));
    EXPECT_TRUE(c.button->Visible && c.button->Enabled);
  }
}

// The two herbs share an item id and differ in value, 1 against 2, which is enough to make them
// different goods for one batch.
TEST_F(Auction, ABatchHoldsOnlyIdenticalItems) {
  Give(kHerb, 1, 0);
  Give(kHerb, 2, 0);
  form->OfferBagEntry(3, 0);
  note->systemLines.clear();
  form->OfferBagEntry(3, 1);
  EXPECT_EQ(LastSystem(), "同一批之拍卖物品必须完全相同");
  EXPECT_EQ(QI_SellsHandle->BatchCount, 1);
  // Taken out of the batch, the first entry is free again and any item fits.
  TQI_SellsItemImage *cell = form->BatchCells[0][0];
  // Dropping on an occupied batch cell takes its piece out again. With the batch empty there is
  // nothing left to compare with, so the herb of value 2 is accepted next.
  form->OnItemDropped(*cell);
  EXPECT_EQ(QI_SellsHandle->BatchCount, 0);
  EXPECT_EQ(Count(kHerb, TQI_SellsHandle::kReservedState), 0);
  form->OfferBagEntry(3, 1);
  EXPECT_EQ(QI_SellsHandle->BatchCount, 1);
}

// A price of 0 or 12000000 is refused with a message and a cancelled prompt ends silently; both
// free the 3 herbs. A sent batch also empties BatchCount, but its entries stay reserved because
// the goods are now waiting for the server's answer.
TEST_F(Auction, ThePriceSendsTheBatchOrGivesItBack) {
  const struct {
    const char *typed;
    bool ok;
    bool sent;
    int reservedAfter;
    const char *line;
  } cases[] = {
      {"800", true, true, 3, ""},
      {"0", true, false, 0, "数目不能太大或零"},
      {"12000000", true, false, 0, "数目不能太大或零"},
      {"800", false, false, 0, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    // Each case needs a fresh bag, since the sent case leaves its three herbs reserved.
    zu_Role->ClearItems();
    Give(kHerb, 1, 0, 3);
    for (int i = 0; i < 3; ++i)
      form->OfferBagEntry(3, i);
    zu_Commute->ClearQueues();
    note->systemLines.clear();
    form->AskConsignPrice();
    if (c.ok)
      Type(c.typed);
    else
      zu_TextInputForm->CancelPrompt();
    const auto q = Queued();
    ASSERT_EQ(q.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      // Channel 2 (the second consign button), the item, 3 pieces, 800.
      EXPECT_EQ(q[0].substr(0, 12), Bytes().u8(53).u8(2).u16(kHerb).u16(1).u8(0).u8(3).i32(800).s);
    }
    EXPECT_EQ(Count(kHerb, TQI_SellsHandle::kReservedState), c.reservedAfter);
    EXPECT_EQ(QI_SellsHandle->BatchCount, 0);
    EXPECT_EQ(LastSystem(), c.line);
  }
  // A refused consignment gives its entries back.
  ASSERT_TRUE(Dispatch(56, Bytes().u8(2).u8(2).u16(kHerb).u16(1).u8(0).u8(3).i32(1000)));
  EXPECT_EQ(Count(kHerb, TQI_SellsHandle::kReservedState), 0);
}

TEST_F(Auction, ClosingGivesTheBatchBackButNotASentConsignment) {
  Give(kHerb, 1, 0, 2);
  form->OfferBagEntry(3, 0);
  TQI_SellsMainForm::CloseAuction();
  EXPECT_EQ(QI_SellsHandle, nullptr);
  EXPECT_EQ(QI_SellsMainForm, nullptr);
  EXPECT_EQ(QI_SellsSelectObjForm, nullptr);
  EXPECT_EQ(Count(kHerb, TQI_SellsHandle::kReservedState), 0);
  // Closing also tells the server: the last request queued is 36 with the byte 2.
  EXPECT_EQ(Queued().back(), Bytes().u8(36).u8(2).s);
}

// A bid has to be strictly higher than the price of the offer: against 800, a bid of 800 is
// refused and 801 goes out. Channels count from 0 in the handle and from 1 in the messages, so
// AskBid(0) belongs to channel 1 on the wire.
TEST_F(Auction, ABidMustBeatThePriceOfAnOffer) {
  QI_SellsHandle->AskBid(0);
  zu_TextInputForm->Prompt.clear();
  QI_SellsHandle->AskBid(0);
  EXPECT_EQ(zu_TextInputForm->Prompt, "") << "no offer: no prompt";
  ASSERT_TRUE(Dispatch(55, Bytes().u8(1).u16(kSword).u16(90).u8(3).u8(0).i32(0).u8(2).i32(800)));
  QI_SellsHandle->AskBid(0);
  Type("800");
  EXPECT_EQ(LastSystem(), "您的喊价太低了");
  EXPECT_TRUE(Queued().empty());
  QI_SellsHandle->AskBid(0);
  Type("801");
  ASSERT_EQ(Queued().size(), 1u);
  EXPECT_EQ(Queued()[0].substr(0, 6), Bytes().u8(54).u8(1).i32(801).s);
}

// When an offer comes up, the line at rank 0 disappears and the others move up by one: ranks 0, 1
// and 3 become 0 and 2.
TEST_F(Auction, RankLinesMoveUpAsOffersComeUp) {
  TQI_SellsMainForm &main = *QI_SellsMainForm;
  main.ChannelLists[0] = {TQI_SellsMainForm::RankLine("长剑", 0), TQI_SellsMainForm::RankLine("布衣", 1),
                          TQI_SellsMainForm::RankLine("草药", 3)};
  main.ShowRankList();
  main.UpdateRanks(1, "");
  EXPECT_EQ(main.ChannelLists[0],
            (std::vector<std::string>{TQI_SellsMainForm::RankLine("布衣", 0), TQI_SellsMainForm::RankLine("草药", 2)}));
  // A queued offer of the same name gives its place instead.
  QI_SellsHandle->Channels[0].Queue[3].Name = "草药";
  main.UpdateRanks(1, "");
  EXPECT_EQ(main.ChannelLists[0][0], TQI_SellsMainForm::RankLine("草药", 3));
  // Naming the item in the second argument takes precedence over its place in the queue: the line
  // now shows rank 1, not the queued place 3.
  main.UpdateRanks(1, "草药");
  EXPECT_EQ(main.ChannelLists[0][0], TQI_SellsMainForm::RankLine("草药", 1));
  EXPECT_EQ(main.FurtherList.size(), 2u);
}

// ---- card offers ----

class CardOffers : public EconomyMessagesTest {
protected:
  // A submitted offer or a purchase closes these windows itself, so either pointer may be null by
  // now.
  void TearDown() override {
    if (vex_InputPriceForm)
      vex_InputPriceForm->CloseForm();
    if (vex_MonthCard_info_type)
      vex_MonthCard_info_type->CloseWindow();
    EconomyMessagesTest::TearDown();
  }
  // One offer record as message 169 carries it. The records follow each other without a separator
  // and the name takes a fixed field, so the field order and widths must match what the handler
  // reads.
  static std::string Offer(int32_t seller, int32_t price, uint16_t count, uint16_t item, uint8_t kind) {
    return Bytes()
        .i32(seller)
        .u16(100)
        .u16(30)
        .i32(price)
        .u16(count)
        .u16(item)
        .u16(0)
        .u8(0)
        .shortText("阿青", 16)
        .u8(kind);
  }
};

TEST_F(CardOffers, TheOfferFormChecksItsFieldsInOrder) {
  Item(kSword, 6, "长剑", 80);
  // Each row fails at one check, and the empty fields behind it show the order: number and
  // password first, then item and quantity, then money. The card's form picks the request: two
  // letters with digits and a 9-character password send 59, 16 digits with a 16-digit password
  // send 65. The digits after the letters are filled with zeros to eight, so AB123 goes out as
  // AB00000123. Money of 6000000 passes and 6000001 does not.
  const struct {
    const char *number, *password, *item, *quantity, *money;
    const char *line;
    std::string sent; // the request up to the password's end
  } cases[] = {
      {"", "123456789", "", "", "5", "请输入正确数字", ""},
      {"AB123", "12345678", "", "", "5", "请输入正确数字", ""},
      {"AB123", "123456789", "", "3", "", "请输入物品名称", ""},
      {"AB123", "123456789", "无名", "3", "", "无此样物品,请输入正确的物品名称", ""},
      {"AB123", "123456789", "", "", "", "请输入正确数字", ""},
      {"AB123", "123456789", "", "", "6000001", "交易金额不能超过 6000000", ""},
      {"AB12x", "123456789", "", "", "5", "请输入正确数字", ""},
      {"1234567890123456", "123456789012345", "", "", "5", "请输入正确数字", ""},
      {"AB123", "123456789", "", "", "6000000", "",
       Bytes().u8(155).u8(59).i32(kOwnId).raw("AB00000123").raw("123456789").s},
      {"1234567890123456", "1234567890123456", "", "", "5", "",
       Bytes().u8(155).u8(65).i32(kOwnId).raw("1234567890123456").raw("1234567890123456").s},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.number) + "/" + c.money);
    // The offer list is dispatched again for every case, because an accepted offer closes both the
    // form and the list window behind it.
    ASSERT_TRUE(Dispatch(169, Bytes().u8(105).raw(Offer(5, 10, 0, 0, 0))));
    vex_MonthCard_info_type->OpenSellForm();
    Tvex_InputPriceForm &f = *vex_InputPriceForm;
    // This is the order of the form's Fields, which are filled by index; a field moved there would
    // shift the inputs here.
    const char *texts[5] = {c.number, c.password, c.item, c.quantity, c.money};
    for (int i = 0; i < 5; ++i)
      f.Fields[i]->SetText(texts[i]);
    zu_Commute->ClearQueues();
    note->systemLines.clear();
    f.SubmitOffer();
    EXPECT_EQ(LastSystem(), c.line);
    const auto q = Queued();
    ASSERT_EQ(q.size(), c.sent.empty() ? 0u : 1u);
    if (!c.sent.empty()) {
      EXPECT_EQ(q[0].substr(0, c.sent.size()), c.sent);
      EXPECT_EQ(vex_InputPriceForm, nullptr);
      EXPECT_EQ(vex_MonthCard_info_type, nullptr);
    } else {
      // A refused offer leaves the form open for correction, so the loop closes it before the next
      // case.
      f.CloseForm();
    }
  }
}

// The buyer has 100 money. Offer 0 costs 200 and offer 2 has no seller id, and both give the same
// refusal. The trailing bytes are too short for a record and are ignored, which leaves 3 offers.
TEST_F(CardOffers, BuyingChecksMoneyItemsAndTheSeller) {
  zu_Role->Money = 100;
  ASSERT_TRUE(Dispatch(
      169,
      Bytes().u8(105).raw(Offer(5, 200, 0, 0, 0)).raw(Offer(6, -1, 0, 0, 1)).raw(Offer(0, -1, 0, 0, 0)).raw("short")));
  Tvex_MonthCard_info_type &w = *vex_MonthCard_info_type;
  ASSERT_EQ(w.OfferCount, 3);
  w.BuyCard();
  EXPECT_EQ(LastSystem(), "请选择欲购买的储值卡");
  for (int32_t selected : {0, 2}) {
    w.Selected = selected;
    w.BuyCard();
    EXPECT_EQ(LastSystem(), "金额或所需物品数量不足");
  }
  // A refill with fewer offers drops a selection past the end.
  w.Selected = 2;
  // Two offers now fill the list, so index 2 would point past them; the selection becomes -1,
  // which BuyCard and CancelSale must treat as no choice.
  ASSERT_TRUE(Dispatch(169, Bytes().u8(105).raw(Offer(5, 200, 0, 0, 0)).raw(Offer(6, -1, 0, 0, 1))));
  EXPECT_EQ(w.Selected, -1);
  w.CancelSale();
  EXPECT_EQ(LastSystem(), "你并未贩卖储值卡");
  // No money asked: bought whatever the buyer holds.
  w.Selected = 1;
  w.BuyCard();
  // The queue was not emptied during this test, so finding exactly one request also proves that
  // the refused purchases and the cancel sent nothing. The request names the offer by its seller,
  // 6.
  EXPECT_EQ(Queued(), std::vector<std::string>{Bytes().u8(155).u8(67).i32(6).s});
  EXPECT_EQ(vex_MonthCard_info_type, nullptr);
}

} // namespace
