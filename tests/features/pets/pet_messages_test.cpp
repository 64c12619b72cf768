// The pet sub-codes of message 183: the purchase and abandon results (also
// while a pet trade is pending), the care results, the own pet records and
// the trade's status codes.
#include "pet_fixture.h"

using namespace zu;
using namespace zu::test;

namespace {

using PetMessages = PetTest;

// Feeds message 183 to the client as raw bytes, the first of them the sub-code, and checks the
// role, the following pet and the system line. Dispatch returns false when a message is cut short
// or carries a bad amount. The fixture's pet occupies slot 1, so the first free slot is 2. Some
// results depend on earlier messages: an abandon result means something else once a trade has been
// opened and completed.
TEST_F(PetMessages, APurchaseSelectsTheFirstFreeSlotAndSetsTheMoney) {
  ASSERT_TRUE(Dispatch(183, Bytes().u8(10).u8(1).i32(700)));
  EXPECT_EQ(zu_Role->SelectedPet, 2);
  EXPECT_EQ(zu_Role->Pets[2].Present, 1);
  EXPECT_EQ(zu_Role->Money, 700u);
  EXPECT_EQ(LastSystem(), "购买Q宝成功!");
  // A failed purchase still carries the money, which is taken over, but the selection stays.
  ASSERT_TRUE(Dispatch(183, Bytes().u8(10).u8(2).i32(650)));
  EXPECT_EQ(zu_Role->SelectedPet, 2);
  EXPECT_EQ(zu_Role->Money, 650u);
  EXPECT_EQ(LastSystem(), "购买Q宝失败!");
  // A negative amount ends the message with nothing changed.
  EXPECT_FALSE(Dispatch(183, Bytes().u8(10).u8(1).i32(-5)));
  EXPECT_EQ(zu_Role->Money, 650u);
}

TEST_F(PetMessages, WhileATradeIsPendingTheAbandonResultReportsTheTrade) {
  // Without this switch the opening message is ignored and no trade window appears.
  zu_GameSet->options[14] = 1;
  // The own id comes first, making the player the pet's owner, the side that loses it.
  ASSERT_TRUE(Dispatch(
      183,
      Bytes().u8(27).i32(kOwnId).i32(200002).u8(50).i32(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(60).u8(0).u8(0).u16(
          kSpecies)));
  ASSERT_NE(ty_PetTradeForm, nullptr);
  ASSERT_TRUE(Dispatch(183, Bytes().u8(30)));
  ASSERT_TRUE(Dispatch(183, Bytes().u8(15).u8(1)));
  EXPECT_EQ(LastSystem(), "完成Q宝交易!");
  EXPECT_EQ(ty_PetTradeForm->TradePending, 0);
  // The handed-over pet no longer follows.
  EXPECT_EQ(zu_Role->SelectedPet, 0);
  EXPECT_EQ(own->Pet, nullptr);
}

TEST_F(PetMessages, ACareResultNamesThePetOnlyWhenItTook) {
  note->systemLines.clear();
  ASSERT_TRUE(Dispatch(183, Bytes().u8(17).u8(0)));
  EXPECT_TRUE(note->systemLines.empty());
  for (int sub = 17; sub <= 21; ++sub) {
    ASSERT_TRUE(Dispatch(183, Bytes().u8(sub).u8(1)));
    // rfind from position 0 can match only at the start, so this checks that the line begins with
    // the pet's name.
    EXPECT_EQ(LastSystem().rfind("小宝", 0), 0u) << sub;
  }
}

TEST_F(PetMessages, PetRecordsFillTheSlotsAndTheSelectedPetFollows) {
  // Detached first, so that a pet found following at the end can only come from these messages.
  ManDetachPet(*own);
  Bytes b;
  b.u8(22)
      .u8(1)
      .u8(0)
      .u16(52007)
      .u8(4)
      .raw("阿福")
      .u8(70)
      .i32(300)
      .u8(60)
      .u8(10)
      .u8(1)
      .u8(2)
      .u8(3)
      .u8(4)
      .u8(20)
      .u8(1)
      .u8(6)
      .i32(0)
      .i32(150)
      .i32(1)
      .i32(2)
      .i32(3)
      .i32(4)
      .i32(5)
      .i32(6)
      .i32(0);
  ASSERT_TRUE(Dispatch(183, b));
  const TRolePet &pet = zu_Role->Pets[1];
  EXPECT_EQ(pet.Species, 52007);
  EXPECT_EQ(pet.Name, "阿福");
  EXPECT_EQ(pet.Emotion, 3); // mood 20
  EXPECT_EQ(pet.Health, 1);
  EXPECT_EQ(pet.GrowthPoints, 6);
  EXPECT_EQ(pet.SkillPoints, 150);
  // The six experience values 1 to 6 go to LifeSkills[1] to [6]; index 0 is not among them.
  EXPECT_EQ(pet.LifeSkills[6].Exp, 6);
  // Sub-code 14 carries no data: the pet that follows is taken from the selected slot, filled just
  // before.
  ASSERT_TRUE(Dispatch(183, Bytes().u8(14)));
  ASSERT_NE(own->Pet, nullptr);
  EXPECT_EQ(own->Pet->Species, 52007);
  // A cut record ends the message.
  EXPECT_FALSE(Dispatch(183, Bytes().u8(22).u8(1).u8(0).u16(52007)));
}

TEST_F(PetMessages, TheTradeStatusCodes) {
  Known(200002, "阿青");
  ASSERT_TRUE(Dispatch(183, Bytes().u8(31).u8(4)));
  EXPECT_EQ(LastSystem(), "对方可拥有的Q宝数量已满,无法进行Q宝交易");
  zu_GameSet->options[14] = 1;
  ASSERT_TRUE(Dispatch(
      183,
      Bytes().u8(27).i32(200002).i32(kOwnId).u8(50).i32(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(60).u8(0).u8(0).u16(
          52005)));
  ASSERT_TRUE(Dispatch(183, Bytes().u8(31).u8(0).i32(200002)));
  EXPECT_EQ(LastSystem(), "交易取消");
  EXPECT_EQ(ty_PetTradeForm->TradePending, 0);
  // Code 1 needs a player id after it, unlike code 4 above, so the message is incomplete.
  EXPECT_FALSE(Dispatch(183, Bytes().u8(31).u8(1)));
}

} // namespace
