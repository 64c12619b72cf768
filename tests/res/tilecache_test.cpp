/*
 * Checks a grid of cached tiles that follows a moving origin, where each cell pairs a loaded flag
 * with a tile object. Scrolling by less than the grid moves the overlapping cells along with their
 * flags and reuses the objects of the cells that leave, while a larger jump clears the flags and
 * leaves the objects in place. The tests number the tiles by address, so they can tell where each
 * object went and that none was lost or doubled.
 */
#include <gtest/gtest.h>

#include <array>

#include "base/errors.h"
#include "res/tzu_cachearray.h"

using namespace zu;

namespace {

// A 5 x 4 grid whose cell (r, c) holds object number 10r + c, all loaded.
struct Grid {
  Tzu_CacheArray a;
  std::array<Tzu_CahPic, 20> tiles;
  Grid() {
    a.SetSize(5, 4);
    // Cell (r, c) gets tile r * 4 + c, so cell (4, 3) holds the last one, tile 19.
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c)
        a.SetCellObject(r, c, &tiles[r * 4 + c]);
    // The origin is set before the flags, so the flags do not depend on what Reset leaves behind.
    a.Reset(0, 0);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c)
        a.SetLoaded(r, c, true);
  }
  const void *Obj(int r, int c) const { return &tiles[r * 4 + c]; }
  // Every object appears exactly once in the grid.
  bool IsPermutation() const {
    // Twenty cells with objects in range and no repeat must hold all twenty. The increment yields
    // the earlier count, so a second sighting fails.
    std::array<int, 20> seen{};
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c) {
        const auto *o = static_cast<const Tzu_CahPic *>(a.GetCell(r, c).object);
        const long k = o - tiles.data();
        if (k < 0 || k >= 20 || seen[k]++)
          return false;
      }
    return true;
  }
};

} // namespace

TEST(CacheArray, SizeAndIndexChecks) {
  Tzu_CacheArray a;
  // A side of 2 is refused in either direction, while 3 x 3 is accepted.
  EXPECT_THROW(a.SetSize(2, 5), Exception);
  EXPECT_THROW(a.SetSize(5, 2), Exception);
  a.SetSize(3, 3);
  EXPECT_EQ(a.Rows(), 3);
  EXPECT_THROW(a.SetSize(1, 1), Exception);
  EXPECT_EQ(a.Rows(), 3); // a refused size changes nothing
  // One past the end and -1, for the row and for the column.
  const std::array<std::pair<int, int>, 4> bad{{{3, 0}, {0, 3}, {-1, 0}, {0, -1}}};
  for (auto [r, c] : bad) {
    EXPECT_THROW(a.GetCell(r, c), Exception) << r << "," << c;
    EXPECT_THROW(a.SetLoaded(r, c, true), Exception);
    EXPECT_THROW(a.SetCellObject(r, c, nullptr), Exception);
    EXPECT_THROW(a.SwapCells(0, 0, r, c), Exception);
  }
  EXPECT_FALSE(a.GetCell(2, 2).loaded);
  EXPECT_EQ(a.GetCell(2, 2).object, nullptr);
}

TEST(CacheArray, ScrollKeepsCellsThatStayInside) {
  // Each move is below 5 rows and 4 columns, so part of the grid always overlaps.
  struct Case {
    int dr, dc;
  } cases[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -3}, {2, -1}, {-4, 3}, {4, 0}};
  for (const Case &k : cases) {
    Grid g;
    g.a.Scroll(10 + k.dr, 20 + k.dc); // origin (0,0) -> relative move below
    // The first scroll from (0,0) to (10,20) jumps: every cell not loaded,
    // every object where it was.
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c) {
        ASSERT_FALSE(g.a.GetCell(r, c).loaded);
        ASSERT_EQ(g.a.GetCell(r, c).object, g.Obj(r, c));
      }
    Grid h;
    // Reset puts the origin at (10, 20) first, so the scroll below is only the small move.
    h.a.Reset(10, 20);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c)
        h.a.SetLoaded(r, c, true);
    h.a.Scroll(10 + k.dr, 20 + k.dc);
    EXPECT_EQ(h.a.RowOrigin(), 10 + k.dr);
    EXPECT_EQ(h.a.ColOrigin(), 20 + k.dc);
    ASSERT_TRUE(h.IsPermutation());
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c) {
        // A cell takes what lay at its place plus the move. For (2, -1), cell (0, 1) takes (2, 0),
        // while cell (0, 0) would need column -1 and is not loaded.
        const int sr = r + k.dr, sc = c + k.dc;
        const bool kept = sr >= 0 && sr < 5 && sc >= 0 && sc < 4;
        EXPECT_EQ(h.a.GetCell(r, c).loaded, kept) << k.dr << "," << k.dc << " cell " << r << "," << c;
        if (kept) {
          EXPECT_EQ(h.a.GetCell(r, c).object, h.Obj(sr, sc));
        }
      }
  }
}

TEST(CacheArray, JumpsResetAndEqualOriginChangesNothing) {
  // Each move covers the whole grid in at least one direction, so nothing overlaps.
  for (auto [dr, dc] : std::array<std::pair<int, int>, 3>{{{5, 0}, {0, -4}, {-7, 9}}}) {
    Grid g;
    g.a.Scroll(dr, dc);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c) {
        EXPECT_FALSE(g.a.GetCell(r, c).loaded);
        EXPECT_EQ(g.a.GetCell(r, c).object, g.Obj(r, c));
      }
  }
  Grid g;
  g.a.Scroll(0, 0);
  EXPECT_TRUE(g.a.GetCell(4, 3).loaded);
  EXPECT_EQ(g.a.GetCell(4, 3).object, g.Obj(4, 3));
}

TEST(CacheArray, ScrollThereAndBackKeepsTheRowsThatStayed) {
  Grid g;
  // Row 0 leaves here and returns unloaded on the way back, while rows 1 to 4 stay loaded with
  // their own objects.
  g.a.Scroll(1, 0);
  g.a.Scroll(0, 0);
  for (int c = 0; c < 4; ++c) {
    EXPECT_FALSE(g.a.GetCell(0, c).loaded);
    for (int r = 1; r < 5; ++r) {
      EXPECT_TRUE(g.a.GetCell(r, c).loaded);
      EXPECT_EQ(g.a.GetCell(r, c).object, g.Obj(r, c));
    }
  }
}

TEST(CacheArray, ScrollObjectsClearsOnlyIncomingTiles) {
  Grid g;
  for (auto &t : g.tiles) {
    t.FrameIndex = 2;
    t.SetReady(true);
  }
  // One column to the right makes column 3 the incoming one; its tiles are cleared and the others
  // keep frame 2.
  g.a.ScrollObjects(0, 1);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 4; ++c) {
      const auto *t = static_cast<const Tzu_CahPic *>(g.a.GetCell(r, c).object);
      const bool incoming = c == 3;
      EXPECT_EQ(t->FrameIndex, incoming ? 0 : 2);
      EXPECT_EQ(t->Ready[1], !incoming);
    }
  g.a.ResetObjects(100, 100);
  for (auto &t : g.tiles) {
    EXPECT_EQ(t.FrameIndex, 0);
    EXPECT_FALSE(t.Ready[0] || t.Ready[1] || t.Ready[2]);
  }
}

TEST(CacheArray, SwapCellsExchangesFlagAndObject) {
  Grid g;
  // One cleared flag makes the two cells differ, so the exchange of flags can be seen.
  g.a.SetLoaded(0, 0, false);
  g.a.SwapCells(0, 0, 4, 3);
  EXPECT_TRUE(g.a.GetCell(0, 0).loaded);
  EXPECT_EQ(g.a.GetCell(0, 0).object, g.Obj(4, 3));
  EXPECT_FALSE(g.a.GetCell(4, 3).loaded);
  EXPECT_EQ(g.a.GetCell(4, 3).object, g.Obj(0, 0));
}
