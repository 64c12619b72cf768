#include <gtest/gtest.h>

#include "base/errors.h"
#include "gui/rich_text.h"
#include "gui_fixture.h"

namespace zu::test {
namespace {

class RichTextTest : public GuiTest {
protected:
  struct Piece {
    std::string text;
    int32_t x, y;
    uint16_t fc, bc;
  };
  std::vector<Piece> Draw(const std::string &text, int32_t maxWidth = 200, uint8_t size = 0) {
    canvas.Clear();
    DrawRichText(10, 20, maxWidth, 0x0841, 0, size, text);
    std::vector<Piece> out;
    for (const auto &t : canvas.texts)
      out.push_back({t.text, t.x, t.y, t.fontColor, t.backColor});
    return out;
  }
};

TEST_F(RichTextTest, MarkupColoursTheTextAfterIt) {
  auto p = Draw("[[[FontColor=Red]]]abc");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].text, "abc");
  EXPECT_EQ(p[0].fc, 0xF800);
  EXPECT_EQ(p[0].bc, 0);
}

TEST_F(RichTextTest, TextBeforeAMarkupKeepsTheGivenColour) {
  auto p = Draw("ab[[[FontColor=Blue]]]cd");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].text, "ab");
  EXPECT_EQ(p[0].fc, 0x0841);
  EXPECT_EQ(p[1].text, "cd");
  EXPECT_EQ(p[1].fc, 0x001F);
  EXPECT_EQ(p[1].x, 10 + 2 * 8); // two cells right of the start
}

TEST_F(RichTextTest, BothKeysAnySpacingAndAnyLetterCase) {
  auto p = Draw("[[[fontcolor=Gold   BACKCOLOR=black]]]x");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].fc, 0xFE04);
  EXPECT_EQ(p[0].bc, 0x0000);
  p = Draw("[[[Size=3 FontColor DarkSky]]][[[BackColor=Sky]]]y");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].fc, 0x0841); // items without "=" or with another key are skipped
  EXPECT_EQ(p[0].bc, 0x07FF);
}

TEST_F(RichTextTest, AnUnknownColourEndsTheDrawing) {
  EXPECT_TRUE(Draw("[[[FontColor=Teal]]]abc").empty());
  auto p = Draw("ab[[[FontColor=Teal]]]cd");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].text, "ab");
}

TEST_F(RichTextTest, UnmatchedBracketsAreDrawnAsText) {
  auto p = Draw("x]]]y[[[z");
  ASSERT_EQ(p.size(), 1u);
  EXPECT_EQ(p[0].text, "x]]]y[[[z");
  EXPECT_TRUE(Draw("").empty());
}

TEST_F(RichTextTest, ASegmentLongerThanALineEndsOnTheNextLine) {
  // 40 pixels: 5 columns. The last five bytes of the segment go down a line.
  auto p = Draw("abcdefgh[[[FontColor=Red]]]z", 40);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].text, "abc");
  EXPECT_EQ(p[1].text, "defgh");
  EXPECT_EQ(p[1].x, 10);
  EXPECT_EQ(p[1].y, 20 + 15);
  EXPECT_EQ(p[2].x, 10 + 5 * 8);
  EXPECT_EQ(p[2].y, 35);
}

TEST_F(RichTextTest, StripRemovesMarkupsOnly) {
  EXPECT_EQ(StripRichText("x[[[FontColor=Red]]]y"), "xy");
  EXPECT_EQ(StripRichText("x]]]y[[[z"), "x]]]y[[[z");
  EXPECT_EQ(StripRichText("[[[a]]]b[[[c]]]"), "b");
}

TEST_F(RichTextTest, WrapsTheWholeText) {
  struct Case {
    std::string in;
    uint8_t columns;
    std::string out;
  } cases[] = {
      // Lines hold columns - 1 single-byte characters after a break.
      {"abcdefghij", 5, "abcd\refgh\rij"},
      {"abcdefghi", 5, "abcd\refgh\ri"},
      {"abc", 5, "abc"},
      // A double-byte character that would cross the limit stays whole.
      {"abc汉字", 5, "abc汉\r字"},
      {"汉字汉字", 5, "汉字\r汉字"},
      // A carriage return already there starts a new line and counts itself.
      {"ab\rcdefg", 5, "ab\rcde\rfg"},
      // A closing mark that would start a line hangs at the end of the line
      // it closes, also two of them; the break follows them.
      {"你输了！是否再玩一局？", 20, "你输了！是否再玩一局？"},
      {"汉字？汉字", 5, "汉字？\r汉字"},
      {"汉字！？汉字", 5, "汉字！？\r汉字"},
      // An opening mark or a plain character still breaks there.
      {"汉字（汉字", 5, "汉字\r（汉\r字"},
  };
  for (const auto &c : cases) {
    std::string s = c.in;
    WrapTextColumns(s, c.columns);
    EXPECT_EQ(s, c.out) << c.in;
  }
}

TEST_F(RichTextTest, SmallHelpers) {
  EXPECT_TRUE(IsAllDigits("0123"));
  EXPECT_FALSE(IsAllDigits("12a"));
  EXPECT_FALSE(IsAllDigits(""));
  EXPECT_THROW(IsAllDigits(std::string(256, '1')), ERangeError);

  std::vector<uint8_t> b{5, 1, 4, 1, 255, 0};
  SortBytesAscending(b);
  EXPECT_EQ(b, (std::vector<uint8_t>{0, 1, 1, 4, 5, 255}));

  EXPECT_EQ(QuadrantOf({10, 10}, {10, 10}), 0);
  EXPECT_EQ(QuadrantOf({10, 10}, {10, 5}), 1);
  EXPECT_EQ(QuadrantOf({10, 10}, {10, 15}), 2);
  EXPECT_EQ(QuadrantOf({10, 10}, {5, 15}), 3);
  EXPECT_EQ(QuadrantOf({10, 10}, {5, 5}), 4);

  TPoint cell{1, 1};
  GetFontGlyphSize(2, cell);
  EXPECT_EQ(cell, (TPoint{12, 24}));
  GetFontGlyphSize(7, cell);
  EXPECT_EQ(cell, (TPoint{12, 24}));
}

} // namespace
} // namespace zu::test
