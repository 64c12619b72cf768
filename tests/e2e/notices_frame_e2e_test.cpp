// The account, contest and notice messages end to end: the whole client,
// headless, logs in as a "notices" account; the gateway reports the counts
// of real fights, signs it up for a contest, has it challenged, opens a
// top-ten board and asks for a new name, one window at a time. The player
// closes or answers each before the next comes, and each frame shows only
// the window of its step (build/test-tmp/notices_frame/notices1.png ..
// notices5.png): the real-fight list, the sign-up window, the challenge
// question, the top-ten board (which leaves the side bar at the screen's
// right edge in view) and the rename prompt.
// The transcript never holds the competition account.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// A window's face in a frame: a patch of it that no other of the tour's
// windows covers, and its colour (the dark faces lie close together, so a
// pixel counts only within 4 of each channel).
struct Face {
  const char *what;
  int left, top, right, bottom;
  int r, g, b;
};
constexpr Face kList{"the real-fight list", 555, 250, 575, 400, 16, 24, 41};
constexpr Face kSignUp{"the sign-up window", 320, 315, 350, 330, 239, 219, 181};
constexpr Face kQuestion{"the question", 305, 250, 335, 290, 231, 211, 173};
constexpr Face kBoard{"the top-ten board", 590, 300, 690, 400, 41, 28, 57};
constexpr Face kPrompt{"the rename prompt", 300, 360, 330, 390, 239, 219, 181};

int Pixels(const zu::test::RgbPicture &shot, const Face &f) {
  int n = 0;
  for (int y = f.top; y < f.bottom; ++y)
    for (int x = f.left; x < f.right; ++x) {
      const auto c = shot.At(x, y);
      n += std::abs(c.r - f.r) <= 4 && std::abs(c.g - f.g) <= 4 && std::abs(c.b - f.b) <= 4;
    }
  return n;
}

} // namespace

TEST(NoticesFrame, TheNoticeWindowsComeOneAtATime) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("notices_frame");
  ASSERT_NE(w.gate.port, 0);
  auto frame = [&](int n) { return (w.root / ("notices" + std::to_string(n) + ".png")).string(); };
  // Each window is dumped once it came, then closed (its cross) or answered
  // (the question's and the sign-up's OK); the next one comes some seconds
  // later. The board is dumped once the two lines that follow it came.
  std::string script = std::string(zu::test::kIntoTheWorld);
  script += "5000 wait msg 140\n5040 dump " + frame(1) + "\n5100 move 568 85\n5200 click 568 85\n";
  script += "5300 wait msg 169\n5340 dump " + frame(2) + "\n5400 move 388 310\n5500 click 388 310\n";
  script += "5600 wait msg 50\n5640 dump " + frame(3) + "\n5700 move 362 307\n5800 click 362 307\n";
  script +=
      "5900 wait msg 57\n5910 wait 2 msg 181\n5950 dump " + frame(4) + "\n6000 move 673 121\n6100 click 673 121\n";
  script += "6200 wait msg 181\n6240 dump " + frame(5) + "\n6300 quit\n";
  const int rc = zu::test::PlayInWorld(w, "notices", script, 90000);
  EXPECT_EQ(rc, 0);
  const std::string transcript = w.Transcript();
  EXPECT_NE(transcript.find("MSG 50 00"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("MSG 169 01 (account withheld)"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("notices: answer 49/1"), std::string::npos) << transcript;
  EXPECT_NE(transcript.find("MSG 181 1d"), std::string::npos) << transcript;
  // "RACE0007" never reaches the transcript.
  EXPECT_EQ(transcript.find("52 41 43 45"), std::string::npos) << transcript;

  // Frame by frame, the window of the step shows and none of the others.
  const Face *const all[] = {&kList, &kSignUp, &kQuestion, &kBoard, &kPrompt};
  for (int n = 1; n <= 5; ++n) {
    zu::test::RgbPicture shot;
    ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(frame(n)), shot)) << frame(n);
    for (int i = 0; i < 5; ++i) {
      if (i == n - 1)
        EXPECT_GT(Pixels(shot, *all[i]), 200) << frame(n) << ": " << all[i]->what << " is not shown";
      else
        EXPECT_EQ(Pixels(shot, *all[i]), 0) << frame(n) << ": " << all[i]->what << " shows too";
    }
  }
  // No pixel of the board's face over the side bar.
  zu::test::RgbPicture board;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(frame(4)), board));
  EXPECT_EQ(Pixels(board, {"the board over the side bar", 760, 100, 800, 300, 41, 28, 57}), 0);
}
