#include "text/charset.h"

#include <gtest/gtest.h>

#include "base/errors.h"

namespace zu {
namespace {

class Charset : public ::testing::Test {
protected:
  void TearDown() override { FillCharsetTables(); }
};

TEST_F(Charset, TablesHoldTheForms) {
  struct Case {
    uint16_t gb, big5;
  } cases[] = {
      {0xB0A1, 0xB0DA}, // 啊, same character
      {0xB0A2, 0xAAFC}, // 阿
      {0xC3C7, 0xADCC}, // 们 -> 們
      {0xB9FA, 0xB0EA}, // 国 -> 國
      {0xBAF3, 0xABE1}, // 后 -> 後
      {0xB2C5, 0xC5D7}, // 才 -> 纔
      {0xA1A1, 0x2020}, // ideographic space has no counterpart
      {0xD7FA, 0x9657}, // unassigned positions
      {0xD7FE, 0x965B},
  };
  for (const Case &c : cases)
    EXPECT_EQ(GbToBig5Table[GbPairIndex(CodeToPair(c.gb))], c.big5) << std::hex << c.gb;
  EXPECT_EQ(Big5ToGbTable[Big5PairIndex("\xA4\x40")], 0xD2BB); // 一
  EXPECT_EQ(Big5ToGbTable[Big5PairIndex("\xAD\xCC")], 0xC3C7); // 們 -> 们
  EXPECT_EQ(Big5ToGbTable[Big5PairIndex("\xC9\x40")], 0x8156); // 乂, left in its own form
}

TEST_F(Charset, PairTests) {
  EXPECT_TRUE(IsGbPair("\xA1\xA1"));
  EXPECT_TRUE(IsGbPair("\xF7\xFE"));
  EXPECT_FALSE(IsGbPair("\xF8\xA1"));
  EXPECT_FALSE(IsGbPair("\xB0\x40"));
  EXPECT_FALSE(IsGbPair("\xB0"));
  EXPECT_TRUE(IsBig5Pair("\xFF\x40"));
  EXPECT_FALSE(IsBig5Pair("\xA0\x40"));
  EXPECT_FALSE(IsBig5Pair("\xA4\x7F"));
  EXPECT_EQ(GbPairIndex("\xA1\xA1"), 0);
  EXPECT_EQ(GbPairIndex("\xDE\xB9"), 13000);
  EXPECT_EQ(GbPairIndex("x"), -1);
  EXPECT_EQ(Big5PairIndex("\xA1\x40"), 0);
  EXPECT_EQ(Big5PairIndex("\xA1\xA1"), 63);
  EXPECT_EQ(Big5PairIndex("\xA1\xFE"), 156);
  EXPECT_EQ(Big5PairIndex("\xA1\x80"), -1);
}

TEST_F(Charset, GbToBig5Text) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"们的国家", "\xAD\xCC\xAA\xBA\xB0\xEA\xAE\x61"},
      {"\xA1\xA1", "  "},
      {"\xDE\xB9", "  "},               // the exception pair goes through slot 13000
      {"\x81\x40", "\x81\x40"},         // GBK outside GB2312 stays
      {"\xB0\x40", "\xB0\x40"},         // second byte below 0xA1
      {"\xF8\xC3\xC7", "\xF8\xAD\xCC"}, // first byte copied, the second starts a pair
      {"A\xB0", "A\xB0"},               // a lone lead byte at the end
      // 0 and five bytes that look like characters are copied; the pair after them converts.
      {std::string("\0们们X们", 8), std::string("\0们们X\xAD\xCC", 8)},
      {std::string("\0ab", 3), std::string("\0ab", 3)},                     // short link: the rest is copied
      {std::string("\xC3\0\xC3\xC7", 4), std::string("\xC3\0\xC3\xC7", 4)}, // lead before a 0 byte
  };
  for (const Case &c : cases)
    EXPECT_EQ(GbToBig5Text(c.in, true), c.out);
  EXPECT_EQ(GbToBig5Text("们的国家", false), "们的国家");
}

TEST_F(Charset, PatchedSlotAndGbToBig5Code) {
  EXPECT_TRUE(SetGbToBig5Entry(13000, 0xC1B6));
  EXPECT_EQ(GbToBig5Text("\xDE\xB9", true), "\xC1\xB6");
  EXPECT_EQ(GbToBig5Code(0xDE, 0xB9), 0xC1B6);
  EXPECT_EQ(GbToBig5Code(0xC3, 0xC7), 0xADCC);
  EXPECT_EQ(GbToBig5Code(0x41, 0x42), 0x4142);
}

// Characters the tables once lost: a simplified character whose only Big5
// form is a Taiwan variant (着 -> 著, 幺 -> 么) came out blank, and Big5
// characters that simplified text writes in their own form came back as
// another character. The Big5 row 0xA3C0-0xA3FE (the euro sign among it)
// stays blank.
TEST_F(Charset, CommonCharactersKeepTheirForms) {
  EXPECT_EQ(GbToBig5Text("着急", true), "\xB5\xDB\xAB\xE6"); // 著急
  EXPECT_EQ(GbToBig5Text("幺", true), "\xA4\x5C");           // 么
  struct Case {
    const char *big5;
    const char *gbk;
  } cases[] = {
      {"\xC2\xD0", "覆"}, {"\xC1\x41", "瞭"}, {"\xC2\xC7", "藉"}, {"\xA7\xCF", "彷"},
      {"\xA8\xC1", "阪"}, {"\xAC\xBB", "牴"}, {"\xAC\xE9", "祇"}, {"\xAB\xE1", "后"}, // 後 still simplifies
  };
  for (const Case &c : cases)
    EXPECT_EQ(Big5ToGbText(c.big5), c.gbk) << c.gbk;
  EXPECT_EQ(Big5ToGbText("\xA3\xE1"), "  ");
}

TEST_F(Charset, Big5ToGbText) {
  EXPECT_EQ(Big5ToGbText(""), "");
  EXPECT_EQ(Big5ToGbText("\xAD\xCC\xAA\xBA\xB0\xEA\xAE\x61"), "们的国家");
  EXPECT_EQ(Big5ToGbText("\xA3\xC0"), "  ");
  EXPECT_EQ(Big5ToGbText("\xFF\x40"), "\xFF\x40");
  EXPECT_EQ(Big5ToGbText("A\xB0"), "A\xB0");
  EXPECT_EQ(Big5ToGbText(std::string("\0\xAD\xCC\xAD\xCCX\xAD\xCC", 8)), std::string("\0\xAD\xCC\xAD\xCCX们", 8));
}

TEST_F(Charset, Setters) {
  uint16_t before = GbToBig5Table[5];
  EXPECT_FALSE(SetGbToBig5Entry(5, 0x12345));
  EXPECT_EQ(GbToBig5Table[5], before);
  EXPECT_FALSE(SetGbToBig5Entry(13001, 1));
  EXPECT_FALSE(SetGbToBig5Entry(-1, 1));
  EXPECT_TRUE(SetBig5ToGbEntry(5, 0x12345));
  EXPECT_EQ(Big5ToGbTable[5], 0x2020);
  EXPECT_FALSE(SetBig5ToGbEntry(14758, 1));
  EXPECT_THROW(SetGbToBig5Entry(5, -1), ERangeError);
  EXPECT_THROW(SetBig5ToGbEntry(5, -1), ERangeError);
}

TEST_F(Charset, HexToInt) {
  EXPECT_EQ(HexToInt("C2C8"), 49864);
  EXPECT_EQ(HexToInt("c2c8"), 0);
  EXPECT_EQ(HexToInt(""), 0);
  EXPECT_EQ(HexToInt("7FFFFFFF"), 0x7FFFFFFF);
  EXPECT_THROW(HexToInt("80000000"), EIntOverflow);
}

} // namespace
} // namespace zu
