#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace zu {
namespace {

const std::string kBig5Women = "\xAD\xCC\xAA\xBA\xB0\xEA\xAE\x61"; // 們的國家 in Big5

TEST(CodePage, GbkAndUtf8RoundTrip) {
  std::string gbk = "们的国家 abc";
  std::string utf8 = GbkToUtf8(gbk);
  EXPECT_EQ(utf8, "\xE4\xBB\xAC\xE7\x9A\x84\xE5\x9B\xBD\xE5\xAE\xB6 abc");
  EXPECT_EQ(Utf8ToGbk(utf8), gbk);
}

TEST(CodePage, CommandLineArgumentsComeInGbk) {
  const struct {
    std::string arg, gbk;
  } cases[] = {
      {"hero", "hero"},
      {"\xE6\x9D\x8E\xE9\x80\x8D\xE9\x81\xA5"
       "1",
       "李逍遥1"},                        // UTF-8 from the system
      {"李逍遥1", "李逍遥1"},             // already GBK (not UTF-8): kept
      {"\xC3\xA9t\xC3", "\xC3\xA9t\xC3"}, // cut short: not UTF-8, kept
      {"\xED\xA0\x80", "\xED\xA0\x80"},   // a surrogate: not UTF-8, kept
      {"", ""},
  };
  for (const auto &c : cases)
    EXPECT_EQ(CommandLineArgToGbk(c.arg), c.gbk) << c.arg;
}

TEST(CodePage, GbkToBig5KeepsTheCharacterNotTheForm) {
  // 的 exists in both code pages in the same form; 国 has no Big5 code.
  EXPECT_EQ(ConvertCodePage("的", CP_GBK, CP_BIG5), "\xAA\xBA");
  EXPECT_EQ(ConvertCodePage("国", CP_GBK, CP_BIG5), "?");
}

TEST(CodePage, MissingCharacterReportsTheDefault) {
  bool used = false;
  EXPECT_EQ(WideToMultiByte(CP_BIG5, u"A\u56FD", '#', &used), "A#");
  EXPECT_TRUE(used);
  EXPECT_EQ(WideToMultiByte(CP_GBK, u"A", '#', &used), "A");
  EXPECT_FALSE(used);
}

TEST(CodePage, InvalidBytesBecomeReplacement) {
  std::u16string w = MultiByteToWide(CP_UTF8, "a\xFF"
                                              "b");
  EXPECT_EQ(w, u"a\uFFFDb");
  // A lone lead byte at the end cannot hurt either.
  EXPECT_EQ(MultiByteToWide(CP_GBK, "a\xB0"), u"a\uFFFD");
}

TEST(CodePage, MapChineseFormBothWays) {
  EXPECT_EQ(MapChineseForm("们的国家", ChineseForm::Traditional), "們的國家");
  EXPECT_EQ(MapChineseForm("們的國家", ChineseForm::Simplified), "们的国家");
  EXPECT_EQ(MapChineseForm("", ChineseForm::Simplified), "");
  // The text ends at its first 0 byte.
  EXPECT_EQ(MapChineseForm(std::string("国\0国", 5), ChineseForm::Traditional), "國");
}

// A text with a byte GBK cannot read maps character by character and keeps
// the stray byte; the answers kept for such characters are per form.
TEST(CodePage, MapChineseFormKeepsStrayBytes) {
  struct Case {
    std::string text;
    ChineseForm form;
    std::string want;
  } cases[] = {
      {"们\xFF"
       "a国",
       ChineseForm::Traditional,
       "們\xFF"
       "a國"},
      {"们\xFF"
       "a国",
       ChineseForm::Traditional,
       "們\xFF"
       "a國"},
      {"国\xFF", ChineseForm::Simplified, "国\xFF"},
      {"國\xFF", ChineseForm::Simplified, "国\xFF"},
      {"a\x80\xFF"
       "b",
       ChineseForm::Traditional,
       "a\x80\xFF"
       "b"},
  };
  for (const Case &c : cases)
    EXPECT_EQ(MapChineseForm(c.text, c.form), c.want) << c.text;
}

TEST(CodePage, TheSystemIsSimplifiedChineseWhateverTheLocale) {
  // Typed text arrives as GBK under every locale, so the system the client
  // is told about must be the one whose code page that is.
  for (const char *locale : {"C", "zh_CN.UTF-8", "zh_TW.UTF-8", "en_US.UTF-8"}) {
    ::setenv("LC_ALL", locale, 1);
    EXPECT_EQ(SystemLocaleId(), LOCALE_CHINESE_PRC) << locale;
  }
  ::unsetenv("LC_ALL");
}

TEST(CodePage, LocaleOverride) {
  SetSystemLocaleIdForTesting(LOCALE_CHINESE_TAIWAN);
  EXPECT_EQ(SystemLocaleId(), LOCALE_CHINESE_TAIWAN);
  SetSystemLocaleIdForTesting(0);
}

} // namespace
} // namespace zu
