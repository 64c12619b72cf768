// The bank through the dispatcher: money and item results keep money and
// bags in step, the bank's contents are sorted and expanded, and the
// storage-fee question and its count prompt.
#include "base/pstring.h"
#include "economy_fixture.h"
#include "features/trade/tqi_bankhandle.h"
#include "features/trade/tqi_bankwindows.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "hud/dialogs/tzu_talkform.h"

using namespace zu;
using namespace zu::test;

namespace {

// These tests send the bank's messages through the dispatcher and check the role's money and bags,
// the lines shown, the bank windows and the handle. The handle stands for one running transaction:
// GetBankHandle supplies it, its OpenMode decides how the contents message is treated, and several
// results end it. A test that goes on after such a result has to fetch a new one. The storage fee
// runs in two steps, where the fee message leaves its values in globals and the count answer then
// works from them.
class BankMessages : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    zu_Role->Money = 1000;
  }
  void TearDown() override {
    QI_BankHandle.reset();
    EconomyMessagesTest::TearDown();
  }
  // Takes the bytes so far by value and returns them with one record added, so calls can be
  // nested; the innermost call writes the first record.
  static Bytes Record(Bytes b, uint16_t id, uint16_t value, uint8_t quality, uint16_t count) {
    return b.u16(id).u16(value).u8(quality).u16(count);
  }
};

TEST_F(BankMessages, MoneyResultsSetTheMoneyShowOneLineAndEndTheTransaction) {
  const struct {
    uint8_t kind;
    const char *system;
    const char *chat;
  } cases[] = {
      {0, "您已经成功存入300元", nullptr},
      {1, "您已经成功提出300元", nullptr},
      {2, "你已成功汇款给阿青  300元，目前余额：700", nullptr},
      {3, nullptr, "你收到阿青汇给你 300元"},
      {9, nullptr, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(int(c.kind));
    // Every kind ends the transaction, even the unknown kind 9, so each case needs a handle of its
    // own for the last check to mean something.
    GetBankHandle();
    note->systemLines.clear();
    note->chatLines.clear();
    ASSERT_TRUE(Dispatch(38, Bytes().u8(c.kind).i32(300).i32(700).raw("阿青")));
    // The second amount is the new balance and is taken as it stands; nothing is added to or taken
    // from the old money.
    EXPECT_EQ(zu_Role->Money, 700u);
    EXPECT_EQ(note->systemLines.size(), c.system ? 1u : 0u);
    EXPECT_EQ(LastSystem(), c.system ? c.system : "");
    EXPECT_EQ(LastChat(), c.chat ? c.chat : "");
    if (c.chat) {
      EXPECT_EQ(note->chatLines.back().kind, 12);
    }
    EXPECT_EQ(QI_BankHandle, nullptr);
  }
  // A negative amount drops the message before anything changes.
  EXPECT_FALSE(Dispatch(38, Bytes().u8(0).i32(-1).i32(5)));
  EXPECT_EQ(zu_Role->Money, 700u);
}

TEST_F(BankMessages, StoredItemsLeaveTheBagAndTakenOnesComeBack) {
  Give(kHerb, 1, 0, 2);
  Give(kHerb, 1, 0, 1, 20); // one waiting in state 20
  // Three pieces are stored but only two are free, so the removal has to go on to the one in state
  // 20.
  ASSERT_TRUE(Dispatch(39, Bytes().u8(0).u16(kHerb).u16(1).u16(3).i32(950).u8(0)));
  EXPECT_EQ(Count(kHerb, 0), 0);
  EXPECT_EQ(Count(kHerb, 20), 0); // the third piece came from state 20
  EXPECT_EQ(zu_Role->Money, 950u);
  EXPECT_EQ(LastChat(), "钱庄老板:您的草药已经成功存入钱庄");

  // A withdrawal carries neither quality nor balance: the quality comes from the item table and
  // the money stays at 950.
  ASSERT_TRUE(Dispatch(39, Bytes().u8(1).u16(kSword).u16(90).u16(2)));
  EXPECT_EQ(Count(kSword), 2);
  EXPECT_EQ(zu_Role->Bags[1][0].Extra, 80); // the sword's standard quality
  EXPECT_EQ(LastChat(), "钱庄老板:您已经成功提出长剑");
  EXPECT_EQ(zu_Role->Money, 950u);
  ASSERT_FALSE(Queued().empty());
  EXPECT_EQ(Queued().back(), "#"); // the bank opens again
}

TEST_F(BankMessages, StoringTheChestItemEmptiesTheMedicineChest) {
  Item(58099, 20, "储物单", 0);
  Give(58099, 1, 0);
  // Something must be in the chest first, or the check that it is empty would prove nothing.
  zu_Role->AddToMedicineChest(7, 8);
  ASSERT_TRUE(Dispatch(39, Bytes().u8(0).u16(58099).u16(1).u16(1).i32(1000).u8(0)));
  EXPECT_TRUE(zu_Role->IsMedicineChestEmpty());
  EXPECT_EQ(Count(58099), 0);
}

TEST_F(BankMessages, ContentsAreSortedByTheirTextAndUnknownItemsLeftOut) {
  Item(9, 20, "九", 0);
  Item(10, 20, "十", 0);
  EXPECT_TRUE(Dispatch(40, Record(Bytes().i32(0), 9, 1, 0, 1))); // no handle: ignored
  GetBankHandle().OpenMode = 1;
  ASSERT_TRUE(Dispatch(40, Record(Record(Record(Bytes().i32(70), 9, 1, 0, 1), 10, 1, 0, 2), 4321, 1, 0, 3)));
  TQI_BankHandle &bank = *QI_BankHandle;
  ASSERT_EQ(bank.LineCount, 2);          // item 4321 is not in the table
  EXPECT_EQ(bank.Lines[0].ItemCode, 10); // "10@..." sorts before "9@..."
  EXPECT_EQ(bank.Lines[0].Count, 2);
  EXPECT_EQ(bank.Lines[1].ItemCode, 9);
  EXPECT_EQ(BankBalance, 70);
  EXPECT_EQ(BankPieceCount, 2); // at most the line count
  ASSERT_NE(QI_BankReciveObjForm, nullptr);
  EXPECT_EQ(QI_BankReciveObjForm->List->Lines,
            (std::vector<std::string>{Format("%-15s", "十") + " X 2", Format("%-15s", "九") + " X 1"}));
  EXPECT_TRUE(QI_BankReciveObjForm->Visible);
}

TEST_F(BankMessages, ContentsInMoneyAndItemModes) {
  // Money mode with savings asks for the amount; the answer withdraws.
  GetBankHandle().OpenMode = 0;
  // The savings become the upper limit of the prompt, here 1..500.
  ASSERT_TRUE(Dispatch(40, Bytes().i32(500)));
  ASSERT_TRUE(zu_TextInputForm->Visible);
  EXPECT_EQ(zu_TextInputForm->Prompt, "请输入金额 1..500");
  // Money mode without savings ends the transaction.
  ASSERT_TRUE(Dispatch(40, Bytes().i32(0)));
  EXPECT_EQ(LastSystem(), "您在钱庄没有任何存款");
  EXPECT_EQ(QI_BankHandle, nullptr);
  // Item mode with nothing stored.
  GetBankHandle().OpenMode = 1;
  // The same empty contents give another line in item mode, so the mode must be set before the
  // message arrives.
  ASSERT_TRUE(Dispatch(40, Bytes().i32(0)));
  EXPECT_EQ(LastSystem(), "您没有任何物品");
}

TEST_F(BankMessages, MoreRecordsThanTheBankHoldsAreRefused) {
  GetBankHandle().OpenMode = 1;
  Bytes b;
  b.i32(0);
  for (int i = 0; i < 1002; ++i)
    b = Record(b, kHerb, 1, 0, 1);
  // The message is refused as a whole: no line is kept from the records that would have fitted.
  EXPECT_FALSE(Dispatch(40, b));
  EXPECT_EQ(QI_BankHandle->LineCount, 0);
}

TEST_F(BankMessages, TheStorageFeeAsksOnceForOnePieceAndForACountOtherwise) {
  GetBankHandle();
  // The flag picks the form. With 1 the fee of 25 is put straight into a yes or no question whose
  // Tag holds the count 1; with 0 the count is asked for first, up to BankCandidateCount.
  BankStoreOnePiece = 1;
  ASSERT_TRUE(Dispatch(136, Bytes().u16(kSword).u16(90).u8(80).i32(25)));
  ASSERT_TRUE(zu_OKCancelForm->Visible);
  EXPECT_EQ(zu_OKCancelForm->Question, "长剑 此物品储存的费用共要25元请问您愿意储存吗");
  EXPECT_EQ(zu_OKCancelForm->Tag, 1);
  EXPECT_EQ(QI_BankHandle->StoreItemCode, kSword);
  EXPECT_EQ(BankStoreFee, 25);
  zu_OKCancelForm->Cancel();

  BankStoreOnePiece = 0;
  BankCandidateCount = 4;
  ASSERT_TRUE(Dispatch(136, Bytes().u16(kHerb).u16(1).u8(0).i32(10)));
  ASSERT_TRUE(zu_TextInputForm->Visible);
  EXPECT_EQ(zu_TextInputForm->Prompt, "您将存入草药  请输入数量 1..4");
  // A fee with the top bit set is refused by the field reader.
  EXPECT_FALSE(Dispatch(136, Bytes().u16(kHerb).u16(1).u8(0).i32(-1)));
}

// The question shows the count times the fee, 4 x 10 = 40, and its Tag carries the count. Any
// other outcome clears the chosen items, and only a count above the limit also shows a line.
TEST_F(BankMessages, TheCountAnswerIsCheckedAgainstTheLargestCount) {
  TQI_BankHandle &bank = GetBankHandle();
  BankCandidateCount = 4;
  BankStoreFee = 10;
  zu_StageCtrl->bankStoreItemName = "草药";
  const struct {
    bool ok;
    int32_t count;
    const char *question; // nullptr: the selection is cleared instead
    const char *line;
  } cases[] = {
      {true, 4, "草药 此物品储存的费用共要40元请问您愿意储存吗", nullptr},
      {true, 5, nullptr, "您没有那么多 草药 请重新输入"},
      {true, 0, nullptr, nullptr},
      {true, -1, nullptr, nullptr},
      {false, 2, nullptr, nullptr},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.count);
    note->systemLines.clear();
    zu_OKCancelForm->Question.clear();
    // Filled again for each case, because a rejected answer empties the list and the next case
    // could not show whether it was cleared.
    bank.CandidateCodes = {1, 2};
    zu_StageCtrl->OnBankStoreCountEntered(c.ok, c.count);
    EXPECT_EQ(zu_OKCancelForm->Question, c.question ? c.question : "");
    EXPECT_EQ(bank.CandidateCodes.empty(), c.question == nullptr);
    EXPECT_EQ(LastSystem(), c.line ? c.line : "");
    if (c.question) {
      EXPECT_EQ(zu_OKCancelForm->Tag, c.count);
    }
    zu_OKCancelForm->Cancel();
  }
  // A fee that overflows 32 bits drops the answer.
  BankStoreFee = 1 << 30;
  zu_OKCancelForm->Question.clear();
  zu_StageCtrl->OnBankStoreCountEntered(true, 4);
  EXPECT_EQ(zu_OKCancelForm->Question, "");
}

} // namespace

namespace zu::test {
namespace {

TEST_F(BankMessages, AnEmptyDepositHidesTheDialogueWindow) {
  Tzu_TalkForm talk;
  talk.SetVisible(true);
  zu_TalkForm = &talk;
  GetBankHandle().OpenMode = 0;
  EXPECT_TRUE(Dispatch(40, Bytes().i32(0)));
  EXPECT_EQ(LastSystem(), "您在钱庄没有任何存款");
  EXPECT_FALSE(talk.Visible);
  // The global points at a local object, so it is cleared before that object goes out of scope and
  // before TearDown runs.
  zu_TalkForm = nullptr;
}

} // namespace
} // namespace zu::test
