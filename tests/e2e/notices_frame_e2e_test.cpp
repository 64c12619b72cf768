// The account, contest and notice messages end to end: the whole client,
// headless, logs in as a "notices" account; the gateway challenges it,
// reports the counts of real fights, signs it up for a contest and opens a
// top-ten board. Two frames are dumped for a reviewer
// (build/test-tmp/notices_frame/notices1.png and notices2.png): the
// challenge question, the real-fight list and the sign-up window, then the
// top-ten board under the rename prompt, which leaves the side bar at the
// screen's right edge in view.
// The transcript never holds the competition account.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

TEST(NoticesFrame, ChallengeRealFightsAndTheSignUpWindow) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("notices_frame");
  ASSERT_NE(w.gate.port, 0);
  const fs::path first = w.root / "notices1.png", second = w.root / "notices2.png";
  // In the world the frames are dumped while the tour's windows are up.
  const int rc = zu::test::PlayInWorld(w, "notices",
                                       std::string(zu::test::kIntoTheWorld) + "7600 dump " + first.string() +
                                           "\n11500 dump " + second.string() + "\n12000 quit\n",
                                       60000);
  EXPECT_EQ(rc, 0);
  const std::string transcript = w.Transcript();
  EXPECT_NE(transcript.find("MSG 50 00"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("MSG 169 01 (account withheld)"), std::string::npos) << transcript;
  // "RACE0007" never reaches the transcript.
  EXPECT_EQ(transcript.find("52 41 43 45"), std::string::npos) << transcript;
  ASSERT_TRUE(fs::exists(first));
  ASSERT_TRUE(fs::exists(second));
  EXPECT_GT(fs::file_size(second), 0u);
  // No pixel of the board's face over the side bar.
  zu::test::RgbPicture shot;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(second.string()), shot));
  int board = 0, inside = 0;
  for (int y = 100; y < 300; ++y) {
    for (int x = 760; x < 800; ++x) {
      const auto c = shot.At(x, y);
      board += std::abs(c.r - 41) < 5 && std::abs(c.g - 28) < 5 && std::abs(c.b - 57) < 5;
    }
    const auto c = shot.At(600, y);
    inside += std::abs(c.r - 41) < 5 && std::abs(c.g - 28) < 5 && std::abs(c.b - 57) < 5;
  }
  EXPECT_GT(inside, 100) << "the board is not in the frame";
  EXPECT_EQ(board, 0);
}
