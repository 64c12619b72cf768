// The system menu in the whole client against the local gateway: the edge
// button opens the menu, the menu opens the game settings, a switch is
// turned off and OK reports the switches (request 36); then the menu's quit
// asks, and yes sends request 5 and ends the client. The frames go to
// build/test-tmp/system_menu/*.png for a reviewer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/process.h"

namespace fs = std::filesystem;

TEST(SystemMenuE2E, TheSettingsReportASwitchAndTheMenuQuits) {
  const zu::test::SampleWorld w = zu::test::MakeSampleWorld("system_menu");
  ASSERT_NE(w.gate.port, 0);
  const std::string dir = w.root.string() + "/";
  const int rc = zu::test::PlayInWorld(
      w, "hero",
      std::string(zu::test::kIntoTheWorld) +
          // The system button at the right edge, then the settings button of the menu.
          "6000 move 778 275\n6200 click 778 275\n6800 dump " + dir + "sysmenu.png\n" +
          "7000 move 500 318\n7200 click 500 318\n8000 dump " + dir + "settings.png\n" +
          // The first switch (sparring calls) off, then OK.
          "8200 move 320 83\n8400 click 320 83\n8800 move 330 300\n9000 dump " + dir +
          "changed.png\n9200 move 370 418\n9400 click 370 418\n9500 wait req 36\n" +
          // The menu again, its quit button, and yes.
          "10000 move 778 275\n10200 click 778 275\n10800 move 500 375\n11000 click 500 375\n" + "11800 dump " + dir +
          "quit.png\n12000 move 360 307\n12200 click 360 307\n" + "12300 wait req 5\n12500 quit\n",
      60000);
  EXPECT_EQ(rc, 0);
  const std::string t = w.Transcript();
  // The login reports the stored switches with sparring calls on; OK
  // reports them again with it off.
  const std::string changed = "REQ 36 07 02 06 01 03 01 04 01";
  EXPECT_NE(t.find(changed), std::string::npos) << t;
  const std::size_t quit = t.find("REQ 5 ");
  EXPECT_NE(quit, std::string::npos) << t;
  EXPECT_LT(t.find(changed), quit);
  for (const char *shot : {"sysmenu.png", "settings.png", "changed.png", "quit.png"}) {
    ASSERT_TRUE(fs::exists(w.root / shot)) << shot;
    EXPECT_GT(fs::file_size(w.root / shot), 0u) << shot;
  }
}
