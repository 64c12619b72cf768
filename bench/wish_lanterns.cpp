// One frame of the lantern map against a plain copy of the 800 x 600 frame:
// 36 lanterns that carry a wish stepped, drawn and glowing into the world
// picture with their wishers' names, and the fog of the fog battle drifting
// over the frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/clock.h"
#include "features/services/tmox_movingprops.h"
#include "features/services/tmox_wishlight.h"
#include "frame_copy.h"
#include "paint_bench.h"
#include "res/startup_pictures.h"
#include "res/zu_graph.h"
#include "scene/zu_scene.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"

using namespace zu;

namespace {

// An 8-bit fog sprite: a disc of dots on a transparent ground.
std::string BenchFog(int32_t w, int32_t h) {
  std::vector<uint8_t> idx(static_cast<std::size_t>(w * h));
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x) {
      const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h / 2.0) / (h / 2.0);
      idx[static_cast<std::size_t>(y * w + x)] = dx * dx + dy * dy < 1.0 && (x * 7 + y * 13) % 5 < 2 ? 1 : 0;
    }
  return test::BuildPicture8(w, h, w, h, {0, 0xC618}, idx);
}

struct LanternMap : bench_paint::PaintBench {
  LanternMap() : PaintBench("wish_lanterns") {
    using bench_paint::Picture;
    OpenMenuPictures({{"glt001", Picture(95, 204 * 5)}, {"glt002", Picture(95, 204 * 5)}});
    test::WriteMrgPackage(DataRoot + "pic/ItemNpc3.mrg", {{"BFog1", BenchFog(360, 240)},
                                                          {"BFog2", BenchFog(300, 200)},
                                                          {"SFog1", BenchFog(200, 140)},
                                                          {"SFog2", BenchFog(160, 110)}});
    StartDrawing();
    ScenePicture = std::make_unique<Tzu_PlainPic>();
    ScenePicture->SetSize(800, 600);
    LightMap = std::make_unique<Tzu_PlainPic>();
    LightMap->SetSize(800, 600);
    for (auto &pair : LightMasks)
      for (Tzu_PlainPic &mask : pair) {
        mask.SetSize(128, 128);
        mask.Fill(0x0842);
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
};

void BM_LanternMapFrame(benchmark::State &state) {
  LanternMap m;
  for (auto _ : state) {
    m.Frame();
    benchmark::DoNotOptimize(ScenePicture->Pixels);
  }
}
BENCHMARK(BM_LanternMapFrame);

} // namespace
