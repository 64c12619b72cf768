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
          // The system button at the right edge once the town stands, then
          // the settings button of the menu; each frame once its window
          // shows.
          "5000 wait map\n5100 move 778 275\n5300 click 778 275\n5400 wait window Tzu_SysForm\n5440 dump " + dir +
          "sysmenu.png\n" + "5500 move 500 318\n5700 click 500 318\n5800 wait window Tzu_SpecialForm\n5840 dump " +
          dir + "settings.png\n" +
          // The first switch (sparring calls) off, then OK.
          "5900 move 320 83\n6100 click 320 83\n6200 move 330 300\n6230 wait still\n6240 dump " + dir +
          "changed.png\n6300 move 370 418\n6500 click 370 418\n6600 wait req 36\n6610 wait gone Tzu_SpecialForm\n" +
          // The menu again, its quit button, and yes.
          "6700 move 778 275\n6900 click 778 275\n7000 wait window Tzu_SysForm\n7100 move 500 375\n7300 click 500 "
          "375\n" +
          "7400 wait yesno\n7440 dump " + dir + "quit.png\n7500 move 360 307\n7700 click 360 307\n" +
          "7800 wait req 5\n8000 quit\n",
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
