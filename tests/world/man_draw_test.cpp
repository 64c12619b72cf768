// What the drawing of a character decides: the head mark and its cycling.
#include <gtest/gtest.h>

#include "world/world_fixture.h"

namespace zu::test {
namespace {

using ManDraw = WorldTest;

TEST_F(ManDraw, TwoMarksAlternateEveryTwoSeconds) {
  own->MarkFlags = 0x03; // marks 2 and 7
  std::vector<int> shown;
  for (int i = 0; i < 6; ++i) {
    shown.push_back(own->ChooseHeadMark(false));
    zu_NowTime += 1000;
  }
  // 0 s: 2, 1 s: 2, 2 s: 2 (not yet past 2000 ms), 3 s: 7, 4 s: 7, 5 s: 7
  EXPECT_EQ(shown, (std::vector<int>{2, 2, 2, 7, 7, 7}));
  zu_NowTime += 1000;
  EXPECT_EQ(own->ChooseHeadMark(false), 2);
}

TEST_F(ManDraw, MarksComeFromBothFlagBytesAndTheStateBits) {
  struct Case {
    uint8_t markFlags, stateFlags;
    std::array<uint8_t, 7> second;
    bool aboard;
    uint8_t first;
  } cases[] = {
      {0x00, 0x00, {}, false, 0},
      {0x10, 0x00, {}, false, 0}, // bit 4 carries no mark
      {0x20, 0x00, {}, false, 1},
      {0x00, 0x40, {}, false, 6},
      {0x00, 0x80, {}, false, 9},
      {0x00, 0x00, {0, 0, 0, 0, 0, 0, 1}, false, 25},
      {0x00, 0x00, {0, 0, 0, 0, 0, 0, 1}, true, 0}, // aboard: no second byte
  };
  for (const Case &c : cases) {
    Tzu_Man m;
    m.MarkFlags = c.markFlags;
    m.StateFlags = c.stateFlags;
    m.MarkFlags2 = c.second;
    EXPECT_EQ(m.ChooseHeadMark(c.aboard), c.first) << int(c.markFlags) << "/" << int(c.stateFlags);
  }
}

TEST_F(ManDraw, Marks21And22ReplaceTheChosenMark) {
  own->MarkFlags = 0x01;
  own->Mark21 = 1;
  own->DrawBody(0, 0);
  EXPECT_EQ(own->HeadMark, 21);
  own->Mark22 = 1;
  own->DrawBody(0, 0);
  EXPECT_EQ(own->HeadMark, 22);
  EXPECT_EQ(own->MarkShown, 2); // the cycling keeps its own mark
}

TEST_F(ManDraw, AHiddenCharacterDecidesNothing) {
  own->MarkFlags = 0x01;
  own->StateFlags = 10;
  own->DrawBody(0, 0);
  EXPECT_EQ(own->MarkShown, 0);
}

} // namespace
} // namespace zu::test
