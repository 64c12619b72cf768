// The pet backpack window: moves to and from the pet, what OK sends and what
// Cancel takes back (matched by item id, value and quality), the pet's
// refusals, and the money window's limits.
#include "gui/widgets/tzu_editor.h"
#include "pet_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

// Drives the backpack window through its own handlers and checks the requests it queues and the
// bag contents left behind. A test fills the bag with Give and the pet with PetHolds, then calls
// Open, because the window takes up the pet's entries when it opens. Moves change only the
// client's state; OkClick turns their net result into requests, while CancelClick undoes them and
// queues nothing. ClearQueues before the closing click keeps earlier requests out of the
// comparison.
class PetBank : public PetTest {
protected:
  void SetUp() override {
    PetTest::SetUp();
    zu_Role->ArmStrength = 100; // a load of 500
  }
  Tvex_PetBankForm &Open() {
    OpenPetBank();
    // EXPECT_NE is used because a fatal gtest assertion needs a function returning void, and this
    // one returns a reference.
    EXPECT_NE(vex_PetBankForm, nullptr);
    // Tab 3 is bag 3, where the given items lie; hence the first argument of MoveToPet(3, row).
    vex_PetBankForm->ID = 3;
    vex_PetBankForm->TabClick();
    return *vex_PetBankForm;
  }
  // The pet's backpack as the server last reported it: one entry.
  static void PetHolds(int32_t page, int32_t row, uint16_t id, uint16_t value, uint8_t quality) {
    // Five bytes make an entry: id and value with the low byte first, then the quality. The
    // letter, 0x7532, is stored as 0x32, 0x75.
    auto &e = zu_StageCtrl->petBackpack[page][row];
    e = {};
    e[0] = static_cast<uint8_t>(id & 0xFF);
    e[1] = static_cast<uint8_t>(id >> 8);
    e[2] = static_cast<uint8_t>(value & 0xFF);
    e[3] = static_cast<uint8_t>(value >> 8);
    e[4] = quality;
  }
  // Builds the expected request: 151, the sub-code (28 to the pet, 29 from it), then five bytes
  // per item without a count in front.
  static std::string Move(int sub, std::initializer_list<std::array<int, 3>> items) {
    Bytes b;
    b.u8(151).u8(sub);
    for (const auto &i : items)
      b.u16(i[0]).u16(i[1]).u8(i[2]);
    return b;
  }
  void TearDown() override {
    // PetHolds writes outside the window, so deleting the window in PetTest::TearDown does not
    // undo it.
    zu_StageCtrl->petBackpack = {};
    PetTest::TearDown();
  }
};

TEST_F(PetBank, MovesOkSendsFromThePetFirstThenToThePet) {
  Give(kHerb, 4, 1);
  PetHolds(0, 0, kLetter, 2, 0);
  Tvex_PetBankForm &bank = Open();
  EXPECT_EQ(bank.PetItemCount, 1);
  bank.MoveToPet(3, 0);
  EXPECT_EQ(Count(kHerb), 0);
  // The letter already holds the pet's first place, so the herb takes the next one.
  EXPECT_EQ(bank.Storage[1][0].ItemId, kHerb);
  bank.MoveToPlayer(0, 0);
  EXPECT_EQ(Count(kLetter), 1);
  zu_Commute->ClearQueues();
  // The herb was moved first, yet 29 is queued before 28. The click also discards the window, so
  // bank must not be used after it.
  bank.OkClick();
  const auto q = Queued();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0], Move(29, {{kLetter, 2, 0}}));
  EXPECT_EQ(q[1], Move(28, {{kHerb, 4, 1}}));
  EXPECT_EQ(vex_PetBankForm, nullptr);
}

TEST_F(PetBank, AnItemMovedThereAndBackSendsNothing) {
  Give(kHerb, 4, 1);
  Tvex_PetBankForm &bank = Open();
  bank.MoveToPet(3, 0);
  bank.MoveToPlayer(0, 0);
  zu_Commute->ClearQueues();
  bank.OkClick();
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(Count(kHerb), 1);
}

TEST_F(PetBank, MovesOfTheSameItemWithAnotherQualityDoNotCancelOut) {
  Give(kHerb, 4, 1);
  // Id and value equal the given herb's; only the quality, 7 against 1, keeps the two moves from
  // cancelling each other.
  PetHolds(0, 0, kHerb, 4, 7);
  Tvex_PetBankForm &bank = Open();
  bank.MoveToPet(3, 0);    // quality 1 to the pet
  bank.MoveToPlayer(0, 0); // quality 7 from the pet
  zu_Commute->ClearQueues();
  bank.OkClick();
  const auto q = Queued();
  ASSERT_EQ(q.size(), 2u);
  EXPECT_EQ(q[0], Move(29, {{kHerb, 4, 7}}));
  EXPECT_EQ(q[1], Move(28, {{kHerb, 4, 1}}));
}

TEST_F(PetBank, CancelRestoresTheBagsAsTheServerKeepsThem) {
  Give(kHerb, 4, 1);
  Give(kLetter, 1, 0);
  PetHolds(0, 0, kHerb, 4, 7);
  Tvex_PetBankForm &bank = Open();
  bank.MoveToPet(3, 0);
  // The letter is still at row 1 after the herb left row 0: a move does not shift the bag's rows.
  bank.MoveToPet(3, 1);
  bank.MoveToPlayer(0, 0);
  zu_Commute->ClearQueues();
  bank.CancelClick();
  EXPECT_TRUE(Queued().empty());
  EXPECT_EQ(Count(kLetter), 1);
  int quality1 = 0, quality7 = 0;
  // Both herbs share an id, so Count could not tell which one came back; the quality in Extra
  // does.
  for (const TRoleItemEntry &e : zu_Role->Bags[3])
    if (e.ItemId == kHerb) {
      quality1 += e.Extra == 1;
      quality7 += e.Extra == 7;
    }
  EXPECT_EQ(quality1, 1);
  EXPECT_EQ(quality7, 0);
}

TEST_F(PetBank, ThePetRefusesWhatItCannotCarry) {
  const struct {
    const char *name;
    void (*setup)();
    const char *line;
  } cases[] = {
      {"sick", [] { zu_Role->Pets[1].Health = 1; }, "宠物生病了无法帮你背负物品！"},
      {"tired", [] { zu_Role->Pets[1].Fatigue = 201; }, "宠物太累了无法帮你背负物品！"},
      {"sad", [] { zu_Role->Pets[1].Emotion = 4; }, "宠物难过中无法帮你背负物品！"},
      {"no strength",
       [] {
         zu_Role->Pets[1].Strength = 0;
         zu_Role->Pets[1].Stamina = 0;
       },
       "宠物无足够负重！"},
  };
  Give(kHerb, 4, 1);
  // Each round starts from this copy, so just one condition refuses the item. The four expected
  // lines differ, so one left from the round before cannot pass.
  const TRolePet well = zu_Role->Pets[1];
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    zu_Role->Pets[1] = well;
    c.setup();
    Tvex_PetBankForm &bank = Open();
    bank.MoveToPet(3, 0);
    EXPECT_EQ(LastSystem(), c.line);
    EXPECT_EQ(bank.PetItemCount, 0);
    EXPECT_EQ(Count(kHerb), 1);
    bank.CancelClick();
  }
}

// The items no storage keeps stay with the own character, at either end of
// their range; the id past it goes to the pet.
TEST_F(PetBank, ItemsNoStorageKeepsStayInTheBag) {
  const struct {
    uint16_t id;
    bool taken;
  } cases[] = {{45018, false}, {45027, false}, {45028, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    Item(c.id, 20, "物", 0);
    // Empties the bag so that the new item lies at row 0, the row moved below.
    zu_Role->ClearItems();
    Give(c.id, 1, 0);
    Tvex_PetBankForm &bank = Open();
    bank.MoveToPet(3, 0);
    EXPECT_EQ(bank.PetItemCount, c.taken ? 1 : 0);
    if (!c.taken) {
      EXPECT_EQ(LastSystem(), "此物品不可储存");
    }
    bank.CancelClick();
  }
}

TEST_F(PetBank, AFullPetTakesNoMoreAndSaysNothing) {
  for (int page = 0; page < 4; ++page)
    for (int row = 0; row < 25; ++row)
      PetHolds(page, row, kLetter, 1, 0);
  // Leaves load to spare, so that the lack of a free place among 4 * 25 = 100 decides and not the
  // weight, which would be reported.
  zu_Role->Pets[1].Strength = 255;
  zu_Role->Pets[1].Stamina = 255;
  Give(kHerb, 4, 1);
  Tvex_PetBankForm &bank = Open();
  EXPECT_EQ(bank.PetItemCount, 100);
  note->systemLines.clear();
  bank.MoveToPet(3, 0);
  EXPECT_TRUE(note->systemLines.empty());
  EXPECT_EQ(Count(kHerb), 1);
}

TEST_F(PetBank, TheMoneyWindowKeepsBothLimits) {
  Tvex_PetBankForm &bank = Open();
  bank.LeftDown({}, 420, 80);
  ASSERT_NE(vex_InputEditForm, nullptr);
  // The pet may hold 1,000,000: 999,000 + 1,000 just fits. The player may hold 6,000,000:
  // 2,000,000 + 4,000,000 just fits. Typing 4,000,001 also exceeds the pet's money, yet the
  // player's limit is the one reported.
  const struct {
    uint8_t withdraw;
    uint32_t ownMoney;
    int32_t petMoney;
    const char *typed;
    std::string sent; // empty: refused
    const char *line;
  } cases[] = {
      {0, 2000, 999000, "1000", Bytes().u8(151).u8(31).i32(1000), nullptr},
      {0, 2000, 999000, "1001", "", "宠物金额上限已满"},
      {0, 2000, 0, "2001", "", "玩家身上无足够金额！"},
      {1, 2000000, 4000000, "4000000", Bytes().u8(151).u8(32).i32(4000000), nullptr},
      {1, 2000000, 4000000, "4000001", "", "玩家金额上限已满"},
      {1, 0, 10, "11", "", "宠物身上无那么多金额！"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.typed);
    // A refusal keeps the window with an emptied editor; it is opened again only when an accepted
    // amount has closed it.
    if (!vex_InputEditForm)
      bank.LeftDown({}, 420, 80);
    bank.Withdraw = c.withdraw;
    bank.Deposit = c.withdraw ? 0 : 1;
    bank.PetMoney = c.petMoney;
    zu_Role->Money = c.ownMoney;
    zu_Commute->ClearQueues();
    vex_InputEditForm->Editor->SetText(c.typed);
    vex_InputEditForm->OkClick();
    if (c.line) {
      EXPECT_TRUE(Queued().empty());
      EXPECT_EQ(LastSystem(), c.line);
      EXPECT_EQ(vex_InputEditForm->Editor->Text, "");
    } else {
      EXPECT_EQ(Last(), c.sent);
    }
  }
}

} // namespace
