// One frame of a sea battle: 100 ships sailing, 300 shots in flight, 200
// impact effects (muzzle flashes, the two hits and splashes), the deck fires
// of a burning own ship and the sea rain, stepped and drawn, against a plain
// copy of the screen's pixels (BM_FrameCopy, which scripts/bench divides
// by). The effects and the rain are the sample data's own pictures (the
// bursts grow and fade frame by frame, the rain is sparse streaks). The
// ships' figures and the shots need the sprite bank and the picture cache,
// which a benchmark does not load: the ships and shots step, the rest draws.
// Before it is timed, the benchmark checks that a frame drawn with the
// vector kernels is the frame of the plain per-pixel ones, and that the
// effects are on it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/clock.h"
#include "features/sea/trav_ammumanager.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "frame_copy.h"
#include "mkdata/sea_effects.h"
#include "platform/system.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "support/res_builders.h"
#include "world/map/zu_mapctrl.h"

using namespace zu;

namespace {

struct Sea {
  Sea() {
    zu_NowTime = 100000;
    ScenePicture = std::make_unique<Tzu_PlainPic>();
    ScenePicture->SetSize(800, 600);
    LightMap = std::make_unique<Tzu_PlainPic>();
    LightMap->SetSize(800, 600);
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->ViewX = 1000;
    zu_MapCtrl->ViewY = 1000;
    Rav_BoatManager = std::make_unique<TRav_BoatManager>();
    TRav_BoatManager &m = *Rav_BoatManager;
    m.ShipPackage = Tzu_MrgFile::FromBytes(test::BuildMrgPackage(mkdata::SeaEffectEntries()));
    m.CurrentShipId = 1;
    for (int32_t i = 0; i < 100; ++i) {
      m.AddShip(i + 1, static_cast<uint8_t>(1 + i % 6), "船", 1000 + (i % 10) * 80, 1000 + (i / 10) * 60, 20, 100);
      TRav_Boat &s = *m.ShipAt(i);
      s.SpeedX = 10;
      s.State = 1;
      s.DestX = 20000;
    }
    m.Burning = 1;
    m.LightDeckFires();
    m.StartRain();
  }
  ~Sea() {
    Rav_BoatManager.reset();
    zu_MapCtrl.reset();
    LightMap.reset();
    ScenePicture.reset();
  }
  void Refill() {
    TRav_BoatManager &m = *Rav_BoatManager;
    int shots = 0, effects = 0;
    for (auto &s : m.Shots)
      shots += s != nullptr;
    for (auto &e : m.Effects)
      effects += e != nullptr;
    for (int i = shots; i < 300; ++i) {
      const int n = next_++;
      m.AddShot(n, 1 + n % 6, 30, 1100 + n % 500, 1100 + n % 300, 1500, 1400 - n % 200, 0, 0, 1);
    }
    for (int i = effects; i < 200; ++i) {
      const int n = next_++;
      m.AddEffect(n, 1 + n % 4, 1000 + n % 700, 1000 + n % 500, 0);
    }
  }
  void Frame() {
    zu_NowTime += 20;
    Refill();
    TRav_BoatManager &m = *Rav_BoatManager;
    m.Run();
    const int32_t vx = zu_MapCtrl->ViewX, vy = zu_MapCtrl->ViewY;
    m.DrawNames(vx, vy);
    m.DrawOverlays(vx, vy);
    m.DrawDeckFires(vx, vy);
    m.DrawShots();
  }
  int32_t next_ = 1;
};

// The 21st frame of a sea, drawn over a plain screen by the kernels of the
// given vector form.
std::vector<uint16_t> CheckFrame(VectorInstructions form) {
  LimitVectorInstructions(form);
  Sea sea;
  for (int i = 0; i < 20; ++i)
    sea.Frame();
  std::fill_n(ScenePicture->Pixels, 800 * 600, static_cast<uint16_t>(0x1082));
  sea.Frame();
  LimitVectorInstructions(VectorInstructions::Avx512);
  return {ScenePicture->Pixels, ScenePicture->Pixels + 800 * 600};
}

void BM_SeaFrame(benchmark::State &state) {
  const std::vector<uint16_t> plain = CheckFrame(VectorInstructions::Baseline);
  if (CheckFrame(VectorInstructions::Avx512) != plain) {
    state.SkipWithError("the vector kernels drew another frame than the per-pixel ones");
    return;
  }
  // The effects' bursts overlap along the battle's lines: about a tenth of
  // the screen is lit.
  if (std::count(plain.begin(), plain.end(), 0x1082) > 800 * 600 * 19 / 20) {
    state.SkipWithError("the effects light less than a twentieth of the screen: the frame went hollow");
    return;
  }
  Sea sea;
  for (int i = 0; i < 20; ++i)
    sea.Frame();
  for (auto _ : state) {
    sea.Frame();
    benchmark::DoNotOptimize(ScenePicture->Pixels);
  }
}
BENCHMARK(BM_SeaFrame);

} // namespace
