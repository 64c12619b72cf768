#include "text/typed_text.h"

#include <gtest/gtest.h>

#include "support/scoped_value.h"
#include "text/charset.h"
#include "text/textmode.h"

namespace zu {
namespace {

// Names and texts a player types, with the Big5 bytes of their characters:
// common characters whose GBK trail byte is 0x80 or above, simplified forms
// that become their traditional form, full-width punctuation and Latin mixed
// in. Going to Big5 and back gives the typed text again.
struct Case {
  const char *gbk, *big5;
};
const Case kCases[] = {
    {"青", "\xAB\x43"},
    {"李", "\xA7\xF5"},
    {"遥", "\xBB\xBB"}, // 遙
    {"派", "\xAC\xA3"},
    {"门", "\xAA\xF9"}, // 門
    {"李逍遥", "\xA7\xF5\xB3\x70\xBB\xBB"},
    {"天山派", "\xA4\xD1\xA4\x73\xAC\xA3"},
    {"青松门", "\xAB\x43\xAA\x51\xAA\xF9"},
    {"们", "\xAD\xCC"}, // 們
    {"，", "\xA1\x41"},
    {"！", "\xA1\x49"},
    {"Li逍遥7", "Li\xB3\x70\xBB\xBB"
                "7"},
    {"Hero", "Hero"},
};

TEST(TypedText, Big5FormsAndBackForEveryCase) {
  for (const Case &c : kCases) {
    EXPECT_EQ(Big5FormOf(c.gbk, TextCode::Gbk), c.big5) << c.gbk;
    EXPECT_EQ(Big5FormOf(c.big5, TextCode::Big5), c.big5) << c.gbk;
    EXPECT_EQ(GbkFormOf(c.big5, TextCode::Big5), c.gbk) << c.gbk;
    EXPECT_EQ(GbkFormOf(c.gbk, TextCode::Gbk), c.gbk) << c.gbk;
  }
}

TEST(TypedText, EachFormGoesOutAndComesBackAsTyped) {
  for (int32_t mode : {0, 1}) {
    const test::ScopedValue<int32_t> textMode(TextMode, mode);
    for (const Case &c : kCases) {
      // As typed: the same bytes both ways, in both modes.
      EXPECT_EQ(TypedTextToServer(c.gbk, TypedTextForm::AsTyped), c.gbk);
      EXPECT_EQ(ServerTextToShown(c.gbk, TypedTextForm::AsTyped), c.gbk);
      // Big5 in both modes: what the server keeps is the same bytes
      // whichever characters showed when it was typed, and it reads as typed
      // in either mode.
      const std::string sent = TypedTextToServer(c.gbk, TypedTextForm::Big5);
      EXPECT_EQ(sent, c.big5) << c.gbk << " mode " << mode;
      for (int32_t shownIn : {0, 1}) {
        TextMode = shownIn;
        EXPECT_EQ(ServerTextToShown(sent, TypedTextForm::Big5), c.gbk)
            << c.gbk << " typed in mode " << mode << ", shown in " << shownIn;
      }
      TextMode = mode;
    }
  }
}

TEST(TypedText, BytesWithoutACounterpartAreNotInvented) {
  // The ideographic space has no Big5 character: two blanks, which the name
  // rules refuse. A GBK character outside GB2312 keeps its bytes.
  EXPECT_EQ(Big5FormOf("\xA1\xA1", TextCode::Gbk), "  ");
  EXPECT_EQ(Big5FormOf("\x81\x40", TextCode::Gbk), "\x81\x40");
  EXPECT_EQ(Big5FormOf("", TextCode::Gbk), "");
  EXPECT_EQ(GbkFormOf("", TextCode::Big5), "");
}

// Characters typed into the game's editors and the form the editors keep:
// both glyph sets hold GB2312 only, so a GBK character beyond it is kept in
// its GB2312 form (which the traditional set draws as the typed character)
// or, without one, not at all. Two bytes that are no character stay as the
// editors' byte rules leave them.
TEST(TypedText, EditorsKeepEveryTypedCharacterInAFormTheGlyphSetsHold) {
  const struct {
    const char *typed, *kept, *big5; // big5: what the traditional set draws
  } cases[] = {
      {"繁", "繁", "\xC1\x63"},          // GB2312 already
      {"你", "你", "\xA7\x41"},          // GB2312 already
      {"a", "a", "a"},                   // Latin
      {"體", "体", "\xC5\xE9"},          // GBK F377, outside GB2312
      {"測", "测", "\xB4\xFA"},          // GBK 9C79
      {"試", "试", "\xB8\xD5"},          // GBK D487
      {"這", "这", "\xB3\x6F"},          // GBK DF40
      {"髮", "发", "\xB5\x6F"},          // GBK F38C: the table's 發 stands for both
      {"丟", "丢", "\xA5\xE1"},          // GBK 8147
      {"僞", "伪", "\xB0\xB0"},          // GBK 835E, a variant Big5 lacks
      {"啰", "", ""},                    // GBK 86AA: no GB2312 form
      {"鎔", "", ""},                    // GBK E667: its simplified form lies outside GB2312 too
      {"\xA9\x96", "", ""},              // 〇, a GBK symbol beyond GB2312
      {"\xFE\x50", "", ""},              // a GBK addition
      {"\xB0\x08", "\xB0\x08", nullptr}, // a lead byte and a control byte
      {"\x81\x7F", "\x81\x7F", nullptr}, // no GBK trail byte
  };
  for (const auto &c : cases) {
    const std::string kept = EditorFormOfTypedChar(c.typed);
    EXPECT_EQ(kept, c.kept) << c.typed;
    if (c.big5) {
      EXPECT_EQ(GbToBig5Text(kept, true), c.big5) << c.typed;
    }
  }
}

} // namespace
} // namespace zu
