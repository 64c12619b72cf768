#include <gtest/gtest.h>

#include "data/tables/dgl_dirtyword.h"

using namespace zu;

namespace {
std::string Scrambled(std::initializer_list<std::string> lines, const char *eol = "\r\n") {
  std::string out;
  for (const auto &l : lines)
    out += TDGL_DirtyWord::Unmask(l) + eol;
  return out;
}
} // namespace

TEST(DirtyWord, EmptyListAndMissingFileLetEverythingPass) {
  TDGL_DirtyWord list;
  list.Load("/nonexistent/Dat/DirtyWord.Dat");
  EXPECT_EQ(list.Count(), 0u);
  EXPECT_FALSE(list.Contains("法轮"));
  EXPECT_FALSE(list.Contains(""));
}

TEST(DirtyWord, LinesAreRestoredInFileOrderWithoutTrimming) {
  TDGL_DirtyWord list;
  list.LoadFromBytes(Scrambled({"abc", " pad ", "", "坏蛋"}));
  ASSERT_EQ(list.Count(), 4u);
  EXPECT_EQ(list.Words()[0].word, "abc");
  EXPECT_EQ(list.Words()[1].word, " pad ");
  EXPECT_EQ(list.Words()[2].word, "");
  EXPECT_EQ(list.Words()[3].word, "坏蛋");
  // Lone LF line ends too, and a last line without an end.
  TDGL_DirtyWord lf;
  lf.LoadFromBytes(TDGL_DirtyWord::Unmask("x") + "\n" + TDGL_DirtyWord::Unmask("y"));
  ASSERT_EQ(lf.Count(), 2u);
  EXPECT_EQ(lf.Words()[1].word, "y");
}

TEST(DirtyWord, MatchesBytesAsSubstrings) {
  TDGL_DirtyWord list;
  list.LoadFromBytes(Scrambled({"", "bad", "坏蛋"}));
  struct Case {
    const char *text;
    bool want;
  } cases[] = {
      {"so bad", true},     {"abadd", true}, // inside a longer word
      {"BAD", false},       {"Bad", false},  // exact bytes only
      {"你是坏蛋吗", true}, {"好人", false}, {"", false},
  };
  for (const auto &c : cases)
    EXPECT_EQ(list.Contains(c.text), c.want) << c.text;
}

TEST(DirtyWord, MatchesAcrossDoubleByteBoundaries) {
  // "啊" is B0 A1, "阿" is B0 A2: the word A1 B0 straddles two characters.
  TDGL_DirtyWord list;
  list.Add("\xA1\xB0");
  EXPECT_TRUE(list.Contains("\xB0\xA1\xB0\xA2"));
}
