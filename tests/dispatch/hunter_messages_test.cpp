// The hunters' messages: 161 sets states with the chased role id (read as
// 32 bits), 162 sends hunters after the own character.
#include "world/npcs/zu_hunter.h"
#include "world_messages_fixture.h"

namespace zu::test {
namespace {

class HunterMessages : public WorldMessagesTest {
protected:
  void SetUp() override {
    WorldMessagesTest::SetUp();
    zu_HunterManager = std::make_unique<Tzu_HunterManager>();
    for (uint16_t id : {1, 2})
      zu_HunterManager->GetHunter(zu_HunterManager->AddHunter(id, 0, 100))->Shown = 1;
  }
  void TearDown() override {
    zu_HunterManager.reset();
    WorldMessagesTest::TearDown();
  }
  Tzu_Hunter &H(int32_t id) { return *zu_HunterManager->GetHunter(zu_HunterManager->IndexOfId(id)); }
};

TEST_F(HunterMessages, Message161ReadsTheChasedRoleIdAs32Bits) {
  // A role id above 65535 whose low half is another character's id.
  Other(0x00012345, 500, 300);
  Other(0x2345, 520, 300);
  EXPECT_TRUE(Dispatch(161, Bytes().u16(1).u8(1).i32(0x00012345).u16(2).u8(2).i32(0)));
  ASSERT_NE(H(1).Target, nullptr);
  EXPECT_EQ(H(1).Target->RoleId, 0x00012345);
  EXPECT_EQ(H(1).State, 4);
  EXPECT_EQ(H(2).State, 6);
}

TEST_F(HunterMessages, Message161AppliesWholeRecordsBeforeAShortOne) {
  EXPECT_FALSE(Dispatch(161, Bytes().u16(2).u8(2).i32(0).u16(1).u8(2)));
  EXPECT_EQ(H(2).State, 6);
  EXPECT_EQ(H(1).State, 0);
}

TEST_F(HunterMessages, Message162SendsHuntersAfterTheOwnCharacter) {
  EXPECT_TRUE(Dispatch(162, Bytes().u16(2).u16(77)));
  EXPECT_EQ(H(2).Target, own);
  EXPECT_EQ(H(2).State, 4);
  EXPECT_EQ(H(1).Target, nullptr);
}

} // namespace
} // namespace zu::test
