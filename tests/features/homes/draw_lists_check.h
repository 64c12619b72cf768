// How a diamond building layer (home or headquarters) keeps its draw lists:
// an entry takes its sort x and depth from its cell's map point and its
// picture's record, each list stays sorted by depth and then sort x, and a
// full list or a fourth list takes nothing.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "features/homes/building_objects.h"

namespace zu::test {

template <class Layer> void ExpectSortedDrawLists(Layer &k) {
  std::string error;
  // Picture 7 anchors at its left edge, 8 48 pixels right of it, 9 sorts at
  // x 0 and is lifted 10 pixels.
  ASSERT_TRUE(k.Pkb.LoadObjectTable(EncodePkbObjectRec({7, 0, 1, 0, 0}) + EncodePkbObjectRec({8, 1, 1, 0, 0}) +
                                        EncodePkbObjectRec({9, 2, 1, 10, 0}),
                                    false, error))
      << error;
  k.ClearDrawLists();
  int32_t mx = 0, my = 0;
  k.CellToMapPoint(20, 20, mx, my);
  k.AddDrawEntry(8, 20, 20, 1, 3);
  k.AddDrawEntry(7, 20, 20, 1, 5);
  k.AddDrawEntry(9, 20, 20, 1, 6);
  k.AddDrawEntry(7, 20, 20, 1, 4);
  k.AddDrawEntry(7, 20, 20, 3, 7);
  ASSERT_EQ(k.ListCounts[1], 4);
  std::vector<std::tuple<int, int, int32_t, int32_t>> entries;
  for (int32_t i = 0; i < k.ListCounts[1]; ++i) {
    const auto &e = k.Lists[1][static_cast<std::size_t>(i)];
    EXPECT_EQ(e.X, 20);
    EXPECT_EQ(e.Y, 20);
    entries.emplace_back(e.Picture, e.Slot, e.SortX, e.Depth);
  }
  // By depth, then sort x; equal ones stay in the order they came.
  EXPECT_EQ(entries, (std::vector<std::tuple<int, int, int32_t, int32_t>>{
                         {9, 6, 0, my - 10}, {7, 5, mx, my}, {7, 4, mx, my}, {8, 3, mx + 48, my}}));
  // A full list takes nothing more.
  k.ListCounts[0] = Layer::kListSize;
  k.AddDrawEntry(7, 20, 20, 0, 8);
  EXPECT_EQ(k.ListCounts[0], Layer::kListSize);
  k.ClearDrawLists();
  EXPECT_EQ(k.ListCounts[1], 0);
  EXPECT_EQ(k.Lists[1][0].Picture, 0);
}

} // namespace zu::test
