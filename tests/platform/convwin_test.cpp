// Conventional windows: where a window shown over the game window stands,
// and the characters its font must hold.
#include <gtest/gtest.h>

#include "platform/convwin.h"

namespace zu {
namespace {

TEST(ConvWindow, AWindowIsMovedWithinTheGameWindow) {
  const struct {
    int at, size, from, span, want;
  } cases[] = {
      {565, 572, 112, 800, 340}, // the assistant's place runs past the right edge
      {194, 482, 84, 600, 194},  // it fits from top to bottom
      {965, 467, 112, 800, 445}, // the batch recharge's place lies beyond it
      {50, 300, 112, 800, 112},  // left of the game window
      {200, 900, 112, 800, 112}, // longer than the game window: its start
  };
  for (const auto &c : cases)
    EXPECT_EQ(PlaceWithin(c.at, c.size, c.from, c.span), c.want) << c.at << " " << c.size;
}

TEST(ConvWindow, OnlyTheNamedKeysGoOnToTheGame) {
  TConvWindow w;
  EXPECT_FALSE(w.LeavesKeyToGame(0x7B));
  w.gameKeys = {0x7B};
  EXPECT_TRUE(w.LeavesKeyToGame(0x7B));
  EXPECT_FALSE(w.LeavesKeyToGame(0x7A));
  EXPECT_FALSE(w.LeavesKeyToGame(0));
}

// The font holds the window's characters only: what the player types into
// a memo or an edit must make it grow, or the new characters show as '?'.
TEST(ConvWindow, TypedCharactersTheFontLacksRebuildIt) {
  TConvWindow w;
  w.caption = "批量冲";
  w.Add(ConvKind::Label, "Label2").caption = "每行一个，卡号与密码之间请保留空格";
  w.Add(ConvKind::Memo, "Memo1");
  w.Add(ConvKind::Edit, "Edit1");
  TConvFontGlyphs glyphs;
  ASSERT_TRUE(glyphs.Take(w)); // the first build
  const struct {
    const char *control, *typed;
    bool rebuild;
  } steps[] = {
      {"Memo1", "1234567890 abcdefghij", false}, // Latin letters are always there
      {"Memo1", "卡号 密码", false},             // the label shows them already
      {"Memo1", "卡号二 密码三", true},          // 二 and 三 are new
      {"Memo1", "二三", false},                  // held since
      {"Edit1", "少侠", true},                   // an edit's text counts as well
      {"Edit1", "", false},                      // emptied: nothing is taken away
      {"Edit1", "侠少", false},
  };
  for (const auto &s : steps) {
    w.Type(s.control, s.typed, true);
    EXPECT_EQ(glyphs.Take(w), s.rebuild) << s.typed;
  }
  for (const char32_t c : {U'二', U'三', U'少', U'侠', U'批', U'卡'})
    EXPECT_EQ(glyphs.Held().count(static_cast<uint32_t>(c)), 1u) << static_cast<uint32_t>(c);
  EXPECT_EQ(glyphs.Held().count('a'), 0u); // ASCII lies in the font's fixed range
}

} // namespace
} // namespace zu
