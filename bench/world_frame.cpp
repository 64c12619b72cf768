// One whole world frame against a plain copy of the 800 x 600 frame: the
// ground, a crowd of walking characters (0, 50, 79, 200 or 500 besides the
// own one) composed from the sample people with their worn parts and name
// plates, the people's frame step, the camera and the draw list's sort, and
// the name-plate pass. Before it is timed, the frame is checked to hold the
// bodies' pixels.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/clock.h"
#include "bench_fonts.h"
#include "frame_copy.h"
#include "res/tgroundhandle.h"
#include "res/tmainrole.h"
#include "res/zu_file.h"
#include "sample_people.h"
#include "scene/zu_scene.h"
#include "support/res_builders.h"
#include "support/sprite_builders.h"
#include "text/zu_tpu_chin.h"
#include "world/map/zu_mapctrl.h"
#include "world/people/zu_man.h"
#include "world/registries/tzu_playermanager.h"

using namespace zu;
using namespace zu::test;

namespace {

using bench_fonts::LoadBenchFonts;

uint32_t GroundColour(int32_t x, int32_t y) { return static_cast<uint32_t>((x * 7) ^ (y * 13)) & 0xFFFFFF; }

struct World {
  std::unique_ptr<TGroundHandle> ground;
  std::vector<Tzu_Man *> people;

  explicit World(int32_t others) {
    mainrole = bench_people::SamplePeopleBank();
    LoadBenchFonts();
    CreateGlyphCacheSurfaces(2);
    TextRenderer = std::make_unique<Tzu_Chinese>();
    InitFramePictures();
    std::vector<std::unique_ptr<Tzu_MrgFile>> p(TGroundHandle::kPackageCount);
    p[0] = Tzu_MrgFile::FromBytes(BuildMrgPackage({{"ground", BuildJpeg(2560, 1920, false, GroundColour, 85)}}));
    ground = std::make_unique<TGroundHandle>(std::move(p));
    ground->OpenGround("ground");

    zu_NowTime = 100000;
    zu_SceneCtrl = std::make_unique<Tzu_SceneCtrl>();
    zu_SceneCtrl->Kind = 1; // a 20-pixel scene: full-size figures
    zu_PlayerManager = std::make_unique<Tzu_PlayerManager>();
    zu_ManManager = std::make_unique<Tzu_ManManager>();
    zu_MapCtrl = std::make_unique<Tzu_MapCtrl>();
    zu_MapCtrl->SetMapSize(2560, 1920);
    Tzu_Man *own = zu_ManManager->GetMan(zu_ManManager->AddMan(10001));
    zu_ManManager->OwnMan = own;
    own->PlaceAt(1280, 960, 4);
    bench_people::DressSampleCharacter(*own, 0);
    people.push_back(own);
    zu_MapCtrl->CenterOn(1280, 960);
    // The others in view, each walking a short way and back.
    bench_people::AddWalkingCrowd(others, 1280, 960, people);
  }
  ~World() {
    zu_MapCtrl.reset();
    zu_ManManager.reset();
    zu_PlayerManager.reset();
    zu_SceneCtrl.reset();
    TextRenderer.reset();
    mainrole.reset();
    FreeFramePictures();
  }

  void Frame() {
    zu_NowTime += 20;
    zu_ManManager->Update();
    const Tzu_Man &own = *zu_ManManager->OwnMan;
    zu_MapCtrl->FollowPoint(own.GetX(), own.GetY());
    Draw();
  }
  void Draw() {
    ground->Draw(zu_MapCtrl->ViewX, zu_MapCtrl->ViewY, *ScenePicture);
    zu_MapCtrl->Draw();
    zu_MapCtrl->DrawOverlays();
    zu_MapCtrl->DrawCharacterLateOverlays();
  }
};

// The argument: how many characters walk besides the own one.
void BM_WorldFrameCharacters(benchmark::State &state) {
  World world(static_cast<int32_t>(state.range(0)));
  if (!mainrole) {
    state.SkipWithError("the sample people are not painted (build mkdata)");
    return;
  }
  world.Frame(); // sets and glyphs enter their caches
  const auto pixels = [] {
    std::vector<uint16_t> all;
    for (int32_t y = 0; y < ScenePicture->Height; ++y)
      all.insert(all.end(), ScenePicture->Row(y), ScenePicture->Row(y) + ScenePicture->Width);
    return all;
  };
  // Composed bodies change 580 to 1,430 pixels each (500 to 0 others),
  // the shadows of bodies not composed 230 to 260.
  if (!bench_people::BodiesDrawn(
          state, world.people, 400, [&world] { world.Draw(); }, pixels))
    return;
  for (auto _ : state)
    world.Frame();
  state.counters["entries"] = zu_MapCtrl->EntryCount();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WorldFrameCharacters)->Arg(0)->Arg(50)->Arg(79)->Arg(200)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
