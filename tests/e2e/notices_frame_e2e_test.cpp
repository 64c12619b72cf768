// The account, contest and notice messages end to end: the whole client,
// headless, logs in as a "notices" account; the gateway challenges it,
// reports the counts of real fights, signs it up for a contest and opens a
// top-ten board. Two frames are dumped for a reviewer
// (build/test-tmp/notices_frame/notices1.png and notices2.png): the
// challenge question, the real-fight list and the sign-up window, then the
// top-ten board under the rename prompt.
// The transcript never holds the competition account.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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
}
