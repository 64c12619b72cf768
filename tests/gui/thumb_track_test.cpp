#include <gtest/gtest.h>

#include "gui/kits/trav_scrollbar.h"

namespace zu::test {
namespace {

struct ThumbCase {
  TThumbTrack track;
  int32_t rows, shown;
  int32_t thumbTop, row; // the thumb's place and the first row it stands for
};

// Places where the two ways agree: the ends of the track and exact steps.
const ThumbCase kBothWays[] = {
    {{107, 306}, 30, 10, 107, 0},  // the top
    {{107, 306}, 30, 10, 306, 20}, // the bottom shows the last page
    {{107, 306}, 11, 10, 306, 1},  // one row more than shown
    {{42, 345}, 10, 10, 42, 0},    // the rows fill the list exactly
    {{42, 345}, 3, 10, 42, 0},     // fewer rows than shown
    {{42, 345}, 0, 10, 42, 0},     // no rows
    {{0, 100}, 110, 10, 50, 50},   // halfway
};

TEST(ThumbTrack, TheEndsAndExactStepsGoBothWays) {
  for (const ThumbCase &c : kBothWays) {
    SCOPED_TRACE(::testing::Message() << c.track.top << ".." << c.track.bottom << " rows " << c.rows);
    EXPECT_EQ(c.track.RowAt(c.thumbTop, c.rows, c.shown), c.row);
    EXPECT_EQ(c.track.ThumbAt(c.row, c.rows, c.shown), c.thumbTop);
  }
}

TEST(ThumbTrack, BothWaysRoundDown) {
  const TThumbTrack track{107, 306};
  // A pixel short of the bottom is still the row before the last page.
  EXPECT_EQ(track.RowAt(305, 30, 10), 19);
  EXPECT_EQ(track.RowAt(108, 30, 10), 0);
  // Row 1 of 20 steps lies 9.95 pixels down.
  EXPECT_EQ(track.ThumbAt(1, 30, 10), 116);
  EXPECT_EQ(track.ThumbAt(19, 30, 10), 296);
}

TEST(ThumbTrack, AListThatFitsKeepsTheThumbAtTheTopWhateverTheRow) {
  const TThumbTrack track{84, 300};
  EXPECT_EQ(track.ThumbAt(4, 5, 10), 84);
  EXPECT_EQ(track.RowAt(300, 5, 10), 0);
}

} // namespace
} // namespace zu::test
