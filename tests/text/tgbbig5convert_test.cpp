#include "text/tgbbig5convert.h"

#include <gtest/gtest.h>

#include "platform/codepage.h"
#include "text/charset.h"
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

// The system's traditional forms of these are variants that GBK holds and
// Big5 lacks (爲, 衆, 啓); the Big5 text takes the Big5 form instead of '?'.
TEST(TGBBIG5Convert, TraditionalVariantsBig5LacksFallBack) {
  struct Case {
    const char *gbk;
    const char *big5;
  } cases[] = {
      {"为", "\xAC\xB0"}, // 為
      {"众", "\xB2\xB3"}, // 眾
      {"着", "\xB5\xDB"}, // 著
      {"群", "\xB8\x73"},
      {"床", "\xA7\xC9"},
      {"峰", "\xAE\x70"},
      {"启", "\xB1\xD2"}, // 啟
      {"伪", "\xB0\xB0"}, // 偽
      {"灶", "\xA8\x5F"},
      {"钵", "\xB2\xDA"}, // 缽
      {"爲", "\xAC\xB0"}, // the variant itself
      {"为什么大家都在这里", "\xAC\xB0\xA4\xB0\xBB\xF2\xA4\x6A\xAE\x61\xB3\xA3\xA6\x62\xB3\x6F\xF9\xD8"},
      {"A为B", "A\xAC\xB0"
               "B"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(TGBBIG5Convert::GbToBig5(c.gbk), c.big5) << c.gbk;
}

// Over every GB2312 character: whenever the table converter finds a Big5
// form, the whole-text converter finds one too, never the default character.
TEST(TGBBIG5Convert, EveryCharacterTheTableConvertsReachesBig5) {
  FillCharsetTables();
  for (int lead = 0xA1; lead <= 0xF7; ++lead)
    for (int trail = 0xA1; trail <= 0xFE; ++trail) {
      std::string gb{static_cast<char>(lead), static_cast<char>(trail)};
      uint16_t code = GbToBig5Code(static_cast<uint8_t>(lead), static_cast<uint8_t>(trail));
      if (code == kNoCounterpart || (code >> 8) < 0xA1 || GbkToUtf8(gb) == "\xEF\xBF\xBD")
        continue;
      EXPECT_NE(TGBBIG5Convert::GbToBig5(gb), "?") << std::hex << lead << trail;
    }
}

// Over every Big5 character the code page knows: the table converter gives
// what the whole-text converter gives, or blanks where the table has no
// counterpart (覆 stays 覆, not 复).
TEST(TGBBIG5Convert, Big5ConvertersAgreeOnEveryCharacter) {
  FillCharsetTables();
  for (int k = 0; k < kBig5ToGbSize; ++k) {
    int lead = 0xA1 + k / 157;
    int c = k % 157;
    int trail = c < 63 ? 0x40 + c : 0xA1 + (c - 63);
    std::string big5{static_cast<char>(lead), static_cast<char>(trail)};
    if (ConvertCodePage(big5, CP_BIG5, CP_GBK) == "?")
      continue;
    std::string table = Big5ToGbText(big5);
    if (table != "  ") {
      EXPECT_EQ(table, TGBBIG5Convert::Big5ToGb(big5)) << std::hex << lead << trail;
    }
  }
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
