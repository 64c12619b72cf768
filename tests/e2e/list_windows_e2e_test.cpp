// The server's lists end to end: the whole client, headless, logs in as a
// "lister" account; the gateway sends the bounty list and later the school's
// warning list, and the player picks a row of the warning list, which asks
// whether to vote. Frames for a reviewer (build/test-tmp/list_windows/):
// lists1.png the bounty list, lists2.png the warning list under its
// question.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

TEST(ListWindows, TheBountyAndWarningListsShowAndAPickAsks) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("list_windows");
  ASSERT_NE(w.gate.port, 0);
  const fs::path first = w.root / "lists1.png", second = w.root / "lists2.png";
  const int rc = zu::test::PlayInWorld(
      w, "lister",
      std::string(zu::test::kIntoTheWorld) + "5000 wait msg 115\n5200 dump " + first.string() +
          "\n5600 wait msg 191\n6000 move 300 170\n6200 click 300 170\n6490 wait still\n6500 dump " + second.string() +
          "\n6600 quit\n",
      60000);
  EXPECT_EQ(rc, 0);
  ASSERT_TRUE(fs::exists(first));
  ASSERT_TRUE(fs::exists(second));
  EXPECT_GT(fs::file_size(second), 0u);
  // The bounty list's scroll thumb stays on its track (x 528..543, the
  // thumb at its top, y 172..184): nothing of it lies right of the track,
  // over the town, where a thumb drawn three faces wide reached x 575.
  zu::test::RgbPicture shot;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(first.string()), shot));
  EXPECT_GT(zu::test::CountNear(shot, 528, 172, 544, 186, 180, 132, 70), 60) << "no thumb on the track";
  EXPECT_EQ(zu::test::CountNear(shot, 562, 173, 576, 187, 180, 132, 70), 0) << "a thumb face right of the track";
}
