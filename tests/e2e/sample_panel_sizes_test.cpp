// The generated panels are as large as the windows that draw them whole:
// a smaller panel leaves the window's editor and buttons sticking out of
// its paper, over the world behind. The panels are read back through the
// client's own picture database, as the windows draw them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/surface.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_file.h"
#include "support/sample_menu_pictures.h"

using namespace zu;

TEST(SamplePanelSizes, PanelsCoverTheirWindows) {
  test::SampleMenuPictures pictures("sample_panel_sizes");
  Tzu_CachePicDB *db = pictures.Db();
  ASSERT_NE(db, nullptr);
  const struct {
    const char *panel;
    int32_t width, height; // of the largest window drawing it whole
  } cases[] = {
      // The safe box's code window, the practice picker and the mercenary
      // picker; the house question is smaller.
      {"add006", 238, 150},
      // The colour settings (260 x 350), the prison list (260 wide, but its
      // close button, scroll arrows and track reach x 282) and the windows
      // that draw its right edge apart: the two art drill windows and the
      // shared list window are 290 wide, and the drills take the right
      // strip from columns up to 290.
      {"add011", 290, 350},
  };
  for (const auto &c : cases) {
    const int32_t index = db->IndexOfName(c.panel);
    ASSERT_GE(index, 0) << c.panel;
    TDirectDrawSurface s(800, 600);
    s.Fill(0);
    db->Draw(index, s, 0, 0, true);
    // The panel's lowest right corner, just inside the window.
    EXPECT_NE(s.Pixel(c.width - 2, c.height - 2), 0) << c.panel << " is smaller than its window";
  }
}

// A picture name is one picture: the database asks its packages in a fixed
// order and reads a name from the first package that holds it, so a second
// copy of other content (perhaps of another size, made for another window)
// is never drawn and only misleads whoever sizes or mends it. Every name
// given twice is listed.
TEST(SamplePanelSizes, SharedPicturesAreWrittenOnce) {
  test::SampleMenuPictures pictures("sample_panel_names");
  ASSERT_NE(pictures.Db(), nullptr);
  const char *const packages[] = {"menu",  "menu2",  "menu3",   "menu4",   "menu5",   "menu6",    "menu7", "menu8",
                                  "menu9", "menu10", "rtmenu1", "rtmenu2", "KComMrg", "KComMrg4", "smap"};
  struct Copy {
    std::string package;
    std::vector<uint8_t> bytes;
  };
  std::map<std::string, std::vector<Copy>> copies; // by the name in lower case
  for (const char *package : packages) {
    Tzu_MrgFile file(DataRoot + "pic\\" + package + ".mrg");
    for (int32_t i = 0; i < file.Count; ++i) {
      std::string name = file.NameOf(i);
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      copies[name].push_back({package, file.ReadEntry(i)});
    }
  }
  std::string twice;
  for (const auto &[name, list] : copies) {
    const bool differ = std::any_of(list.begin(), list.end(), [&](const Copy &c) { return c.bytes != list[0].bytes; });
    if (!differ)
      continue;
    twice += "\n  " + name + " in";
    for (const Copy &c : list)
      twice += " " + c.package;
  }
  EXPECT_TRUE(twice.empty()) << "pictures written to several packages with different content:" << twice;
}
