// One frame of a sea battle: 100 ships sailing, 300 shots in flight, 200
// impact effects, the 28 deck fires of a burning own ship and the sea rain,
// stepped and drawn, against a plain copy of the screen's pixels
// (BM_FrameCopy, which scripts/bench divides by). The ships' figures need the
// sprite bank, which a benchmark does not load: the ships step and the rest
// draws.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "base/clock.h"
#include "features/sea/trav_ammumanager.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "frame_copy.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "support/res_builders.h"
#include "world/map/zu_mapctrl.h"

using namespace zu;

namespace {

std::string Strip(int w, int h, int frames) {
  std::vector<uint16_t> palette(8);
  for (int i = 1; i < 8; ++i)
    palette[static_cast<std::size_t>(i)] = static_cast<uint16_t>(0x0841 * (i * 4));
  std::vector<uint8_t> idx(static_cast<std::size_t>(w * h * frames));
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const double d = std::hypot(x - w / 2.0, y - h / 2.0) / (w / 2.0);
        idx[static_cast<std::size_t>((f * h + y) * w + x)] = d < 1 ? static_cast<uint8_t>(1 + (1 - d) * 6) : 0;
      }
  return test::BuildPicture8(w, h * frames, w, h * frames, palette, idx);
}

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
    std::vector<test::MrgEntry> entries = {{"Ammu01", Strip(70, 50, 9)},    {"Ammu02", Strip(230, 210, 15)},
                                           {"Ammu03", Strip(250, 210, 18)}, {"BigW", Strip(78, 105, 6)},
                                           {"MinW", Strip(58, 85, 6)},      {"SmlW", Strip(23, 48, 6)}};
    for (int i = 1; i <= 5; ++i)
      entries.push_back({"rain0" + std::to_string(i), Strip(300, 100, 1)});
    m.ShipPackage = Tzu_MrgFile::FromBytes(test::BuildMrgPackage(std::move(entries)));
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

void BM_SeaFrame(benchmark::State &state) {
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
