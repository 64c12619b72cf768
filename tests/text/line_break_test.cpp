#include "text/line_break.h"

#include <gtest/gtest.h>

namespace zu {
namespace {

// Eight pixels a byte, as the small font's half-width glyphs.
int32_t Width(std::string_view s) { return static_cast<int32_t>(s.size()) * 8; }

TEST(BreakTextLines, BreaksBetweenWordsAndCharactersNeverInside) {
  struct Case {
    const char *text;
    int32_t width;
    std::vector<std::string> lines;
  } cases[] = {
      // Latin words go whole to the next line, their spaces dropped there.
      {"server connected broken. type: 12", 160, {"server connected", "broken. type: 12"}},
      // Chinese breaks between any two characters, never inside one.
      {"网路传输中断，游戏即将结束", 80, {"网路传输中", "断，游戏即", "将结束"}},
      // Punctuation stays with the character before it.
      {"登录被拒绝（代码 5），请稍后再试", 144, {"登录被拒绝（代码", "5），请稍后再试"}},
      // A place's name keeps its closing bracket, and an opening bracket
      // goes to the next line with what it opens.
      {"确定要传送到〈临江城〉", 160, {"确定要传送到〈临江", "城〉"}},
      {"甲乙丙丁《戊》", 80, {"甲乙丙丁", "《戊》"}},
      {"甲乙丙丁“ab”", 80, {"甲乙丙丁", "“ab”"}},
      // A word longer than a line is cut where it must.
      {"abcdefghijkl", 40, {"abcde", "fghij", "kl"}},
      {"", 40, {""}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(BreakTextLines(c.text, c.width, Width), c.lines) << c.text;
}

} // namespace
} // namespace zu
