// The world screen's HUD in a frame: the whole client, headless, logs in,
// enters the world, says a line and dumps the frame for a reviewer to look
// at (build/test-tmp/hud_frame/hud.png): the chat window with the line's
// echo and the control bar, whose chat input strip stops where the second
// message window in the lower right corner begins.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

namespace {

// Whether the gateway took a chat line (request 4) that ends with these
// bytes, as the transcript writes them.
bool SentChatEndingWith(const std::string &transcript, const std::string &tail) {
  std::istringstream lines(transcript);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("REQ 4 ", 0) == 0 && line.size() >= tail.size() &&
        line.compare(line.size() - tail.size(), tail.size(), tail) == 0)
      return true;
  return false;
}

} // namespace

TEST(HudFrame, TheWorldScreenShowsTheChatWindowAndTheControlBar) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("hud_frame");
  ASSERT_NE(w.gate.port, 0);
  const fs::path shot = w.File("hud.png");
  // Keys leave the news picture, OK logs in; in the world, once the chat
  // takes a line, one is typed on the nearby channel and the frame is
  // dumped.
  const int rc = zu::test::PlayInWorld(
      w, "hero",
      std::string(zu::test::kIntoTheWorld) +
          "5000 wait 9 msg 20\n5010 wait map\n5050 wait chatready\n5100 text hello\n5500 key 13\n5600 wait req 4\n"
          "5900 dump " +
          shot.string() + "\n6000 quit\n",
      60000);
  EXPECT_EQ(rc, 0);
  const std::string transcript = w.Transcript();
  // The nearby channel names the people in view before the text; the line
  // ends with the typed text.
  EXPECT_TRUE(SentChatEndingWith(transcript, " 00 68 65 6c 6c 6f")) << transcript;
  ASSERT_TRUE(fs::exists(shot));
  EXPECT_GT(fs::file_size(shot), 0u);

  // Below its last row the second message window (x 548 on) shows its own
  // face from its left edge on, as it does further right: the bar's input
  // strip beside it does not reach over it.
  zu::test::RgbPicture frame;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot.string()), frame));
  const auto face = frame.At(700, 593);
  int covered = 0;
  for (int y = 590; y < 597; ++y)
    for (int x = 552; x < 640; ++x) {
      const auto c = frame.At(x, y);
      covered += c.r != face.r || c.g != face.g || c.b != face.b;
    }
  EXPECT_EQ(covered, 0) << shot.string();

  // The notices wrap in the window's four rows: the long green one shows
  // from its head ("橙色公告...", whose first characters stand at the text's
  // left edge, x 568), not only its indented continuation lines.
  EXPECT_GT(zu::test::CountNear(frame, 568, 520, 600, 600, 0, 255, 0), 20) << shot.string();
}

// Chinese typed in the world while no field has the keyboard (the command
// menu's command has just closed the menu) goes into the chat line as a
// letter would, ahead of the letter typed after it: the input method's
// characters are not lost for want of a focused field.
TEST(HudFrame, ChineseTypedWithNoFieldFocusedGoesIntoTheChatLine) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("hud_frame_chinese");
  ASSERT_NE(w.gate.port, 0);
  // 指令 at (777, 210), its 帮派 tab at (463, 192), whose 创立组织 at
  // (293, 225) refuses an account of no standing and closes the menu.
  const int rc =
      zu::test::PlayInWorld(w, "hero",
                            std::string(zu::test::kIntoTheWorld) +
                                "5000 wait 9 msg 20\n5010 wait map\n5050 wait chatready\n"
                                "5100 move 777 210\n5200 click 777 210\n5300 wait window Tzu_CommandForm\n"
                                "5400 move 463 192\n5500 click 463 192\n5550 wait commandtab 5\n5600 move 293 225\n"
                                "5700 click 293 225\n5800 wait not window Tzu_CommandForm\n"
                                "6000 text 你好\n6100 key 66\n6150 text b\n6300 key 13\n6400 wait req 4\n"
                                "6600 quit\n",
                            60000);
  EXPECT_EQ(rc, 0);
  const std::string transcript = w.Transcript();
  // The line ends with 你好 and b.
  EXPECT_TRUE(SentChatEndingWith(transcript, " 00 c4 e3 ba c3 62")) << transcript;
}
