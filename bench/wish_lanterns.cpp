// One frame of the lantern map against a plain copy of the 800 x 600 frame:
// 36 lanterns that carry a wish stepped, drawn and glowing into the world
// picture with their wishers' names, and the fog of the fog battle drifting
// over the frame, in the sample data's own pictures, light masks and fonts.
// Before it is timed, the frame is checked to hold the lanterns, their glow
// and the fog; with LANYU_BENCH_DUMP naming a file, the world picture is
// written there as a PNG.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/clock.h"
#include "features/services/tmox_movingprops.h"
#include "features/services/tmox_wishlight.h"
#include "frame_check.h"
#include "frame_copy.h"
#include "paint_bench.h"
#include "res/startup_pictures.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"

using namespace zu;

namespace {

struct LanternMap : bench_paint::PaintBench {
  LanternMap() : PaintBench("wish_lanterns") {
    sample = OpenSamplePictures();
    StartDrawing();
    ScenePicture = std::make_unique<Tzu_PlainPic>();
    ScenePicture->SetSize(800, 600);
    LightMap = std::make_unique<Tzu_PlainPic>();
    LightMap->SetSize(800, 600);
    // The light masks of the sample, as the start-up loads them.
    if (sample) {
      Tzu_MrgFile masks(DataRoot + "pic\\mask.mrg");
      for (int32_t e = 0; e < 8; ++e)
        LightMasks[static_cast<size_t>(e / 2)][static_cast<size_t>(e % 2)].LoadFromMrg(masks, e);
    }
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->SceneNo = Tmox_WhishLightHandler::kMap;
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    Tzu_Man *own = zu_ManManager->GetMan(zu_ManManager->AddMan(1));
    own->Scene = Tmox_WhishLightHandler::kMap;
    zu_ManManager->OwnMan = own;
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    mox_WhishLightHandler = std::make_unique<Tmox_WhishLightHandler>();
    // Every lantern in view, a wish on each.
    for (int32_t n = 1; n <= Tmox_WhishLightHandler::kLanterns; ++n) {
      Tmox_WishLight &l = *mox_WhishLightHandler->Lantern(n);
      l.X = 10 + 85 * ((n - 1) % 9);
      l.Y = 10 + 130 * ((n - 1) / 9);
      mox_WhishLightHandler->SetWish(1000 + n, static_cast<uint8_t>(n), "愿天下太平");
    }
    fog = std::make_unique<Tmox_MovingPic>(0, 0);
    battle.SetSize(800, 600);
  }
  ~LanternMap() {
    fog.reset();
    mox_WhishLightHandler.reset();
    zu_MapCtrl.reset();
    zu_ManManager.reset();
    zu_SceneCtrl.reset();
    for (auto &pair : LightMasks)
      for (Tzu_PlainPic &mask : pair)
        mask.Free();
    LightMap.reset();
    ScenePicture.reset();
  }
  void Frame() {
    zu_NowTime += 20;
    zu_MapCtrl->ClearDrawList();
    for (const auto &l : mox_WhishLightHandler->Lanterns)
      l->DrawAndHitTest(0, 0, zu_MenuHandler.get());
    mox_WhishLightHandler->DrawWisherNames(0, 0);
    fog->Draw(battle, 0, 0);
  }
  std::unique_ptr<Tmox_MovingPic> fog;
  TDirectDrawSurface battle;
  bool sample = false;
};

void BM_LanternMapFrame(benchmark::State &state) {
  LanternMap m;
  if (!m.sample) {
    state.SkipWithError("the sample data is not written (build mkdata)");
    return;
  }
  // A frame over a plain world picture, light map and battle screen: the
  // lanterns and their wishers' names change some 250,000 pixels of the
  // picture, their glow some 380,000 of the light map, the fog's sparse
  // dots some 4,600 of the screen; without their pictures none.
  ScenePicture->Fill(0x2104);
  LightMap->Fill(64);
  m.battle.Fill(0x2104);
  const std::vector<uint16_t> plain = bench_check::Pixels(*ScenePicture), dark = bench_check::Pixels(*LightMap),
                              clear = bench_check::Pixels(m.battle);
  m.Frame();
  if (!bench_check::Holds(state, "lantern", bench_check::Pixels(*ScenePicture), plain, 100000) ||
      !bench_check::Holds(state, "glow", bench_check::Pixels(*LightMap), dark, 100000) ||
      !bench_check::Holds(state, "fog", bench_check::Pixels(m.battle), clear, 1500))
    return;
  bench_check::DumpIfAsked(*ScenePicture);
  for (auto _ : state) {
    m.Frame();
    benchmark::DoNotOptimize(ScenePicture->Pixels);
  }
}
BENCHMARK(BM_LanternMapFrame);

} // namespace
