#include <gtest/gtest.h>

#include "base/errors.h"
#include "data/settings/config.h"
#include "platform/files.h"
#include "platform/inifile.h"
#include "res/zu_file.h"
#include "text/font_fixture.h"
#include "text/textmode.h"
#include "text/zu_tpu_chin.h"

namespace zu {
namespace {

class Fonts : public ::testing::Test {
protected:
  void SetUp() override {
    savedRoot_ = DataRoot;
    savedOldRoot_ = OldDataRoot;
    DataRoot = OldDataRoot = folder_.root();
    SetClientFolder(folder_.root());
    FreeFontFiles();
    FontSet = 0;
    TextMode = 0;
  }
  void TearDown() override {
    FreeFontFiles();
    DataRoot = savedRoot_;
    OldDataRoot = savedOldRoot_;
    SetClientFolder("");
    FontSet = 0;
    TextMode = 0;
  }
  // The first byte of the small full-width glyph 0: 0xC0 traditional, 0x80 simplified.
  static uint8_t MarkerOfLoadedSet() { return SmallGlyphFont.at(kSmallFullOffset); }

  testing::FontFolder folder_;
  std::string savedRoot_, savedOldRoot_;
};

TEST_F(Fonts, TextModePicksTheSet) {
  folder_.writeSet(false);
  folder_.writeSet(true);
  TextMode = 1;
  InitializeFonts();
  EXPECT_EQ(FontSet, 1);
  EXPECT_EQ(MarkerOfLoadedSet(), 0xC0);
  TextMode = 0;
  InitializeFonts();
  EXPECT_EQ(FontSet, 0);
  EXPECT_EQ(MarkerOfLoadedSet(), 0x80);
  EXPECT_EQ(SmallGlyphFont.size(), kSmallFontBytes);
  EXPECT_EQ(LargeGlyphFont.size(), kLargeFontBytes);
}

TEST_F(Fonts, GlyphOffsets) {
  folder_.writeSet(false);
  LoadFontFiles();
  // Half-width 'A' at 975..989 of the small font and 3120..3167 of the large.
  EXPECT_EQ(SmallGlyphFont[975], 0x80);
  EXPECT_EQ(LargeGlyphFont[3120], 0x80);
  // Full-width glyph 0 at 3840 and 12288; the last glyphs end the files.
  EXPECT_EQ(SmallGlyphFont[3840], 0x80);
  EXPECT_EQ(LargeGlyphFont[12288], 0x80);
  EXPECT_EQ(SmallGlyphFont[kSmallFontBytes - 30], 0x80);
  EXPECT_EQ(LargeGlyphFont[kLargeFontBytes - 72], 0x80);
}

// A file of one byte value (zeroed, or all mask bytes) or a small one cut
// before its double-byte glyphs would draw every text blank: it is named as
// damaged instead.
TEST_F(Fonts, FilesWithoutGlyphsAreDamaged) {
  struct Case {
    const char *file;
    std::size_t keep; // bytes left of a good file; 0 writes one byte value
    uint8_t value;    // the stored byte of a uniform file
  } cases[] = {
      {"tatpc2.jpc", 0, 0x00},
      {"tatpc2.jpc", 0, kGlyphFontMask},
      {"tatpc1.jpc", 0, 0x00},
      {"tatpc1.jpc", 0, kGlyphFontMask},
      {"tatpc1.jpc", kSmallFullOffset, 0}, // short is allowed, glyph-less is not
      {"tatpc1.jpc", 100, 0},
  };
  for (const Case &c : cases) {
    folder_.writeSet(false);
    if (c.keep == 0) {
      const std::size_t size = std::string(c.file) == "tatpc2.jpc" ? kLargeFontBytes : kSmallFontBytes;
      folder_.write(c.file, std::vector<uint8_t>(size, static_cast<uint8_t>(c.value ^ kGlyphFontMask)));
    } else {
      folder_.write(c.file, testing::MakeFontImage(false, false), c.keep);
    }
    EXPECT_THROW(LoadFontFiles(), EInOutError) << c.file << " " << c.keep;
    EXPECT_EQ(GlyphFontProblem(folder_.root(), 0), std::string("字体文件 font\\") + c.file + " 已损坏，游戏无法启动！")
        << c.file << " " << c.keep;
  }
  folder_.writeSet(false);
  EXPECT_EQ(GlyphFontProblem(folder_.root(), 0), "");
}

TEST_F(Fonts, ShortAndMissingFiles) {
  // A short simplified small font is accepted; the rest is blank.
  folder_.write("tatpc1.jpc", testing::MakeFontImage(false, false), 5000);
  folder_.write("tatpc2.jpc", testing::MakeFontImage(true, false));
  // A longer large font gives its first bytes.
  std::vector<uint8_t> longer = testing::MakeFontImage(true, false);
  longer.resize(kLargeFontBytes + 4096, 0x5A);
  folder_.write("tatpc2.jpc", longer);
  LoadFontFiles();
  EXPECT_EQ(SmallGlyphFont.size(), kSmallFontBytes);
  EXPECT_EQ(SmallGlyphFont[kSmallFontBytes - 30], 0);
  EXPECT_EQ(LargeGlyphFont.size(), kLargeFontBytes);
  EXPECT_EQ(LargeGlyphFont[kLargeFontBytes - 72], 0x80);
  // A short traditional small font and a short large font are not.
  folder_.write("tatpc1.twn", testing::MakeFontImage(false, true), 5000);
  folder_.write("tatpc2.twn", testing::MakeFontImage(true, true));
  FontSet = 1;
  EXPECT_THROW(LoadFontFiles(), EInOutError);
  FontSet = 0;
  folder_.write("tatpc2.jpc", testing::MakeFontImage(true, false), 1000);
  EXPECT_THROW(LoadFontFiles(), EInOutError);
  folder_.remove("tatpc2.jpc");
  EXPECT_THROW(LoadFontFiles(), EInOutError);
  // The images loaded before are still whole.
  EXPECT_EQ(LargeGlyphFont.size(), kLargeFontBytes);
  EXPECT_EQ(SmallGlyphFont[3840], 0x80);
}

TEST_F(Fonts, SwitchLoadsTheOtherSetAndStoresTheMode) {
  folder_.writeSet(false);
  folder_.writeSet(true);
  ASSERT_TRUE(WriteWholeFile(GameSettingIniPath(), ""));
  InitializeFonts();
  EXPECT_TRUE(SwitchFontSet(1));
  EXPECT_EQ(FontSet, 1);
  EXPECT_EQ(MarkerOfLoadedSet(), 0xC0);
  EXPECT_EQ(TIniFile(GameSettingIniPath()).ReadInteger("ChineseTranslate", "ChineseType", -1), 1);
  EXPECT_TRUE(SwitchFontSet(0));
  EXPECT_EQ(MarkerOfLoadedSet(), 0x80);
  // A mode other than 0 or 1 is the simplified set, stored as 0.
  EXPECT_TRUE(SwitchFontSet(7));
  EXPECT_EQ(FontSet, 0);
  EXPECT_EQ(TIniFile(GameSettingIniPath()).ReadInteger("ChineseTranslate", "ChineseType", -1), 0);
}

TEST_F(Fonts, FailedFirstLoadRaises) {
  EXPECT_THROW(SwitchFontSet(0), EInOutError);
  EXPECT_TRUE(SmallGlyphFont.empty());
}

TEST_F(Fonts, FailedSwitchKeepsTheOldSet) {
  folder_.writeSet(false);
  ASSERT_TRUE(WriteWholeFile(GameSettingIniPath(), ""));
  InitializeFonts();
  TextMode = 1; // the text-mode command toggled it
  EXPECT_FALSE(SwitchFontSet(1));
  EXPECT_EQ(FontSet, 0);
  EXPECT_EQ(TextMode, 0);
  EXPECT_TRUE(IsSimplifiedText(false));
  EXPECT_EQ(MarkerOfLoadedSet(), 0x80);
  EXPECT_EQ(TIniFile(GameSettingIniPath()).ReadInteger("ChineseTranslate", "ChineseType", -1), -1);
}

} // namespace
} // namespace zu
