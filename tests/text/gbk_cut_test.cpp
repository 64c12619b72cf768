// Cutting GBK text to a byte limit: a double-byte character that does not
// fit whole is left out, never halved, and a lead byte alone at the end
// counts as half of one.
#include <gtest/gtest.h>

#include "text/gbk_cut.h"

using namespace zu;

TEST(CutGbkText, KeepsWholeCharactersWithinTheLimit) {
  const struct {
    const char *text;
    std::size_t limit;
    const char *cut;
  } cases[] = {
      {"abc", 5, "abc"}, {"abcdef", 3, "abc"}, {"a中b", 3, "a中"},  {"ab中", 3, "ab"},       {"中文", 1, ""},
      {"", 4, ""},       {"abc", 0, ""},       {"ab\x81", 3, "ab"}, {"ab\x81", 4, "ab\x81"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(CutGbkText(c.text, c.limit), c.cut) << c.text << " to " << c.limit;
}
