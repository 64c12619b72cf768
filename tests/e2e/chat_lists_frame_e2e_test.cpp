// The second message window, the name popup, the chat colours and the
// refused-senders list end to end: the whole client, headless, logs in as
// a "chatlists" account; the gateway sends the eight notice colours and
// later the server's refused senders. Five frames are dumped for a reviewer
// (build/test-tmp/chat_lists_frame/lists1.png .. lists5.png): the notices
// in the second window with the name popup open on the chat window; the
// colour list; the colour picker over it; the refused-senders list as the
// server sent it; the list after a name was added and confirmed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

TEST(ChatListsFrame, NoticesPopupColoursAndTheRefusedSendersList) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("chat_lists_frame");
  ASSERT_NE(w.gate.port, 0);
  const fs::path f1 = w.root / "lists1.png", f2 = w.root / "lists2.png", f3 = w.root / "lists3.png",
                 f4 = w.root / "lists4.png", f5 = w.root / "lists5.png";
  // Once the sample world's chat lines are in, the chat window's mode
  // button gives it its background (and the mouse);
  // a right click on its first row opens the popup, whose third item opens
  // the colour list; its first channel opens the picker, which is
  // cancelled, and the list closed. The server's list comes later; a name
  // is added to it through its prompt.
  const std::string script =
      std::string(zu::test::kIntoTheWorld) +
      "5000 wait 9 msg 20\n5100 click 5 80\n5490 wait still\n5500 rclick 60 100\n5890 wait still\n5900 dump " +
      f1.string() + "\n6300 click 70 135\n6690 wait still\n6700 dump " + f2.string() +
      "\n7100 click 410 187\n7490 wait still\n7500 dump " + f3.string() +
      "\n7900 click 507 412\n8290 wait still\n8300 click 560 126\n8400 wait msg 190\n8700 dump " + f4.string() +
      "\n9100 click 340 140\n9500 text newbie\n9700 key 13\n9800 wait req 163\n9850 wait msg 190\n10200 dump " +
      f5.string() + "\n10300 quit\n";
  const int rc = zu::test::PlayInWorld(w, "chatlists", script, 60000);
  EXPECT_EQ(rc, 0);
  const std::string transcript = w.Transcript();
  EXPECT_NE(transcript.find("chat lists: add newbie"), std::string::npos) << transcript;
  for (const fs::path &f : {f1, f2, f3, f4, f5}) {
    ASSERT_TRUE(fs::exists(f)) << f;
    EXPECT_GT(fs::file_size(f), 0u);
  }
}

// The channel list that the chat line's channel button opens writes its
// eight channels in near-black ink from its top, and the whisper target's
// chooser that 传音入密 opens its prompt below its title: they stand on
// light paper, each row clear of any title band, where the player reads
// them (channels.png, whisper.png).
TEST(ChatListsFrame, TheChannelListAndTheWhisperPromptReadOnPaper) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("chat_channel_list");
  ASSERT_NE(w.gate.port, 0);
  const fs::path list = w.root / "channels.png", whisper = w.root / "whisper.png";
  const std::string script = std::string(zu::test::kIntoTheWorld) +
                             "5000 wait msg 20\n5100 move 172 588\n5200 click 172 588\n5590 wait still\n5600 dump " +
                             list.string() + "\n5700 move 200 450\n5800 click 200 450\n6190 wait still\n6200 dump " +
                             whisper.string() + "\n6300 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(w, "channels1", script, 60000), 0);
  const auto ink = [](zu::test::RgbPicture::Rgb c) { return c.r < 40 && c.g < 40 && c.b < 40; };
  const auto paper = [](zu::test::RgbPicture::Rgb c) { return c.r > 180 && c.g > 160 && c.b > 120; };
  zu::test::RgbPicture p;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(list.string()), p)) << list;
  // The list stands at (160, 412); row r spans (172, 426 + 18 r) to
  // (236, 441 + 18 r).
  for (int r = 0; r < 8; ++r) {
    const int top = 426 + 18 * r;
    EXPECT_GT(zu::test::CountWhere(p, 172, top, 236, top + 15, ink), 20) << "row " << r;
    EXPECT_GT(zu::test::CountWhere(p, 172, top, 236, top + 15, paper), 64 * 15 / 2) << "row " << r;
  }
  // The chooser stands at (300, 150); its prompt spans (340, 174) to
  // (452, 189).
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(whisper.string()), p)) << whisper;
  EXPECT_GT(zu::test::CountWhere(p, 340, 174, 452, 189, ink), 100);
  EXPECT_GT(zu::test::CountWhere(p, 340, 174, 452, 189, paper), 112 * 15 / 2);
}
