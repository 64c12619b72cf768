// Message 184 sub-codes 151-154: the server puts potions into the medicine
// chest and takes them out, into the bags for 153.
#include "economy_fixture.h"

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

} // namespace
} // namespace zu::test
