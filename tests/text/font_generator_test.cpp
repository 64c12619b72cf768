// The font generator of tools/mkdata, compiled in here so that its output is
// checked with the client's own loader and renderer.
#include "../../tools/mkdata/fonts.cpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/codepage.h"
#include "res/zu_graph.h"

namespace zu {
namespace {

bool HasPixels(const std::vector<uint8_t> &font, std::size_t offset, std::size_t size) {
  for (std::size_t i = offset; i < offset + size; ++i)
    if (font[i] != 0)
      return true;
  return false;
}

std::size_t SmallFull(int lead, int trail) {
  return kSmallFullOffset + std::size_t{kSmallFullBytes} * Tzu_Chinese::GlyphIndex(lead, trail);
}
std::size_t LargeFull(int lead, int trail) {
  return kLargeFullOffset + std::size_t{kLargeFullBytes} * Tzu_Chinese::GlyphIndex(lead, trail);
}

TEST(FontGenerator, GlyphOrderFollowsBig5) {
  EXPECT_EQ(mkdata::Big5CodeOfGlyph(0), 0xA440);
  EXPECT_EQ(mkdata::Big5CodeOfGlyph(63), 0xA4A1);
  EXPECT_EQ(mkdata::Big5CodeOfGlyph(5400), 0xC67E);
  EXPECT_EQ(mkdata::Big5CodeOfGlyph(5401), 0xC940);
  EXPECT_EQ(mkdata::Big5CodeOfGlyph(13093), 0xF9FE);
  EXPECT_EQ(mkdata::Big5CodeOfGlyph(13094), 0xA140);
  EXPECT_EQ(mkdata::Big5CodeOfGlyph(13501), 0xA3BF);
  EXPECT_EQ(mkdata::Big5CodeOfGlyph(13502), 0xC6A1);
  EXPECT_EQ(mkdata::Big5CodeOfGlyph(13783), 0xC8FE);
  EXPECT_EQ(mkdata::Big5CodeOfGlyph(13784), 0);
  for (int m : {0, 63, 5400, 5401, 13093, 13094, 13502, 13783}) {
    uint16_t code = mkdata::Big5CodeOfGlyph(m);
    EXPECT_EQ(Tzu_Chinese::GlyphIndex(code >> 8, code & 0xFF), m);
  }
}

TEST(FontGenerator, WritesLoadableSetsThatDiffer) {
  mkdata::FontSource source;
  if (!std::filesystem::exists(source.path))
    GTEST_SKIP() << "no CJK font at " << source.path;
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("lanyu_mkfonts_" + std::to_string(getpid()));
  std::string error;
  ASSERT_TRUE(mkdata::WriteFontFiles(dir.string(), source, error)) << error;
  for (const char *name : {"tatpc1.jpc", "tatpc1.twn"})
    EXPECT_EQ(std::filesystem::file_size(dir / "font" / name), kSmallFontBytes);
  for (const char *name : {"tatpc2.jpc", "tatpc2.twn"})
    EXPECT_EQ(std::filesystem::file_size(dir / "font" / name), kLargeFontBytes);

  uint16_t savedSet = FontSet;
  FontSet = 1;
  LoadFontFilesFrom(dir.string() + "/");
  std::vector<uint8_t> tradSmall = SmallGlyphFont, tradLarge = LargeGlyphFont;
  FontSet = 0;
  LoadFontFilesFrom(dir.string() + "/");
  // Letters and characters have pixels in both sizes.
  EXPECT_TRUE(HasPixels(SmallGlyphFont, 'A' * kSmallHalfBytes, kSmallHalfBytes));
  EXPECT_TRUE(HasPixels(LargeGlyphFont, 'A' * kLargeHalfBytes, kLargeHalfBytes));
  EXPECT_FALSE(HasPixels(SmallGlyphFont, ' ' * kSmallHalfBytes, kSmallHalfBytes));
  EXPECT_TRUE(HasPixels(SmallGlyphFont, SmallFull(0xAD, 0xCC), kSmallFullBytes));
  EXPECT_TRUE(HasPixels(LargeGlyphFont, LargeFull(0xAD, 0xCC), kLargeFullBytes));
  // 國 is drawn as 国 in the simplified set; 的 is the same in both.
  auto glyph = [](const std::vector<uint8_t> &font, std::size_t offset, std::size_t size) {
    return std::vector<uint8_t>(font.begin() + static_cast<std::ptrdiff_t>(offset),
                                font.begin() + static_cast<std::ptrdiff_t>(offset + size));
  };
  EXPECT_NE(glyph(SmallGlyphFont, SmallFull(0xB0, 0xEA), kSmallFullBytes),
            glyph(tradSmall, SmallFull(0xB0, 0xEA), kSmallFullBytes));
  EXPECT_EQ(glyph(SmallGlyphFont, SmallFull(0xAA, 0xBA), kSmallFullBytes),
            glyph(tradSmall, SmallFull(0xAA, 0xBA), kSmallFullBytes));
  EXPECT_NE(glyph(LargeGlyphFont, LargeFull(0xB0, 0xEA), kLargeFullBytes),
            glyph(tradLarge, LargeFull(0xB0, 0xEA), kLargeFullBytes));
  // The text 乾 (乾坤) lands on the code whose simplified form by the table
  // is 干: the glyph there is 乾, apart from 干's own.
  ASSERT_EQ(GbToBig5Code(0xC7, 0xAC), 0xB0AE);
  EXPECT_NE(glyph(SmallGlyphFont, SmallFull(0xB0, 0xAE), kSmallFullBytes),
            glyph(SmallGlyphFont, SmallFull(0xA4, 0x7A), kSmallFullBytes));
  EXPECT_EQ(glyph(SmallGlyphFont, SmallFull(0xB0, 0xAE), kSmallFullBytes),
            glyph(tradSmall, SmallFull(0xB0, 0xAE), kSmallFullBytes));

  // The same font gives the same files.
  std::vector<uint8_t> small, large;
  ASSERT_TRUE(mkdata::RenderGlyphSet(0, source, small, large, error));
  EXPECT_EQ(small, SmallGlyphFont);
  EXPECT_EQ(large, LargeGlyphFont);

  FreeFontFiles();
  FontSet = savedSet;
  std::filesystem::remove_all(dir);
}

// The first glyph set rendered from the machine's CJK font (skipped where
// there is none): the small and the large font's bytes.
class RenderedGlyphSet : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::exists(source.path))
      GTEST_SKIP() << "no CJK font at " << source.path;
    std::string error;
    ASSERT_TRUE(mkdata::RenderGlyphSet(0, source, small, large, error)) << error;
  }
  mkdata::FontSource source;
  std::vector<uint8_t> small, large;
};

// Half-width letters, digits and signs keep their last column empty, so
// that a line's neighbours do not touch ("X1+" in "金创药X1+清心散X1").
TEST_F(RenderedGlyphSet, HalfWidthGlyphsLeaveTheirLastColumnEmpty) {
  for (int b = 0x21; b <= 0x7E; ++b) {
    const std::string ch(1, static_cast<char>(b));
    // Small: 8 columns, a byte a row; large: 12 columns, two bytes a row.
    EXPECT_TRUE(HasPixels(small, std::size_t(b) * kSmallHalfBytes, kSmallHalfBytes)) << ch;
    for (int r = 0; r < 15; ++r)
      EXPECT_EQ(small[std::size_t(b) * kSmallHalfBytes + std::size_t(r)] & 0x01, 0) << ch << " row " << r;
    for (int r = 0; r < 24; ++r)
      EXPECT_EQ(large[std::size_t(b) * kLargeHalfBytes + std::size_t(r) * 2 + 1] & 0x10, 0) << ch << " row " << r;
  }
}

// A narrow small letter or sign stands in the middle of its cell: at the
// face's left bearing, "i" left five empty columns before the next letter,
// and "xiaogui" read as "xi aogui".
TEST_F(RenderedGlyphSet, NarrowSmallLettersStandInTheMiddleOfTheirCell) {
  for (char c : std::string("il!.,:;|'")) {
    uint8_t columns = 0; // the columns with ink, bit 7 the first
    for (int r = 0; r < 15; ++r)
      columns |= small[std::size_t(static_cast<uint8_t>(c)) * kSmallHalfBytes + std::size_t(r)];
    ASSERT_NE(columns, 0) << c;
    int first = 0, last = 7;
    while (!(columns & (0x80 >> first)))
      ++first;
    while (!(columns & (0x80 >> last)))
      --last;
    // Seven drawn columns (the eighth stays empty): the blanks on either
    // side of the ink differ by one at most.
    const int before = first, after = 6 - last;
    EXPECT_LE(std::abs(before - after), 1) << c << ": " << before << " before, " << after << " after";
  }
}

// The labels the generator writes into sample pictures: each letter or digit
// of a Latin run stands apart from its neighbours, at every label height, as
// in the client's own font ("GM100", "X1", "ATM转帐").
TEST(FontGenerator, LatinLettersOfAPictureLabelStandApart) {
  mkdata::FontSource source;
  if (!std::filesystem::exists(source.path))
    GTEST_SKIP() << "no CJK font at " << source.path;
  // Letters and digits whose own ink has no empty column inside.
  const char *const words[] = {"GM100", "X1", "F7", "ATM", "PK", "MW", "wm", "HKQ", "B4", "Z9"};
  for (int height : {12, 14, 16, 20})
    for (const char *word : words) {
      const mkdata::TextLineMask m = mkdata::RenderTextLine(word, height, source);
      ASSERT_GT(m.width, 0);
      // The runs of columns that hold ink: one per character when none touch.
      int runs = 0;
      bool inkBefore = false;
      for (int c = 0; c < m.width; ++c) {
        bool ink = false;
        for (int r = 0; r < m.height; ++r)
          ink = ink || m.ink[static_cast<std::size_t>(r * m.width + c)];
        runs += ink && !inkBefore ? 1 : 0;
        inkBefore = ink;
      }
      EXPECT_EQ(runs, static_cast<int>(std::strlen(word))) << word << " at " << height << " pixels";
    }
}

// The lettering of the traditional twins of the sample pictures: each word
// in the traditional forms the client converts it to, character for
// character, so that it takes the width of its simplified twin; a word the
// same in both forms draws alike. The simplified lettering keeps the words.
TEST(FontGenerator, TraditionalLetteringWritesTheTraditionalForms) {
  mkdata::FontSource source;
  if (!std::filesystem::exists(source.path))
    GTEST_SKIP() << "no CJK font at " << source.path;
  struct Case {
    const char *word, *traditional;
  };
  const Case cases[] = {{"确定", "確定"},     {"清除", "清除"}, {"登入游戏", "登入遊戲"},
                        {"账  号", "賬  號"}, {"系统", "系統"}, {"武功", "武功"},
                        {"PK战斗", "PK戰鬥"}, {"X1", "X1"},     {"物品　腰包", "物品　腰包"},
                        {"离开", "離開"}};
  struct Lettered {
    explicit Lettered(mkdata::Lettering l) { mkdata::SetLettering(l); }
    ~Lettered() { mkdata::SetLettering(mkdata::Lettering::Simplified); }
  };
  for (const Case &c : cases) {
    // The generator letters in UTF-8; the texts here are GBK, as all of the
    // tests' and the client's.
    const std::string word = GbkToUtf8(c.word), expected = GbkToUtf8(c.traditional);
    EXPECT_EQ(mkdata::LetteredText(word, source), word);
    const mkdata::TextLineMask simplified = mkdata::RenderTextLine(word, 16, source);
    Lettered traditional(mkdata::Lettering::Traditional);
    EXPECT_EQ(mkdata::LetteredText(word, source), expected) << c.word;
    const mkdata::TextLineMask lettered = mkdata::RenderTextLine(word, 16, source);
    ASSERT_GT(lettered.width, 0);
    EXPECT_EQ(lettered.width, simplified.width) << c.word;
    EXPECT_EQ(lettered.ink == simplified.ink, word == expected) << c.word;
  }
}

// The large font's letters and digits (12 columns, 24 rows, two bytes a
// row) as rows of '#' and '.'.
std::vector<std::string> LargeHalfRows(const std::vector<uint8_t> &large, int b) {
  std::vector<std::string> rows;
  for (int r = 0; r < 24; ++r) {
    std::string row;
    for (int c = 0; c < 12; ++c) {
      const uint8_t byte = large[std::size_t(b) * kLargeHalfBytes + std::size_t(r) * 2 + std::size_t(c >> 3)];
      row += (byte & (0x80 >> (c & 7))) ? '#' : '.';
    }
    rows.push_back(row);
  }
  return rows;
}

// The large font's letters and digits read cleanly: every long upright
// stroke is at least two pixels wide along most of its length (one-pixel
// stems beside two-pixel ones looked jagged), and the round figures are
// as round on the right as on the left.
TEST_F(RenderedGlyphSet, LargeLettersAndDigitsHaveEvenStrokes) {
  for (int b = 0x21; b <= 0x7E; ++b) {
    if (!std::isalnum(b))
      continue;
    const std::vector<std::string> g = LargeHalfRows(large, b);
    auto ink = [&](int r, int c) {
      return r >= 0 && r < 24 && c >= 0 && c < 12 && g[std::size_t(r)][std::size_t(c)] == '#';
    };
    // Each column's runs of eight rows or more: the width of the row's ink
    // through each of its pixels, one-pixel widths counted.
    for (int c = 0; c < 12; ++c)
      for (int r = 0; r < 24;) {
        if (!ink(r, c)) {
          ++r;
          continue;
        }
        const int top = r;
        int thin = 0;
        for (; ink(r, c); ++r)
          thin += !ink(r, c - 1) && !ink(r, c + 1) ? 1 : 0;
        if (r - top >= 8) {
          EXPECT_LE(2 * thin, r - top) << char(b) << ": a one-pixel stroke in column " << c << " from row " << top;
        }
      }
  }
  for (char round : {'0', 'O', 'o'}) {
    const std::vector<std::string> g = LargeHalfRows(large, round);
    std::size_t left = 12, right = 0;
    for (const std::string &row : g)
      if (row.find('#') != std::string::npos) {
        left = std::min(left, row.find('#'));
        right = std::max(right, row.rfind('#'));
      }
    for (const std::string &row : g)
      for (std::size_t c = left; c <= right; ++c)
        EXPECT_EQ(row[c], row[left + right - c]) << round << " is not as round on the right: " << row;
  }
}

} // namespace
} // namespace zu
