// The ground of a map of 16-pixel cells against a plain copy of the 800 x 600
// frame: the sample town's view over its lake and square with the coast and
// relief overlays and every part list, drawn with the tile cache warm (the
// cost of a still frame), after one scroll step of a tile (one new column of
// tiles rendered), and from a cold cache (every tile of the view rendered).
// Before each is timed, the view is checked to hold the town's ground and
// its parts; with LANYU_BENCH_DUMP naming a file, the still view is written
// there as a PNG.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/clock.h"
#include "frame_check.h"
#include "frame_copy.h"
#include "mkdata/sample.h"
#include "mkdata/town_map.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/tdul_draw.h"

using namespace zu;

namespace {

constexpr int32_t kViewX = 640, kViewY = 300;

struct Town {
  std::string folder;
  std::unique_ptr<TDul_Draw> draw;
  TDul_ComArray depth;

  Town() {
    // A folder of this run's own: two runs side by side must not write
    // into each other's packages.
    folder =
        (std::filesystem::temp_directory_path() / ("lanyu_bench_ground_" + std::to_string(getpid()))).string() + "/";
    std::filesystem::remove_all(folder);
    // Each benchmark writes the town afresh into the emptied folder.
    mkdata::ForgetWrittenPackages();
    std::string error;
    if (!mkdata::WriteTownMap(folder, error))
      throw std::runtime_error(error);
    DataRoot = folder;
    FlushPathCache();
    zu_NowTime = 100000;
    InitFramePictures();
    draw = std::make_unique<TDul_Draw>();
    draw->SetCacheBudget(3145728);
    if (!draw->LoadMapGround("1000"))
      throw std::runtime_error("the town did not load");
  }
  ~Town() {
    draw.reset();
    FreeFramePictures();
    std::filesystem::remove_all(folder);
  }

  // One frame of the ground as the map view draws it, or of the ground
  // alone without the part lists.
  void Frame(int32_t viewX, int32_t viewY, bool parts = true) {
    zu_NowTime += 20;
    draw->DrawGround(viewX, viewY, depth);
    if (parts) {
      for (std::size_t i = 0; i < depth.size(); ++i)
        draw->DrawDepthPart(viewX, viewY, depth[i], static_cast<int32_t>(i));
      draw->DrawOverParts();
      draw->DrawTopParts();
    }
    benchmark::DoNotOptimize(ScenePicture->Pixels);
    benchmark::ClobberMemory();
  }
};

// Fails the benchmark unless the view's frame, drawn over a world picture
// of one colour, covers it with the town's ground and the part lists (the
// square's and the lake's pieces) change some 25,000 pixels more.
bool TownDrawn(benchmark::State &state, Town &town) {
  ScenePicture->Fill(0xF81F);
  const std::vector<uint16_t> plain = bench_check::Pixels(*ScenePicture);
  town.Frame(kViewX, kViewY, false);
  const std::vector<uint16_t> ground = bench_check::Pixels(*ScenePicture);
  town.Frame(kViewX, kViewY);
  const std::vector<uint16_t> whole = bench_check::Pixels(*ScenePicture);
  return bench_check::Holds(state, "ground", ground, plain, 800 * 600 * 9 / 10) &&
         bench_check::Holds(state, "part", whole, ground, 8000);
}

void BM_GroundStillView(benchmark::State &state) {
  Town town;
  if (!TownDrawn(state, town))
    return;
  town.Frame(kViewX, kViewY);
  for (auto _ : state)
    town.Frame(kViewX, kViewY);
  state.counters["depthParts"] = static_cast<double>(town.depth.size());
  bench_check::DumpIfAsked(*ScenePicture);
}
BENCHMARK(BM_GroundStillView)->Unit(benchmark::kMicrosecond);

// The view steps one tile to the right and back: each frame renders the one
// column of tiles that entered the cache window.
void BM_GroundScrollStep(benchmark::State &state) {
  Town town;
  if (!TownDrawn(state, town))
    return;
  town.Frame(kViewX, kViewY);
  bool right = true;
  for (auto _ : state) {
    town.Frame(right ? kViewX + TDul_Draw::kTile : kViewX, kViewY);
    right = !right;
  }
}
BENCHMARK(BM_GroundScrollStep)->Unit(benchmark::kMicrosecond);

// A cold tile cache: every tile of the view is rendered with its edges.
void BM_GroundFullRender(benchmark::State &state) {
  Town town;
  if (!TownDrawn(state, town))
    return;
  for (auto _ : state) {
    town.draw->LastTileX = -1;
    town.Frame(kViewX, kViewY);
  }
}
BENCHMARK(BM_GroundFullRender)->Unit(benchmark::kMicrosecond);

} // namespace
