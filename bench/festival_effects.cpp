// One world frame of festival effects against a plain copy of the 800 x 600
// frame: ten text fireworks showing their lines, a firework show of 40
// rockets and a gift burst of 60 gifts, each stepped and drawn into the
// world picture. An effect that ends is started again, so every frame
// carries the full load.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/clock.h"
#include "frame_copy.h"
#include "paint_bench.h"
#include "res/zu_graph.h"
#include "text/charset.h"
#include "world/map/trav_cashgift.h"
#include "world/map/trav_fire.h"
#include "world/map/zu_gditem.h"
#include "world/map/zu_mapctrl.h"

using namespace zu;

namespace {

struct Festival : bench_paint::PaintBench {
  Festival() : PaintBench("festival") {
    using bench_paint::Picture;
    OpenMenuPictures({{"fre012", Picture(36 * 16, 35)},
                      {"fre013", Picture(20 * 16, 22)},
                      {"fre015", Picture(20 * 16, 20)},
                      {"fre014", Picture(20 * 16, 30)},
                      {"fre011", Picture(42 * 16, 41)},
                      {"cfr001", Picture(28, 84)},
                      {"cfr002", Picture(36, 108)},
                      {"rmo001", Picture(35 * 5, 25)},
                      {"rmo003", Picture(75 * 5, 30)},
                      {"rmo002", Picture(100 * 5, 65)},
                      {"wpa001", Picture(20 * 5, 24)},
                      {"wpa002", Picture(23 * 5, 20)},
                      {"wpa003", Picture(23 * 5, 20)},
                      {"ThreeF", Picture(40, 40)}});
    StartDrawing();
    ScenePicture = std::make_unique<Tzu_PlainPic>();
    ScenePicture->SetSize(800, 600);
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->ViewX = 1000;
    zu_MapCtrl->ViewY = 800;
    zu_GdItemManager = std::make_unique<Tzu_GdItemManager>();
    GbToBig5Table.fill(0xA440);
    for (int i = 0; i < 60; ++i)
      gifts.push_back({static_cast<uint16_t>(10001 + i), static_cast<uint16_t>(1050 + 11 * i),
                       static_cast<uint16_t>(1100 + 5 * (i % 20))});
  }
  ~Festival() {
    for (auto &f : CharFireSlots.Fires)
      f.reset();
    CharFireSlots.Active = false;
    Rav_LetCashGift.reset();
    zu_GdItemManager.reset();
    zu_MapCtrl.reset();
    ScenePicture.reset();
    GbToBig5Table.fill(0);
  }
  // Keeps ten text fireworks, the show and the burst running.
  void Refill() {
    for (int i = 0; i < 10; ++i)
      if (!CharFireSlots.Fires[static_cast<std::size_t>(i)])
        StartTextFirework(1, 1100 + 60 * i, 1100, "元宵快乐花灯", 1 + i % 6);
    Tzu_MapCtrl &view = *zu_MapCtrl;
    if (view.FireworkAges[0] == 0) {
      view.ShowRunning = 1;
      view.ShowStep = 1000;
      view.StartFireworks(400, 300, 4, 2);
    }
    if (!Rav_LetCashGift) {
      zu_GdItemManager = std::make_unique<Tzu_GdItemManager>();
      StartCashGiftBurst(1, gifts);
    }
  }
  void Frame() {
    zu_NowTime += 20;
    Refill();
    zu_MapCtrl->AgeFireworks();
    zu_MapCtrl->DrawFireworks();
    RunCashGiftBurst(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY);
    RunTextFireworks();
  }
  std::vector<TCashGiftRecord> gifts;
};

void BM_FestivalEffectsFrame(benchmark::State &state) {
  Festival f;
  // Past the text fireworks' first two seconds, so that their dots draw.
  for (int i = 0; i < 400; ++i)
    f.Frame();
  for (auto _ : state) {
    f.Frame();
    benchmark::DoNotOptimize(ScenePicture->Pixels);
  }
}
BENCHMARK(BM_FestivalEffectsFrame);

} // namespace
