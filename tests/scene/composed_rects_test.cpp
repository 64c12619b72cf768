// The rectangles of a frame composed in part: each one composed draws the
// stage and the windows over again, so rectangles are joined where the
// union costs less than composing both apart, and a frame whose rectangles
// would cost about as much as the whole composes the whole.
#include <gtest/gtest.h>

#include <vector>

#include "scene/zu_world_rest.h"

namespace zu {
namespace {

TEST(ComposedRects, JoinWhereOneCompositionCostsLessThanTwo) {
  const struct {
    const char *name;
    std::vector<TRect> added;
    std::vector<TRect> composed;
  } cases[] = {
      {"two figures side by side", {{100, 100, 164, 180}, {170, 100, 234, 180}}, {{100, 100, 234, 180}}},
      {"overlapping", {{100, 100, 200, 200}, {150, 150, 250, 250}}, {{100, 100, 250, 250}}},
      {"a caret's cell far from a figure",
       {{10, 10, 13, 27}, {700, 500, 764, 580}},
       {{10, 10, 13, 27}, {700, 500, 764, 580}}},
      {"two large ones apart", {{0, 0, 200, 300}, {400, 0, 600, 300}}, {{0, 0, 200, 300}, {400, 0, 600, 300}}},
      {"beyond the screen", {{-50, -50, 20, 20}, {790, 590, 900, 700}}, {{0, 0, 20, 20}, {790, 590, 800, 600}}},
      {"off the screen", {{-100, -100, -10, -10}}, {}},
      {"three in a row", {{100, 100, 160, 180}, {300, 100, 360, 180}, {160, 100, 300, 180}}, {{100, 100, 360, 180}}},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TRect> rects;
    for (const TRect &r : c.added)
      AddComposedRect(rects, r);
    EXPECT_EQ(rects, c.composed);
  }
}

TEST(ComposedRects, ComposeInPartOnlyForLessThanTheWhole) {
  const struct {
    const char *name;
    std::vector<TRect> rects;
    bool inPart;
  } cases[] = {
      {"one figure", {{100, 100, 164, 180}}, true},
      {"half the screen", {{0, 0, 800, 300}}, true},
      {"nearly the whole screen", {{0, 0, 800, 483}}, false},
      {"two wide bands", {{0, 0, 800, 200}, {0, 350, 800, 550}}, false},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WithinComposedLimits(c.rects), c.inPart);
  }
  // Small rectangles scattered over the screen: each one costs a composition
  // of the stage and the windows, so beyond sixteen the whole is composed.
  std::vector<TRect> small;
  for (int32_t i = 0; i < 17; ++i) {
    const int32_t x = i % 8 * 100, y = i / 8 * 250;
    small.push_back({x, y, x + 8, y + 8});
    EXPECT_EQ(WithinComposedLimits(small), i < 16) << i + 1 << " rectangles";
  }
}

} // namespace
} // namespace zu
