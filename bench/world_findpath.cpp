// The wave search of the own character's walk on the largest window (51 x 39
// cells, paths up to 360 cells), as a click runs it: the window is filled and
// searched, to a far cell round a long wall, and from a walled-in cell: the
// wave runs back from the destination, so it floods every cell it can reach
// before it gives up.
#include <benchmark/benchmark.h>

#include "frame_copy.h"
#include "world/map/tzu_findpath.h"

using namespace zu;

namespace {

// A wall across the window with one gap at the bottom; with `closed` the
// walker's cell (0, 0) is walled in as well.
bool Blocked(int32_t col, int32_t row, bool closed) {
  if (col == 25 && row < 37)
    return true;
  return closed && col <= 1 && row <= 1 && !(col == 0 && row == 0);
}

void Search(benchmark::State &state, bool closed) {
  Tzu_FindPath f;
  f.SetSize(51, 39);
  f.SetMaxPath(360);
  for (auto _ : state) {
    for (int32_t c = 0; c < 51; ++c)
      for (int32_t r = 0; r < 39; ++r)
        f.SetCell(c, r, Blocked(c, r, closed) ? -1 : 0);
    const bool found = f.FindPath(0, 0, 50, 0);
    if (found)
      f.BuildCorners();
    benchmark::DoNotOptimize(found);
    benchmark::DoNotOptimize(f.CornerCount);
  }
}

void BM_WaveSearchToAFarCell(benchmark::State &state) { Search(state, false); }
BENCHMARK(BM_WaveSearchToAFarCell);

void BM_WaveSearchToAnUnreachableCell(benchmark::State &state) { Search(state, true); }
BENCHMARK(BM_WaveSearchToAnUnreachableCell);

} // namespace
