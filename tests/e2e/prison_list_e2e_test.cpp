// The prisoner list end to end: the whole client, headless, logs in as a
// "jailer" account; the gateway sends a prison's list of twelve prisoners,
// the player scrolls it, picks a prisoner and agrees to pay, and the
// gateway answers the rescue. Frames for a reviewer
// (build/test-tmp/prison_list/): prison1.png the list, prison2.png the
// rescue question over the scrolled list, prison3.png the list sent again
// after the rescue, without the prisoner freed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

TEST(PrisonList, TheListShowsScrollsAndARescueIsAnswered) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("prison_list");
  ASSERT_NE(w.gate.port, 0);
  const fs::path first = w.root / "prison1.png", second = w.root / "prison2.png", third = w.root / "prison3.png";
  // The down button sits at (298 + 260, 93 + 268) on the screen: the window's
  // corner (290, 85) and its border of 8. The question takes no keys: its
  // OK button (at (363, 307)) pays; the gateway answers the rescue, and the
  // client asks for the list again, which comes back.
  const int rc = zu::test::PlayInWorld(
      w, "jailer",
      std::string(zu::test::kIntoTheWorld) + "5000 wait msg 175\n5040 dump " + first.string() +
          "\n5240 click 564 367\n5440 click 564 367\n5640 move 320 172\n5840 click 320 172\n5870 "
          "wait yesno\n5880 dump " +
          second.string() + "\n5900 move 363 307\n6000 click 363 307\n6100 wait gate jailer: rescue\n" +
          "6200 wait req 139\n6300 wait msg 175\n6400 dump " + third.string() + "\n6500 quit\n",
      60000);
  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(fs::exists(first));
  ASSERT_TRUE(fs::exists(second));
  ASSERT_TRUE(fs::exists(third));
  const std::string t = w.Transcript();
  const std::size_t paid = t.find("REQ 139 02");
  ASSERT_NE(paid, std::string::npos) << t;
  const std::size_t answered = t.find("MSG 175 02", paid);
  ASSERT_NE(answered, std::string::npos) << t.substr(paid);
  const std::size_t asked = t.find("REQ 139 01", answered);
  ASSERT_NE(asked, std::string::npos) << t.substr(answered);
  // The freed prisoner (青衫客, 20002) is no longer listed.
  const std::size_t again = t.find("MSG 175 01", asked);
  ASSERT_NE(again, std::string::npos) << t.substr(asked);
  const std::string list = t.substr(again, t.find('\n', again) - again);
  EXPECT_EQ(list.find("22 4e 00 00"), std::string::npos) << list;
  EXPECT_NE(list.find("21 4e 00 00"), std::string::npos) << list;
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
