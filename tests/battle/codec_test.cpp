/*
 * Pins the battle codec's byte order, its handling of pieces that are too short or too long, and
 * the mapping from status kinds to mask bits.
 */
#include <gtest/gtest.h>

#include "base/errors.h"
#include "battle/protocol/battle_codec.h"
#include "support/payload.h"

using namespace zu;
using zu::test::BytesOf;

TEST(BattleCodec, ReadsLowByteFirstAndShortPiecesGiveZero) {
  EXPECT_EQ(BattleReadInt32(BytesOf({0xFF, 0xFF, 0xFF, 0xFF})), -1);
  EXPECT_EQ(BattleReadInt32(BytesOf({0, 0, 0, 0x80})), INT32_MIN);
  EXPECT_EQ(BattleReadInt32(BytesOf({1, 0, 0, 0})), 1);
  // Three bytes do not make an int32, so the result is 0 and not the 1 they spell; surplus bytes,
  // as in the next case, are ignored.
  EXPECT_EQ(BattleReadInt32(BytesOf({1, 0, 0})), 0);
  EXPECT_EQ(BattleReadInt32(BytesOf({2, 0, 0, 0, 9, 9})), 2);
  EXPECT_EQ(BattleReadWord(BytesOf({0x34, 0x12})), 0x1234);
  EXPECT_EQ(BattleReadWord(BytesOf({0x34})), 0);
  EXPECT_FALSE(BattleReadBool(BytesOf({2})));
  EXPECT_TRUE(BattleReadBool(BytesOf({1, 0})));
  EXPECT_THROW(BattleReadBool(""), ERangeError);
}

TEST(BattleCodec, WritesLowByteFirst) {
  EXPECT_EQ(BattleInt32ToBytes(-2), BytesOf({0xFE, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(BattleWordToBytes(258), BytesOf({2, 1}));
  EXPECT_EQ(BattleBoolToByte(true), BytesOf({1}));
  EXPECT_EQ(BattleBoolToByte(false), BytesOf({0}));
}

TEST(BattleCodec, StatusKindsTestTheirMaskBits) {
  EXPECT_TRUE(BattleStatusInMask(5, 1));
  EXPECT_TRUE(BattleStatusInMask(21, 1)); // shares the bit of kind 5
  // These kinds own no bit: even a mask with all sixteen bits set misses them.
  for (uint32_t k : {15u, 17u, 18u, 19u, 20u, 0u, 28u})
    EXPECT_FALSE(BattleStatusInMask(k, 65535)) << k;
  // Mask 64 is bit 6, which kind 27 alone answers to in this range.
  for (uint32_t k = 1; k <= 27; ++k)
    EXPECT_EQ(BattleStatusInMask(k, 64), k == 27) << k;
  EXPECT_TRUE(BattleStatusInMask(14, 0x8000));
  EXPECT_TRUE(BattleStatusInMask(16, 0x4000));
}
