/*
 * Checks the helpers the table games share: the duration and trimming texts, the sheet animation,
 * the countdown number and the picture loader. No test waits for real time: each one sets or
 * advances zu_NowTime by hand and then calls Update or Tick, so a limit can be hit to the
 * millisecond. The number tests draw into the global ScenePicture and read single pixels back,
 * using a digit sheet that their fixture writes into a temporary package with one colour per
 * digit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/errors.h"
#include "games/table/hob_kit.h"
#include "res/zu_graph.h"
#include "res/zu_mem8bit.h"
#include "support/data_root.h"
#include "support/res_builders.h"

namespace zu::test {
namespace {

TEST(FormatDurationTest, NamesEachPartThatIsNotZero) {
  // Zero needs a text of its own, as every part would be left out. The largest value guards the
  // unsigned arithmetic: 49710 days take 4294944000 s, and the other 23295 s are 6 h 28 min 15 s.
  const struct {
    uint32_t seconds;
    const char *text;
  } cases[] = {
      {0, "无"},
      {59, "59秒"},
      {86400, "1天"},
      {3600, "1小时"},
      {90061, "1天1小时1分1秒"},
      {3661, "1小时1分1秒"},
      {120, "2分"},
      {4294967295u, "49710天6小时28分15秒"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(FormatDuration(c.seconds), c.text) << c.seconds;
}

// The two kinds of blank can alternate at an end, so trimming goes on until neither is left there.
// Control bytes such as 01 and 1F count as blanks too.
TEST(TrimBlankEndsTest, DropsBlankBytesAndBlankDoubleByteCharactersAtBothEnds) {
  const std::string wide = "\xA1\x40"; // the glyph counted as a blank
  const struct {
    std::string in, out;
  } cases[] = {
      {"  ab c \t", "ab c"},
      {wide + " 你好" + wide + wide, "你好"},
      {wide + " " + wide, ""},
      {"   ", ""},
      {"", ""},
      {"你" + wide + "好", "你" + wide + "好"}, // inner blanks stay
      {"\x01x\x1F", "x"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(TrimBlankEnds(c.in), c.out) << c.in;
}

class HobAniTest : public ::testing::Test {
protected:
  void SetUp() override { zu_NowTime = 100000; }
  void Step(uint32_t ms) { zu_NowTime += ms; }
};

TEST_F(HobAniTest, PlayOnceStopsBeforeTheLastColumnAndEndsOnce) {
  THob_Ani ani(-1, 20, 10, 6, 1);
  int ends = 0;
  ani.OnEnd = [&] { ++ends; };
  ani.Mode = THob_Ani::kOnce;
  ani.Start(5, 5, 150, 0);
  std::vector<int32_t> shown;
  // Each pass moves the clock 151 ms against an interval of 150, so every update is due a frame
  // change. The bound of 20 turns an animation that does not stop into a failure instead of a
  // hang.
  for (int i = 0; i < 20 && ani.Active; ++i) {
    const TRect before = ani.FrameRect;
    ani.Update();
    // The first frame is recorded even if its rectangle equals the one from before the update.
    if (i == 0 || !(ani.FrameRect == before))
      shown.push_back(ani.FrameRect.Left / 20);
    Step(151);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(ani.Active);
}

TEST_F(HobAniTest, FramesChangeOnlyAfterMoreThanTheInterval) {
  THob_Ani ani(-1, 10, 10, 3, 2);
  ani.Start(0, 0, 100, 0);
  ani.Update(); // the first update changes the frame at once
  EXPECT_EQ(ani.FrameCounter, 1);
  Step(100);
  ani.Update();
  EXPECT_EQ(ani.FrameCounter, 1);
  Step(1);
  ani.Update();
  EXPECT_EQ(ani.FrameCounter, 2);
  // Frame 1 is showing here, so four more changes lead to frame 5: with 3 columns that is column 2
  // of row 1, or left 20 and top 10.
  for (int i = 0; i < 4; ++i) {
    Step(101);
    ani.Update();
  }
  // Frame 5 is the last one of the second row; the next wraps to frame 0.
  EXPECT_EQ(ani.FrameRect, (TRect{20, 10, 30, 20}));
  Step(101);
  ani.Update();
  EXPECT_EQ(ani.FrameRect, (TRect{0, 0, 10, 10}));
  EXPECT_TRUE(ani.Active); // loops for ever
}

TEST_F(HobAniTest, TimedAnimationStopsAfterItsTime) {
  THob_Ani ani(-1, 10, 10, 4, 1);
  int ends = 0;
  ani.OnEnd = [&] { ++ends; };
  ani.Mode = THob_Ani::kTimed;
  // The last argument is the running time. Like the frame interval it must be exceeded: 1000 ms
  // still runs, 1001 ms ends it.
  ani.Start(0, 0, 50, 1000);
  Step(1000);
  ani.Update();
  EXPECT_TRUE(ani.Active);
  Step(1);
  ani.Update();
  EXPECT_FALSE(ani.Active);
  EXPECT_EQ(ends, 1);
}

TEST_F(HobAniTest, SlideLeftMovesEveryUpdateAndCallsItsEndEachTime) {
  THob_Ani ani(-1, 10, 10, 2, 1);
  int ends = 0;
  ani.OnEnd = [&] { ++ends; };
  ani.Mode = THob_Ani::kSlideLeft;
  // Every update moves X by 3: 100, 97, 94, 91. The slide stops only once X is below the limit, so
  // at 94 it is still active.
  ani.SlideLimit = 94;
  ani.Start(100, 0, 1000, 0);
  ani.Update(); // frame change and move
  ani.Update(); // no frame change, still a move
  EXPECT_EQ(ani.X, 94);
  EXPECT_TRUE(ani.Active);
  EXPECT_EQ(ends, 2);
  ani.Update();
  EXPECT_EQ(ani.X, 91);
  EXPECT_FALSE(ani.Active);
  EXPECT_EQ(ends, 3);
  ani.Update(); // a stopped animation does nothing
  EXPECT_EQ(ends, 3);
}

TEST_F(HobAniTest, SheetWithoutColumnsOrRowsIsRefused) {
  EXPECT_THROW(THob_Ani(-1, 10, 10, 0, 1), ERangeError);
  EXPECT_THROW(THob_Ani(-1, 10, 10, 3, 0), ERangeError);
}

// Str_Num with digit d drawn in palette colour d + 1.
constexpr uint16_t DigitColour(int32_t d) { return static_cast<uint16_t>(0x0100 + d); }

class HobNumTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Entry 0 stays 0, the colour key, so the digits take entries 1 to 10.
    std::vector<uint16_t> palette(12, 0);
    for (int32_t d = 0; d < 10; ++d)
      palette[static_cast<size_t>(d + 1)] = DigitColour(d);
    std::vector<uint8_t> indexes(550 * 55);
    // Each digit fills a cell 55 pixels wide: x = 385 gives index 8, the colour of digit 7.
    for (int32_t y = 0; y < 55; ++y)
      for (int32_t x = 0; x < 550; ++x)
        indexes[static_cast<size_t>(y * 550 + x)] = static_cast<uint8_t>(x / 55 + 1);
    ASSERT_TRUE(WriteMrgPackage(root.Folder() + "pic/HobGame.mrg",
                                {{"Str_Num", BuildPicture8(550, 55, 550, 55, palette, indexes)}}));
    ScenePicture = std::make_unique<Tzu_PlainPic>();
    ScenePicture->SetSize(800, 600);
    ScenePicture->Fill(0);
    zu_NowTime = 50000;
  }
  void TearDown() override {
    // A fresh scene picture, as the program starts with one.
    ScenePicture.reset();
    InitFramePictures();
  }

  uint16_t At(int32_t x, int32_t y) const { return ScenePicture->At(x, y); }

  TestDataRoot root;
};

TEST_F(HobNumTest, DrawsOneCentredDigitBelowTenAndTwoFromTen) {
  THob_Num num(0);
  // X is the middle of the number, not its left edge. One digit starts at 200 - 27 = 173 and ends
  // at 227; two digits meet at 200 and cover 145 to 254.
  num.SetBounds(200, 100, 55, 55);
  num.Value = 7;
  num.Draw();
  EXPECT_EQ(At(173, 100), DigitColour(7));
  EXPECT_EQ(At(227, 154), DigitColour(7));
  EXPECT_EQ(At(172, 100), 0);
  EXPECT_EQ(At(228, 100), 0);
  ScenePicture->Fill(0);
  num.Value = 10;
  num.Draw();
  EXPECT_EQ(At(145, 100), DigitColour(1));
  EXPECT_EQ(At(200, 100), DigitColour(0));
  EXPECT_EQ(At(254, 154), DigitColour(0));
  ScenePicture->Fill(0);
  // Only 1 to 99 can be shown. The picture is not cleared between these values, so one stray
  // drawing by any of them would be seen below.
  for (int32_t v : {0, 100, -1}) {
    num.Value = v;
    num.Draw();
  }
  EXPECT_EQ(At(200, 100), 0);
  EXPECT_EQ(At(145, 100), 0);
}

TEST_F(HobNumTest, CountsDownByElapsedSecondsOrByOneAndExpiresAtZero) {
  THob_Num byElapsed(0), byOne(1);
  int expired = 0;
  byElapsed.OnExpire = [&] { ++expired; };
  byElapsed.Start(15);
  byOne.Start(15);
  // Three whole seconds have passed: the first counter takes off all three, the second only one
  // per tick.
  zu_NowTime += 3500;
  byElapsed.Tick();
  byOne.Tick();
  EXPECT_EQ(byElapsed.Value, 12);
  EXPECT_EQ(byOne.Value, 14);
  // The wait is measured from the last change, not from the start. The odd 500 ms are dropped;
  // otherwise 1500 ms would have passed here and the value would fall.
  zu_NowTime += 1000; // not more than a second: no change
  byElapsed.Tick();
  EXPECT_EQ(byElapsed.Value, 12);
  // 21 s since the last change exceed the 12 left, and the value is held at 0 instead of going
  // negative.
  zu_NowTime += 20000;
  byElapsed.Tick();
  EXPECT_EQ(byElapsed.Value, 0);
  EXPECT_FALSE(byElapsed.Active);
  EXPECT_EQ(expired, 1);
  byElapsed.Tick(); // inactive: nothing more
  EXPECT_EQ(expired, 1);
}

TEST_F(HobNumTest, GamePictureIsColourKeyedAndAMissingEntryIsEmpty) {
  // The entry was written as Str_Num, so the lookup must ignore case; the path must also work with
  // a backslash.
  auto sheet = LoadGamePicture("pic\\HobGame.mrg", "str_num");
  EXPECT_EQ(sheet->Width, 550);
  EXPECT_TRUE(sheet->Transparent);
  EXPECT_EQ(sheet->ColorKey, 0);
  // A missing entry still yields a picture object, with width 0, so callers can test the width
  // instead of a null pointer.
  auto missing = LoadGamePicture("pic\\HobGame.mrg", "NoSuchEntry");
  EXPECT_EQ(missing->Width, 0);
}

} // namespace
} // namespace zu::test
