// The generated panels are as large as the windows that draw them whole:
// a smaller panel leaves the window's editor and buttons sticking out of
// its paper, over the world behind. The panels are read back through the
// client's own picture database, as the windows draw them.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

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

// The pictures that several windows share are written once: the database
// asks its packages in a fixed order and reads a name from the first
// package that holds it, so a second copy (perhaps of another size, made
// for another window) is never drawn and only misleads whoever sizes it.
TEST(SamplePanelSizes, SharedPicturesAreWrittenOnce) {
  test::SampleMenuPictures pictures("sample_panel_names");
  ASSERT_NE(pictures.Db(), nullptr);
  const char *const packages[] = {"menu",  "menu2",  "menu3",   "menu4",   "menu5",   "menu6",    "menu7", "menu8",
                                  "menu9", "menu10", "rtmenu1", "rtmenu2", "KComMrg", "KComMrg4", "smap"};
  // The list panel of the colour settings, the prison list, the shared
  // list window, the art drills and the offline self-study; the
  // strengthening marks of the inner-elixir and the inlay windows.
  for (const char *shared : {"add011", "Suit002"}) {
    std::string in;
    for (const char *name : packages)
      if (Tzu_MrgFile(DataRoot + "pic\\" + name + ".mrg").IndexOf(shared) >= 0)
        in += std::string(" ") + name;
    EXPECT_EQ(std::count(in.begin(), in.end(), ' '), 1) << shared << " is written to" << in;
  }
}
