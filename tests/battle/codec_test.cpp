#include <gtest/gtest.h>

#include "base/errors.h"
#include "battle/protocol/battle_codec.h"

using namespace zu;

namespace {
std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b)
    s.push_back(static_cast<char>(v));
  return s;
}
} // namespace

TEST(BattleCodec, ReadsLowByteFirstAndShortPiecesGiveZero) {
  EXPECT_EQ(BattleReadInt32(Bytes({0xFF, 0xFF, 0xFF, 0xFF})), -1);
  EXPECT_EQ(BattleReadInt32(Bytes({0, 0, 0, 0x80})), INT32_MIN);
  EXPECT_EQ(BattleReadInt32(Bytes({1, 0, 0, 0})), 1);
  EXPECT_EQ(BattleReadInt32(Bytes({1, 0, 0})), 0);
  EXPECT_EQ(BattleReadInt32(Bytes({2, 0, 0, 0, 9, 9})), 2);
  EXPECT_EQ(BattleReadWord(Bytes({0x34, 0x12})), 0x1234);
  EXPECT_EQ(BattleReadWord(Bytes({0x34})), 0);
  EXPECT_FALSE(BattleReadBool(Bytes({2})));
  EXPECT_TRUE(BattleReadBool(Bytes({1, 0})));
  EXPECT_THROW(BattleReadBool(""), ERangeError);
}

TEST(BattleCodec, WritesLowByteFirst) {
  EXPECT_EQ(BattleInt32ToBytes(-2), Bytes({0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(BattleWordToBytes(258), Bytes({2, 1}));
  EXPECT_EQ(BattleBoolToByte(true), Bytes({1}));
  EXPECT_EQ(BattleBoolToByte(false), Bytes({0}));
}

TEST(BattleCodec, StatusKindsTestTheirMaskBits) {
  EXPECT_TRUE(BattleStatusInMask(5, 1));
  EXPECT_TRUE(BattleStatusInMask(21, 1)); // shares the bit of kind 5
  for (uint32_t k : {15u, 17u, 18u, 19u, 20u, 0u, 28u})
    EXPECT_FALSE(BattleStatusInMask(k, 65535)) << k;
  for (uint32_t k = 1; k <= 27; ++k)
    EXPECT_EQ(BattleStatusInMask(k, 64), k == 27) << k;
  EXPECT_TRUE(BattleStatusInMask(14, 0x8000));
  EXPECT_TRUE(BattleStatusInMask(16, 0x4000));
}
