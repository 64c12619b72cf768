// One frame of a headquarters floor against a plain copy of the 800 x 600
// frame: 1,400 placed objects on a hall's grid, sorted among 100 characters
// by the map view and drawn with their highlight and hit tests. The objects
// are the sample data's own (its catalogue of the headquarters' kinds and
// their pictures), the characters the sample people with their worn parts
// (bench/sample_people.h). Before it is timed, the frame is checked to hold
// the objects (against the same frame with their pictures missing) and the
// characters' bodies; with LANYU_BENCH_DUMP naming a file, the measured
// frame is written there as a PNG.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "features/homes/building_objects.h"
#include "features/trade/tdul_kbuildingnpc.h"
#include "features/trade/tdul_kdraw.h"
#include "features/trade/tkdul_cachepic.h"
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

struct HqFloor : bench_floor::SampleFloor {
  HqFloor() : SampleFloor(skHeadquartersMap, 9701) {
    if (sample.empty())
      return;
    Dul_KDraw = std::make_unique<TDul_KDraw>();
    TDul_KDraw &k = *Dul_KDraw;
    k.gx = 2880;
    k.gy = 2048;
    k.WalkRect = k.PlaceRect = {10, 10, 60, 60};
    // 1,400 objects of 40 kinds on a 40 x 35 block.
    Tzu_Man *own = zu_ManManager->GetMan(zu_ManManager->AddMan(10001));
    zu_ManManager->OwnMan = own;
    own->Scene = 9701;
    bench_people::DressSampleCharacter(*own, 0);
    TDul_KBuildingNPC &b = GetKBuildingNPC();
    for (int i = 0; i < 1400; ++i)
      b.PlaceObject(static_cast<uint8_t>(50 + i % 40), static_cast<uint8_t>(14 + i % 40),
                    static_cast<uint8_t>(14 + i / 40));
    k.RebuildWalkGrid();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->SetMapSize(k.gx, k.gy);
    int32_t cx = 0, cy = 0;
    k.CellToMapPoint(30, 30, cx, cy);
    own->PlaceAt(cx, cy, 4);
    zu_MapCtrl->CenterOn(cx, cy);
    for (int32_t i = 0; i < 99; ++i) {
      Tzu_Man *m = zu_ManManager->GetMan(zu_ManManager->AddMan(bench_people::CrowdRoleId(i)));
      m->PlaceAt(cx - 400 + 8 * i, cy - 300 + 6 * i, 4);
      m->Scene = 9701;
      bench_people::DressSampleCharacter(*m, i + 1);
      people.push_back(m);
    }
  }
  ~HqFloor() {
    zu_MapCtrl.reset();
    Dul_KBuildingNPC.reset();
    KDul_CachePic.reset();
    Dul_KDraw.reset();
  }
};

void BM_HeadquartersFrame1400Objects(benchmark::State &state) {
  HqFloor floor;
  if (floor.sample.empty() || !mainrole) {
    state.SkipWithError("the sample data and people are not written (build mkdata)");
    return;
  }
  floor.Frame(); // pictures and sprites enter their caches
  // The objects in view change some 400,000 pixels against the same frame
  // with their pictures missing (a cache over no package); the characters'
  // bodies, most of them behind the objects, some 140 each against the
  // frame with every body hidden (bodies not composed change none).
  const std::vector<uint16_t> drawn = floor.Drawn();
  std::unique_ptr<TKDul_CachePic> none =
      std::make_unique<TKDul_CachePic>(std::array<std::unique_ptr<Tzu_MrgFile>, TKDul_CachePic::kPackages>{});
  std::swap(KDul_CachePic, none);
  const std::vector<uint16_t> bare = floor.Drawn();
  std::swap(KDul_CachePic, none);
  if (!bench_check::Holds(state, "object", drawn, bare, 150000))
    return;
  if (!bench_people::BodiesDrawn(
          state, floor.people, 40, [] { zu_MapCtrl->Draw(); },
          [] {
            ScenePicture->Fill(0x2104);
            zu_MapCtrl->Draw();
            return bench_check::Pixels(*ScenePicture);
          }))
    return;
  for (auto _ : state)
    floor.Frame();
  state.counters["standing"] = Dul_KDraw->ListCounts[1];
  state.counters["entries"] = zu_MapCtrl->EntryCount();
  state.SetItemsProcessed(state.iterations());
  bench_check::DumpIfAsked(*ScenePicture);
}
BENCHMARK(BM_HeadquartersFrame1400Objects)->Unit(benchmark::kMicrosecond);

} // namespace
