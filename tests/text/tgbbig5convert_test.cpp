#include "text/tgbbig5convert.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "text/textmode.h"

namespace zu {
namespace {

const std::string kBig5Women = "\xAD\xCC\xAA\xBA\xB0\xEA\xAE\x61"; // 們的國家

TEST(TGBBIG5Convert, BothWays) {
  EXPECT_EQ(TGBBIG5Convert::GbToBig5("们的国家"), kBig5Women);
  EXPECT_EQ(TGBBIG5Convert::Big5ToGb(kBig5Women), "们的国家");
  EXPECT_EQ(TGBBIG5Convert::GbToBig5(""), "");
  EXPECT_EQ(TGBBIG5Convert::Big5ToGb(""), "");
}

TEST(TGBBIG5Convert, ZeroByteEndsTheText) {
  EXPECT_EQ(TGBBIG5Convert::GbToBig5(std::string("们\0国", 5)), "\xAD\xCC");
  EXPECT_EQ(TGBBIG5Convert::Big5ToGb(std::string("\xAD\xCC\0\xB0\xEA", 5)), "们");
}

TEST(TextMode, SimplifiedFollowsTheModeAndTheLocale) {
  TextMode = 0;
  EXPECT_TRUE(IsSimplifiedText(false));
  TextMode = 1;
  EXPECT_FALSE(IsSimplifiedText(false));
  TextMode = 0;
  SetSystemLocaleIdForTesting(0x0404);
  EXPECT_FALSE(IsSimplifiedText(true));
  SetSystemLocaleIdForTesting(0x0804);
  EXPECT_TRUE(IsSimplifiedText(true));
  SetSystemLocaleIdForTesting(0);
  EXPECT_EQ(NormalTextMode(7), 0);
  EXPECT_EQ(NormalTextMode(-1), 0);
  EXPECT_EQ(NormalTextMode(1), 1);
}

} // namespace
} // namespace zu
