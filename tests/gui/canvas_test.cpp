// The toolkit drawing through the real text renderer onto a surface.
#include <gtest/gtest.h>

#include "gui/gui_canvas.h"
#include "gui/rich_text.h"
#include "platform/surface.h"
#include "text/font_fixture.h"
#include "text/zu_tpu_chin.h"

namespace zu {
namespace {

class CanvasTest : public ::testing::Test {
protected:
  void SetUp() override {
    fonts.writeSet(false);
    LoadFontFilesFrom(fonts.root());
    CreateGlyphCacheSurfaces(0);
    TextRenderer = std::make_unique<Tzu_Chinese>();
    back.SetSize(200, 100);
    SetGuiTarget(&back);
  }
  void TearDown() override {
    SetGuiTarget(nullptr);
    TextRenderer.reset();
    FreeGlyphCacheSurfaces();
    FreeFontFiles();
  }
  testing::FontFolder fonts;
  TDirectDrawSurface back;
};

// Every glyph of the test font sets its top-left pixel.
TEST_F(CanvasTest, MarkupColoursReachTheSurface) {
  DrawRichText(10, 20, 160, 0x0841, 0, 0, "a[[[FontColor=Red]]]b汉[[[FontColor=sky]]]c");
  EXPECT_EQ(back.Pixel(10, 20), 0x0841);
  EXPECT_EQ(back.Pixel(18, 20), 0xF800);
  EXPECT_EQ(back.Pixel(26, 20), 0xF800); // the double-byte character
  EXPECT_EQ(back.Pixel(42, 20), 0x07FF);
}

TEST_F(CanvasTest, FillAndMeasureGoToTheTarget) {
  GuiCanvas().FillRect({0, 0, 4, 4}, 0xFFE0);
  EXPECT_EQ(back.Pixel(3, 3), 0xFFE0);
  EXPECT_EQ(back.Pixel(4, 4), 0);
  EXPECT_EQ(GuiCanvas().TextWidth(kFontSmall, "ab汉", false), 32);
  EXPECT_EQ(GuiCanvas().TextWidth(kFontMedium, "ab汉", false), 40);
  EXPECT_EQ(GuiCanvas().PictureIndex("none"), -1); // no picture database
}

// Whether a drawing can show follows the target's clip (a frame composed in
// part); the probe canvas shows nothing.
TEST_F(CanvasTest, AnAreaShowsOnlyWhereTheTargetsClipReaches) {
  const struct {
    TRect area;
    bool shows;
  } cases[] = {
      {{0, 0, 10, 10}, false},    // above the clip
      {{40, 25, 51, 31}, true},   // reaches one pixel into it
      {{50, 30, 60, 40}, true},   // inside
      {{90, 30, 120, 40}, false}, // right of it, touching its edge
  };
  back.SetClipRect({50, 30, 90, 70});
  for (const auto &c : cases)
    EXPECT_EQ(GuiCanvas().Shows(c.area), c.shows) << c.area.Left << "," << c.area.Top;
  WithProbeCanvas([&] { EXPECT_FALSE(GuiCanvas().Shows({50, 30, 60, 40})); });
  back.ResetClipRect();
  EXPECT_TRUE(GuiCanvas().Shows({0, 0, 10, 10}));
}

} // namespace
} // namespace zu
