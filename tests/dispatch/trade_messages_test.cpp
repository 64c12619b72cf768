// The safe trade through the dispatcher: a trade opened, filled and
// completed; every way it is cancelled gives back exactly what was taken;
// the busy gate; cut and malformed payloads.
#include <functional>

#include "economy_fixture.h"
#include "features/growth/trav_studywugon.h"
#include "features/trade/tqi_playertradehandle.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/tzu_dialogs.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr int32_t kPartner = 200002;

// Fixture in which a trade can start at once: the partner has a name, the switch is on, and the
// own role holds 1000 money and one sword. The static helpers build payloads for messages 31, 32,
// 33 and 35.
class TradeMessages : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    Known(kPartner, "阿青");
    zu_GameSet->options[7] = 1; // the safe-trade switch
    zu_Role->Money = 1000;
    Give(kSword, 90, 80);
  }
  void TearDown() override {
    // The trade and its window are globals, so they go before the base fixture takes down what
    // they work with.
    FreeTradeWindows();
    EconomyMessagesTest::TearDown();
  }
  static std::string Open(int32_t a = kPartner, int32_t b = kOwnId) { return Bytes().i32(a).i32(b); }
  // Action 1 lays an item in and 2 takes it out. The word 4 is the length of the item data after
  // it, two bytes of id and two of value; an unused byte and the quality byte follow, 15 bytes in
  // all.
  static std::string Item(int32_t side, int action, uint16_t id, uint16_t value, uint8_t quality) {
    return Bytes().u8(1).u8(1).i32(side).u8(action).u16(4).u16(id).u16(value).u8(0).u8(quality);
  }
  static std::string Stake(int32_t side, int32_t amount) { return Bytes().i32(side).i32(amount); }
  // Builds message 35. Sub-codes 4 and 5 are also sent without the role id in these tests, while
  // sub-code 0 is refused without it.
  static std::string State(int sub, int32_t side = kPartner) { return Bytes().u8(sub).i32(side); }
  // A trade with the sword and a stake of 300 laid in by the own side.
  void OpenAndOffer() {
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(Dispatch(31, Open()));
    ASSERT_TRUE(Dispatch(32, Item(kOwnId, 1, kSword, 90, 80)));
    ASSERT_TRUE(Dispatch(33, Stake(kOwnId, 300)));
    // The stake is taken as soon as it is laid in, 1000 - 300 = 700, and the sword has left the
    // bag too. Every ending therefore has to settle both.
    ASSERT_EQ(zu_Role->Money, 700u);
    ASSERT_EQ(Count(kSword), 0);
  }
  // Compares only the newest request, so earlier ones in the queue do not matter; an empty queue
  // gives false.
  bool LastRequestIs(const std::string &bytes) {
    const auto q = Queued();
    return !q.empty() && q.back() == bytes;
  }
};

TEST_F(TradeMessages, ACompletedTradeKeepsStakesAndBagsInStep) {
  OpenAndOffer();
  ASSERT_NE(QI_PlayerTradeHandle, nullptr);
  ASSERT_NE(QI_PlayerTradeItemForm, nullptr);
  EXPECT_TRUE(zu_MenuHandler->IsRegistered(QI_PlayerTradeItemForm));
  EXPECT_EQ(zu_MenuHandler->ModalForm, QI_PlayerTradeItemForm);
  EXPECT_EQ(QI_PlayerTradeHandle->PartnerName, "阿青");
  EXPECT_EQ(QI_PlayerTradeHandle->OwnOffer[0][0].ItemId, kSword);

  // The partner's items are only noted in the offer for now. The coat reaches the bag on
  // completion, and the herb, being taken out again, must not.
  Dispatch(32, Item(kPartner, 1, kCoat, 40, 50));
  Dispatch(32, Item(kPartner, 1, kHerb, 3, 0));
  Dispatch(32, Item(kPartner, 2, kHerb, 3, 0)); // taken out again
  Dispatch(33, Stake(kPartner, 500));
  Dispatch(35, State(1));
  EXPECT_EQ(LastSystem(), "对方已经确认交易");
  EXPECT_EQ(QI_PlayerTradeHandle->PartnerConfirmed, 1);
  Dispatch(35, Bytes().u8(5));
  EXPECT_EQ(QI_PlayerTradeHandle->Status, "对方已经再度确认了");

  Dispatch(35, Bytes().u8(4));
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Tag, 929);
  zu_OKCancelForm->Confirm();
  // Confirm answers the final question with a closing 3; a no closes with 4, as the cancelling
  // test below shows.
  EXPECT_TRUE(LastRequestIs(Bytes().u8(28).u8(1).u8(2).u8(3)));

  Dispatch(34, "");
  // The own stake is gone and the partner's is added: 1000 - 300 + 500 = 1200.
  EXPECT_EQ(zu_Role->Money, 1200u);
  EXPECT_EQ(Count(kCoat), 1);
  EXPECT_EQ(Count(kHerb), 0);
  EXPECT_EQ(Count(kSword), 0);
  EXPECT_EQ(LastSystem(), "交易完成");
  EXPECT_EQ(QI_PlayerTradeHandle, nullptr);
  EXPECT_EQ(QI_PlayerTradeItemForm, nullptr);
}

// Every way a trade ends without completion gives the own stake and items
// back, and only what the stake really took.
TEST_F(TradeMessages, CancellationGivesBackExactlyWhatWasTaken) {
  // Each row ends the trade in its own way. A null line means that the text shown is not checked.
  const struct {
    const char *name;
    int32_t stake;
    std::function<void()> end;
    const char *line;
  } cases[] = {
      {"cancelled", 300, [this] { Dispatch(35, State(0)); }, "交易取消"},
      {"cancelled by the server", 300, [this] { Dispatch(35, State(2)); }, "Server取消交易"},
      {"final no", 300,
       [this] {
         // Sub-code 4 only opens the final question; it is the no to it that ends the trade.
         Dispatch(35, Bytes().u8(4));
         zu_OKCancelForm->Cancel();
       },
       nullptr},
      {"replaced by a new request", 300, [this] { Dispatch(31, Open()); }, nullptr},
      {"stake above the money", 5000, [this] { Dispatch(35, State(0)); }, "交易取消"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    zu_Role->Money = 1000;
    ASSERT_TRUE(Dispatch(31, Open()));
    Dispatch(32, Item(kOwnId, 1, kSword, 90, 80));
    Dispatch(33, Stake(kOwnId, c.stake));
    // A stake of 5000 is more than the 1000 at hand, so nothing is taken, although the trade still
    // records 5000 as the stake. Giving back the recorded stake would leave 6000.
    EXPECT_EQ(zu_Role->Money, c.stake > 1000 ? 1000u : 1000u - static_cast<uint32_t>(c.stake));
    EXPECT_EQ(QI_PlayerTradeHandle->OwnStake, static_cast<uint32_t>(c.stake));
    EXPECT_EQ(Count(kSword), 0);
    c.end();
    EXPECT_EQ(zu_Role->Money, 1000u);
    EXPECT_EQ(Count(kSword), 1);
    if (c.line) {
      EXPECT_EQ(LastSystem(), c.line);
    }
    // The row with a new request leaves a fresh trade open, which must not reach the next row.
    FreeTradeWindows();
  }
}

TEST_F(TradeMessages, CancellingClosesTheFinishQuestionWithANo) {
  OpenAndOffer();
  Dispatch(35, Bytes().u8(4));
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  // Counted with the question already open, so that only the lines of the cancelling itself are
  // compared.
  const std::size_t lines = note->systemLines.size();
  Dispatch(35, State(0));
  // The open question is answered with a no on the player's behalf, so it does not outlive the
  // trade it asks about.
  EXPECT_TRUE(LastRequestIs(Bytes().u8(28).u8(1).u8(2).u8(4)));
  // The line before and after the trade's clean-up.
  EXPECT_EQ(note->systemLines.size(), lines + 2);
  EXPECT_EQ(zu_Role->Money, 1000u);
  EXPECT_EQ(QI_PlayerTradeHandle, nullptr);
}

TEST_F(TradeMessages, WithoutATradeOnlyTheCancelAndWithdrawLinesShow) {
  Dispatch(35, State(0));
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"交易取消"});
  Dispatch(35, State(3));
  EXPECT_EQ(LastSystem(), "对方已经取消确认交易");
  const std::size_t lines = note->systemLines.size();
  // These sub-codes need an open trade. Without one they add no line, and sub-code 4 opens no
  // question.
  for (int sub : {1, 2, 4, 5})
    Dispatch(35, State(sub));
  Dispatch(34, "");
  // With no trade to hold the stake, the money must stay at 1000.
  Dispatch(33, Stake(kOwnId, 100));
  Dispatch(32, Item(kPartner, 1, kCoat, 1, 1));
  EXPECT_EQ(note->systemLines.size(), lines);
  EXPECT_EQ(zu_Role->Money, 1000u);
  EXPECT_FALSE(zu_OKCancelForm->Visible);
}

// Message 31 names the requester first and the one asked second. While busy, the own role is told
// who asked, or, if it was the requester, that the other has no time; no trade opens either way.
TEST_F(TradeMessages, ABusyPlayerIsToldInsteadOfTrading) {
  const struct {
    const char *name;
    std::function<void()> busy, free;
  } cases[] = {
      {"switch off", [] { zu_GameSet->options[7] = 0; }, [] { zu_GameSet->options[7] = 1; }},
      {"learning window", [] { Rav_StudyWugon = std::make_unique<TRav_StudyWugon>(); }, [] { Rav_StudyWugon.reset(); }},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    note->systemLines.clear();
    c.busy();
    Dispatch(31, Open(kPartner, kOwnId));
    EXPECT_EQ(LastSystem(), "阿青要求进行安全交易");
    Dispatch(31, Open(kOwnId, kPartner));
    EXPECT_EQ(LastSystem(), "对方没空进行安全交易");
    Dispatch(31, Open(300003, kOwnId)); // an unknown requester is not named
    // Still the two lines from before: the request from the unknown id added none.
    EXPECT_EQ(note->systemLines.size(), 2u);
    EXPECT_EQ(QI_PlayerTradeHandle, nullptr);
    // Undone before the next row, so that each row has a single reason for being busy.
    c.free();
  }
}

// Message 32 answers the offer request, which ends in the extra byte and a
// count of 1; a server may also send an unused byte and then the extra
// byte. Either way the offered item leaves the bags and comes back.
TEST_F(TradeMessages, AnOfferedItemLeavesTheBagUnderEitherLayout) {
  // Here the extra byte comes first and a count of 1 last, so the sword ends in 80, 1. Item ends
  // it in 0, 80. Both have to be read as an extra of 80.
  const auto echoed = [](int32_t side, int action, uint16_t id, uint16_t value, uint8_t extra) {
    return Bytes().u8(1).u8(1).i32(side).u8(action).u16(4).u16(id).u16(value).u8(extra).u8(1);
  };
  const struct {
    const char *what;
    std::function<std::string(int32_t, int, uint16_t, uint16_t, uint8_t)> build;
  } layouts[] = {{"the request's layout", echoed}, {"the extra byte last", Item}};
  for (const auto &l : layouts) {
    ASSERT_TRUE(Dispatch(31, Open())) << l.what;
    ASSERT_TRUE(Dispatch(32, l.build(kOwnId, 1, kSword, 90, 80))) << l.what;
    EXPECT_EQ(Count(kSword), 0) << l.what;
    EXPECT_EQ(QI_PlayerTradeHandle->OwnOffer[0][0].Extra, 80) << l.what;
    // Taking the sword out puts it back in the bag, which the second layout needs in order to
    // offer it again.
    ASSERT_TRUE(Dispatch(32, l.build(kOwnId, 2, kSword, 90, 80))) << l.what;
    EXPECT_EQ(Count(kSword), 1) << l.what;
    EXPECT_EQ(QI_PlayerTradeHandle->OwnCount, 0) << l.what;
    ASSERT_TRUE(Dispatch(32, l.build(kPartner, 1, kCoat, 40, 50))) << l.what;
    ASSERT_TRUE(Dispatch(32, l.build(kPartner, 2, kCoat, 40, 50))) << l.what;
    EXPECT_EQ(QI_PlayerTradeHandle->PartnerCount, 0) << l.what;
  }
}

TEST_F(TradeMessages, PlacesFillInOrderAndAThirteenthItemChangesNothing) {
  ASSERT_TRUE(Dispatch(31, Open()));
  Give(kHerb, 1, 0, 13);
  for (int i = 0; i < 13; ++i)
    Dispatch(32, Item(kOwnId, 1, kHerb, 1, 0));
  EXPECT_EQ(QI_PlayerTradeHandle->OwnCount, 12);
  // Twelve items reach row 1, place 5, the last place when each of the two rows holds six.
  EXPECT_EQ(QI_PlayerTradeHandle->OwnOffer[1][5].ItemId, kHerb);
  EXPECT_EQ(Count(kHerb), 1);                 // the thirteenth stays in the bag
  Dispatch(32, Item(kOwnId, 2, kCoat, 1, 1)); // not in the offer
  EXPECT_EQ(QI_PlayerTradeHandle->OwnCount, 12);
  Dispatch(32, Item(kOwnId, 2, kHerb, 1, 0));
  // Taking one out empties the first place that matches and moves nothing up: the count falls from
  // 12 to 11 and place 0, 0 has item id 0. The herb joins the one still in the bag, which makes 2.
  EXPECT_EQ(QI_PlayerTradeHandle->OwnCount, 11);
  EXPECT_EQ(QI_PlayerTradeHandle->OwnOffer[0][0].ItemId, 0);
  EXPECT_EQ(Count(kHerb), 2);
}

TEST_F(TradeMessages, MalformedPayloadsChangeNothing) {
  ASSERT_TRUE(Dispatch(31, Open()));
  // The broken item rows fail at different points. Cut to 12 bytes, the item has 9 bytes in front
  // and 3 of its promised 4. A length of 2 covers the id but not the value, and a length of 400
  // runs past the two bytes that follow.
  const struct {
    const char *name;
    uint8_t id;
    std::string payload;
  } cases[] = {
      {"31 cut", 31, Bytes().i32(kPartner).u16(1)},
      {"31 negative id", 31, Open(-5, kOwnId)},
      {"32 cut item", 32, Item(kPartner, 1, kCoat, 1, 1).substr(0, 12)},
      {"32 item shorter than its words", 32, Bytes().u8(1).u8(1).i32(kPartner).u8(1).u16(2).u16(kCoat).u8(0).u8(0)},
      {"32 length past the end", 32, Bytes().u8(1).u8(1).i32(kPartner).u8(1).u16(400).u16(kCoat)},
      {"33 negative stake", 33, Stake(kOwnId, -1)},
      {"33 cut", 33, Bytes().i32(kOwnId).u16(1)},
      {"35 without its role id", 35, Bytes().u8(0).u16(1)},
      {"35 empty", 35, ""},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // False means that the handler gave up on the payload; the checks after it show that it had
    // changed nothing by then.
    EXPECT_FALSE(Dispatch(c.id, c.payload));
    EXPECT_EQ(zu_Role->Money, 1000u);
    EXPECT_EQ(QI_PlayerTradeHandle->PartnerCount, 0);
    ASSERT_NE(QI_PlayerTradeHandle, nullptr);
  }
  // Leading bytes other than 1 1 and unknown actions or sub-codes do nothing.
  EXPECT_TRUE(Dispatch(32, Bytes().u8(1).u8(2).i32(kPartner).u8(1).u16(4).u16(kCoat).u16(1).u8(0).u8(0)));
  EXPECT_TRUE(Dispatch(32, Item(kPartner, 3, kCoat, 1, 1)));
  EXPECT_TRUE(Dispatch(35, State(6)));
  EXPECT_EQ(QI_PlayerTradeHandle->PartnerCount, 0);
  EXPECT_NE(QI_PlayerTradeHandle, nullptr);
}

TEST_F(TradeMessages, NamesOfTradersAndTheirFilter) {
  Known(351, "x");
  ASSERT_TRUE(Dispatch(31, Open(351, kOwnId)));
  // For id 351 the name is built from the number, even though the player is known as x.
  EXPECT_EQ(QI_PlayerTradeHandle->PartnerName, "GM351");
  ASSERT_TRUE(Dispatch(31, Open(300003, kOwnId))); // unknown: empty name
  EXPECT_EQ(QI_PlayerTradeHandle->PartnerName, "");
  // The pair A1 40 becomes A1 B7, while the plain letters around it stay as they are.
  EXPECT_EQ(TQI_PlayerTradeItemForm::FilterName("a\xA1\x40z"), "a\xA1\xB7z");
  // The last byte opens a two-byte character that has no second half, and the whole name is then
  // dropped, not just that byte.
  EXPECT_EQ(TQI_PlayerTradeItemForm::FilterName("ab\xB0"), "");
}

} // namespace

TEST_F(TradeMessages, ANewTradeClosesAWindowAnEarlierTradeLeft) {
  ASSERT_TRUE(Dispatch(31, Open()));
  // Kept to compare addresses and to ask the menu handler about it, not to be read through.
  TQI_PlayerTradeItemForm *left = QI_PlayerTradeItemForm;
  ASSERT_NE(left, nullptr);
  QI_PlayerTradeHandle.reset(); // the trade is gone, its window not
  ASSERT_TRUE(Dispatch(31, Open()));
  ASSERT_NE(QI_PlayerTradeItemForm, nullptr);
  // The old window is only queued for freeing, so its address is still taken and the new one
  // cannot share it.
  EXPECT_NE(QI_PlayerTradeItemForm, left);
  EXPECT_FALSE(zu_MenuHandler->IsRegistered(left)); // queued to be freed
  EXPECT_TRUE(zu_MenuHandler->IsRegistered(QI_PlayerTradeItemForm));
}

// Only the two characters of the open trade change it: a message naming a
// third is dropped, and a trade between two others never opens here.
TEST_F(TradeMessages, MessagesNamingAThirdCharacterAreDropped) {
  constexpr int32_t kStranger = 300003;
  // The own role is on neither side. The message is still handled without a fault, but opens
  // nothing.
  ASSERT_TRUE(Dispatch(31, Open(kPartner, kStranger)));
  EXPECT_EQ(QI_PlayerTradeHandle, nullptr);

  ASSERT_TRUE(Dispatch(31, Open()));
  ASSERT_NE(QI_PlayerTradeItemForm, nullptr);
  const struct {
    const char *name;
    uint8_t id;
    std::string payload;
  } cases[] = {
      {"item", 32, Item(kStranger, 1, kCoat, 40, 50)},
      {"money", 33, Stake(kStranger, 500)},
      {"coins", 172, Bytes().u8(51).i32(kStranger).i32(70)},
      {"points", 188, Bytes().u8(93).i32(kStranger).u16(60)},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // A dropped message returns true, unlike a malformed one, so it leaves no fault behind.
    EXPECT_TRUE(Dispatch(c.id, c.payload));
  }
  EXPECT_EQ(QI_PlayerTradeHandle->PartnerCount, 0);
  EXPECT_EQ(QI_PlayerTradeHandle->PartnerMoney, 0u);
  EXPECT_EQ(QI_PlayerTradeItemForm->PartnerCoins, 0);
  EXPECT_EQ(QI_PlayerTradeItemForm->PartnerPoints, 0);
  EXPECT_EQ(zu_Role->Money, 1000u);
}

// Message 172 with sub-code 51 carries coins as four bytes, and 188 with sub-code 93 carries
// points as two. The role id in front decides which side of the window shows them.
TEST_F(TradeMessages, CoinsAndPointsOfBothSidesShowInTheWindow) {
  Dispatch(172, Bytes().u8(51).i32(kOwnId).i32(70)); // no trade: nothing
  ASSERT_TRUE(Dispatch(31, Open()));
  ASSERT_TRUE(Dispatch(172, Bytes().u8(51).i32(kOwnId).i32(70)));
  ASSERT_TRUE(Dispatch(172, Bytes().u8(51).i32(kPartner).i32(90)));
  ASSERT_TRUE(Dispatch(188, Bytes().u8(93).i32(kOwnId).u16(12)));
  ASSERT_TRUE(Dispatch(188, Bytes().u8(93).i32(kPartner).u16(34)));
  EXPECT_EQ(QI_PlayerTradeItemForm->OwnCoins, 70);
  EXPECT_EQ(QI_PlayerTradeItemForm->PartnerCoins, 90);
  EXPECT_EQ(QI_PlayerTradeItemForm->OwnPoints, 12);
  EXPECT_EQ(QI_PlayerTradeItemForm->PartnerPoints, 34);
  // A negative role id ends the handler; the own coins are unchanged.
  EXPECT_FALSE(Dispatch(172, Bytes().u8(51).i32(-1).i32(5)));
  EXPECT_EQ(QI_PlayerTradeItemForm->OwnCoins, 70);
  // The busy gate holds for them too.
  zu_GameSet->options[7] = 0;
  // The trade is still open, but with the switch off the new value 1 is ignored and 34 stays.
  Dispatch(188, Bytes().u8(93).i32(kPartner).u16(1));
  EXPECT_EQ(QI_PlayerTradeItemForm->PartnerPoints, 34);
}

// A new stake replaces the earlier one: the money first gets back what the
// earlier stake took, so raising and lowering the offer keeps it in step.
TEST_F(TradeMessages, ANewOwnStakeReplacesTheEarlierOne) {
  ASSERT_TRUE(Dispatch(31, Open()));
  const struct {
    int32_t stake;
    uint32_t money;
  } steps[] = {{300, 700}, {500, 500}, {100, 900}, {5000, 1000}, {0, 1000}, {1000, 0}};
  for (const auto &s : steps) {
    SCOPED_TRACE(s.stake);
    Dispatch(33, Stake(kOwnId, s.stake));
    EXPECT_EQ(zu_Role->Money, s.money);
  }
  // The last stake took the full 1000, and cancelling returns exactly that.
  Dispatch(35, State(0));
  EXPECT_EQ(zu_Role->Money, 1000u);
}
