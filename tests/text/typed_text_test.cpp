#include "text/typed_text.h"

#include <gtest/gtest.h>

#include "text/charset.h"
#include "text/textmode.h"

namespace zu {
namespace {

struct ModeGuard {
  explicit ModeGuard(int32_t mode) { TextMode = mode; }
  ~ModeGuard() { TextMode = 0; }
};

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
    ModeGuard guard(mode);
    for (const Case &c : kCases) {
      // As typed: the same bytes both ways, in both modes.
      EXPECT_EQ(TypedTextToServer(c.gbk, TypedTextForm::AsTyped), c.gbk);
      EXPECT_EQ(ServerTextToShown(c.gbk, TypedTextForm::AsTyped), c.gbk);
      // Big5 while simplified characters are shown, as typed otherwise; what
      // the server keeps and returns is shown as typed.
      const std::string sent = TypedTextToServer(c.gbk, TypedTextForm::Big5WhenSimplified);
      EXPECT_EQ(sent, mode == 0 ? std::string(c.big5) : std::string(c.gbk)) << c.gbk << " mode " << mode;
      EXPECT_EQ(ServerTextToShown(sent, TypedTextForm::Big5WhenSimplified), c.gbk) << c.gbk << " mode " << mode;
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

} // namespace
} // namespace zu
