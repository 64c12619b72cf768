// The ground of a map of 16-pixel cells against a plain copy of the 800 x 600
// frame: the sample town's view over its lake and square with the coast and
// relief overlays and every part list, drawn with the tile cache warm (the
// cost of a still frame), after one scroll step of a tile (one new column of
// tiles rendered), and from a cold cache (every tile of the view rendered).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/clock.h"
#include "frame_copy.h"
#include "mkdata/sample.h"
#include "mkdata/town_map.h"
#include "platform/files.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/tdul_draw.h"

using namespace zu;

namespace {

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

  // One frame of the ground as the map view draws it.
  void Frame(int32_t viewX, int32_t viewY) {
    zu_NowTime += 20;
    draw->DrawGround(viewX, viewY, depth);
    for (std::size_t i = 0; i < depth.size(); ++i)
      draw->DrawDepthPart(viewX, viewY, depth[i], static_cast<int32_t>(i));
    draw->DrawOverParts();
    draw->DrawTopParts();
    benchmark::DoNotOptimize(ScenePicture->Pixels);
    benchmark::ClobberMemory();
  }
};

constexpr int32_t kViewX = 640, kViewY = 300;

void BM_GroundStillView(benchmark::State &state) {
  Town town;
  town.Frame(kViewX, kViewY);
  for (auto _ : state)
    town.Frame(kViewX, kViewY);
  state.counters["depthParts"] = static_cast<double>(town.depth.size());
}
BENCHMARK(BM_GroundStillView)->Unit(benchmark::kMicrosecond);

// The view steps one tile to the right and back: each frame renders the one
// column of tiles that entered the cache window.
void BM_GroundScrollStep(benchmark::State &state) {
  Town town;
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
  for (auto _ : state) {
    town.draw->LastTileX = -1;
    town.Frame(kViewX, kViewY);
  }
}
BENCHMARK(BM_GroundFullRender)->Unit(benchmark::kMicrosecond);

} // namespace
