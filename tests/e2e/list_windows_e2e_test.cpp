// The server's lists end to end: the whole client, headless, logs in as a
// "lister" account; the gateway sends the bounty list and later the school's
// warning list, and the player picks a row of the warning list, which asks
// whether to vote. Frames for a reviewer (build/test-tmp/list_windows/):
// lists1.png the bounty list, lists2.png the warning list under its
// question.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <utility>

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

  // The warning list (its window at (175, 85)) reads: its near-black title
  // and its yellow heads and white rows stand on a ground that carries both
  // dark and light text (the sheet is shared with the little ghost's window,
  // whose near-black labels run across the rows of the heads). The grounds
  // are taken beside the texts, left of the first row's name and of the
  // heads, and right of the title.
  zu::test::RgbPicture warnings;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(second.string()), warnings));
  const auto luminance = [&warnings](int x, int y) {
    const auto p = warnings.At(x, y);
    const auto channel = [](int v) {
      const double c = v / 255.0;
      return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(p.r) + 0.7152 * channel(p.g) + 0.0722 * channel(p.b);
  };
  // Contrast ratios against near-black and white text.
  EXPECT_GE((luminance(600, 110) + 0.05) / 0.0527, 4.0) << "the title's ground is dark";
  for (const auto &[x, y] : {std::pair{182, 150}, std::pair{182, 185}, std::pair{182, 205}, std::pair{400, 300}})
    EXPECT_GE(1.05 / (luminance(x, y) + 0.05), 4.0)
        << "the ground of the heads and rows at (" << x << ", " << y << ") is light";
  // The title is drawn in it, the heads and rows too.
  EXPECT_GT(zu::test::CountNear(warnings, 330, 95, 520, 125, 8, 8, 8), 60) << "no dark title";
  EXPECT_GT(zu::test::CountNear(warnings, 180, 170, 300, 230, 255, 255, 255), 100) << "no white rows";
}
