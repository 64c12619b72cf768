// The bank: the money prompts and their checks, the store candidates and the
// storing runs, the take-out list, the portable bank's item use, the windows
// that go with the handle; and the claim bag's refresh rule, list and claim.
#include <functional>

#include "base/pstring.h"
#include "dispatch/economy_fixture.h"
#include "features/trade/tqi_backhandle.h"
#include "features/trade/tqi_bankhandle.h"
#include "features/trade/tqi_bankwindows.h"
#include "gui/manager/tzu_menuhandler.h"
#include "hud/dialogs/trav_textinputform.h"
#include "hud/dialogs/tzu_dialogs.h"
#include "net/netcommon.h"
#include "world/people/zu_man.h"

using namespace zu;
using namespace zu::test;

namespace {

constexpr uint16_t kPortableBank = 48012;

// Fixture for the bank tests, with 1000 money as the limit for deposits, remittances and fees. The
// handle is created on demand by GetBankHandle and is global, like the claim bag's, so both are
// dropped before the base fixture goes down.
class Bank : public EconomyMessagesTest {
protected:
  void SetUp() override {
    EconomyMessagesTest::SetUp();
    zu_Role->Money = 1000;
  }
  void TearDown() override {
    QI_BankHandle.reset();
    QI_BackHandle.reset();
    EconomyMessagesTest::TearDown();
  }
  static void Type(const std::string &text) {
    zu_TextInputForm->Editor->SetText(text);
    zu_TextInputForm->ConfirmPrompt();
  }
  // Head of request 33: the kind is 0 for a deposit, 1 for a withdrawal and 2 for a remittance. It
  // is 6 bytes long, which is why the tests compare just that much of a queued request.
  static std::string Money(uint8_t kind, uint32_t amount) {
    return Bytes().u8(33).u8(kind).i32(static_cast<int32_t>(amount));
  }
  // Request 34 without its sequence number and check byte.
  static std::string Store(uint8_t direction, uint16_t id, uint16_t value, uint8_t quality, uint16_t count) {
    // Direction 0 stores and 1 takes out. The fields add up to 9 bytes, the length the tests cut
    // queued requests to before comparing.
    return Bytes().u8(34).u8(direction).u16(id).u16(value).u8(quality).u16(count);
  }
  std::vector<std::string> Heads(std::size_t n) const {
    std::vector<std::string> out;
    for (const std::string &r : Queued())
      out.push_back(r.substr(0, n));
    return out;
  }
};

// The limit itself is allowed and one more is refused: 1000 and 1001 for the money held, 500 and
// 501 for the balance. Too large an amount gives a message and drops the handle. A word or a
// negative number is ignored silently and keeps the handle, while a deposit of 0 is sent.
TEST_F(Bank, TheMoneyPromptsCheckTheirAmountsBeforeSending) {
  const struct {
    const char *what;
    std::function<void()> open;
    const char *typed;
    bool sent;
    uint8_t kind;
    uint32_t amount;
    const char *line;
    bool handleAfter;
  } cases[] = {
      {"deposit of all the money", [] { GetBankHandle().AskDepositAmount(); }, "1000", true, 0, 1000, "", true},
      {"deposit of 0", [] { GetBankHandle().AskDepositAmount(); }, "0", true, 0, 0, "", true},
      {"deposit above the money", [] { GetBankHandle().AskDepositAmount(); }, "1001", false, 0, 0, "您的钱不够喔",
       false},
      {"deposit of a word", [] { GetBankHandle().AskDepositAmount(); }, "abc", false, 0, 0, "", true},
      {"withdrawal of the balance", [] { GetBankHandle().AskWithdrawAmount(); }, "500", true, 1, 500, "", true},
      {"withdrawal above it", [] { GetBankHandle().AskWithdrawAmount(); }, "501", false, 1, 0, "您的存款不足", false},
      {"negative withdrawal", [] { GetBankHandle().AskWithdrawAmount(); }, "-5", false, 1, 0, "", true},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    // The balance is a global that the withdrawal prompt checks against, so it is set again for
    // each case.
    BankBalance = 500;
    note->systemLines.clear();
    zu_Commute->ClearQueues();
    c.open();
    Type(c.typed);
    const auto q = Queued();
    ASSERT_EQ(q.size(), c.sent ? 1u : 0u);
    if (c.sent) {
      EXPECT_EQ(q[0].substr(0, 6), Money(c.kind, c.amount));
    }
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_EQ(QI_BankHandle != nullptr, c.handleAfter);
    // Without this a handle kept by one case would still be there in the next, and handleAfter
    // would prove nothing.
    QI_BankHandle.reset();
  }
}

TEST_F(Bank, ThePortableBankUsesItsItemRightBeforeTheBankRequest) {
  Item(kPortableBank, 20, "方便袋", 0);
  Give(kPortableBank, 1, 0);
  // These two fields mark the open bank as the portable one and point to bag entry 0, the item
  // just given.
  own->PortableBank = 1;
  own->PortableBankIndex = 0;
  GetBankHandle().AskDepositAmount();
  Type("100");
  const auto q = Queued();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_NE(q[0][0], 33) << "the item use comes first";
  EXPECT_EQ(q[1].substr(0, 6), Money(0, 100));
  // A refused amount sends neither.
  zu_Commute->ClearQueues();
  GetBankHandle().AskDepositAmount();
  // 5000 is above the money held, so the amount is checked before the item is used; otherwise a
  // refused deposit would still cost a use.
  Type("5000");
  EXPECT_TRUE(Queued().empty());

  // Once the item is gone the next paint closes the bank, once.
  GetBankHandle();
  ShowBankItemForm();
  zu_Role->ClearItems();
  note->systemLines.clear();
  // Paint notices that the item is gone and closes the bank, which destroys the very form being
  // painted. Nothing may touch the form after this call.
  QI_BankItemForm->Paint();
  EXPECT_EQ(QI_BankHandle, nullptr);
  EXPECT_EQ(QI_BankItemForm, nullptr) << "the windows go with the handle";
  EXPECT_EQ(own->PortableBank, 0);
  EXPECT_EQ(SystemLines(), std::vector<std::string>{"方便袋随身钱庄已损坏"});
}

// A remittance asks twice: Rav_TextInputForm takes the name, and confirming it opens the amount
// prompt that Type answers. An empty name stops at the first step. Too large an amount keeps the
// handle here, unlike in a deposit, and 0 is sent.
TEST_F(Bank, ARemittanceNeedsANameAndMoney) {
  GetBankHandle().AskRemitRecipient();
  ASSERT_NE(Rav_TextInputForm, nullptr);
  Rav_TextInputForm->Editor->SetText("");
  Rav_TextInputForm->ConfirmPrompt();
  EXPECT_EQ(LastSystem(), "姓名不可为空白");
  EXPECT_TRUE(Queued().empty());

  GetBankHandle().AskRemitRecipient();
  ASSERT_NE(Rav_TextInputForm, nullptr);
  Rav_TextInputForm->Editor->SetText("阿青");
  Rav_TextInputForm->ConfirmPrompt();
  Type("1001");
  EXPECT_EQ(LastSystem(), "您的钱不够喔");
  EXPECT_TRUE(Queued().empty());
  EXPECT_NE(QI_BankHandle, nullptr) << "the handle stays";

  GetBankHandle().AskRemitRecipient();
  Rav_TextInputForm->Editor->SetText("阿青");
  Rav_TextInputForm->ConfirmPrompt();
  Type("0");
  const auto q = Queued();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].substr(0, 6), Money(2, 0));
  // The name ends the request, two characters at two bytes each, with nothing after it.
  EXPECT_EQ(q[0].substr(q[0].size() - 4), "阿青");
}

// Fixture for the storing tests: the herbs differ in quality alone, so the order of the candidates
// shows, and the letter in column 3 is there to switch items.
class BankStoring : public Bank {
protected:
  void SetUp() override {
    Bank::SetUp();
    // Three herbs of one value with qualities 5, 2 and 7, then a letter.
    Give(kHerb, 1, 5);
    Give(kHerb, 1, 2);
    Give(kHerb, 1, 7);
    Give(kLetter, 1, 0);
    GetBankHandle();
    ShowBankItemForm();
    form = QI_BankItemForm;
    // SelectTab takes no argument, so the tab has to be set in ID before the call.
    form->ID = 3;
    form->SelectTab();
  }
  // A left click means one piece and a right click a quantity. The columns of row 0 follow the
  // order in which SetUp gave the items.
  void Click(int32_t column, bool onePiece) {
    TQI_BankItemImage *cell = &form->Cell(column, 0);
    cell->Paint();
    if (onePiece)
      cell->LeftDown({}, 0, 0);
    else
      cell->RightDown({}, 0, 0);
  }
  TQI_BankItemForm *form = nullptr;
};

TEST_F(BankStoring, ACellClickCollectsItsItemAndAsksTheFee) {
  Click(0, true);
  TQI_BankHandle &bank = *QI_BankHandle;
  // The herbs lie in the bag as 5, 2, 7 and are listed as 2, 7, 5: the lowest quality goes to the
  // front, but the rest is not sorted. The fee request of a left click still names the clicked
  // piece, quality 5.
  EXPECT_EQ(bank.CandidateQualities, (std::vector<uint8_t>{2, 7, 5}));
  EXPECT_EQ(BankCandidateCount, 3);
  EXPECT_EQ(Queued(), std::vector<std::string>{Bytes().u8(113).u16(kHerb).u16(1).u8(5)});
  // A click on another item starts a new list.
  Click(3, true);
  EXPECT_EQ(bank.CandidateCodes, std::vector<uint16_t>{kLetter});
  EXPECT_EQ(BankCandidateCount, 1);
  // A right click asks the fee of the lowest quality.
  zu_Commute->ClearQueues();
  Click(1, false);
  EXPECT_EQ(Queued(), std::vector<std::string>{Bytes().u8(113).u16(kHerb).u16(1).u8(2)});
}

// The first n candidates are stored, starting with the lowest quality, and neighbours of equal
// quality share one request: 4, 4, 4 becomes a single request for 3 pieces, while 2, 7, 5 needs
// three. Asking for fewer than were collected still empties the whole list.
TEST_F(BankStoring, TheConfirmationStoresRunsOfEqualQuality) {
  const struct {
    int32_t n;
    std::vector<uint8_t> qualities;
    std::vector<std::string> sent;
  } cases[] = {
      {1, {5, 2, 7}, {Store(0, kHerb, 1, 2, 1)}},
      {3, {5, 2, 7}, {Store(0, kHerb, 1, 2, 1), Store(0, kHerb, 1, 7, 1), Store(0, kHerb, 1, 5, 1)}},
      {3, {4, 4, 4}, {Store(0, kHerb, 1, 4, 3)}},
      {2, {4, 4, 4}, {Store(0, kHerb, 1, 4, 2)}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.n);
    QI_BankHandle->ClearCandidates();
    for (uint8_t q : c.qualities)
      AddBankCandidate(kHerb, 1, q);
    // The fee is charged per piece; 10 stays well below the 1000 held, so money decides none of
    // these cases.
    BankStoreFee = 10;
    zu_Commute->ClearQueues();
    form->ConfirmStore(true, c.n);
    std::vector<std::string> sent;
    for (const std::string &r : Queued())
      sent.push_back(r.substr(0, 9));
    EXPECT_EQ(sent, c.sent);
    EXPECT_TRUE(QI_BankHandle->CandidateCodes.empty());
  }
}

TEST_F(BankStoring, TheFeeMustBeCoveredAndACancelStoresNothing) {
  // Ten pieces at 100 cost exactly the 1000 held and pass; eleven cost 1100 and are refused.
  // Either way the candidates are dropped, so a later question starts from an empty list.
  for (const auto &[n, sent] : {std::pair{10, true}, {11, false}}) {
    for (int i = 0; i < n; ++i)
      AddBankCandidate(kHerb, 1, 4);
    BankStoreFee = 100; // the money is 1000
    zu_Commute->ClearQueues();
    note->systemLines.clear();
    form->ConfirmStore(true, n);
    EXPECT_EQ(Queued().size(), sent ? 1u : 0u);
    EXPECT_EQ(LastSystem(), sent ? "" : "您的钱不够喔");
    EXPECT_TRUE(QI_BankHandle->CandidateCodes.empty());
  }
  AddBankCandidate(kHerb, 1, 4);
  form->ConfirmStore(false, 1);
  EXPECT_TRUE(QI_BankHandle->CandidateCodes.empty());
}

TEST_F(BankStoring, TheCloseButtonEndsTheOperationAndItsWindows) {
  own->PortableBank = 1;
  form->CloseClick();
  EXPECT_EQ(QI_BankHandle, nullptr);
  EXPECT_EQ(QI_BankItemForm, nullptr);
  EXPECT_EQ(QI_BankReciveObjForm, nullptr);
  EXPECT_EQ(own->PortableBank, 0);
  // The fee question answered afterwards finds no window and sends nothing.
  zu_Commute->ClearQueues();
  BankStoreOnePiece = 1;
  // Message 136 raises the fee question. The handle is dropped before the answer, so Confirm runs
  // with no bank window and must check for that instead of using a stale pointer.
  ASSERT_TRUE(Dispatch(136, Bytes().u16(kHerb).u16(1).u8(0).i32(5)));
  QI_BankHandle.reset();
  zu_OKCancelForm->Confirm();
  EXPECT_TRUE(Queued().empty());
}

TEST_F(Bank, TheTakeOutListTakesOnePieceOrAQuantity) {
  GetBankHandle().OpenMode = 1;
  ASSERT_TRUE(Dispatch(40, Bytes().i32(0).u16(kHerb).u16(1).u8(0).u16(3)));
  ASSERT_NE(QI_BankReciveObjForm, nullptr);
  TQI_BankHandle &bank = *QI_BankHandle;
  bank.TakeOnePiece(0);
  bank.TakeOnePiece(1); // no such line
  bank.TakeOnePiece(-1);
  // TakeOutQuantity is given no line and works on the selected one, whereas TakeOnePiece gets its
  // line as an argument.
  bank.SelectedLine = 0;
  bank.TakeOutQuantity(true, 2);
  bank.TakeOutQuantity(true, 65536);
  bank.TakeOutQuantity(false, 2);
  std::vector<std::string> sent;
  for (const std::string &r : Queued())
    sent.push_back(r.substr(0, 9));
  EXPECT_EQ(sent, (std::vector<std::string>{Store(1, kHerb, 1, 0, 1), Store(1, kHerb, 1, 0, 2)}));
  TQI_BankHandle::Close();
  EXPECT_EQ(QI_BankHandle, nullptr);
  EXPECT_EQ(QI_BankReciveObjForm, nullptr);
}

TEST(BankListBox, PagesOfEighteenLines) {
  TQI_BankListBox list(nullptr);
  for (int i = 0; i < 40; ++i)
    list.AddLine("x");
  list.ScrollDown();
  EXPECT_EQ(list.TopLine, 18);
  list.ScrollDown();
  EXPECT_EQ(list.TopLine, 36);
  list.ScrollDown();
  EXPECT_EQ(list.TopLine, 36);
  list.ScrollUp();
  EXPECT_EQ(list.TopLine, 18);
  TQI_BankListBox exact(nullptr);
  for (int i = 0; i < 18; ++i)
    exact.AddLine("x");
  exact.ScrollDown();
  EXPECT_EQ(exact.TopLine, 18) << "exactly 18 lines scroll to an empty page";
}

// Each font size sets the glyph width and line height; an unknown code
// changes nothing.
TEST(BankListBox, FontSizesSetTheGlyphWidthAndLineHeight) {
  TQI_BankListBox list(nullptr);
  // The row order matters: code 3 is unknown and has to repeat the values that code 0 set just
  // before it.
  const struct {
    uint8_t code, font;
    int32_t width, height;
  } cases[] = {{1, 1, 10, 19}, {2, 2, 12, 24}, {0, 0, 8, 15}, {3, 0, 8, 15}};
  for (const auto &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    list.SetFontSize(c.code);
    EXPECT_EQ(list.FontSize, c.font);
    EXPECT_EQ(list.CharWidth, c.width);
    EXPECT_EQ(list.LineHeight, c.height);
  }
}

// ---- the claim bag ----

class ClaimBag : public Bank {
protected:
  void SetUp() override {
    Bank::SetUp();
    QI_BackHandle = std::make_unique<TQI_BackHandle>();
  }
  // One record of the claim list, led by its own length. Four 4-byte fields make 16 bytes; a
  // length of 12 cuts off the count, which then reads as 0, and a greater length pads with zeros.
  static std::string Entry(uint32_t id, uint32_t item, uint32_t count, uint16_t length = 16) {
    std::string b =
        Bytes().i32(static_cast<int32_t>(id)).i32(0).i32(static_cast<int32_t>(item)).i32(static_cast<int32_t>(count));
    b.resize(length, '\0');
    return Bytes().u16(length).raw(b);
  }
  // Fills the bag directly. Entries count from 1, and HeldCount must be set along with them
  // because it is kept separately.
  void Hold(int32_t n) {
    TQI_BackHandle &claim = *QI_BackHandle;
    for (int32_t i = 1; i <= n; ++i)
      claim.Entries[i] = {static_cast<uint32_t>(i), 0, kHerb, 1};
    claim.HeldCount = n;
  }
  // The refresh request reports how many places are free, out of 50.
  static std::string Refresh(uint8_t free) { return Bytes().u8(193).u8(1).u8(3).u8(free); }
};

// The bag has 50 places: with 30 held 20 are free and the refresh goes out, with 31 only 19 are
// left and it is refused. The timer is a second, separate condition that stops even an empty bag.
TEST_F(ClaimBag, ARefreshNeedsTwentyFreePlacesAndAMinute) {
  const struct {
    int32_t held;
    bool waited;
    std::vector<std::string> sent;
    const char *line;
  } cases[] = {
      {30, true, {Refresh(20)}, ""},
      {31, true, {}, "背包已有物品,暂时无法刷新"},
      {0, true, {Refresh(50)}, ""},
      {0, false, {}, "还未到刷新时间"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.held);
    // After Reset a refresh counts as due at once, which the waited cases rely on; starting the
    // timer afterwards puts the bag inside its waiting time.
    QI_BackHandle->Reset();
    Hold(c.held);
    if (!c.waited)
      QI_BackHandle->RefreshTimer.Start();
    zu_Commute->ClearQueues();
    note->systemLines.clear();
    QI_BackHandle->Refresh();
    EXPECT_EQ(Queued(), c.sent);
    EXPECT_EQ(LastSystem(), c.line);
  }
}

TEST_F(ClaimBag, TheFirstOpeningRefreshesAndLaterOnesShowTheList) {
  QI_BackHandle->Open();
  EXPECT_EQ(Queued(), std::vector<std::string>{Refresh(50)});
  zu_Commute->ClearQueues();
  QI_BackHandle->Open();
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(LastSystem(), "您没有任何物品");
  EXPECT_TRUE(QI_BackHandle->Window->Visible);
  QI_BackHandle->Close();
}

TEST_F(ClaimBag, TheOpenedWindowStandsOverTheWindowsMadeAfterIt) {
  // The bottom bar is registered after the claim window; the opened window
  // must be drawn over it.
  Tzu_Form later;
  // Registering this form puts it behind the claim window in the list, where the last form is
  // drawn on top. Open must therefore move its window to the end.
  zu_MenuHandler->RegisterForm(&later);
  QI_BackHandle->Open();
  const Tzu_ZOrderList &forms = zu_MenuHandler->Forms;
  EXPECT_EQ(forms.IndexOf(QI_BackHandle->Window), forms.Count() - 1);
  QI_BackHandle->Close();
  // The form lives on the stack, so it must leave the handler's list before the test returns, or
  // the list would keep a dangling pointer.
  zu_MenuHandler->UnregisterForm(&later);
}

TEST_F(ClaimBag, AListReplacesTheHeldEntries) {
  Hold(3);
  // A zero id, an unknown item id above 65535, a 12-byte record (count 0).
  ASSERT_TRUE(Dispatch(93, Bytes()
                               .u8(1)
                               .u8(1)
                               .u8(1)
                               .u16(4)
                               .raw(Entry(5, kHerb, 2))
                               .raw(Entry(0, kHerb, 1))
                               .raw(Entry(6, 70000, 1))
                               .raw(Entry(8, kSword, 9, 12))));
  TQI_BackHandle &claim = *QI_BackHandle;
  // Two of the four records are dropped and leave no gap: ids 5 and 8 stand in entries 1 and 2, in
  // place of the three held before.
  ASSERT_EQ(claim.HeldCount, 2);
  EXPECT_EQ(claim.Entries[1].EntryId, 5u);
  EXPECT_EQ(claim.Entries[2].EntryId, 8u);
  EXPECT_EQ(claim.Entries[2].Count, 0u);
  EXPECT_EQ(claim.Window->List->Lines,
            (std::vector<std::string>{Format("%-15s", "草药") + " X 2", Format("%-15s", "长剑") + " X 0"}));
  // The flag 0 keeps the entries; a replace with no records empties them.
  ASSERT_TRUE(Dispatch(93, Bytes().u8(1).u8(1).u8(0)));
  EXPECT_EQ(claim.HeldCount, 2);
  ASSERT_TRUE(Dispatch(93, Bytes().u8(1).u8(1).u8(1).u16(0)));
  EXPECT_EQ(claim.HeldCount, 0);
  EXPECT_EQ(LastSystem(), "您没有任何物品");
  // More than 50 records: the rest is dropped.
  Bytes many = Bytes().u8(1).u8(1).u8(1).u16(55);
  for (uint32_t i = 1; i <= 55; ++i)
    many.raw(Entry(i, kHerb, 1));
  ASSERT_TRUE(Dispatch(93, many));
  EXPECT_EQ(claim.HeldCount, 50);
}

// Entries 1 and 3 share id 7, so one answer removes both and id 9 moves up to entry 1. The message
// names just the first of them, the 4 herbs.
TEST_F(ClaimBag, AClaimRemovesEveryEntryOfItsIdAndCompacts) {
  TQI_BackHandle &claim = *QI_BackHandle;
  claim.Entries[1] = {7, 0, kHerb, 4};
  claim.Entries[2] = {9, 0, kSword, 1};
  claim.Entries[3] = {7, 0, kCoat, 2};
  claim.HeldCount = 3;
  ASSERT_TRUE(Dispatch(93, Bytes().u8(1).u8(3).i32(7).u8(0)));
  EXPECT_EQ(claim.HeldCount, 1);
  EXPECT_EQ(claim.Entries[1].EntryId, 9u);
  EXPECT_FALSE(claim.Entries[2].Used());
  EXPECT_EQ(LastSystem(), "恭喜您领取了草药*4");
  note->systemLines.clear();
  // No entry has id 12, so the answer is ignored without a message and the held entries stay.
  ASSERT_TRUE(Dispatch(93, Bytes().u8(1).u8(3).i32(12).u8(0)));
  EXPECT_TRUE(note->systemLines.empty());
  EXPECT_EQ(claim.HeldCount, 1);
  // The claim request: the entry id and its line.
  zu_Commute->ClearQueues();
  claim.SendClaim(9, 1);
  claim.SendClaim(9, 51);
  EXPECT_EQ(Queued(), std::vector<std::string>{Bytes().u8(193).u8(1).u8(2).i32(9).u8(1)});
}

} // namespace
