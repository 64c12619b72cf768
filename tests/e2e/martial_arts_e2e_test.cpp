// The martial-arts window end to end: the "wugon" account learns three
// arts; the first side button opens the martial-arts window, a click on the
// chosen blade art clears its slot and a second click chooses it again
// (request 97), and the gateway's slot (message 110) highlights it. Frames
// are written beside the test's data (build/test-tmp/martial_arts/*.png)
// for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/png_read.h"
#include "support/process.h"

namespace fs = std::filesystem;

TEST(MartialArts, ChooseAnArtInTheMartialArtsWindow) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("martial_arts");
  ASSERT_NE(w.gate.port, 0) << "the gateway did not start";
  const auto shot = [&](const std::string &name) { return w.File(name + ".png"); };
  // The window stands at (150, 30): its first art label at (450, 210). The
  // role enters with the blade art chosen: the first click clears it, the
  // second chooses it again, each once the gateway's slot of the one before
  // came back. The last frame is taken a while after the mouse left the
  // label, so a loaded machine has drawn it without the pointer's highlight
  // (which hides the chosen art's red text).
  const std::string script = std::string(zu::test::kIntoTheWorld) +
                             "5000 wait msg 170\n"
                             "5100 wait map\n"
                             "5200 move 778 30\n5300 click 778 30\n"
                             "5400 wait arts\n"
                             "5500 move 470 216\n5600 click 470 216\n"
                             "5700 wait msg 110\n"
                             "5800 dump " +
                             shot("1_cleared") +
                             "\n6200 click 470 216\n"
                             "6300 wait msg 110\n"
                             "6400 move 300 300\n"
                             "6800 dump " +
                             shot("2_chosen") + "\n7100 quit\n";
  EXPECT_EQ(zu::test::PlayInWorld(w, "wugon", script), 0);
  const std::string t = w.Transcript();
  // Request 97: slot 0 (the blade page) is cleared, then takes art 1001.
  const size_t clear = t.find("REQ 97 00 00 00");
  ASSERT_NE(clear, std::string::npos) << t;
  const size_t choose = t.find("REQ 97 00 e9 03", clear);
  ASSERT_NE(choose, std::string::npos) << t;
  EXPECT_NE(t.find("MSG 110 00 e9 03", choose), std::string::npos) << t;
  for (const char *name : {"1_cleared", "2_chosen"})
    EXPECT_TRUE(fs::exists(shot(name))) << name;
  // The art labels write dark text (red for the chosen art): the list field
  // they stand on, (434, 176)-(578, 380) of the screen, is light.
  zu::test::RgbPicture chosen;
  ASSERT_TRUE(zu::test::DecodeDumpedPng(zu::test::ReadFileText(shot("2_chosen")), chosen));
  EXPECT_GT(zu::test::LightPercent(chosen, 440, 240, 570, 350), 90)
      << "the art list's field is dark under its dark labels";
}
