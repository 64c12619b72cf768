// Message 184 sub-codes 151-154: the server puts potions into the medicine
// chest and takes them out, into the bags for 153.
#include "economy_fixture.h"
#include "support/trace_capture.h"

namespace zu::test {
namespace {

class MedicineChestMessages : public EconomyMessagesTest {};

TEST_F(MedicineChestMessages, RecordsAddAndTakeWhileWhole) {
  Tzu_Role &role = *zu_Role;
  EXPECT_TRUE(Dispatch(184, Bytes().u8(151).u16(kHerb).u16(3).u16(kLetter).u16(2).u8(7)));
  EXPECT_EQ(role.MedicineChestLoaded, 1);
  EXPECT_EQ(role.MedicineChestCount(kHerb), 3);
  EXPECT_EQ(role.MedicineChestCount(kLetter), 2);

  EXPECT_TRUE(Dispatch(184, Bytes().u8(152).u16(kHerb).u16(4)));
  EXPECT_EQ(role.MedicineChestCount(kHerb), 7);

  EXPECT_TRUE(Dispatch(184, Bytes().u8(154).u16(kHerb).u16(5)));
  EXPECT_EQ(role.MedicineChestCount(kHerb), 2);
  EXPECT_EQ(role.CountItem(kHerb), 0); // 154 does not touch the bags

  EXPECT_TRUE(Dispatch(184, Bytes().u8(153).u16(kLetter).u16(2)));
  EXPECT_EQ(role.MedicineChestCount(kLetter), -1);
  EXPECT_EQ(role.CountItem(kLetter), 2);

  EXPECT_TRUE(Dispatch(184, Bytes().u8(151))); // no records
  EXPECT_FALSE(Dispatch(184, "")) << "an empty payload ends the handler";
}

// Each record's count asks for that many pieces in the bags: a full bag
// ends the record with one refusal, whatever the count.
TEST_F(MedicineChestMessages, CountsAboveWhatTheBagsHoldCostOneRefusalPerRecord) {
  Tzu_Role &role = *zu_Role;
  TraceCapture trace;
  // Different items one after another, so that the log does not fold the
  // refusals into a count of repeats.
  Bytes records = Bytes().u8(153).u16(kHerb).u16(0xFFFF).u16(kLetter).u16(0xFFFF).u16(kHerb).u16(0xFFFF);
  EXPECT_TRUE(Dispatch(184, records));
  EXPECT_EQ(role.CountItem(kHerb), 515) << "the bags are filled to the brim";
  EXPECT_EQ(trace.Count("AddItem refused"), 3);
}

TEST_F(MedicineChestMessages, BeltPouchRecordsFillAtMostTheSevenSlots) {
  Tzu_Role &role = *zu_Role;
  role.LastBag = 3;
  Bytes records = Bytes().u8(17);
  for (uint16_t k = 0; k < 9; ++k) // two more than the pouch holds
    records.u16(static_cast<uint16_t>(kHerb + k)).u16(k).u8(static_cast<uint8_t>(k));
  EXPECT_TRUE(Dispatch(184, records));
  for (long k = 0; k < 7; ++k) {
    EXPECT_EQ(role.BeltPouch[k].ItemId, kHerb + k) << k;
    EXPECT_EQ(role.BeltPouch[k].State, 0) << k;
    EXPECT_EQ(role.BeltPouch[k].SourceBag, 3) << k;
  }
  // A short trailing record is left alone.
  EXPECT_TRUE(Dispatch(184, Bytes().u8(17).u16(kLetter).u16(1).u8(0).u16(kLetter)));
  EXPECT_EQ(role.BeltPouch[0].ItemId, kLetter);
  EXPECT_EQ(role.BeltPouch[1].ItemId, kHerb + 1);

  // 18 confirms the item put in; 19 the one that came back into the bags.
  role.BeltPouch[4] = {kLetter, 2, 1, 22, 3};
  EXPECT_TRUE(Dispatch(184, Bytes().u8(18).u16(kLetter).u16(2).u8(1)));
  EXPECT_EQ(role.BeltPouch[4].State, 0);
  ASSERT_EQ(role.AddItem(kHerb, 5, 0, 5), 1);
  ASSERT_EQ(role.Bags[3][0].State, 5);
  EXPECT_TRUE(Dispatch(184, Bytes().u8(19).u16(kHerb).u16(5).u8(0)));
  EXPECT_EQ(role.Bags[3][0].State, 0);
  EXPECT_FALSE(Dispatch(184, Bytes().u8(18).u16(kLetter))) << "a short confirmation ends the handler";
}

} // namespace
} // namespace zu::test
