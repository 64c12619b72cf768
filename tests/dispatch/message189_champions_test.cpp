// Message 189 sub-codes 67 (champions) and 68 (exchange codes).
#include "dispatch/events/zu_message189_champions.h"
#include "school_child_fixture.h"
#include "world/npcs/zu_npc.h"

namespace zu::test {
namespace {

// Places three statues so that the champion records have something to dress, and builds those
// records byte by byte.
class Message189Champions : public SchoolChildTest {
protected:
  void SetUp() override {
    SchoolChildTest::SetUp();
    zu_NPCManager = std::make_unique<Tzu_NPCManager>();
    // The order is that of the records: place 0 belongs to statue 38, place 1 to 39 and place 2 to
    // 36.
    for (uint16_t n : {38, 39, 36})
      zu_NPCManager->AddNpc(n, 900 + n, "雕像");
  }
  void TearDown() override {
    zu_NPCManager.reset();
    SchoolChildTest::TearDown();
  }
  static std::string Champion(uint8_t look, const std::string &name) {
    // Each record has 45 bytes: the look at 28, the name length at 29 and the name from 30, which
    // leaves 15 bytes. A longer name would lengthen the record and shift those after it. The
    // filler is not zero, so a cleared byte can be noticed.
    std::string r(45, '\x05');
    r[28] = static_cast<char>(look);
    r[29] = static_cast<char>(name.size());
    r.replace(30, name.size(), name);
    return r;
  }
  bool M189(int sub, const std::string &fields) { return Dispatch(189, Sub(sub, fields)); }
};

TEST_F(Message189Champions, EmptyPlacesAndStatues) {
  own->Scene = 2800;
  // Look 0 makes the middle place vacant although it carries a name. Its stored byte 8 turns from
  // the filler 5 to 0, so the record is wiped and not just renamed.
  ASSERT_TRUE(M189(67, Champion(2, "阿飞") + Champion(0, "x") + Champion(1, "Lina")));
  EXPECT_EQ(ChampionName(*zu_StageCtrl, 0), "阿飞");
  EXPECT_EQ(ChampionName(*zu_StageCtrl, 1), "从缺");
  EXPECT_EQ(zu_StageCtrl->championRecords[1][8], '\0');
  EXPECT_EQ(zu_NPCManager->FindByNumber(38)->Look, 41388);
  EXPECT_EQ(zu_NPCManager->FindByNumber(39)->Look, 41378);
  EXPECT_EQ(zu_NPCManager->FindByNumber(36)->Look, 41387);
  // A short payload is a range error.
  EXPECT_FALSE(M189(67, Champion(1, "a")));
}

TEST_F(Message189Champions, ExchangeCodesForTheOwnRoleOnly) {
  // After the kind come the role, two numbers, a text with a one-byte length (3 for abc), two more
  // numbers and the result.
  const auto kind2 = [&](int32_t role, uint8_t result) {
    return Bytes().u8(2).i32(role).i32(1).u16(2).u8(3).raw("abc").i32(0).i32(0).u8(result).s;
  };
  ASSERT_TRUE(M189(68, kind2(kOwnId, 1)));
  EXPECT_EQ(LastSystem(), "兑换成功！");
  ASSERT_TRUE(M189(68, kind2(kOwnId, 2)));
  EXPECT_EQ(LastSystem(), " 验证码错误！ 请至寻珍阁手机WAP网页进行确认。");
  note->systemLines.clear();
  // A result for another role is read without an error but shows no line.
  ASSERT_TRUE(M189(68, kind2(kAfei, 1)));
  EXPECT_TRUE(note->systemLines.empty());
  // Kind 3 has a shorter layout without the text; its last number is the amount in the line.
  ASSERT_TRUE(M189(68, Bytes().u8(3).i32(kOwnId).i32(0).u16(0).i32(500)));
  EXPECT_EQ(LastSystem(), "获得翎币500");
}

} // namespace
} // namespace zu::test
