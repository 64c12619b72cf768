// One world frame of festival effects against a plain copy of the 800 x 600
// frame: ten text fireworks showing their lines, a firework show of 40
// rockets and a gift burst of 60 gifts, each stepped and drawn into the
// world picture in the sample data's own pictures, the text fireworks'
// dots laid out from the sample's fonts. An effect that ends is started
// again, so every frame carries the full load. Before it is timed, each
// effect is checked to change the world picture; with LANYU_BENCH_DUMP
// naming a file, a frame is written there as a PNG.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/clock.h"
#include "frame_check.h"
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
    sample = OpenSamplePictures();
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
    Show();
    Burst();
    TextFireworks();
  }
  void Show() {
    zu_MapCtrl->AgeFireworks();
    zu_MapCtrl->DrawFireworks();
  }
  void Burst() { RunCashGiftBurst(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY); }
  void TextFireworks() { RunTextFireworks(); }
  std::vector<TCashGiftRecord> gifts;
  bool sample = false;
};

// The pixels one of the effects changes, stepped and drawn over a plain
// world picture.
int64_t DrawnBy(Festival &f, void (Festival::*effect)()) {
  zu_NowTime += 20;
  f.Refill();
  ScenePicture->Fill(0x2104);
  const std::vector<uint16_t> plain = bench_check::Pixels(*ScenePicture);
  (f.*effect)();
  return bench_check::PixelsChanged(bench_check::Pixels(*ScenePicture), plain);
}

void BM_FestivalEffectsFrame(benchmark::State &state) {
  Festival f;
  if (!f.sample) {
    state.SkipWithError("the sample data is not written (build mkdata)");
    return;
  }
  // Past the text fireworks' first two seconds, so that their dots draw.
  for (int i = 0; i < 400; ++i)
    f.Frame();
  // Each effect changes a plain world picture: the show's sparks some
  // 1,000 pixels, the burst's gifts some 80,000, the text fireworks' dots
  // (the sample font's glyphs, dot by dot) some 6,500; without their
  // pictures, or in a font of a dot a glyph, they change far fewer.
  if (!bench_check::Holds(state, "show", DrawnBy(f, &Festival::Show), 300) ||
      !bench_check::Holds(state, "burst", DrawnBy(f, &Festival::Burst), 20000) ||
      !bench_check::Holds(state, "text_firework", DrawnBy(f, &Festival::TextFireworks), 3000))
    return;
  for (auto _ : state) {
    f.Frame();
    benchmark::DoNotOptimize(ScenePicture->Pixels);
  }
  // The frame as it shows over a plain ground, for a look.
  ScenePicture->Fill(0x2104);
  f.Frame();
  bench_check::DumpIfAsked(*ScenePicture);
}
BENCHMARK(BM_FestivalEffectsFrame);

} // namespace
