#include <gtest/gtest.h>

#include "dispatch/chat/zu_notice_texts.h"
#include "text/charset.h"

using namespace zu;

TEST(NoticeTexts, EmptyRowsAndTheEndOfTheTable) {
  std::string t = "stale";
  for (uint16_t i : {0, 15, 101, 312, 313, 1000, 65535}) {
    SystemNoticeTextOf(i, t);
    EXPECT_EQ(t, "") << i;
  }
  SystemNoticeTextOf(1, t);
  EXPECT_EQ(t, "门派生死场马上开始，请玩家做好准备");
  SystemNoticeTextOf(311, t);
  EXPECT_EQ(t, "已中化内状态，无法修炼内力");
  for (int i = 1; i < 312; ++i) {
    if (i != 15 && i != 101) {
      EXPECT_FALSE(SystemNoticeText[static_cast<std::size_t>(i)].empty()) << i;
    }
  }
}

TEST(NoticeTexts, JoinedRowsAreTheirPartsWithoutSeparator) {
  const auto &t = SystemNoticeText;
  EXPECT_EQ(t[12], t[4] + t[5] + t[6]);
  EXPECT_EQ(t[13], t[5] + t[6]);
  EXPECT_EQ(t[14], t[7] + t[8]);
  EXPECT_EQ(t[20], t[21]);
  EXPECT_EQ(t[132], t[20]);
  EXPECT_EQ(t[275], t[278]);
}

TEST(NoticeTexts, ClearNoticeArgsZeroesAllFive) {
  for (auto &r : TNetSimpleMessage)
    r = {7, "x"};
  ClearNoticeArgs();
  for (const auto &r : TNetSimpleMessage) {
    EXPECT_EQ(r.value, 0u);
    EXPECT_EQ(r.text, "");
  }
}

// The renderer draws a text through the GB-to-Big5 table, which holds the
// GB2312 pairs only: a character outside them (a traditional form such as
// "屍" or "昇") is looked up as a Big5 code of its own bytes and shows other
// glyphs in the chat's top line.
TEST(NoticeTexts, EveryTextDrawsAsWritten) {
  for (std::size_t i = 0; i < SystemNoticeText.size(); ++i) {
    const std::string &t = SystemNoticeText[i];
    for (std::size_t at = 0; at < t.size(); at += static_cast<uint8_t>(t[at]) < 0x80 ? 1 : 2)
      if (static_cast<uint8_t>(t[at]) >= 0x80) {
        EXPECT_TRUE(IsGbPair(std::string_view(t).substr(at, 2))) << i << " at byte " << at;
      }
  }
}
