// Skill effects: one frame that steps 20 effects at once (additive drawing
// of pictures from the warm effect picture cache, sound muted), and the
// first load of one effect (its script and, at its first step, its
// pictures into a cold cache), against a plain copy of the screen's pixels
// (BM_FrameCopy, which scripts/bench divides by). The effects are the
// sample data's own: the scripts and glows of its five arts. Before the 20
// are timed, a step of them is checked to change the canvas; with
// LANYU_BENCH_DUMP naming a file, that step is written there as a PNG.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/settings/config.h"
#include "features/growth/tqi_kfmanager.h"
#include "features/growth/tzu_cachepictures.h"
#include "frame_check.h"
#include "frame_copy.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "sample_data.h"

using namespace zu;

namespace {

// The effect scripts of the sample's five arts.
constexpr int32_t kArts[] = {100101, 120201, 250101, 550701, 220301};

struct Effects {
  Effects() {
    Test_KongFuFSPLV = 0;
    canvas.SetSize(800, 600);
    canvas.Fill(0x2104);
    arts.Canvas = &canvas;
    arts.SoundHook = [](const std::string &) {};
    if (!sample.empty())
      arts.OpenEffectPackages(sample);
    zu_CachePictures = std::make_unique<Tzu_CachePictures>();
  }
  ~Effects() { zu_CachePictures.reset(); }
  const std::string sample = bench_sample::SampleFolder();
  TQI_KFManager arts;
  Tzu_PlainPic canvas;
};

void BM_SkillEffects20(benchmark::State &state) {
  Effects e;
  if (e.sample.empty()) {
    state.SkipWithError("the sample data is not written (build mkdata)");
    return;
  }
  std::vector<int32_t> handles;
  for (int32_t i = 0; i < 20; ++i) {
    int32_t kind = 0;
    handles.push_back(e.arts.LoadSkillEffect(kArts[i % 5], kind, i));
  }
  const auto step = [&] {
    for (int32_t i = 0; i < 20; ++i) {
      const int32_t x = 100 + (i % 5) * 150, y = 120 + (i / 5) * 130;
      e.arts.DrawEffectStep(x, y, x + 40, y + 20, handles[static_cast<std::size_t>(i)]);
    }
  };
  // A step of the twenty over the plain canvas changes some 130,000 pixels
  // of it (each glow 96 x 96); without the sample's scripts or pictures
  // none.
  const std::vector<uint16_t> plain = bench_check::Pixels(e.canvas);
  step();
  if (!bench_check::Holds(state, "effect", bench_check::Pixels(e.canvas), plain, 40000))
    return;
  bench_check::DumpIfAsked(e.canvas);
  for (auto _ : state) {
    step();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_SkillEffects20);

void BM_EffectFirstLoad(benchmark::State &state) {
  Effects e;
  if (e.sample.empty()) {
    state.SkipWithError("the sample data is not written (build mkdata)");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    e.arts.ResetEffects();
    state.ResumeTiming();
    int32_t kind = 0;
    const int32_t h = e.arts.LoadSkillEffect(kArts[0], kind, 0);
    e.arts.DrawEffectStep(400, 300, 400, 300, h);
    benchmark::DoNotOptimize(h);
  }
}
BENCHMARK(BM_EffectFirstLoad);

} // namespace
