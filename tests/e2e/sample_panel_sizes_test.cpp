// The generated panels are as large as the windows that draw them whole:
// a smaller panel leaves the window's editor and buttons sticking out of
// its paper, over the world behind. The panels are read back through the
// client's own picture database, as the windows draw them.
#include <gtest/gtest.h>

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
      // The prison list: its window is 260 wide, but its close button,
      // scroll arrows and track reach x 282.
      {"add011", 284, 350},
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
