// One frame of a sea battle as a player sees it: 100 ships sailing in view
// (the sample's ship figures from the sprite bank, with their names), 300
// shots in flight (the sample's cannon balls and their shadows from the
// picture cache), 200 impact effects (muzzle flashes, the two hits and
// splashes), the deck fires of a burning own ship and the sea rain, stepped
// and drawn through the map as the scene does, against a plain copy of the
// screen's pixels (BM_FrameCopy, which scripts/bench divides by). The
// effects and the rain are the sample data's own pictures (the bursts grow
// and fade frame by frame, the rain is sparse streaks), and the effects
// stand where a battle puts them: the muzzle flash at the firing ship, the
// hits on the struck ship (sailing with it), a splash beside it. Before it
// is timed, the benchmark checks that a frame drawn with the vector kernels
// is the frame of the plain per-pixel ones, and that the ships, the shots
// and the effects are on it: without the sprite bank, the picture cache or
// the effects the same frame would lack them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/clock.h"
#include "features/sea/trav_ammumanager.h"
#include "features/sea/trav_ammunition.h"
#include "features/sea/trav_boat.h"
#include "features/sea/trav_boatmanager.h"
#include "frame_check.h"
#include "frame_copy.h"
#include "mkdata/sea_effects.h"
#include "paint_bench.h"
#include "platform/system.h"
#include "res/tmainrole.h"
#include "res/tzu_cachepicdb.h"
#include "res/zu_file.h"
#include "res/zu_graph.h"
#include "sample_people.h"
#include "scene/scene_tables.h"
#include "support/res_builders.h"
#include "world/map/zu_mapctrl.h"

using namespace zu;

namespace {

constexpr int32_t kShips = 100;
constexpr int32_t kShots = 300;
constexpr int32_t kEffects = 200;
constexpr uint16_t kSeaColour = 0x1082;

// What a frame is drawn with: all of it, or without the sprite bank (no ship
// figures) or the picture cache (no shots), as the benchmark once was, or
// without the impact effects, or without several of them.
enum class Drawn : unsigned { Everything = 0, WithoutSpriteBank = 1, WithoutPictureCache = 2, WithoutEffects = 4 };
constexpr Drawn operator|(Drawn a, Drawn b) {
  return static_cast<Drawn>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Without(Drawn drawn, Drawn part) {
  return (static_cast<unsigned>(drawn) & static_cast<unsigned>(part)) != 0;
}

// The data folder with the sea's pictures of the picture cache, the fonts of
// the ships' names and the sample people's sprite bank, which holds the
// ship figures; the sea variants of a run share them.
class SeaData : public bench_paint::PaintBench {
public:
  SeaData() : PaintBench("sea") {
    test::WriteMrgPackage(DataRoot + "pic/menu7.mrg", mkdata::SeaMenuPictures());
    OpenMenuPictures({});
    StartDrawing();
    mainrole = bench_people::SamplePeopleBank();
  }
  ~SeaData() { mainrole.reset(); }
};

struct Sea {
  explicit Sea(Drawn drawn) : effects_(Without(drawn, Drawn::WithoutEffects) ? 0 : kEffects) {
    // The bank and the cache a variant draws without stand aside while it
    // lives.
    if (Without(drawn, Drawn::WithoutSpriteBank))
      std::swap(mainrole, asideBank_);
    if (Without(drawn, Drawn::WithoutPictureCache))
      std::swap(zu_CachePicDB, asideCache_);
    zu_NowTime = 100000;
    ScenePicture = std::make_unique<Tzu_PlainPic>();
    ScenePicture->SetSize(800, 600);
    std::fill_n(ScenePicture->Pixels, 800 * 600, kSeaColour);
    LightMap = std::make_unique<Tzu_PlainPic>();
    LightMap->SetSize(800, 600);
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->SetMapSize(4000, 3000);
    zu_MapCtrl->ViewX = 1000;
    zu_MapCtrl->ViewY = 1000;
    Rav_BoatManager = std::make_unique<TRav_BoatManager>();
    TRav_BoatManager &m = *Rav_BoatManager;
    m.ShipPackage = Tzu_MrgFile::FromBytes(test::BuildMrgPackage(mkdata::SeaEffectEntries()));
    m.CurrentShipId = 1;
    // Ten lines of ten ships of the six kinds, sailing east.
    for (int32_t i = 0; i < kShips; ++i) {
      m.AddShip(i + 1, static_cast<uint8_t>(1 + i % 6), "战船" + std::to_string(i + 1), 1000 + (i % 10) * 80,
                1000 + (i / 10) * 60, 20, 100);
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
    if (asideBank_)
      std::swap(mainrole, asideBank_);
    if (asideCache_)
      std::swap(zu_CachePicDB, asideCache_);
  }
  Sea(const Sea &) = delete;
  Sea &operator=(const Sea &) = delete;

  void Refill() {
    TRav_BoatManager &m = *Rav_BoatManager;
    int shots = 0, effects = 0;
    for (auto &s : m.Shots)
      shots += s != nullptr;
    for (auto &e : m.Effects)
      effects += e != nullptr;
    // Each shot flies from one ship of the battle at another.
    for (int i = shots; i < kShots; ++i) {
      const int n = next_++;
      const TRav_Boat &from = *m.ShipAt(n * 7 % kShips), &to = *m.ShipAt((n * 13 + 45) % kShips);
      m.AddShot(n, 1 + n % 6, 30, from.X, from.Y - 20, to.X, to.Y, 0, 0, 1);
    }
    for (int i = effects; i < effects_; ++i) {
      const int n = next_++;
      const TRav_Boat &from = *m.ShipAt(n * 7 % kShips), &to = *m.ShipAt((n * 13 + 45) % kShips);
      switch (const int kind = 1 + n % 4) {
      case 1:
        m.AddEffect(n, kind, from.X - 32, from.Y - 60, 0);
        break;
      case 2:
      case 3:
        m.AddEffect(n, kind, to.X - 105, to.Y - 185, to.Id);
        break;
      default:
        m.AddEffect(n, kind, to.X + 20, to.Y - 90, 0);
        break;
      }
    }
    // A ship that sails out of the view to the east comes in again at the
    // west, so that the view keeps its hundred ships however long the
    // benchmark runs.
    for (int32_t i = 0; i < kShips; ++i)
      if (TRav_Boat *s = m.ShipAt(i); s && s->X >= 1800) {
        s->X -= 800;
        s->OriginX -= 800;
      }
  }
  // The frame as the scene draws a sea map: the ships step, the map draws
  // them in depth order with their names, the effects, the rain and the
  // deck fires over them, then the shots.
  void Frame() {
    zu_NowTime += 20;
    Refill();
    RunMapLayer(MapLayer::ObjectsStep);
    zu_MapCtrl->Draw();
    RunMapLayer(MapLayer::Shots);
  }
  int32_t next_ = 1;

private:
  int32_t effects_;
  std::unique_ptr<Tmainrole> asideBank_;
  std::unique_ptr<Tzu_CachePicDB> asideCache_;
};

// The 21st frame of a sea, drawn over a plain screen by the kernels of the
// given vector form.
std::vector<uint16_t> CheckFrame(VectorInstructions form, Drawn drawn = Drawn::Everything) {
  LimitVectorInstructions(form);
  Sea sea(drawn);
  for (int i = 0; i < 20; ++i)
    sea.Frame();
  std::fill_n(ScenePicture->Pixels, 800 * 600, kSeaColour);
  sea.Frame();
  LimitVectorInstructions(VectorInstructions::Avx512);
  return {ScenePicture->Pixels, ScenePicture->Pixels + 800 * 600};
}

// Fails the benchmark unless the frame drawn with the vector kernels is
// the per-pixel kernels' frame and holds the ships, the shots and, unless
// `drawn` leaves them out, the effects: the frame against the same frame
// drawn without the sprite bank, without the picture cache, then without
// the effects. The ships change some 2,400 pixels each, the shots some 50
// (the balls of a salvo and their shadows overlap), the effects' bursts
// about three fifths of the screen; the limits stand well below, and the
// frames without them change none.
bool FrameHolds(benchmark::State &state, Drawn drawn) {
  const std::vector<uint16_t> plain = CheckFrame(VectorInstructions::Baseline, drawn);
  const std::vector<uint16_t> vector = CheckFrame(VectorInstructions::Avx512, drawn);
  if (vector != plain) {
    state.SkipWithError("the vector kernels drew another frame than the per-pixel ones");
    return false;
  }
  const auto without = [&](Drawn part) { return CheckFrame(VectorInstructions::Avx512, drawn | part); };
  return bench_check::Holds(state, "ship", vector, without(Drawn::WithoutSpriteBank), 1000LL * kShips) &&
         bench_check::Holds(state, "shot", vector, without(Drawn::WithoutPictureCache), 20LL * kShots) &&
         (Without(drawn, Drawn::WithoutEffects) ||
          bench_check::Holds(state, "effect", vector, without(Drawn::WithoutEffects), 800LL * 600 / 4));
}

// Times the frames of a sea that has sailed for twenty frames, once its
// frame holds what it draws.
void TimeFrames(benchmark::State &state, Drawn drawn) {
  SeaData data;
  if (!mainrole) {
    state.SkipWithError("the sample people and ships are not painted (build mkdata)");
    return;
  }
  if (!FrameHolds(state, drawn))
    return;
  Sea sea(drawn);
  for (int i = 0; i < 20; ++i)
    sea.Frame();
  for (auto _ : state) {
    sea.Frame();
    benchmark::DoNotOptimize(ScenePicture->Pixels);
  }
}

void BM_SeaFrame(benchmark::State &state) { TimeFrames(state, Drawn::Everything); }
BENCHMARK(BM_SeaFrame);

// The same frame without the impact effects: the ships, their names, the
// shots, the rain and the deck fires, stepped and drawn as above, so that
// what the frame costs besides the effects' additive bursts is measured by
// itself. Its frame too must be the per-pixel kernels' one and hold the
// ships and the shots.
void BM_SeaFrameWithoutEffects(benchmark::State &state) { TimeFrames(state, Drawn::WithoutEffects); }
BENCHMARK(BM_SeaFrameWithoutEffects);

} // namespace
