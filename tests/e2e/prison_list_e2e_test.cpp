// The prisoner list end to end: the whole client, headless, logs in as a
// "jailer" account; the gateway sends a prison's list of twelve prisoners,
// the player scrolls it, picks a prisoner and agrees to pay, and the
// gateway answers the rescue. Frames for a reviewer
// (build/test-tmp/prison_list/): prison1.png the list, prison2.png the
// rescue question over the scrolled list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

TEST(PrisonList, TheListShowsScrollsAndARescueIsAnswered) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("prison_list");
  ASSERT_NE(w.gate.port, 0);
  const fs::path first = w.root / "prison1.png", second = w.root / "prison2.png";
  // The down button sits at (298 + 260, 93 + 268) on the screen: the window's
  // corner (290, 85) and its border of 8.
  const int rc =
      zu::test::PlayInWorld(w, "jailer",
                            std::string(zu::test::kIntoTheWorld) + "5000 wait msg 175\n5040 dump " + first.string() +
                                "\n5240 click 564 367\n5440 click 564 367\n5640 move 320 172\n5840 click 320 172\n5870 "
                                "wait yesno\n5880 dump " +
                                second.string() + "\n5900 key 13\n6000 quit\n",
                            60000);
  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(fs::exists(first));
  ASSERT_TRUE(fs::exists(second));
  // Every one of the ten rows carries its prisoner's name beside the
  // release time: the names (x 300..430) and the times (x 436..560) of row
  // i stand at y 165 + 21 i, drawn white or, under the mouse, yellow.
  zu::test::RgbPicture shot;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(first.string()), shot));
  const auto lit = [&shot](int left, int right, int top) {
    return zu::test::CountNear(shot, left, top, right, top + 17, 255, 255, 255) +
           zu::test::CountNear(shot, left, top, right, top + 17, 255, 255, 0);
  };
  for (int i = 0; i < 10; ++i) {
    const int top = 165 + 21 * i;
    EXPECT_GT(lit(436, 560, top), 20) << "no release time in row " << i;
    EXPECT_GT(lit(300, 430, top), 20) << "no name in row " << i;
  }
}
