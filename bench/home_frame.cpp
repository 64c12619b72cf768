// One frame of a furnished house floor against a plain copy of the 800 x 600
// frame: 120 standing pieces and a rug list, sorted among 20 walking
// characters by the map view and drawn with their see-through and hit
// tests. The pieces are the sample data's own (its catalogue of the homes'
// furniture and their pictures), the characters the sample people with
// their worn parts (bench/sample_people.h). Before it is timed, the frame is
// checked to hold the pieces (against the same frame with their pictures
// missing) and the characters' bodies; with LANYU_BENCH_DUMP naming a file,
// the measured frame is written there as a PNG.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "features/homes/building_objects.h"
#include "features/homes/tkvex_cachepic.h"
#include "features/homes/tvex_kbuildingnpc.h"
#include "features/trade/tvex_kdraw.h"
#include "frame_check.h"
#include "frame_copy.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "sample_data.h"
#include "sample_floor.h"
#include "sample_people.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"

using namespace zu;

namespace {

constexpr uint16_t kHouse = 23011;

struct HomeFloor : bench_floor::SampleFloor {
  HomeFloor() : SampleFloor(skHouseMap, kHouse) {
    if (sample.empty())
      return;
    VEX_KDraw = std::make_unique<TVEX_KDraw>();
    TVEX_KDraw &k = *VEX_KDraw;
    k.gx = 2880;
    k.gy = 1024;
    k.WalkRect = k.PlaceRect = {10, 10, 40, 40};
    // 120 pieces of 40 kinds on a 12 x 10 block, and the walk grid.
    for (int i = 0; i < 120; ++i)
      VEX_KBuildingNPC->PlaceFurniture(static_cast<uint8_t>(1 + i % 40), static_cast<uint8_t>(14 + i % 12),
                                       static_cast<uint8_t>(14 + i / 12));
    VEX_KBuildingNPC->MarkActiveModules();
    k.RebuildWalkGrid();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->SetMapSize(k.gx, k.gy);
    int32_t cx = 0, cy = 0;
    k.CellToMapPoint(19, 19, cx, cy);
    Tzu_Man *own = zu_ManManager->GetMan(zu_ManManager->AddMan(10001));
    zu_ManManager->OwnMan = own;
    own->Scene = kHouse;
    own->PlaceAt(cx, cy, 4);
    bench_people::DressSampleCharacter(*own, 0);
    zu_MapCtrl->CenterOn(cx, cy);
    for (int32_t i = 0; i < 19; ++i) {
      Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->AddMan(bench_people::CrowdRoleId(i)));
      m->Scene = kHouse;
      m->PlaceAt(cx - 300 + 32 * i, cy - 120 + 12 * i, 4);
      bench_people::DressSampleCharacter(*m, i + 1);
      people.push_back(m);
    }
  }
  ~HomeFloor() {
    zu_MapCtrl.reset();
    VEX_KDraw.reset();
  }
};

void BM_HouseFloorFrame120Pieces(benchmark::State &state) {
  HomeFloor floor;
  if (floor.sample.empty() || !mainrole) {
    state.SkipWithError("the sample data and people are not written (build mkdata)");
    return;
  }
  floor.Frame(); // pictures and sprites enter their caches
  // The pieces change some 167,000 pixels against the same frame with their
  // pictures missing (a cache over no package); the characters' bodies
  // some 350 each against the frame with every body hidden (bodies not
  // composed change none).
  TVEX_KDraw &k = *VEX_KDraw;
  const std::vector<uint16_t> drawn = HomeFloor::Drawn();
  std::unique_ptr<TKVEX_CachePic> none = std::make_unique<TKVEX_CachePic>(k, nullptr);
  std::swap(k.CachePic, none);
  const std::vector<uint16_t> bare = HomeFloor::Drawn();
  std::swap(k.CachePic, none);
  if (!bench_check::Holds(state, "piece", drawn, bare, 60000))
    return;
  if (!bench_people::BodiesDrawn(
          state, floor.people, 100, [] { zu_MapCtrl->Draw(); }, &HomeFloor::Drawn))
    return;
  for (auto _ : state)
    floor.Frame();
  state.counters["standing"] = k.ListCounts[1];
  state.counters["entries"] = zu_MapCtrl->EntryCount();
  state.SetItemsProcessed(state.iterations());
  bench_check::DumpIfAsked(*ScenePicture);
}
BENCHMARK(BM_HouseFloorFrame120Pieces)->Unit(benchmark::kMicrosecond);

} // namespace
